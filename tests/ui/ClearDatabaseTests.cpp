// A database stored without encryption opens with any password: the window says so, and the first save asks for
// the master password twice instead of encrypting under whatever was typed at the login.

#include "DialogDriver.h"
#include "LoginFixture.h"
#include "ui/frmNewMasterPassword.h"

#include <QLabel>

using namespace dialogtest;

namespace {

// The master password chosen when the unencrypted database is first saved.
const QString NewPassword = QStringLiteral("a brand new one");

// Answers the master-password dialog with `password` typed twice, or cancels it when empty.
std::function<int(QDialog&)> answerNewMasterPassword(const QString& password)
{
    // Captured by value so that the handler can run after this function returns; an empty password
    // makes it cancel the dialog instead.
    return [password](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("frmNewMasterPassword"));
        showActive(dialog);
        if (password.isEmpty())
            return cancel(dialog, control<QLineEdit>(dialog, "edtPassword"), true);
        control<QLineEdit>(dialog, "edtPassword").setText(password);
        control<QLineEdit>(dialog, "edtConfirm").setText(password);
        return clickSave(dialog);
    };
}

} // namespace

// The hint "the usual" written here is reused by the password test, where "usual" is refused
// because the hint contains it.
class ClearDatabaseTest : public LoginTest
{
protected:
    QString makeClearDatabase()
    {
        TPassFile database;
        database.FingerPrint = NewFingerPrint();
        database.Hint = QStringLiteral("the usual");
        database.Passwords.Add()->ID = QStringLiteral("Mail");
        const QString path = home.filePath(QStringLiteral("clear.lwkd"));
        // Writes the database to a file named clear.lwkd in the test's home directory and returns
        // its path.
        database.SaveToFile(path, false, TKey256());
        return path;
    }
};

TEST_F(ClearDatabaseTest, OpeningSaysSoAndTheFirstSaveEncryptsUnderAPasswordAskedForTwice)
{
    settings->BackuponOpen = false;
    const QString path = makeClearDatabase();
    makeForm(&opener);
    TMainView& view = openTab(path);
    // The typed password is wrong, yet the database opens, and one notice is shown.
    login(view, QStringLiteral("any typo"));
    ASSERT_NE(view.WorkingFile, nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("The database \"clear.lwkd\" is not encrypted: it opens with "
                                                       "any password. A master password is asked for when it is "
                                                       "saved."));

    view.WorkingFile->Passwords.Add()->ID = QStringLiteral("Bank");
    view.FModified = true;
    // A snapshot of the file's bytes, used to prove that a cancelled save writes nothing.
    const QByteArray clearBytes = bytesOf(path);
    // Cancelling writes nothing, and nothing is encrypted under the typed password meanwhile.
    dialogs.dialogHandlers.push_back(answerNewMasterPassword(QString()));
    EXPECT_FALSE(view.SaveFileObject());
    EXPECT_EQ(bytesOf(path), clearBytes);
    EXPECT_TRUE(view.FModified);

    dialogs.dialogHandlers.push_back(answerNewMasterPassword(NewPassword));
    ASSERT_TRUE(view.SaveFileObject());
    // Two dialogs, one cancelled and one accepted, both the master-password dialog.
    EXPECT_EQ(dialogs.dialogNames,
              QStringList(2, QStringLiteral("frmNewMasterPassword")));
    EXPECT_EQ(depth.value(), 0);
    EXPECT_FALSE(view.WorkingFile->OpenedUnencrypted);

    TDatabaseFileOpener reader;
    TCurFile file = localFile(path);
    // The password typed at the login no longer opens the saved file; only the new one does.
    EXPECT_THROW(reader.OpenDatabase(file, QStringLiteral("any typo"), nullptr), EInvalidPassword);
    file = localFile(path);
    const std::unique_ptr<TPassFile> saved = reader.OpenDatabase(file, NewPassword, nullptr);
    EXPECT_FALSE(saved->OpenedUnencrypted);
    // The saved file holds Mail and Bank.
    EXPECT_EQ(saved->Passwords.Count(), 2);

    // Later saves keep the chosen password without asking again.
    view.FModified = true;
    ASSERT_TRUE(view.SaveFileObject());
    // Still two: a later save asks for no password.
    EXPECT_EQ(dialogs.dialogNames.size(), 2);
}

TEST_F(ClearDatabaseTest, TheNewMasterPasswordIsCheckedBeforeTheDialogCloses)
{
    makeForm();
    const struct
    {
        const char* password;
        const char* confirm;
        const char* message; // empty: shown in the password box's prompt
        const char* focus;
        bool accepted;
    } cases[] = {
        {"  ", "  ", "", "edtPassword", false},
        {"secret one", "secret two", "The entered passwords do not match.", "edtConfirm", false},
        {"usual", "usual", "The hint cannot contain the master password in open form.", "edtPassword", false},
        {"secret one", " secret one ", nullptr, nullptr, true},
    };
    for (const auto& c : cases) {
        dialogs.messages.clear();
        // Given the file name, which the notice label must show, and the hint, against which the
        // password is checked.
        TfrmNewMasterPassword form(dialogs, QStringLiteral("clear.lwkd"), QStringLiteral("the usual"));
        showActive(form);
        EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("lblNotice"))->text().contains(QStringLiteral("clear.lwkd")));
        form.edtPassword->setText(QString::fromLatin1(c.password));
        form.edtConfirm->setText(QString::fromLatin1(c.confirm));
        EXPECT_EQ(clickSave(form), c.accepted ? QDialog::Accepted : QDialog::Rejected) << c.password;
        if (c.accepted) {
            EXPECT_TRUE(dialogs.messages.isEmpty());
            continue;
        }
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(focusedName(form), QLatin1String(c.focus)) << c.password;
        // Dereferenced only for refused cases; the accepted case, whose message is null, has
        // already continued.
        if (*c.message) {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages[0].text, QLatin1String(c.message));
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
            EXPECT_TRUE(showsRedPrompt(*form.edtPassword, QStringLiteral("Please enter a non-empty master password.")));
        }
    }
}
