/*
 * Checks the TAN numbering helper and the TAN editor dialog, driven through the dialog test
 * driver. The fixture builds a list of three TANs and edits the third one. After a cancel, a
 * refused save or a restore, every test compares that TAN's fields with their starting values
 * through expectUntouched. Each dialog test passes a lambda that works the form's named controls
 * and returns the dialog result, and run turns that into whether the edit was saved. Message boxes
 * are answered from dialogs.answers and recorded in dialogs.messages, so a test queues one answer
 * for each question it expects.
 */
#include "DialogDriver.h"
#include "model/TANItem.h"
#include "model/TANItems.h"
#include "ui/frmTANEditor.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>

using namespace dialogtest;

namespace {

// Appends a TAN to `list` and fills it. The default zero for `used` marks the TAN unused, as the
// first fixture TAN is.
TTANItem* addTAN(TTANItems& list, const QString& number, const QString& value, TDateTime used = 0)
{
    TTANItem* tan = list.Add();
    tan->sNumber = number;
    tan->SetValue(value);
    tan->Used = used;
    return tan;
}

} // namespace

// The expected offers sit above both the new TAN's place in the list and every number in use. With
// "x","y" nothing is numeric and the new TAN is third, so "3". With "2","3" the third place is
// taken, so "4". With "7","3" the largest is 7, so "8". With "-5" the new TAN is second, so "2".
TEST(TANNumbering, ANewTANIsNumberedAboveTheListAndEveryNumberInUse)
{
    const struct
    {
        QStringList numbers; // of the TANs before the new one
        const char* expected;
    } cases[] = {
        {{}, "1"},         {{"1", "2", "10"}, "11"},
        {{"1", "2"}, "3"}, {{"x", "y"}, "3"},
        {{"2", "3"}, "4"}, // 3 is taken: the offer goes above it
        {{"7", "3"}, "8"}, {{"-5"}, "2"},
    };
    for (const auto& c : cases) {
        TTANItems list;
        for (const QString& number : c.numbers)
            addTAN(list, number, QStringLiteral("v"));
        // The TAN is added to the list before it is numbered, as the dialog's new TAN is, so its
        // position counts.
        TTANItem* added = list.Add();
        EXPECT_EQ(NextTANNumber(*added), QString::fromLatin1(c.expected)) << c.numbers.join(',').toStdString();
    }
    // A TAN outside any list still gets "1".
    TTANItem alone;
    EXPECT_EQ(NextTANNumber(alone), QStringLiteral("1"));
}

class TANDialogTest : public DialogTest
{
protected:
    // Only the third TAN carries a comment, a BEN code and an amount. The first is unused with
    // value "abc123" and the second is used with "used01"; these two are what the duplicate test
    // collides with.
    TANDialogTest()
    {
        addTAN(list, QStringLiteral("1"), QStringLiteral("abc123"));
        addTAN(list, QStringLiteral("2"), QStringLiteral("used01"), EncodeDateTime(2026, 1, 5));
        tan = addTAN(list, QStringLiteral("3"), QStringLiteral("xyz789"), EncodeDateTime(2026, 2, 1));
        tan->CCode = QStringLiteral("BEN-3");
        tan->Comment = QStringLiteral("rent");
        tan->Amount = TCurrency::FromDouble(12.5);
    }

    // `isNew` selects the add or edit mode of the dialog. The returned bool is what the tests
    // compare with whether the TAN was saved.
    bool run(bool isNew, std::function<int(TfrmTANEditor&)> drive)
    {
        return runDialog(drive, [&] { return dialogs.editTAN(*tan, isNew); });
    }

    // Covers every field the dialog can change, compared with the values set in the constructor.
    void expectUntouched() const
    {
        EXPECT_EQ(tan->sNumber, QStringLiteral("3"));
        EXPECT_EQ(tan->GetValue(), QStringLiteral("xyz789"));
        EXPECT_EQ(tan->CCode, QStringLiteral("BEN-3"));
        EXPECT_EQ(tan->Comment, QStringLiteral("rent"));
        EXPECT_EQ(tan->Used, EncodeDateTime(2026, 2, 1));
        EXPECT_EQ(tan->Amount, TCurrency::FromDouble(12.5));
    }

    TTANItems list;
    TTANItem* tan = nullptr;
};

TEST_F(TANDialogTest, ShowsTheTAN)
{
    run(false, [&](TfrmTANEditor& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Edit TAN"));
        EXPECT_EQ(control<QLineEdit>(form, "edtNumber").text(), QStringLiteral("3"));
        // The number field opens focused with its text selected, so typing replaces it.
        EXPECT_EQ(focusedName(form), QStringLiteral("edtNumber"));
        EXPECT_TRUE(control<QLineEdit>(form, "edtNumber").hasSelectedText());
        EXPECT_EQ(control<QLineEdit>(form, "edtTAN").text(), QStringLiteral("xyz789"));
        // In edit mode the TAN and BEN fields hide their text.
        EXPECT_EQ(control<QLineEdit>(form, "edtTAN").echoMode(), QLineEdit::Password);
        EXPECT_EQ(control<QLineEdit>(form, "edtBEN").text(), QStringLiteral("BEN-3"));
        EXPECT_EQ(control<QLineEdit>(form, "edtBEN").echoMode(), QLineEdit::Password);
        EXPECT_TRUE(control<QCheckBox>(form, "chkUsed").isChecked());
        EXPECT_EQ(control<QDateEdit>(form, "dtUsed").date(), QDate(2026, 2, 1));
        // The amount is shown in the current locale with two decimals, so the test formats 12.5
        // the same way instead of fixing a separator.
        EXPECT_EQ(control<QLineEdit>(form, "edtAmount").text(), QLocale().toString(12.5, 'f', 2));
        EXPECT_TRUE(control<QLineEdit>(form, "edtAmount").isVisible());
        EXPECT_EQ(control<QPlainTextEdit>(form, "memComments").toPlainText(), QStringLiteral("rent"));
        // The amount shows only while the TAN is marked used.
        control<QCheckBox>(form, "chkUsed").setChecked(false);
        EXPECT_FALSE(control<QLineEdit>(form, "edtAmount").isVisible());
        return int(QDialog::Rejected);
    });
    expectUntouched();
}

TEST_F(TANDialogTest, ANewTANIsOfferedItsNumberInTheClearAndUnusedToday)
{
    // A fourth, blank TAN is edited as new; numbers 1 to 3 are in use, so "4" is offered.
    tan = list.Add();
    run(true, [&](TfrmTANEditor& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Add new TAN"));
        EXPECT_EQ(control<QLineEdit>(form, "edtNumber").text(), QStringLiteral("4"));
        // A new TAN's secret fields show their text, unlike in edit mode.
        EXPECT_EQ(control<QLineEdit>(form, "edtTAN").echoMode(), QLineEdit::Normal);
        EXPECT_EQ(control<QLineEdit>(form, "edtBEN").echoMode(), QLineEdit::Normal);
        EXPECT_FALSE(control<QCheckBox>(form, "chkUsed").isChecked());
        // An unused TAN's date field starts at today.
        EXPECT_EQ(control<QDateEdit>(form, "dtUsed").date(), QDate::currentDate());
        EXPECT_FALSE(control<QLineEdit>(form, "edtAmount").isVisible());
        return int(QDialog::Rejected);
    });
}

TEST_F(TANDialogTest, AnUnusedTANAlikeIsAskedAboutAndNoGoesBackToTheInput)
{
    // "1" collides with the unused first TAN, and "ABC123" and "aBc123" show that values compare
    // without case. "1 " shows that numbers are not trimmed, "2" matches only the used second TAN,
    // and "abc12" is only a prefix.
    const struct
    {
        const char* number;
        const char* value;
        const char* question; // null: saved without a question
        const char* focus;
    } cases[] = {
        {"1", "new", "Another unused TAN with the same number already exists. Continue?", "edtNumber"},
        {"9", "ABC123", "Another unused TAN with the same value already exists. Continue?", "edtTAN"},
        {"9", "aBc123", "Another unused TAN with the same value already exists. Continue?", "edtTAN"},
        {"1 ", "new", nullptr, nullptr},   // numbers compare exactly
        {"2", "used01", nullptr, nullptr}, // a used TAN may repeat
        {"9", "abc12", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Each case runs once refusing and once accepting; an answer is queued only when a
        // question is expected.
        for (const TModalResult answer : {mrNo, mrYes}) {
            dialogs.messages.clear();
            if (c.question)
                dialogs.answers.push_back(answer);
            const bool saved = run(false, [&](TfrmTANEditor& form) {
                control<QLineEdit>(form, "edtNumber").setText(QString::fromLatin1(c.number));
                control<QLineEdit>(form, "edtTAN").setText(QString::fromLatin1(c.value));
                const int result = clickSave(form);
                // After "No" the dialog stays open with the colliding field focused and its text
                // selected, the number field or the TAN field depending on which collided.
                if (c.question && answer == mrNo) {
                    EXPECT_TRUE(form.isVisible());
                    EXPECT_EQ(focusedName(form), QString::fromLatin1(c.focus));
                    EXPECT_TRUE(control<QLineEdit>(form, c.focus).hasSelectedText());
                }
                return result;
            });
            // Saved unless a question was asked and refused.
            const bool expectSaved = !c.question || answer == mrYes;
            EXPECT_EQ(saved, expectSaved) << c.number << "/" << c.value;
            if (c.question) {
                ASSERT_EQ(dialogs.messages.size(), 1);
                EXPECT_EQ(dialogs.messages[0].text, QString::fromLatin1(c.question));
                EXPECT_EQ(dialogs.messages[0].kind, mtConfirmation);
                EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
            } else {
                EXPECT_TRUE(dialogs.messages.isEmpty());
            }
            // A save writes the typed number and value into the fixture TAN. They are put back so
            // expectUntouched holds and the next run starts from the same TAN.
            if (expectSaved) {
                EXPECT_EQ(tan->sNumber, QString::fromLatin1(c.number));
                EXPECT_EQ(tan->GetValue(), QString::fromLatin1(c.value));
                tan->sNumber = QStringLiteral("3");
                tan->SetValue(QStringLiteral("xyz789"));
            }
            expectUntouched();
        }
    }
}

TEST_F(TANDialogTest, SaveWritesEveryValue)
{
    // A non-number amount such as "lots" is saved as 0. With the box unchecked Used becomes 0, yet
    // the typed amount 5 is still written although its field is hidden.
    const struct
    {
        bool used;
        const char* amount;
        TDateTime expectedUsed;
        double expectedAmount;
    } cases[] = {
        {true, "99.75", EncodeDateTime(2026, 3, 4), 99.75},
        {true, "lots", EncodeDateTime(2026, 3, 4), 0},
        {false, "5", 0, 5},
    };
    // Every field is set in each run, so what an earlier run saved does not affect the next.
    for (const auto& c : cases) {
        const bool saved = run(false, [&](TfrmTANEditor& form) {
            control<QLineEdit>(form, "edtNumber").setText(QStringLiteral("30"));
            control<QLineEdit>(form, "edtTAN").setText(QStringLiteral("new-tan"));
            control<QLineEdit>(form, "edtBEN").setText(QStringLiteral("new-ben"));
            control<QPlainTextEdit>(form, "memComments").setPlainText(QStringLiteral("groceries"));
            control<QCheckBox>(form, "chkUsed").setChecked(c.used);
            control<QDateEdit>(form, "dtUsed").setDate(QDate(2026, 3, 4));
            control<QLineEdit>(form, "edtAmount").setText(QString::fromLatin1(c.amount));
            return clickSave(form);
        });
        EXPECT_TRUE(saved);
        EXPECT_EQ(tan->sNumber, QStringLiteral("30"));
        EXPECT_EQ(tan->GetValue(), QStringLiteral("new-tan"));
        EXPECT_EQ(tan->CCode, QStringLiteral("new-ben"));
        EXPECT_EQ(tan->Comment, QStringLiteral("groceries"));
        EXPECT_EQ(tan->Used, c.expectedUsed) << c.amount;
        EXPECT_EQ(tan->Amount, TCurrency::FromDouble(c.expectedAmount)) << c.amount;
    }
}

TEST_F(TANDialogTest, EnterMovesThroughTheInputsAndConfirmsFromTheTAN)
{
    const bool saved = run(false, [&](TfrmTANEditor& form) {
        // Return in the number field and Enter in the BEN field each move focus to the next input,
        // while Return in the TAN field accepts the dialog.
        pressKey(control<QLineEdit>(form, "edtNumber"), Qt::Key_Return);
        EXPECT_EQ(focusedName(form), QStringLiteral("edtTAN"));
        pressKey(control<QLineEdit>(form, "edtBEN"), Qt::Key_Enter);
        EXPECT_EQ(focusedName(form), QStringLiteral("chkUsed"));
        EXPECT_TRUE(form.isVisible());
        pressKey(control<QLineEdit>(form, "edtTAN"), Qt::Key_Return);
        EXPECT_TRUE(closedWith(form, QDialog::Accepted));
        return form.result();
    });
    // Nothing was changed before accepting, so the save leaves every field as it was.
    EXPECT_TRUE(saved);
    expectUntouched();
}

TEST_F(TANDialogTest, CancelAndEscapeLeaveTheTANAlone)
{
    // Runs once with the cancel button and once with Escape pressed in the TAN field; the edits to
    // number, value and used flag are dropped either way.
    for (const bool escape : {false, true}) {
        const bool saved = run(false, [&](TfrmTANEditor& form) {
            control<QLineEdit>(form, "edtNumber").setText(QStringLiteral("77"));
            control<QLineEdit>(form, "edtTAN").setText(QStringLiteral("changed"));
            control<QCheckBox>(form, "chkUsed").setChecked(false);
            return cancel(form, control<QLineEdit>(form, "edtTAN"), escape);
        });
        EXPECT_FALSE(saved);
        expectUntouched();
    }
}
