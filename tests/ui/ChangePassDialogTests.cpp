// The authentication wizard driven by its control names: every check of the three steps with its message and the
// focus after it, the buttons of each step, stepping back, and what a completed run hands back.

#include "DialogDriver.h"
#include "formats/DatabaseKey.h"
#include "formats/KeyFile.h"
#include "model/Fingerprint.h"
#include "model/PassFile.h"
#include "support/RecordingReporter.h"
#include "ui/frmChangePass.h"
#include "ui/frmFileProps.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace dialogtest;

namespace {

// The password the existing database is opened with, typed in step 1 of every run.
const QString Password = QStringLiteral("correct horse");
// Returned by the calibration callback given to the wizard; a completed run stores it in
// KDFIterations unless the database's own count is higher.
constexpr qint32 TestIterations = 1000;

class ChangePassTest : public DialogTest
{
protected:
    // The database as opened with `type`: the password and (for key-file types) oldKey.
    void describe(int type)
    {
        RecordingReporter reporter;
        oldKey = dir.filePath(QStringLiteral("old.kyf"));
        newKey = dir.filePath(QStringLiteral("new.kyf"));
        // Both key files are written first, because the old one is read back just below to derive
        // the current key.
        ASSERT_TRUE(WriteKeyFile(oldKey, reporter));
        ASSERT_TRUE(WriteKeyFile(newKey, reporter));
        file.LocalFileName = dir.filePath(QStringLiteral("db.lwkd"));
        file.FileType = ftLWKD;
        file.AuthType = TAuthenticationType(type);
        file.KDFSalt = NewFingerPrint();
        TKey256 key;
        ASSERT_TRUE(ReadKeyFile(oldKey, key, reporter));
        // Only the parts that the type uses go into the key: atExtKeyOnly, for example, gives an
        // empty password plus the old key, and atPasswordOnly gives Password with no key.
        file.Key = MakeKey(UsesPassword(file.AuthType) ? Password : QString(),
                           UsesKeyFile(file.AuthType) ? &key : nullptr, file);
        scratch.AuthType = type;
        // A marker: a refused or cancelled run must leave it as "Family".
        scratch.Comments = QStringLiteral("Family");
    }

    bool runWizard(std::function<int(TfrmChangePass&)> drive)
    {
        // drive acts on the shown form and returns its result, which becomes the boolean returned
        // here.
        return runDialog<TfrmChangePass>(
            drive, [&] { return dialogs.changeAuthentication(scratch, file, [] { return TestIterations; }); });
    }

    // Types the current password and goes on to step 2.
    static void passStep1(TfrmChangePass& form)
    {
        form.edtPassword->setText(Password);
        form.FButtonOK->click();
        // step() counts from 0, so 1 is the second step.
        EXPECT_EQ(form.step(), 1);
    }

    // Holds the database path and key files; QTemporaryDir removes it when the fixture is
    // destroyed.
    QTemporaryDir dir;
    QString oldKey;
    QString newKey;
    TCurFile file;
    TPassFile scratch;
};

TEST_F(ChangePassTest, StepsLabelTheirButtonsAndStepBack)
{
    describe(atPasswordOnly);
    EXPECT_FALSE(runWizard([](TfrmChangePass& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Change authentication settings"));
        EXPECT_EQ(form.step(), 0);
        EXPECT_EQ(form.lblStep->text(), QStringLiteral("Step 1 of 3"));
        EXPECT_EQ(form.FButtonOK->text(), QStringLiteral("Continue"));
        EXPECT_EQ(form.FButtonCancel->text(), QStringLiteral("Cancel"));
        // Step 1 only shows the current type; it is changed on step 2.
        EXPECT_FALSE(form.cbAuthenticationType->isEnabled());
        EXPECT_EQ(focusedName(form), QStringLiteral("edtPassword"));
        // Enter answers Continue.
        form.edtPassword->setText(Password);
        pressKey(*form.edtPassword, Qt::Key_Return);
        EXPECT_EQ(form.step(), 1);
        EXPECT_EQ(form.lblStep->text(), QStringLiteral("Step 2 of 3"));
        EXPECT_EQ(form.FButtonCancel->text(), QStringLiteral("Go Back"));
        // A password-only database starts step 2 on index 0; indices follow TAuthenticationType,
        // as a later test selects index atExtKeyOnly.
        EXPECT_EQ(form.cbAuthenticationType2->currentIndex(), 0);
        // Escape steps back from step 2.
        pressKey(*form.edtPassword2, Qt::Key_Escape);
        EXPECT_EQ(form.step(), 0);
        EXPECT_TRUE(form.isVisible());
        passStep1(form);
        form.edtPassword2->setText(QStringLiteral("brand new"));
        form.edtConfirm2->setText(QStringLiteral("brand new"));
        form.FButtonOK->click();
        EXPECT_EQ(form.step(), 2);
        EXPECT_EQ(form.FButtonOK->text(), QStringLiteral("Save"));
        // Save is not the default button on the last step, where focus starts in the multi-line
        // description.
        EXPECT_FALSE(form.FButtonOK->isDefault());
        EXPECT_EQ(focusedName(form), QStringLiteral("memComments"));
        // Escape does nothing on the last step; Go Back does.
        pressKey(*form.memComments, Qt::Key_Escape);
        EXPECT_EQ(form.step(), 2);
        EXPECT_TRUE(form.isVisible());
        form.FButtonCancel->click();
        EXPECT_EQ(form.step(), 1);
        // The first click goes back to step 1; the second, on step 1, acts as Cancel and closes
        // the dialog as rejected.
        form.FButtonCancel->click();
        form.FButtonCancel->click();
        EXPECT_TRUE(closedWith(form, QDialog::Rejected));
        return form.result();
    }));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

struct Refusal
{
    // Also compared inside the test to pick which input is made wrong, so these names must match
    // the table exactly.
    const char* name;
    int type;          // current authentication
    // The step at which the check fails; the wizard must still be on it afterwards.
    int step;          // 0..2
    const char* focus; // the input focused after the message
    const char* message;
    TMsgDlgButtons button;
};

// Lets GoogleTest name each parameter by its case name in the output.
void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.name;
}

class ChangePassRefusal : public ChangePassTest, public ::testing::WithParamInterface<Refusal>
{
};

// Fills the wizard for the refusal's case: correct input up to its step, and the wrong input at it.
TEST_P(ChangePassRefusal, ShowsItsMessageAndFocusesTheInput)
{
    const Refusal refusal = GetParam();
    describe(refusal.type);
    const QString name = QString::fromLatin1(refusal.name);
    // A file that exists but holds no key, used for the unreadable case.
    const QString garbage = dir.filePath(QStringLiteral("garbage.kyf"));
    QFile bad(garbage);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a key file");
    bad.close();
    // For this case the key-file reader shows its own warning first, answered OK here; the
    // wizard's message comes after it, which is why the last message is checked.
    if (name == QLatin1String("old key file unreadable"))
        dialogs.answers.push_back(mrOk); // the key-file reader's own warning

    EXPECT_FALSE(runWizard([&](TfrmChangePass& form) {
        // The key-file box is filled only for types that use one; "none.kyf" is never created.
        if (UsesKeyFile(TAuthenticationType(refusal.type)))
            form.cbExtKeyFile->setText(name == QLatin1String("old key file missing")      ? dir.filePath("none.kyf")
                                       : name == QLatin1String("old key file unreadable") ? garbage
                                                                                          : oldKey);
        form.edtPassword->setText(name == QLatin1String("wrong password") ? QStringLiteral("wrong") : Password);
        form.FButtonOK->click();
        if (refusal.step >= 1) {
            EXPECT_EQ(form.step(), 1);
            // Index 1 is chosen only for the cases named "new key file ...".
            form.cbAuthenticationType2->setCurrentIndex(name.startsWith(QLatin1String("new key file")) ? 1 : 0);
            form.edtPassword2->setText(name == QLatin1String("empty password") ? QString()
                                                                               : QStringLiteral("Secret new"));
            // The confirmation differs only in the case of one letter ("secret new" against
            // "Secret new"), so the match check must be case-sensitive.
            form.edtConfirm2->setText(name == QLatin1String("passwords differ") ? QStringLiteral("secret new")
                                                                                : QStringLiteral("Secret new"));
            form.cbExtKeyFile2->setText(name == QLatin1String("new key file missing") ? dir.filePath("none.kyf")
                                                                                      : newKey);
            form.FButtonOK->click();
        }
        if (refusal.step == 2) {
            EXPECT_EQ(form.step(), 2);
            // "SECRET NEW" in the description and "secret new" in the hint both count as
            // containing "Secret new", so that check ignores case.
            if (name == QLatin1String("password in description"))
                form.memComments->setPlainText(QStringLiteral("mine: SECRET NEW"));
            else
                form.memHint->setPlainText(QStringLiteral("it is secret new"));
            form.FButtonOK->click();
        }
        // A refused check keeps the wizard open on the same step, with focus on the offending
        // input.
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.step(), refusal.step);
        EXPECT_EQ(focusedName(form), QString::fromLatin1(refusal.focus));
        if (name == QLatin1String("wrong password")) {
            // A wrong current password is cleared from the box.
            EXPECT_TRUE(form.edtPassword->text().isEmpty());
        }
        // Go Back down to step 1, then Cancel.
        while (form.isVisible())
            form.FButtonCancel->click();
        // Always rejected by the loop above, so runWizard returns false.
        return form.result();
    }));
    ASSERT_FALSE(dialogs.messages.isEmpty());
    const auto& message = dialogs.messages.constLast();
    EXPECT_EQ(message.text, QString::fromLatin1(refusal.message));
    EXPECT_EQ(message.kind, mtWarning);
    EXPECT_EQ(message.buttons, refusal.button);
    // Nothing was handed back.
    EXPECT_EQ(scratch.Comments, QStringLiteral("Family"));
}

// The checks of steps 1 and 3 are expected to offer Close, while the later ones in step 2 offer
// OK.
INSTANTIATE_TEST_SUITE_P(
    EveryCheck, ChangePassRefusal,
    ::testing::Values(Refusal{"old key file missing", atPasswordAndExtKey, 0, "cbExtKeyFile",
                              "Could not load the external key file.", MsgButtons::Close},
                      Refusal{"old key file unreadable", atExtKeyOnly, 0, "cbExtKeyFile", "Invalid external key file.",
                              MsgButtons::Close},
                      Refusal{"wrong password", atPasswordOnly, 0, "edtPassword", "Invalid credentials.",
                              MsgButtons::Close},
                      Refusal{"empty password", atPasswordOnly, 1, "edtPassword2",
                              "Please enter a non-empty master password.", MsgButtons::Close},
                      Refusal{"passwords differ", atPasswordOnly, 1, "edtPassword2",
                              "The entered passwords do not match.", MsgButtons::OK},
                      Refusal{"new key file missing", atPasswordOnly, 1, "cbExtKeyFile2",
                              "Cannot open the external key file.", MsgButtons::OK},
                      Refusal{"password in description", atPasswordOnly, 2, "memComments",
                              "The description cannot contain the master password in open form.", MsgButtons::OK},
                      Refusal{"password in hint", atPasswordOnly, 2, "memHint",
                              "The hint cannot contain the master password in open form.", MsgButtons::OK}));

TEST_F(ChangePassTest, CompletedRunHandsBackTheNewAuthentication)
{
    describe(atPasswordOnly);
    EXPECT_TRUE(runWizard([&](TfrmChangePass& form) {
        // The database has the weaker encryption: advanced is offered but not ticked.
        EXPECT_FALSE(form.chkAdvancedEncryption->isChecked());
        passStep1(form);
        // A trailing space in the new password alone still matches; the key is made from it as typed.
        form.edtPassword2->setText(QStringLiteral("brand new "));
        form.edtConfirm2->setText(QStringLiteral("brand new"));
        form.chkAdvancedEncryption->setChecked(true);
        form.FButtonOK->click();
        form.memHint->setPlainText(QStringLiteral("new hint"));
        form.FButtonOK->click();
        EXPECT_TRUE(closedWith(form, QDialog::Accepted));
        return form.result();
    }));
    // Ticking advanced encryption switches the file to AES CBC with PBKDF2 and the calibrated
    // count of 1000.
    EXPECT_EQ(file.EncType, etAES_CBC);
    EXPECT_EQ(file.KDFType, kdfPBKDF2);
    EXPECT_EQ(file.KDFIterations, TestIterations);
    EXPECT_TRUE(file.Key == MakeKey(QStringLiteral("brand new "), nullptr, file));
    EXPECT_FALSE(file.Key == MakeKey(QStringLiteral("brand new"), nullptr, file));
    EXPECT_EQ(scratch.Hint, QStringLiteral("new hint"));
    EXPECT_EQ(scratch.EncType, int(etAES_CBC));
    // One master-password change adds one history item.
    EXPECT_EQ(scratch.MPHistoryItems.Count(), 1);
}

TEST_F(ChangePassTest, KeyFileAloneEmptiesThePasswordsAndAdvancedStaysTickedForAStrongDatabase)
{
    describe(atPasswordOnly);
    file.EncType = etAES_CBC;
    file.KDFType = kdfPBKDF2;
    file.KDFIterations = 4096;
    // The key depends on the file's KDF settings, so it is remade after they change; otherwise
    // step 1 would reject Password.
    file.Key = MakeKey(Password, nullptr, file);
    EXPECT_TRUE(runWizard([&](TfrmChangePass& form) {
        EXPECT_TRUE(form.chkAdvancedEncryption->isChecked());
        passStep1(form);
        form.cbAuthenticationType2->setCurrentIndex(atExtKeyOnly);
        EXPECT_FALSE(form.edtPassword2->isVisible());
        EXPECT_TRUE(form.cbExtKeyFile2->isVisible());
        // Text left in the hidden password box must not survive: Continue clears it, as checked
        // below.
        form.edtPassword2->setText(QStringLiteral("left over"));
        form.cbExtKeyFile2->setText(newKey);
        form.FButtonOK->click();
        EXPECT_TRUE(form.edtPassword2->text().isEmpty());
        // On step 3, where OK saves.
        form.FButtonOK->click();
        return form.result();
    }));
    TKey256 key;
    RecordingReporter reporter;
    ASSERT_TRUE(ReadKeyFile(newKey, key, reporter));
    EXPECT_EQ(file.AuthType, atExtKeyOnly);
    // The database's own count is higher than the calibrated one here, and is kept.
    EXPECT_EQ(file.KDFIterations, 4096);
    EXPECT_EQ(file.KeyFileName, newKey);
    EXPECT_TRUE(file.Key == MakeKey(QString(), &key, file));
}

TEST_F(ChangePassTest, AdvancedEncryptionIsTickedWhenTheDatabaseHasAnyPartOfIt)
{
    describe(atPasswordOnly);
    // Advanced is ticked when the database has either CBC or PBKDF2; only the ECB with LMD pair
    // leaves it clear.
    const struct
    {
        TEncryptionType enc;
        TKDFType kdf;
        bool ticked;
    } cases[] = {{etAES_ECB, kdfLMD, false},
                 {etAES_CBC, kdfLMD, true},
                 {etAES_ECB, kdfPBKDF2, true},
                 {etAES_CBC, kdfPBKDF2, true}};
    for (const auto& c : cases) {
        file.EncType = c.enc;
        file.KDFType = c.kdf;
        // Built without showing it, because the tick is set at construction.
        TfrmChangePass form(dialogs, scratch, file, [] { return TestIterations; });
        EXPECT_EQ(form.chkAdvancedEncryption->isChecked(), c.ticked) << c.enc << " " << c.kdf;
    }
}

} // namespace
