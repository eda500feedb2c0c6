/*
 * Tests the dialog that edits one custom field, opened through dialogs.editCustomField on a hidden
 * PIN field (value 1234) of an entry that also has an Email field. Each test passes a drive
 * callback that works the form's named controls and returns the code the dialog closes with. It
 * then checks the field, which changes only on an accepted save. The cases cover the title and
 * masking for new versus existing fields, when Save is enabled, the name checks with their
 * messages and focus, Enter moving between the boxes, and cancelling.
 */
#include "DialogDriver.h"
#include "model/Info2Item.h"
#include "model/LwkField.h"
#include "ui/frmEditCustomField.h"

#include <QCheckBox>

using namespace dialogtest;

class CustomFieldDialogTest : public DialogTest
{
protected:
    CustomFieldDialogTest()
    {
        // The Email field gives the duplicate-name checks a sibling to collide with; it is never
        // the field being edited.
        TLwkField* other = entry.Fields().Add();
        other->name = QStringLiteral("Email");
        other->SetValue(QStringLiteral("alice@mail.example"));
        field = entry.Fields().Add();
        field->name = QStringLiteral("PIN");
        field->SetValue(QStringLiteral("1234"));
        // Starting hidden lets a test see chkVisible being written back as true.
        field->Visible = false;
    }

    // Runs the dialog for `field` with `drive` playing the user. It returns what runDialog
    // reports, which the tests read as whether the edit was saved.
    bool run(bool isNew, std::function<int(TfrmEditCustomField&)> drive)
    {
        return runDialog(drive, [&] { return dialogs.editCustomField(*field, isNew); });
    }

    // The field's starting state. Every path that does not save must leave it exactly like this.
    void expectUntouched() const
    {
        EXPECT_EQ(field->name, QStringLiteral("PIN"));
        EXPECT_EQ(field->GetValue(), QStringLiteral("1234"));
        EXPECT_FALSE(field->Visible);
    }

    TInfo2Item entry;
    // Points into entry.Fields(). It is set in the constructor and valid for the fixture's
    // lifetime.
    TLwkField* field = nullptr;
};

TEST_F(CustomFieldDialogTest, ShowsTheFieldWithTheValueMaskedUnlessNew)
{
    // Both modes start from the same field, so only the title and the value's echo mode may
    // differ.
    for (const bool isNew : {false, true}) {
        run(isNew, [&](TfrmEditCustomField& form) {
            EXPECT_EQ(form.windowTitle(),
                      isNew ? QStringLiteral("Add new custom field") : QStringLiteral("Edit custom field"));
            auto& name = control<QComboBox>(form, "cbName");
            EXPECT_EQ(name.currentText(), QStringLiteral("PIN"));
            QStringList offered;
            for (int i = 0; i < name.count(); ++i)
                offered << name.itemText(i);
            // The name box offers a fixed list of common names that does not include PIN. The
            // current text still shows the field's own name.
            EXPECT_EQ(offered, (QStringList{"First name", "Last name", "Email", "Company", "Street", "House number"}));
            auto& value = control<QLineEdit>(form, "edtValue");
            EXPECT_EQ(value.text(), QStringLiteral("1234"));
            // An existing value is masked when editing and shown in plain text when adding.
            EXPECT_EQ(value.echoMode(), isNew ? QLineEdit::Normal : QLineEdit::Password);
            EXPECT_FALSE(control<QCheckBox>(form, "chkVisible").isChecked());
            EXPECT_EQ(control<QCheckBox>(form, "chkVisible").text(), QStringLiteral("Visible in popup menus"));
            EXPECT_EQ(focusedName(form), QStringLiteral("cbName"));
            return int(QDialog::Rejected);
        });
    }
}

TEST_F(CustomFieldDialogTest, SaveIsEnabledOnlyWithNameAndValue)
{
    // Save depends only on both boxes being non-empty, before any trimming. So " " and " " enable
    // it, and the later name check refuses the blank name.
    const struct
    {
        const char* name;
        const char* value;
        bool enabled;
    } cases[] = {
        {"", "", false}, {"Name", "", false}, {"", "value", false}, {"Name", "value", true}, {" ", " ", true},
    };
    run(false, [&](TfrmEditCustomField& form) {
        for (const auto& c : cases) {
            control<QComboBox>(form, "cbName").setCurrentText(QString::fromLatin1(c.name));
            control<QLineEdit>(form, "edtValue").setText(QString::fromLatin1(c.value));
            EXPECT_EQ(saveButton(form).isEnabled(), c.enabled) << c.name << "/" << c.value;
        }
        // Enter with Save disabled does not close the dialog.
        control<QLineEdit>(form, "edtValue").clear();
        // With Save disabled, Return must not close the dialog through the default button.
        pressKey(control<QLineEdit>(form, "edtValue"), Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        return int(QDialog::Rejected);
    });
    expectUntouched();
}

TEST_F(CustomFieldDialogTest, NameChecksRefuseWithTheirMessageAndFocusTheName)
{
    // " eMAIL " is reported as "eMAIL", so the name is trimmed before it is compared, and the
    // match against Email ignores case.
    const struct
    {
        const char* name;
        const char* message; // null: the red prompt of an empty name, no message box
    } cases[] = {
        {"   ", nullptr},
        {"a=b", "This sign is not allowed in field names!"},
        {"=", "This sign is not allowed in field names!"},
        {"Email", "Field \"Email\" already exists!"},
        {" eMAIL ", "Field \"eMAIL\" already exists!"},
    };
    for (const auto& c : cases) {
        dialogs.messages.clear();
        const bool saved = run(false, [&](TfrmEditCustomField& form) {
            auto& name = control<QComboBox>(form, "cbName");
            name.setCurrentText(QString::fromLatin1(c.name));
            // clickSave yields Rejected here because a refused check keeps the dialog open rather
            // than closing it.
            EXPECT_EQ(clickSave(form), QDialog::Rejected) << c.name;
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(focusedName(form), QStringLiteral("cbName")) << c.name;
            if (!c.message) {
                EXPECT_TRUE(showsRedPrompt(*name.lineEdit(), QStringLiteral("Please enter a non-empty name.")));
            } else {
                // After a message box the whole name is selected, ready to be retyped.
                EXPECT_EQ(name.lineEdit()->selectedText(), name.currentText()) << c.name;
            }
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(saved);
        if (c.message) {
            ASSERT_EQ(dialogs.messages.size(), 1) << c.name;
            EXPECT_EQ(dialogs.messages[0].text, QString::fromLatin1(c.message));
            EXPECT_EQ(dialogs.messages[0].kind, mtWarning);
            EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Close);
            // A depth of 2 while the box was open shows it appeared over the still-open dialog.
            EXPECT_EQ(dialogs.messages[0].depthWhileOpen, 2);
        } else {
            EXPECT_TRUE(dialogs.messages.isEmpty());
        }
        expectUntouched();
    }
}

TEST_F(CustomFieldDialogTest, EnterMovesFromNameToValueAndConfirmsFromValue)
{
    const bool saved = run(false, [&](TfrmEditCustomField& form) {
        auto& name = control<QComboBox>(form, "cbName");
        // Leading and trailing spaces are expected to be gone from the saved name ("Card PIN").
        name.setCurrentText(QStringLiteral("  Card PIN "));
        // Return in the name box only moves focus to the value; only Return in the value box
        // confirms.
        pressKey(name, Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(focusedName(form), QStringLiteral("edtValue"));
        auto& value = control<QLineEdit>(form, "edtValue");
        value.setText(QStringLiteral("9876"));
        control<QCheckBox>(form, "chkVisible").setChecked(true);
        pressKey(value, Qt::Key_Return);
        EXPECT_TRUE(closedWith(form, QDialog::Accepted));
        return form.result();
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(field->name, QStringLiteral("Card PIN"));
    EXPECT_EQ(field->GetValue(), QStringLiteral("9876"));
    EXPECT_TRUE(field->Visible);
}

TEST_F(CustomFieldDialogTest, CancelAndEscapeLeaveTheFieldAlone)
{
    for (const bool escape : {false, true}) {
        const bool saved = run(false, [&](TfrmEditCustomField& form) {
            control<QComboBox>(form, "cbName").setCurrentText(QStringLiteral("Other"));
            control<QLineEdit>(form, "edtValue").setText(QStringLiteral("0000"));
            control<QCheckBox>(form, "chkVisible").setChecked(true);
            // The cancel helper either presses Escape in the value box or clicks Cancel, according
            // to `escape`. Both are expected to close without saving.
            return cancel(form, control<QLineEdit>(form, "edtValue"), escape);
        });
        EXPECT_FALSE(saved);
        expectUntouched();
    }
}
