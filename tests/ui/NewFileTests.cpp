/*
 * Checks the rules for a new database directly, then runs the File menu's New command from start
 * to finish. CheckNewFileInput takes input built by the local helper plus a key file path. It
 * returns the field to correct with its message, or None with no message. NewFilePath turns a
 * typed name into the full target path. The end-to-end test queues a dialog handler that fills the
 * form, fails once on a mismatched confirmation where a password is used, and then confirms; each
 * written file is reopened through the same opener with its password and key file.
 */
#include "MainFormFixture.h"
#include "crypto/LWException.h"
#include "formats/KeyFile.h"
#include "model/PassFile.h"
#include "support/RecordingReporter.h"
#include "ui/MainView.h"
#include "ui/frmNewFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString Password = QStringLiteral("correct horse");

// Builds a check input from name, authentication index, password, confirmation and an optional
// hint; the other fields keep TNewFileInput's defaults, which lead to the .lwke extension.
TNewFileInput input(const QString& name, int type, const QString& password, const QString& confirm,
                    const QString& hint = {})
{
    TNewFileInput in;
    in.FileName = name;
    in.AuthenticationType = type;
    in.Password = password;
    in.Confirm = confirm;
    in.Hint = hint;
    return in;
}

} // namespace

class NewFileTest : public MainFormTest
{
protected:
    // Writes a valid key file under home and returns its path; a failed write is recorded without
    // stopping the test, and the local reporter's messages are not looked at.
    QString makeKeyFile(const QString& name)
    {
        RecordingReporter reporter;
        const QString path = home.filePath(name);
        EXPECT_TRUE(WriteKeyFile(path, reporter));
        return path;
    }
};

TEST_F(NewFileTest, InputIsCheckedInReadingOrder)
{
    // The home directory itself is the target folder, so the taken.lwke made below collides with a
    // typed taken name.
    const QString folder = home.path();
    const QString keyFile = makeKeyFile(QStringLiteral("good.kyf"));
    const QString badKey = makeFile(QStringLiteral("bad.kyf"), "not a key");
    // Any content will do; the check that fails here is about the file already existing.
    makeFile(QStringLiteral("taken.lwke"), "anything");
    // Each case expects the field to focus and its message, and None with an empty message means
    // accepted. The hint case holds the password inside longer text, taken.txt maps onto the
    // existing taken.lwke, and key-only refuses a file that is not a key.
    const struct
    {
        TNewFileInput in;
        QString keyFile;
        TNewFileProblem::Field field;
        QString message;
    } cases[] = {
        {input(QStringLiteral("  "), 0, Password, Password),
         {},
         TNewFileProblem::FileName,
         QStringLiteral("Please enter a non-empty file name.")},
        {input(QStringLiteral("sub/name"), 0, Password, Password),
         {},
         TNewFileProblem::FileName,
         QStringLiteral("Please enter a file name without folders.")},
        {input(QStringLiteral("taken.txt"), 0, Password, Password),
         {},
         TNewFileProblem::FileName,
         QStringLiteral("File \"%1\" already exists.").arg(QDir(folder).filePath(QStringLiteral("taken.lwke")))},
        {input(QStringLiteral("a"), 0, QStringLiteral(" \t "), QStringLiteral(" \t ")),
         {},
         TNewFileProblem::Password,
         QStringLiteral("Please enter a non-empty master password.")},
        {input(QStringLiteral("a"), 1, Password, QStringLiteral("correct horse!")), keyFile, TNewFileProblem::Confirm,
         QStringLiteral("The entered passwords do not match.")},
        {input(QStringLiteral("a"), 0, Password, Password, QStringLiteral("it is correct horse")),
         {},
         TNewFileProblem::Hint,
         QStringLiteral("The hint cannot contain the master password in open form.")},
        {input(QStringLiteral("a"), 1, Password, Password), home.filePath(QStringLiteral("none.kyf")),
         TNewFileProblem::KeyFile, QStringLiteral("Cannot open the external key file.")},
        {input(QStringLiteral("a"), 2, {}, {}), badKey, TNewFileProblem::KeyFile,
         QStringLiteral("Cannot open the external key file.")},
        // The hint is bounded; exactly at the limit it is taken.
        {input(QStringLiteral("a"), 0, Password, Password, QString(MaxHintLength + 1, QLatin1Char('h'))),
         {},
         TNewFileProblem::Hint,
         QStringLiteral("The hint may hold at most %1 characters.").arg(MaxHintLength)},
        {input(QStringLiteral("a"), 0, Password, Password, QString(MaxHintLength, QLatin1Char('h'))),
         {},
         TNewFileProblem::None,
         {}},
        // Surrounding blanks are compared trimmed; another letter case in the hint is no disclosure.
        {input(QStringLiteral("a"), 0, QStringLiteral(" pw "), QStringLiteral("pw")), {}, TNewFileProblem::None, {}},
        {input(QStringLiteral("a"), 0, Password, Password, QStringLiteral("Correct Horse")),
         {},
         TNewFileProblem::None,
         {}},
        // With the key file alone a password left in the hidden box is not looked at.
        {input(QStringLiteral("a"), 2, QStringLiteral("x"), QStringLiteral("y")), keyFile, TNewFileProblem::None, {}},
    };
    for (const auto& c : cases) {
        // The key file path is passed beside the input rather than inside it.
        const TNewFileProblem problem = CheckNewFileInput(c.in, folder, c.keyFile);
        EXPECT_EQ(problem.field, c.field) << c.in.FileName.toStdString() << " " << c.message.toStdString();
        EXPECT_EQ(problem.message, c.message);
    }
    // The blanks around the name are trimmed and .txt is replaced, giving Family.lwke in the
    // folder.
    TNewFileInput typed = input(QStringLiteral(" Family.txt "), 0, Password, Password);
    EXPECT_EQ(NewFilePath(typed, folder), QDir(folder).filePath(QStringLiteral("Family.lwke")));
    // With Container false the same name gets the .lwkd extension instead.
    typed.Container = false;
    typed.FileName = QStringLiteral("Family");
    EXPECT_EQ(NewFilePath(typed, folder), QDir(folder).filePath(QStringLiteral("Family.lwkd")));
}

// The File menu's New asks through the dialog, writes the database and opens it at once; the file then opens
// again with what was given.
TEST_F(NewFileTest, NewFileWritesTheDatabaseAndOpensItInATab)
{
    // Each case gives the typed name, authentication index, container choice, advanced encryption,
    // and the expected file name and file type.
    const struct
    {
        const char* typed;
        int type;
        bool container;
        bool advanced;
        const char* name;
        TFileType fileType;
        bool otherFolder; // chosen through the folder row instead of the documents folder
    } cases[] = {
        {"Family.txt", 0, true, false, "Family.lwke", ftLWKE, false},
        {"Work", 1, false, true, "Work.lwkd", ftLWKD, false},
        {"Keys", 2, true, false, "Keys.lwke", ftLWKE, true},
    };
    // The folder handed to the folder chooser in the third case.
    const QString otherFolder = home.filePath(QStringLiteral("vault"));
    ASSERT_TRUE(QDir().mkpath(otherFolder));
    // Used both by the main form to open new databases and below to reopen each written file.
    TDatabaseFileOpener opener;
    makeForm(&opener);
    for (const auto& c : cases) {
        // Cleared so that each case counts only its own warnings.
        dialogs.messages.clear();
        // The generator is answered with a path without extension, and the dialog appends .kyf to
        // it.
        const QString keyFileChosen = home.filePath(QStringLiteral("key-%1").arg(c.type));
        const QString keyFile = keyFileChosen + QStringLiteral(".kyf");
        // Captures by reference; the handler runs during the trigger below, inside this iteration,
        // while c and the paths are alive.
        dialogs.dialogHandlers.push_back([&](QDialog& d) {
            auto& dialog = dynamic_cast<TfrmNewFile&>(d);
            EXPECT_FALSE(dialog.btnOK->isEnabled()); // no name yet
            dialog.edtFileName->setText(QString::fromLatin1(c.typed));
            // Index 0 is the container type (.lwke) and index 1 gives .lwkd.
            dialog.cbType->setCurrentIndex(c.container ? 0 : 1);
            dialog.cbAuthenticationType->setCurrentIndex(c.type);
            dialog.edtPassword->setText(Password);
            // The confirmation differs, so types that use a password fail on the first OK.
            dialog.edtConfirm->setText(QStringLiteral("something else"));
            dialog.chkAdvancedEncryption->setChecked(c.advanced);
            dialog.memHint->setPlainText(QStringLiteral("a hint"));
            // The dialog offers the documents folder until another folder is chosen.
            EXPECT_EQ(dialog.folder(), settings->DocumentsFolder);
            if (c.otherFolder) {
                // The folder button consumes this queued answer.
                dialogs.fileAnswers.push_back(otherFolder);
                dialog.btnFolder->click();
                EXPECT_EQ(dialog.folder(), otherFolder);
            }
            if (c.type != 0) {
                dialogs.fileAnswers.push_back(keyFileChosen); // ".kyf" is added
                dialog.btnExtKeyGenerate->click();
                EXPECT_EQ(dialog.cbExtKeyFile->text(), keyFile);
            }
            dialog.btnOK->click();
            if (c.type != 2) { // the confirmation is checked only when a password is used
                // The failed OK keeps the dialog open; a matching confirmation then lets the
                // second click accept.
                EXPECT_EQ(dialog.result(), QDialog::Rejected);
                dialog.edtConfirm->setText(Password);
                dialog.btnOK->click();
            }
            return dialog.result();
        });
        form->action(QStringLiteral("acNewFile"))->trigger();
        const QString path =
            QDir(c.otherFolder ? otherFolder : settings->DocumentsFolder).filePath(QString::fromLatin1(c.name));
        // Password types show exactly one mismatch warning, while key-only shows none.
        const QStringList expectedMessages =
            c.type != 2 ? QStringList{QStringLiteral("The entered passwords do not match.")} : QStringList{};
        EXPECT_EQ(messageTexts(), expectedMessages) << c.name;
        // The type read from the written file matches the container choice.
        EXPECT_EQ(FileTypeOfFile(path), c.fileType) << c.name;
        ASSERT_NE(form->CurrentView, nullptr);
        TMainView& view = *form->CurrentView;
        ASSERT_NE(view.WorkingFile, nullptr) << c.name;
        // A database made through New opens at once, without the login frame.
        EXPECT_FALSE(view.isLoginShowing());
        EXPECT_EQ(view.CurFile.DisplayFileName, path);
        EXPECT_EQ(view.WorkingFile->Categories.Count(), 5);
        // The new path heads the recently used list.
        EXPECT_EQ(settings->MRU.value(0), path);
        EXPECT_EQ(depth.value(), 0);

        TKey256 key;
        RecordingReporter reporter;
        // Types 1 and 2 need the key read back from the generated key file.
        if (c.type != 0) {
            ASSERT_TRUE(ReadKeyFile(keyFile, key, reporter));
        }
        TCurFile reread = localFile(path);
        // A key-only database reopens with an empty password.
        const QString password = c.type == 2 ? QString() : Password;
        // The reopened file must carry the hint, authentication type and key derivation that were
        // chosen.
        std::unique_ptr<TPassFile> reopened = opener.OpenDatabase(reread, password, c.type == 0 ? nullptr : &key);
        EXPECT_EQ(reopened->Hint, QStringLiteral("a hint"));
        EXPECT_EQ(int(reread.AuthType), c.type);
        EXPECT_EQ(reread.KDFType, c.advanced ? kdfPBKDF2 : kdfLMD);
        // A fresh description from disk is used for the wrong-password attempt, which must throw
        // EInvalidPassword.
        reread = localFile(path);
        EXPECT_THROW(opener.OpenDatabase(reread, QStringLiteral("wrong"), c.type == 0 ? nullptr : &key),
                     EInvalidPassword);
    }
    // One tab is open per case.
    EXPECT_EQ(form->databaseTabCount(), 3);

    // Cancelled: nothing is written and no tab is added.
    dialogs.dialogHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); });
    // The queued handler only rejects, so no file is written and the tab count stays at three.
    form->action(QStringLiteral("acNewFile"))->trigger();
    EXPECT_EQ(form->databaseTabCount(), 3);
}
