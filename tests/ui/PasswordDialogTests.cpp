/*
 * Drives the second-password and master-password dialogs through handlers queued on the dialogs
 * object. The driver helpers find controls by name, click Save, press keys and cancel. Each
 * handler checks the shown form, types input and returns the form's result, which becomes the
 * outcome of the dialogs call under test. The tests cover changing the second password with or
 * without a current one, and asking for an entry's second password once per run. They also cover
 * confirming the master password against a description built with either key derivation and an
 * optional key file.
 */
#include "DialogDriver.h"
#include "crypto/Keys.h"
#include "formats/CurFile.h"
#include "formats/DatabaseKey.h"
#include "formats/KeyFile.h"
#include "model/Info2Item.h"
#include "ui/frmAskPassword.h"
#include "ui/frmAskSecondPassword.h"
#include "ui/frmSecondPassword.h"

#include <QLabel>
#include <QTemporaryDir>

using namespace dialogtest;

namespace {

// The second password that protects the test entry and builds the current key.
const QString Second = QStringLiteral("second secret");

// An entry protected by the second password `Second`, which has not been entered in this run.
void protect(TInfo2Item& entry)
{
    entry.ID = QStringLiteral("Bank login");
    entry.SetPass(QStringLiteral("hunter2"));
    entry.SecondEye = true;
    ASSERT_TRUE(entry.ModifySecondKey(Second));
    // The key is dropped after being set, so the next access to the entry must ask for the
    // password.
    entry.ForgetSecondKey();
}

} // namespace

// Fixture for the change-second-password dialog reached through dialogs.changeSecondPassword.
class SecondPasswordDialogTest : public DialogTest
{
protected:
    // Runs the change dialog; returns its result and the new password.
    std::pair<bool, QString> run(const TKey128* currentKey, std::function<int(TfrmSecondPassword&)> drive)
    {
        // Preset so that a refused or cancelled dialog can be seen not to have written a new
        // password.
        QString newPassword = QStringLiteral("untouched");
        // runDialog hands the shown form to drive while changeSecondPassword runs with the current
        // key, if any.
        const bool result = runDialog(drive, [&] { return dialogs.changeSecondPassword(currentKey, newPassword); });
        return {result, newPassword};
    }
};

TEST_F(SecondPasswordDialogTest, TheCurrentPasswordIsAskedForOnlyWhenThereIsOne)
{
    // The key of the existing second password, made from Second.
    const std::unique_ptr<TKey128> key = SecondPasswordKey(Second);
    // Null means no second password exists yet.
    const TKey128* const currentKeys[] = {nullptr, key.get()};
    for (const TKey128* current : currentKeys) {
        run(current, [&](TfrmSecondPassword& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Change Second Password"));
            // The current-password box is enabled only when a current key exists, and focus starts
            // there; otherwise focus starts at the new password.
            EXPECT_EQ(control<QLineEdit>(form, "edtCurrentPassword").isEnabled(), current != nullptr);
            EXPECT_EQ(focusedName(form),
                      current ? QStringLiteral("edtCurrentPassword") : QStringLiteral("edtNewPassword"));
            for (const char* name : {"edtCurrentPassword", "edtNewPassword", "edtConfirmPassword"})
                EXPECT_EQ(control<QLineEdit>(form, name).echoMode(), QLineEdit::Password) << name;
            // Rejected closes the dialog without saving.
            return int(QDialog::Rejected);
        });
    }
}

TEST_F(SecondPasswordDialogTest, ChecksRefuseInOrderWithTheirMessageAndFocus)
{
    const std::unique_ptr<TKey128> key = SecondPasswordKey(Second);
    // The cases follow the checking order. The current password is compared after trimming, so "
    // second secret " passes, while the confirmation must match exactly: a trailing blank or a
    // different capital counts as a mismatch. A saved password is trimmed, and without a current
    // key the disabled current box stays untyped.
    const struct
    {
        bool hasCurrent;
        const char* current;
        const char* newPassword;
        const char* confirm;
        const char* message; // null: accepted
        const char* focus;
    } cases[] = {
        {true, "  ", "new one", "new one", "Please enter the current password.", "edtCurrentPassword"},
        {true, "wrong", "new one", "new one", "Invalid password.", "edtCurrentPassword"},
        {true, "second secret", " ", " ", "Please enter a non-empty new password.", "edtNewPassword"},
        {true, " second secret ", "new one", "new one ", "The entered new passwords do not coincide.",
         "edtConfirmPassword"},
        {false, "", "", "", "Please enter a non-empty new password.", "edtNewPassword"},
        {false, "", "new one", "New one", "The entered new passwords do not coincide.", "edtConfirmPassword"},
        {true, "second secret", " new one ", " new one ", nullptr, nullptr},
        {false, "ignored", "new one", "new one", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        dialogs.messages.clear();
        const auto [saved, newPassword] = run(c.hasCurrent ? key.get() : nullptr, [&](TfrmSecondPassword& form) {
            auto& current = control<QLineEdit>(form, "edtCurrentPassword");
            // The disabled box is not typed into, so "ignored" never reaches the form.
            if (current.isEnabled())
                current.setText(QString::fromLatin1(c.current));
            control<QLineEdit>(form, "edtNewPassword").setText(QString::fromLatin1(c.newPassword));
            control<QLineEdit>(form, "edtConfirmPassword").setText(QString::fromLatin1(c.confirm));
            // clickSave returns the form's result after its checks have run.
            const int result = clickSave(form);
            if (c.message) {
                // A refused save keeps the form open, with focus on the input to correct.
                EXPECT_TRUE(form.isVisible());
                EXPECT_EQ(focusedName(form), QString::fromLatin1(c.focus)) << c.message;
            }
            return result;
        });
        EXPECT_EQ(saved, c.message == nullptr) << c.newPassword;
        if (c.message) {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(dialogs.messages[0].kind, mtWarning);
            // A refusal leaves newPassword at its preset value.
            EXPECT_EQ(newPassword, QStringLiteral("untouched"));
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
            // The blanks around " new one " are dropped from what is saved.
            EXPECT_EQ(newPassword, QStringLiteral("new one"));
        }
    }
}

// Fixture holding one entry, unprotected until protect is called.
class AskSecondPasswordTest : public DialogTest
{
protected:
    TInfo2Item entry;
};

TEST_F(AskSecondPasswordTest, AnEntryWithoutOrWithAnEnteredSecondPasswordDoesNotAsk)
{
    // An unprotected entry is allowed without a dialog, and so is a protected one whose key has
    // just been checked with the right password.
    EXPECT_TRUE(dialogs.askSecondPassword(entry));
    protect(entry);
    ASSERT_TRUE(entry.CheckSecondKey(Second));
    EXPECT_TRUE(dialogs.askSecondPassword(entry));
    // No dialog was shown in either case.
    EXPECT_TRUE(dialogs.dialogNames.isEmpty());
    EXPECT_EQ(depth.value(), 0);
}

TEST_F(AskSecondPasswordTest, AWrongPasswordIsRefusedAndARightOneIsKeptForTheRun)
{
    protect(entry);
    // The single handler first guesses wrong, then enters the right password and presses Return.
    dialogs.dialogHandlers.push_back([&](QDialog& form) {
        EXPECT_EQ(form.objectName(), QStringLiteral("frmAskSecondPassword"));
        // depth reads 1 inside the handler and is back to 0 once the call returns.
        EXPECT_EQ(depth.value(), 1);
        showActive(form);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Second Password Required"));
        EXPECT_EQ(control<QLabel>(form, "lblEntry").text(), QStringLiteral("Bank login"));
        EXPECT_EQ(saveButton(form).text(), QStringLiteral("OK"));
        auto& password = control<QLineEdit>(form, "edtPassword");
        EXPECT_EQ(password.placeholderText(), QStringLiteral("Enter the second password for this entry"));
        EXPECT_EQ(password.echoMode(), QLineEdit::Password);
        EXPECT_EQ(focusedName(form), QStringLiteral("edtPassword"));
        password.setText(QStringLiteral("guess"));
        EXPECT_EQ(clickSave(form), QDialog::Rejected);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(focusedName(form), QStringLiteral("edtPassword"));
        // A wrong guess leaves the entry without a key.
        EXPECT_EQ(entry.SecondKey(), nullptr);
        password.setText(Second);
        pressKey(password, Qt::Key_Return);
        EXPECT_TRUE(closedWith(form, QDialog::Accepted));
        return form.result();
    });
    EXPECT_TRUE(dialogs.askSecondPassword(entry));
    EXPECT_EQ(depth.value(), 0);
    EXPECT_EQ(dialogs.messages.size(), 1);
    // The wrong guess produced the only message, of the warning kind.
    EXPECT_EQ(dialogs.messages.value(0).text, QStringLiteral("Invalid password."));
    EXPECT_EQ(dialogs.messages.value(0).kind, mtWarning);
    // After acceptance the protected password reads back.
    EXPECT_EQ(entry.GetPass(), QStringLiteral("hunter2"));
    // Entered once, it is not asked for again.
    EXPECT_TRUE(dialogs.askSecondPassword(entry));
    // The second ask showed no new dialog.
    EXPECT_EQ(dialogs.dialogNames.size(), 1);
}

TEST_F(AskSecondPasswordTest, CancelAndEscapeLeaveTheEntryLocked)
{
    protect(entry);
    // One round cancels with the button and the other with Escape, both after typing the right
    // password.
    for (const bool escape : {false, true}) {
        dialogs.dialogHandlers.push_back([&](QDialog& form) {
            showActive(form);
            control<QLineEdit>(form, "edtPassword").setText(Second);
            return cancel(form, control<QLineEdit>(form, "edtPassword"), escape);
        });
        // The access checks ask through the same dialog.
        ISecondPasswordPrompt& prompt = dialogs;
        // The Escape round asks through the ISecondPasswordPrompt interface of the same object;
        // either path returns false and leaves no key on the entry.
        EXPECT_FALSE(escape ? prompt.AskSecondPassword(entry) : dialogs.askSecondPassword(entry));
        EXPECT_EQ(entry.SecondKey(), nullptr);
        EXPECT_EQ(depth.value(), 0);
    }
    // A dialog was shown in both rounds.
    EXPECT_EQ(dialogs.dialogNames, QStringList(2, QStringLiteral("frmAskSecondPassword")));
}

class AskPasswordTest : public DialogTest
{
protected:
    // A database description whose key was made from `password` and, when given, the key file at `keyFileName`.
    TCurFile database(TKDFType kdf, const QString& password, const QString& keyFileName)
    {
        TCurFile file;
        file.KDFType = kdf;
        // The fixed salt and count make the derived key the same in every case.
        file.KDFSalt = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
        file.KDFIterations = 1000;
        // The authentication type is password-only without a key file, and password plus key file
        // with one.
        file.AuthType = keyFileName.isEmpty() ? atPasswordOnly : atPasswordAndExtKey;
        file.KeyFileName = keyFileName;
        TKey256 keyFileKey;
        if (!keyFileName.isEmpty()) {
            EXPECT_TRUE(ReadKeyFile(keyFileName, keyFileKey, dialogs));
        }
        // MakeKey mixes in the key file's key only when a file is given.
        file.Key = MakeKey(password, keyFileName.isEmpty() ? nullptr : &keyFileKey, file);
        return file;
    }
};

TEST_F(AskPasswordTest, OnlyTheRightPasswordWithTheKeyFileTheDatabaseWasOpenedWithIsAccepted)
{
    // Removed together with its contents when the test ends.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString keyFile = folder.filePath(QStringLiteral("family.kyf"));
    ASSERT_TRUE(WriteKeyFile(keyFile, dialogs));
    const QString right = QStringLiteral("master password");
    // Each derivation is tried with and without a key file, right and wrong; the wrong inputs
    // differ by a capital, are empty, or lack the last letter.
    const struct
    {
        TKDFType kdf;
        bool withKeyFile;
        const char* typed;
        bool accepted;
    } cases[] = {
        {kdfLMD, false, "master password", true},    {kdfLMD, false, "Master password", false},
        {kdfPBKDF2, false, "master password", true}, {kdfPBKDF2, false, "", false},
        {kdfLMD, true, "master password", true},     {kdfLMD, true, "wrong", false},
        {kdfPBKDF2, true, "master password", true},  {kdfPBKDF2, true, "master passwor", false},
    };
    for (const auto& c : cases) {
        // A fresh description for each case, always made from the right password.
        const TCurFile file = database(c.kdf, right, c.withKeyFile ? keyFile : QString());
        dialogs.messages.clear();
        dialogs.dialogHandlers.push_back([&](QDialog& form) {
            EXPECT_EQ(form.objectName(), QStringLiteral("frmAskPassword"));
            EXPECT_EQ(depth.value(), 1);
            showActive(form);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Password required"));
            EXPECT_EQ(saveButton(form).text(), QStringLiteral("OK"));
            EXPECT_EQ(control<QLabel>(form, "lblWarning").text(),
                      QStringLiteral("Attention: During this operation your passwords and other confidentional data "
                                     "might be exported in unprotected form!"));
            auto& password = control<QLineEdit>(form, "edtPassword");
            EXPECT_EQ(password.echoMode(), QLineEdit::Password);
            password.setText(QString::fromLatin1(c.typed));
            const int result = clickSave(form);
            // A refusal keeps the form open, empties the box and puts focus back on it.
            if (!c.accepted) {
                EXPECT_TRUE(form.isVisible());
                EXPECT_TRUE(password.text().isEmpty());
                EXPECT_EQ(focusedName(form), QStringLiteral("edtPassword"));
            }
            return result;
        });
        // confirmMasterPassword returns whether the typed password matched.
        EXPECT_EQ(dialogs.confirmMasterPassword(file), c.accepted) << c.typed;
        EXPECT_EQ(depth.value(), 0);
        if (c.accepted) {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("The entered password is incorrect. Please try again."));
            EXPECT_EQ(dialogs.messages[0].kind, mtWarning);
            // The refusal warning offers a Close button rather than OK.
            EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Close);
        }
    }
}
