// The new-database dialog driven by its control names: the checks with their messages and the focus after each,
// OK's enabling, Enter and Escape, the rows of each authentication type, the defaults, and cancelling.

#include "MainFormFixture.h"
#include "UiTestHelpers.h"
#include "formats/KdfCalibration.h"
#include "formats/KeyFile.h"
#include "formats/MasterPasswordCheck.h"
#include "model/PassFile.h"
#include "support/RecordingReporter.h"
#include "ui/LoginFrame.h"
#include "ui/MainView.h"
#include "ui/StrengthBar.h"
#include "ui/frmNewFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// The master password typed into both boxes wherever a valid one is needed; later checks verify
// the created key against it.
const QString Password = QStringLiteral("correct horse");

} // namespace

// Builds on MainFormTest, reusing its home directory, dialogs object and settings, and adds a
// vault folder that each dialog offers as its target.
class NewFileDialogTest : public MainFormTest
{
protected:
    // The base SetUp must run first because the vault path is built from the inherited home
    // directory; the ASSERT stops the test when the folder cannot be made.
    void SetUp() override
    {
        MainFormTest::SetUp();
        folder = home.filePath(QStringLiteral("vault"));
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    // Shows and activates the dialog so that visibility, geometry and focus reflect a live window;
    // the caller owns it, and reassigning the returned pointer destroys the previous dialog.
    std::unique_ptr<TfrmNewFile> showDialog()
    {
        auto dialog = std::make_unique<TfrmNewFile>(dialogs, *settings, folder);
        dialog->show();
        dialog->activateWindow();
        return dialog;
    }

    // Writes a fresh key file under home and returns its path; EXPECT lets a failed write still
    // return the path, and the local reporter's messages are not checked.
    QString keyFile(const QString& name)
    {
        RecordingReporter reporter;
        const QString path = home.filePath(name);
        EXPECT_TRUE(WriteKeyFile(path, reporter));
        return path;
    }

    // Absolute path of the vault folder; folder labels, taken-name messages and created paths are
    // compared against it.
    QString folder;
};

TEST_F(NewFileDialogTest, ShowsItsDefaults)
{
    const auto dialog = showDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("New Password File"));
    EXPECT_EQ(dialog->cbType->currentText(), QStringLiteral("LWKE"));
    // The combo index is compared with the enum value, so the entries follow the authentication
    // enum's numbering.
    EXPECT_EQ(dialog->cbAuthenticationType->currentIndex(), int(atPasswordOnly));
    EXPECT_TRUE(dialog->chkAdvancedEncryption->isChecked());
    EXPECT_EQ(dialog->lblLocation->text(), QStringLiteral("Local System"));
    EXPECT_EQ(dialog->lblFolder->text(), folder);
    // Focus starts in the file name box, the first row of the form.
    EXPECT_EQ(dialog->focusWidget(), dialog->edtFileName);
    EXPECT_EQ(dialog->edtFileName->placeholderText(), QStringLiteral("Enter new file name"));
    EXPECT_EQ(dialog->edtPassword->placeholderText(), QStringLiteral("Enter password"));
    EXPECT_EQ(dialog->edtConfirm->placeholderText(), QStringLiteral("Re-enter master password"));
    EXPECT_EQ(dialog->cbExtKeyFile->placeholderText(), QStringLiteral("Enter external key file name"));
    // Both password boxes mask their text.
    EXPECT_EQ(dialog->edtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog->edtConfirm->echoMode(), QLineEdit::Password);
}

// Each type shows its rows in the order it reads them and focuses its first input.
TEST_F(NewFileDialogTest, RowsFollowTheAuthenticationType)
{
    // Every layout row in its expected top-to-bottom order; the loop below checks that each
    // visible row lies below the previous visible one.
    const QStringList allRows{
        "layFileName", "layAuthenticationType", "layMasterPassword", "layConfirmPassword", "layStrength",
        "layKeyFile",  "layHint",               "layLocation",       "layFolder",          "layAdvanced"};
    // Each case gives the authentication index, the rows it hides and the object name expected to
    // hold focus; the last case returns to password-only after key-only, so the password rows must
    // reappear.
    const struct
    {
        int type;
        QStringList hidden;
        const char* focus;
    } cases[] = {
        {0, {"layKeyFile"}, "edtPassword"},
        {1, {}, "edtPassword"},
        {2, {"layMasterPassword", "layConfirmPassword", "layStrength"}, "cbExtKeyFile"},
        {0, {"layKeyFile"}, "edtPassword"},
    };
    const auto dialog = showDialog();
    for (const auto& c : cases) {
        // For the first case index 0 is already current, and QComboBox emits no change signal for
        // an unchanged index.
        dialog->cbAuthenticationType->setCurrentIndex(c.type);
        dialog->cbAuthenticationTypeChange(); // also when the index does not change
        // Starts below any real top, so the first visible row passes; hidden rows are skipped and
        // do not reset it.
        int lastTop = -1;
        for (const QString& name : allRows) {
            auto* row = dialog->findChild<QWidget*>(name);
            ASSERT_NE(row, nullptr) << name.toStdString();
            // A row must be visible exactly when the case does not list it; the streamed type and
            // row name identify a failure.
            EXPECT_EQ(row->isVisible(), !c.hidden.contains(name)) << c.type << " " << name.toStdString();
            if (!row->isVisible())
                continue;
            EXPECT_GT(row->geometry().top(), lastTop) << c.type << " " << name.toStdString();
            lastTop = row->geometry().top();
        }
        // Checked first so the objectName call below cannot dereference null.
        ASSERT_NE(dialog->focusWidget(), nullptr);
        EXPECT_EQ(dialog->focusWidget()->objectName(), QLatin1String(c.focus)) << c.type;
    }
}

// The estimate under the master password follows what is typed, and shows nothing for nothing typed.
TEST_F(NewFileDialogTest, TheStrengthOfTheTypedPasswordShowsUnderIt)
{
    const auto dialog = showDialog();
    // The label and bar are looked up by object name, while the estimate itself is read through
    // the StrengthBar member.
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("lblStrength"));
    auto* bar = dialog->findChild<QProgressBar*>(QStringLiteral("pbStrength"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(bar, nullptr);
    // Before any typing the label is blank.
    EXPECT_TRUE(label->text().isEmpty());
    // keyClicks sends key events one by one, so the box's edit signals fire as they would for a
    // user.
    QTest::keyClicks(dialog->edtPassword, QStringLiteral("password"));
    const int weak = bar->value();
    // The bar reports the same bit count as TStrengthEstimate::Of on the same text.
    EXPECT_EQ(dialog->StrengthBar->Estimate().Bits, TStrengthEstimate::Of(QStringLiteral("password")).Bits);
    EXPECT_FALSE(label->text().isEmpty());
    // A programmatic setText also updates the bar; the longer mixed-character string must score
    // above the value kept for "password".
    dialog->edtPassword->setText(QStringLiteral("t7#Kq!vR2m@Zx9&Lw4$e"));
    EXPECT_GT(bar->value(), weak);
    dialog->edtPassword->clear();
    // Clearing the box empties the label again.
    EXPECT_TRUE(label->text().isEmpty());
}

TEST_F(NewFileDialogTest, OkNeedsANameAndEnterAndEscapeAnswer)
{
    auto dialog = showDialog();
    // With no file name, OK starts disabled.
    EXPECT_FALSE(dialog->btnOK->isEnabled());
    // The sequence enables, disables and re-enables OK; two blanks enable it, so enabling looks
    // only at emptiness, and blank names are refused later by the checks.
    const struct
    {
        const char* typed;
        bool enabled;
    } names[] = {{"a", true}, {"", false}, {"  ", true}, {"Family", true}};
    for (const auto& n : names) {
        dialog->edtFileName->setText(QString::fromLatin1(n.typed));
        EXPECT_EQ(dialog->btnOK->isEnabled(), n.enabled) << n.typed;
    }
    // Enter confirms good input.
    dialog->edtPassword->setText(Password);
    // The name is still Family from the last row above; with matching passwords, Enter in the
    // confirm box accepts.
    dialog->edtConfirm->setText(Password);
    uitest::pressKey(dialog->edtConfirm, Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Accepting good input shows no message.
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Escape cancels, with whatever was typed.
    dialog = showDialog();
    // The accepted dialog was destroyed by the reassignment above; a name is typed so that Escape
    // cancels with input present.
    dialog->edtFileName->setText(QStringLiteral("Family"));
    uitest::pressKey(dialog->edtFileName, Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());

    // Enter does nothing while OK is disabled.
    dialog = showDialog();
    // The name box is empty here, so OK is disabled; Enter neither closes the dialog nor shows any
    // message.
    uitest::pressKey(dialog->edtFileName, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(NewFileDialogTest, ChecksShowTheFirstProblemAndFocusItsInput)
{
    // A valid key file and a plain text file that is not a key file, both under home.
    const QString goodKey = keyFile(QStringLiteral("good.kyf"));
    const QString badKey = makeFile(QStringLiteral("bad.kyf"), "not a key");
    // An empty taken.lwkd inside the vault folder, so a name that maps onto it produces the
    // already-exists warning.
    QFile taken(QDir(folder).filePath(QStringLiteral("taken.lwkd")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    // The warning quotes the full path of the existing file.
    const QString takenMessage = QStringLiteral("File \"%1\" already exists.").arg(taken.fileName());
    // The first two cases report through a red placeholder prompt and the rest through one warning
    // message. The hint "my pw" contains the password pw, the mismatch differs only by a trailing
    // "!", key-only refuses both a file that is not a key and an empty key box, and sub/taken is
    // refused for its folder part.
    const struct
    {
        const char* name;
        int type;
        const char* password;
        const char* confirm;
        const char* hint;
        QString keyFile;
        QString warning;      // empty: none
        const char* prompted; // the box whose prompt carries the message, or null
        // Expected placeholder text that replaces the box's usual prompt.
        QString prompt;
        const char* focus;
    } cases[] = {
        {"  ", 0, "pw", "pw", "", {}, {}, "edtFileName", "Please enter a non-empty file name.", "edtFileName"},
        {"a", 0, " \t ", " \t ", "", {}, {}, "edtPassword", "Please enter a non-empty master password.", "edtPassword"},
        {"a", 1, "pw", "pw!", "", goodKey, "The entered passwords do not match.", nullptr, {}, "edtConfirm"},
        {"a",
         0,
         "pw",
         "pw",
         "my pw",
         {},
         "The hint cannot contain the master password in open form.",
         nullptr,
         {},
         "memHint"},
        {"a",
         1,
         "pw",
         "pw",
         "",
         home.filePath(QStringLiteral("none.kyf")),
         "Cannot open the external key file.",
         nullptr,
         {},
         "cbExtKeyFile"},
        {"a", 2, "", "", "", badKey, "Cannot open the external key file.", nullptr, {}, "cbExtKeyFile"},
        {"a", 2, "", "", "", QString(), "Cannot open the external key file.", nullptr, {}, "cbExtKeyFile"},
        {"taken.txt", 0, "pw", "pw", "", {}, takenMessage, nullptr, {}, "edtFileName"},
        {"sub/taken", 0, "pw", "pw", "", {}, "Please enter a file name without folders.", nullptr, {}, "edtFileName"},
    };
    for (const auto& c : cases) {
        // Messages from the previous case are cleared, so each case sees only its own.
        dialogs.messages.clear();
        const auto dialog = showDialog();
        // Names starting with "taken" select the second file type, so taken.txt becomes taken.lwkd
        // and collides with the file made above; other names keep the first type.
        dialog->cbType->setCurrentIndex(QString::fromLatin1(c.name).startsWith(QLatin1String("taken")) ? 1 : 0);
        dialog->edtFileName->setText(QString::fromLatin1(c.name));
        dialog->cbAuthenticationType->setCurrentIndex(c.type);
        dialog->edtPassword->setText(QString::fromLatin1(c.password));
        dialog->edtConfirm->setText(QString::fromLatin1(c.confirm));
        dialog->memHint->setPlainText(QString::fromLatin1(c.hint));
        dialog->cbExtKeyFile->setText(c.keyFile);
        // Clicking OK runs the checks, and every case must leave the dialog open and not accepted.
        dialog->btnOK->click();
        EXPECT_TRUE(dialog->isVisible()) << c.name << " " << c.type;
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(dialogs.messages.isEmpty()) << c.name;
        } else {
            // Exactly one warning, of the warning kind, with only an OK button.
            ASSERT_EQ(dialogs.messages.size(), 1) << c.name;
            EXPECT_EQ(dialogs.messages[0].text, c.warning);
            EXPECT_EQ(dialogs.messages[0].kind, mtWarning);
            EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::OK);
        }
        if (c.prompted) {
            auto* box = dialog->findChild<QLineEdit*>(QLatin1String(c.prompted));
            ASSERT_NE(box, nullptr);
            // A prompted box is emptied and shows the message as its placeholder, in red.
            EXPECT_TRUE(box->text().isEmpty());
            EXPECT_EQ(box->placeholderText(), c.prompt);
            EXPECT_EQ(box->palette().color(QPalette::PlaceholderText), QColor(Qt::red));
        }
        // Focus ends in the input named by the case.
        ASSERT_NE(dialog->focusWidget(), nullptr) << c.name;
        EXPECT_EQ(dialog->focusWidget()->objectName(), QLatin1String(c.focus)) << c.name << " " << c.type;
    }
}

// Cancelled, nothing is made and nothing written; confirmed, the choices decide the key making.
TEST_F(NewFileDialogTest, RunMakesTheDatabaseOnlyWhenConfirmed)
{
    // Counts calls to the iteration source; each call answers 1234.
    int measured = 0;
    const TIterationSource iterations = [&measured] {
        ++measured;
        return qint32(1234);
    };
    // The first queued handler fills valid input but returns Rejected without clicking OK.
    dialogs.dialogHandlers.push_back([](QDialog& d) {
        auto& dialog = dynamic_cast<TfrmNewFile&>(d);
        dialog.edtFileName->setText(QStringLiteral("Family"));
        dialog.edtPassword->setText(Password);
        dialog.edtConfirm->setText(Password);
        return int(QDialog::Rejected);
    });
    // The hint is preset to show that a cancelled Run leaves the file description unchanged.
    TCurFile file;
    file.Hint = QStringLiteral("untouched");
    std::unique_ptr<TPassFile> database;
    // When cancelled, Run returns false, leaves the database null, writes nothing to the vault and
    // never asks for an iteration count.
    EXPECT_FALSE(TfrmNewFile::Run(dialogs, *settings, folder, file, database, nullptr, iterations));
    EXPECT_EQ(database, nullptr);
    EXPECT_EQ(file.Hint, QStringLiteral("untouched"));
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_EQ(measured, 0);

    // With advanced encryption the file uses AES CBC with PBKDF2 and the count taken once from the
    // source; without it the file uses AES ECB with LMD at DefaultKDFIterations, and the source is
    // not called.
    const struct
    {
        bool advanced;
        TEncryptionType enc;
        TKDFType kdf;
        qint32 count;
        int measured;
    } cases[] = {{true, etAES_CBC, kdfPBKDF2, 1234, 1}, {false, etAES_ECB, kdfLMD, DefaultKDFIterations, 0}};
    for (const auto& c : cases) {
        measured = 0;
        // c is captured by reference; the handler runs inside Run in the same iteration, while c
        // is alive.
        dialogs.dialogHandlers.push_back([&c](QDialog& d) {
            auto& dialog = dynamic_cast<TfrmNewFile&>(d);
            dialog.edtFileName->setText(QStringLiteral("Family.txt"));
            dialog.edtPassword->setText(Password);
            dialog.edtConfirm->setText(Password);
            dialog.memHint->setPlainText(QStringLiteral("the usual"));
            dialog.chkAdvancedEncryption->setChecked(c.advanced);
            dialog.btnOK->click();
            return dialog.result();
        });
        ASSERT_TRUE(TfrmNewFile::Run(dialogs, *settings, folder, file, database, nullptr, iterations));
        ASSERT_NE(database, nullptr);
        // The typed .txt is replaced by the extension of the default container type, in the folder
        // given to Run.
        EXPECT_EQ(file.LocalFileName, QDir(folder).filePath(QStringLiteral("Family.lwke")));
        EXPECT_EQ(file.FileType, ftLWKE);
        EXPECT_EQ(file.EncType, c.enc);
        EXPECT_EQ(file.KDFType, c.kdf);
        EXPECT_EQ(file.KDFIterations, c.count);
        EXPECT_EQ(database->KDFIterations, c.count);
        // The salt recorded in the file description equals the database's FingerPrint.
        EXPECT_EQ(file.KDFSalt, database->FingerPrint);
        EXPECT_EQ(database->Hint, QStringLiteral("the usual"));
        EXPECT_EQ(measured, c.measured);
        // A new database starts with five categories.
        EXPECT_EQ(database->Categories.Count(), 5);
        RecordingReporter reporter;
        // The key stored in the file description verifies the master password.
        EXPECT_TRUE(MasterPasswordMatches(Password, file, reporter));
        EXPECT_FALSE(QFile::exists(file.LocalFileName)); // the dialog writes nothing
    }
}

// A generated key file never silently replaces another: the chooser asked about the name without ".kyf".
TEST_F(NewFileDialogTest, GeneratedKeyFileAsksBeforeReplacingOne)
{
    // An existing key file at home/family.kyf, whose bytes are kept for comparison.
    const QString existing = keyFile(QStringLiteral("family.kyf"));
    QFile before(existing);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray kept = before.readAll();
    before.close();
    const auto dialog = showDialog();
    // Index 1 shows the key file row with its generate button.
    dialog->cbAuthenticationType->setCurrentIndex(1);
    // The chooser answers with the path without extension, and the replace question is answered
    // No; the dialog adds .kyf and so lands on the existing file.
    dialogs.fileAnswers.push_back(home.filePath(QStringLiteral("family")));
    dialogs.answers.push_back(mrNo);
    dialog->btnExtKeyGenerate->click();
    // Exactly one question, naming the full .kyf path.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("File \"%1\" already exists. Do you want to replace it?").arg(existing));
    // Refusing leaves the key box empty and the old file unchanged byte for byte.
    EXPECT_TRUE(dialog->cbExtKeyFile->text().isEmpty());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    EXPECT_EQ(before.readAll(), kept);
    before.close();

    dialogs.fileAnswers.push_back(home.filePath(QStringLiteral("family")));
    // This time the replace question is answered Yes: the box takes the path and the file holds
    // different bytes.
    dialogs.answers.push_back(mrYes);
    dialog->btnExtKeyGenerate->click();
    EXPECT_EQ(dialog->cbExtKeyFile->text(), existing);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    EXPECT_NE(before.readAll(), kept);
}

// The whole road with the default choices and the real measurement: the new database opens again through the login
// frame, its header shows advanced encryption with the measured count, and the master-password confirmation
// accepts its password.
TEST_F(NewFileDialogTest, DefaultDatabaseOpensAgainThroughTheLogin)
{
    TDatabaseFileOpener opener;
    settings->BackuponOpen = false;
    // The main form opens databases through this opener.
    makeForm(&opener);
    // The handler keeps every default except the name and passwords, and confirms with OK.
    dialogs.dialogHandlers.push_back([](QDialog& d) {
        auto& dialog = dynamic_cast<TfrmNewFile&>(d);
        dialog.edtFileName->setText(QStringLiteral("Default"));
        dialog.edtPassword->setText(Password);
        dialog.edtConfirm->setText(Password);
        dialog.btnOK->click();
        return dialog.result();
    });
    // New writes Default.lwke into the documents folder and opens it in a tab.
    form->action(QStringLiteral("acNewFile"))->trigger();
    const QString path = QDir(settings->DocumentsFolder).filePath(QStringLiteral("Default.lwke"));
    ASSERT_TRUE(QFile::exists(path));
    ASSERT_EQ(form->databaseTabCount(), 1);
    // Closing the tab makes the later open go through the login frame.
    form->CloseCurrentTab();
    ASSERT_EQ(form->databaseTabCount(), 0);

    // Only the header is read here, without any password.
    TCurFile header = localFile(path);
    ReadFileHeader(header);
    EXPECT_EQ(header.FileType, ftLWKE);
    EXPECT_EQ(header.EncType, etAES_CBC);
    EXPECT_EQ(header.KDFType, kdfPBKDF2);
    // The measured count is at least the PBKDF2 minimum and a whole multiple of 1000.
    EXPECT_GE(header.KDFIterations, MinimumPBKDF2Iterations);
    EXPECT_EQ(header.KDFIterations % 1000, 0);

    TCurFile file = localFile(path);
    form->OpenFileObject(file);
    ASSERT_NE(form->CurrentView, nullptr);
    TMainView& view = *form->CurrentView;
    // A reopened file shows the login frame first.
    ASSERT_TRUE(view.isLoginShowing());
    view.LoginFrame->edtPassword->setText(Password);
    view.LoginFrame->btnOK->click();
    // On failure the recorded message texts show why no working file was loaded.
    ASSERT_NE(view.WorkingFile, nullptr) << messageTexts().join(QLatin1Char('\n')).toStdString();
    // The login reads back the count that was written.
    EXPECT_EQ(view.CurFile.KDFIterations, header.KDFIterations);
    EXPECT_EQ(view.WorkingFile->Categories.Count(), 5);
    // The confirmation accepts the password against the loaded description.
    EXPECT_TRUE(MasterPasswordMatches(Password, view.CurFile, dialogs));
}

// The master-password confirmation of a database opened with a key file makes the key with that file.
TEST_F(NewFileDialogTest, ConfirmationUsesTheKeyFileOfTheLogin)
{
    TDatabaseFileOpener opener;
    settings->BackuponOpen = false;
    makeForm(&opener);
    const QString key = keyFile(QStringLiteral("login.kyf"));
    // Index 1 uses a password plus key file, and index 2 uses the key file alone.
    for (int type : {1, 2}) {
        const QString name = QStringLiteral("Keyed%1").arg(type);
        // Captures name, type and key by reference; the handler runs during the trigger below,
        // within this iteration.
        dialogs.dialogHandlers.push_back([&](QDialog& d) {
            auto& dialog = dynamic_cast<TfrmNewFile&>(d);
            dialog.edtFileName->setText(name);
            dialog.cbAuthenticationType->setCurrentIndex(type);
            dialog.edtPassword->setText(Password);
            dialog.edtConfirm->setText(Password);
            dialog.cbExtKeyFile->setText(key);
            // The count does not matter here; the older derivation keeps the test quick.
            dialog.chkAdvancedEncryption->setChecked(false);
            dialog.btnOK->click();
            return dialog.result();
        });
        form->action(QStringLiteral("acNewFile"))->trigger();
        // The new tab is closed so that the reopen goes through the login frame.
        form->CloseCurrentTab();
        TCurFile file = localFile(QDir(settings->DocumentsFolder).filePath(name + QStringLiteral(".lwke")));
        form->OpenFileObject(file);
        ASSERT_NE(form->CurrentView, nullptr);
        TMainView& view = *form->CurrentView;
        view.LoginFrame->edtPassword->setText(Password);
        // The login gets the same key file the database was made with.
        view.LoginFrame->cbExtKeyFile->setText(key);
        view.LoginFrame->btnOK->click();
        ASSERT_NE(view.WorkingFile, nullptr) << messageTexts().join(QLatin1Char('\n')).toStdString();
        // The loaded description keeps the key file name from the login.
        EXPECT_EQ(view.CurFile.KeyFileName, key);
        // Key-only databases confirm with an empty password.
        const QString password = type == 2 ? QString() : Password;
        EXPECT_TRUE(MasterPasswordMatches(password, view.CurFile, dialogs)) << type;
        // A wrong password is refused for both types.
        EXPECT_FALSE(MasterPasswordMatches(QStringLiteral("wrong"), view.CurFile, dialogs)) << type;
        // Closing the tab leaves the form empty for the next type.
        form->CloseCurrentTab();
    }
}
