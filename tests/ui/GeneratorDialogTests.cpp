/*
 * Drives the password generator dialog, whose options are remembered in process-wide state between
 * openings. run opens the dialog through dialogs.showPasswordGenerator with the result string
 * preset to "untouched", so a cancelled run can be told apart from a confirmed one. A drive
 * callback works the form meanwhile. The cases cover the defaults, the character class boxes and
 * length limits, the password policy from a database, when options are remembered, and the
 * strength meter for a typed password. The fixture resets the remembered options before and after
 * each test so none leaks into the next.
 */
#include "DialogDriver.h"
#include "generator/RandPassModel.h"
#include "model/PassFile.h"
#include "ui/StrengthBar.h"
#include "ui/frmRandPass.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>

using namespace dialogtest;

namespace {

// The four character class boxes, for checks that apply to every class.
const char* const ClassBoxes[] = {"seLower", "seUpper", "seNumber", "seSpecial"};

// True only when each character of text occurs in allowed; an empty text passes.
bool allIn(const QString& text, const QString& allowed)
{
    for (const QChar c : text)
        if (!allowed.contains(c))
            return false;
    return true;
}

// True when at least one character of text occurs in set; an empty text fails.
bool anyIn(const QString& text, const QString& set)
{
    for (const QChar c : text)
        if (set.contains(c))
            return true;
    return false;
}

} // namespace

class GeneratorDialogTest : public DialogTest
{
protected:
    // The remembered options outlive a dialog, so they are reset on both sides of each test.
    GeneratorDialogTest() { RememberedGeneratorOptions() = TGeneratorOptions(); }
    ~GeneratorDialogTest() override { RememberedGeneratorOptions() = TGeneratorOptions(); }

    // Runs the generator; returns whether it was confirmed and the password it gave.
    std::pair<bool, QString> run(const TPassFile* database, std::function<int(TfrmRandPass&)> drive)
    {
        // The dialog overwrites password only on confirmation. Otherwise the sentinel comes back
        // unchanged, which the options test checks by its length of 9.
        QString password = QStringLiteral("untouched");
        const bool result = runDialog(drive, [&] { return dialogs.showPasswordGenerator(password, database); });
        return {result, password};
    }

    // The form reacts to the box's change, and Qt signals only when the state actually flips.
    static void check(QDialog& form, const char* box, bool on) { control<QCheckBox>(form, box).setChecked(on); }
    static QString password(QDialog& form) { return control<QLineEdit>(form, "edtPassword").text(); }
};

TEST_F(GeneratorDialogTest, OpensWithTheDefaultsAndAPasswordOfEveryClass)
{
    const auto [confirmed, password] = run(nullptr, [&](TfrmRandPass& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Password Generator"));
        auto& edit = control<QLineEdit>(form, "edtPassword");
        EXPECT_EQ(edit.placeholderText(), QStringLiteral("Click Generate to create a new password"));
        EXPECT_TRUE(edit.isClearButtonEnabled());
        EXPECT_EQ(control<QPushButton>(form, "btnGenerate").text(), QStringLiteral("Generate"));
        auto& length = control<QSpinBox>(form, "seMaxLength");
        // The default length is 12, within a range of 8 to 255.
        EXPECT_EQ(length.value(), 12);
        EXPECT_EQ(length.minimum(), 8);
        EXPECT_EQ(length.maximum(), 255);
        const struct
        {
            const char* name;
            const char* text;
            bool checked;
        } boxes[] = {
            {"seLower", "Include lowercase letters (a..z)", true},
            {"seUpper", "Include uppercase letters (A..Z)", true},
            {"seNumber", "Include numbers (0..9)", true},
            {"seSpecial", "Include special symbols (!, \", §, $, %, &, @, #, etc)", true},
            {"chkExcludeBad", "Exclude similar-looking characters (1, !, l, O, 0, etc)", true},
            {"chkSP", "Conform the Password Policy", false},
        };
        for (const auto& b : boxes) {
            // A box shows "&&" as one "&"; a single one would mark a shortcut letter and vanish.
            EXPECT_EQ(control<QCheckBox>(form, b.name).text(),
                      QString::fromUtf8(b.text).replace(QLatin1Char('&'), QStringLiteral("&&")));
            EXPECT_EQ(control<QCheckBox>(form, b.name).isChecked(), b.checked) << b.name;
        }
        const QString shown = edit.text();
        EXPECT_EQ(shown.size(), 12);
        // With similar-looking characters excluded, all four classes still appear among the 12
        // characters, and none of the excluded ones does.
        EXPECT_TRUE(anyIn(shown, QStringLiteral("abcdefghijkmnopqrstuvwxyz")));
        EXPECT_TRUE(anyIn(shown, QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ")));
        EXPECT_TRUE(anyIn(shown, QStringLiteral("23456789")));
        EXPECT_TRUE(anyIn(shown, QStringLiteral("!#%&()*+-./:;=?@[]{}")));
        EXPECT_FALSE(anyIn(shown, QStringLiteral("\"',01IO`l|")));
        EXPECT_TRUE(saveButton(form).isEnabled());
        EXPECT_EQ(focusedName(form), QStringLiteral("edtPassword"));
        // Generate draws another one.
        control<QPushButton>(form, "btnGenerate").click();
        EXPECT_NE(edit.text(), shown);
        EXPECT_EQ(edit.text().size(), 12);
        // Return in the password field accepts the dialog.
        pressKey(edit, Qt::Key_Return);
        EXPECT_TRUE(closedWith(form, QDialog::Accepted));
        return form.result();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(password.size(), 12);
}

TEST_F(GeneratorDialogTest, TheClassBoxesDecideTheCharactersAndNoneLeavesNothingToSave)
{
    const struct
    {
        bool lower, upper, numbers, special, excludeBad;
        const char* allowed; // null: no password
    } cases[] = {
        {false, false, true, false, true, "23456789"},
        {false, false, true, false, false, "0123456789"},
        {true, false, false, false, true, "abcdefghijkmnopqrstuvwxyz"},
        {false, false, false, true, true, "!#%&()*+-./:;=?@[]{}"},
        {false, false, false, false, true, nullptr},
        {false, false, false, false, false, nullptr},
    };
    // Each case opens a fresh dialog, so the boxes start from the defaults.
    for (const auto& c : cases) {
        run(nullptr, [&](TfrmRandPass& form) {
            check(form, "seLower", c.lower);
            check(form, "seUpper", c.upper);
            check(form, "seNumber", c.numbers);
            check(form, "seSpecial", c.special);
            check(form, "chkExcludeBad", c.excludeBad);
            // Read after all five boxes are set: the password is drawn again as the boxes change.
            const QString shown = password(form);
            if (c.allowed) {
                EXPECT_EQ(shown.size(), 12);
                EXPECT_TRUE(allIn(shown, QString::fromLatin1(c.allowed))) << shown.toStdString();
                EXPECT_TRUE(saveButton(form).isEnabled());
            } else {
                // With no class chosen there is nothing to draw. The field stays empty, Save is
                // disabled, and Return does not close the dialog.
                EXPECT_TRUE(shown.isEmpty());
                EXPECT_FALSE(saveButton(form).isEnabled());
                pressKey(control<QLineEdit>(form, "edtPassword"), Qt::Key_Return);
                EXPECT_TRUE(form.isVisible());
            }
            return int(QDialog::Rejected);
        });
    }
}

TEST_F(GeneratorDialogTest, TheLengthBoxSetsTheLengthWithinItsLimits)
{
    run(nullptr, [&](TfrmRandPass& form) {
        auto& length = control<QSpinBox>(form, "seMaxLength");
        // The box clamps what is set: 3 becomes 8 and 300 becomes 255. The password length always
        // follows the box's value.
        for (const auto& [typed, expected] : {std::pair{20, 20}, {8, 8}, {3, 8}, {300, 255}}) {
            length.setValue(typed);
            EXPECT_EQ(length.value(), expected);
            EXPECT_EQ(password(form).size(), expected);
        }
        return int(QDialog::Rejected);
    });
}

TEST_F(GeneratorDialogTest, ConformingToThePolicySetsAndLocksTheRequiredClasses)
{
    TPassFile database;
    database.PolicyMinLength = 10;
    database.PolicySelectedGroups = 5; // upper and numbers
    run(&database, [&](TfrmRandPass& form) {
        check(form, "chkSP", true);
        // Turning the policy on raises the length to the database's minimum of 10.
        EXPECT_EQ(control<QSpinBox>(form, "seMaxLength").value(), 10);
        const struct
        {
            const char* name;
            bool checked;
            bool enabled;
        } expected[] = {
            {"seLower", false, true}, {"seUpper", true, false}, {"seNumber", true, false}, {"seSpecial", false, true}};
        for (const auto& e : expected) {
            EXPECT_EQ(control<QCheckBox>(form, e.name).isChecked(), e.checked) << e.name;
            EXPECT_EQ(control<QCheckBox>(form, e.name).isEnabled(), e.enabled) << e.name;
        }
        EXPECT_EQ(password(form).size(), 10);
        // Only the uppercase and digit sets remain, both without their similar-looking characters.
        EXPECT_TRUE(allIn(password(form), QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789")));

        check(form, "chkSP", false);
        // Turning the policy off leaves the length at 8, not the 12 it had before. All boxes
        // unlock and keep their current checks.
        EXPECT_EQ(control<QSpinBox>(form, "seMaxLength").value(), 8);
        for (const char* name : ClassBoxes)
            EXPECT_TRUE(control<QCheckBox>(form, name).isEnabled()) << name;
        EXPECT_TRUE(control<QCheckBox>(form, "seUpper").isChecked());
        EXPECT_FALSE(control<QCheckBox>(form, "seLower").isChecked());
        EXPECT_EQ(password(form).size(), 8);
        return int(QDialog::Rejected);
    });
}

TEST_F(GeneratorDialogTest, WithoutADatabaseThePolicyBoxOnlyDrawsANewPassword)
{
    run(nullptr, [&](TfrmRandPass& form) {
        const QString before = password(form);
        check(form, "chkSP", true);
        // Without a database there is no policy to apply, so only a new password is drawn; length
        // and boxes stay as they were.
        EXPECT_NE(password(form), before);
        EXPECT_EQ(control<QSpinBox>(form, "seMaxLength").value(), 12);
        for (const char* name : ClassBoxes) {
            EXPECT_TRUE(control<QCheckBox>(form, name).isChecked()) << name;
            EXPECT_TRUE(control<QCheckBox>(form, name).isEnabled()) << name;
        }
        return int(QDialog::Rejected);
    });
}

TEST_F(GeneratorDialogTest, OptionsAreRememberedOnlyWhenConfirmed)
{
    // The cancelled pass runs first, so it should still find the defaults remembered.
    for (const bool confirm : {false, true}) {
        const auto [confirmed, password] = run(nullptr, [&](TfrmRandPass& form) {
            control<QSpinBox>(form, "seMaxLength").setValue(20);
            check(form, "seSpecial", false);
            check(form, "chkExcludeBad", false);
            if (confirm)
                return clickSave(form);
            pressKey(control<QLineEdit>(form, "edtPassword"), Qt::Key_Escape);
            EXPECT_TRUE(closedWith(form, QDialog::Rejected));
            return form.result();
        });
        EXPECT_EQ(confirmed, confirm);
        // A cancelled run hands back the sentinel string unchanged.
        EXPECT_EQ(password.size(), confirm ? 20 : QStringLiteral("untouched").size());
        const TGeneratorOptions remembered = RememberedGeneratorOptions();
        // After a cancel the defaults stay (12, special and exclusion on); after a confirm, the
        // values set here are kept.
        EXPECT_EQ(remembered.MaxLength, confirm ? 20 : 12);
        EXPECT_EQ(remembered.Special, !confirm);
        EXPECT_EQ(remembered.ExcludeBad, !confirm);
    }
    // The next opening shows the remembered options.
    run(nullptr, [&](TfrmRandPass& form) {
        EXPECT_EQ(control<QSpinBox>(form, "seMaxLength").value(), 20);
        EXPECT_FALSE(control<QCheckBox>(form, "seSpecial").isChecked());
        EXPECT_FALSE(control<QCheckBox>(form, "chkExcludeBad").isChecked());
        return int(QDialog::Rejected);
    });
}

TEST_F(GeneratorDialogTest, ATypedPasswordIsJudgedAndGivenBack)
{
    const auto [confirmed, password] = run(nullptr, [&](TfrmRandPass& form) {
        auto& edit = control<QLineEdit>(form, "edtPassword");
        auto& bar = *form.findChild<TStrengthBar*>();
        // The bar's level for the generated password matches an estimate made directly from the
        // field's text.
        EXPECT_EQ(bar.Estimate().Level, TStrengthEstimate::Of(edit.text()).Level);
        EXPECT_FALSE(control<QLabel>(form, "lblStrength").text().isEmpty());

        edit.selectAll();
        edit.insert(QStringLiteral("password1")); // a user's edit
        EXPECT_EQ(bar.Estimate().Level, slPoor);
        // The progress bar shows the estimate's bits rounded to a whole number.
        EXPECT_EQ(control<QProgressBar>(form, "pbStrength").value(), qRound(bar.Estimate().Bits));
        EXPECT_TRUE(control<QLabel>(form, "lblStrength").text().startsWith(QStringLiteral("Strength: Poor (")));

        edit.selectAll();
        edit.del();
        // An empty field disables Save and blanks the strength label; typing again enables Save.
        EXPECT_FALSE(saveButton(form).isEnabled());
        EXPECT_TRUE(control<QLabel>(form, "lblStrength").text().isEmpty());
        edit.insert(QStringLiteral("my own choice"));
        EXPECT_TRUE(saveButton(form).isEnabled());
        return clickSave(form);
    });
    EXPECT_TRUE(confirmed);
    // The confirmed result is the typed text, not a generated one.
    EXPECT_EQ(password, QStringLiteral("my own choice"));
}
