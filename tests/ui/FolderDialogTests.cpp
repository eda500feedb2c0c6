/*
 * Drives the folder properties dialog over a small database and checks both the form and the
 * folder after it closes. Each test calls run, which gives runDialog a callback that works the
 * form plus a call to dialogs.editFolder on the fixture's folder. The fixture holds the clock at
 * Noon and sets the folder's stamp to Earlier. A CDate of Noon after a run therefore means the
 * dialog wrote the folder, and Earlier means it did not. Server updates and the nested icon
 * chooser are answered by callbacks the tests supply.
 */
#include "DialogDriver.h"
#include "model/Clock.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "ui/DetailsContent.h"
#include "ui/frmGroup.h"
#include "ui/frmImageListEditor.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

using namespace dialogtest;

namespace {

// Noon is the time the overridden clock reports, so any write stamps it. Earlier is the folder's
// starting stamp and is what lblModified shows.
const TDateTime Noon = EncodeDateTime(2026, 12, 14, 12);
const TDateTime Earlier = EncodeDateTime(2025, 3, 1, 9, 30);

// Appends an item to list and sets its ID and group flag. With expired set, it gets an end date
// before Noon, which the dialog's statistics count as expired.
TInfo2Item* add(TInfo2Items& list, const QString& name, bool folder, bool expired = false)
{
    TInfo2Item* item = list.Add();
    item->ID = name;
    item->IsGroup = folder;
    if (expired)
        item->EDate = EncodeDateTime(2020, 1, 1);
    return item;
}

} // namespace

// Each test gets a fresh database, so one test's saves never reach another.
class FolderDialogTest : public DialogTest
{
protected:
    FolderDialogTest()
    {
        // "Finance" is added twice and "banking" differs from "Banking" only in case, so the
        // combo's list (checked below) shows how duplicates and case are handled.
        for (const char* category : {"Work", "Finance", "banking", "Finance"})
            database.Categories.Add(QString::fromLatin1(category));
        // The tree built here is Banking > {Cards > {Old, Visa (expired), Debit}, Online}. That
        // gives the counts checked later: 2 folders (Cards, Old) and 3 passwords (Visa, Debit,
        // Online), 1 of them expired.
        folder = add(database.Passwords, QStringLiteral("Banking"), true);
        folder->SetComment(QStringLiteral("Accounts and cards"));
        folder->Category = QStringLiteral("Finance");
        TInfo2Item* cards = add(folder->SubItems(), QStringLiteral("Cards"), true);
        add(cards->SubItems(), QStringLiteral("Old"), true);
        add(cards->SubItems(), QStringLiteral("Visa"), false, true);
        add(cards->SubItems(), QStringLiteral("Debit"), false);
        add(folder->SubItems(), QStringLiteral("Online"), false);
        // Sets the stamp the tests compare against after the whole tree is in place.
        folder->SetCDate(Earlier);
    }

    // Runs the dialog over the folder; `drive` works the form and returns its result.
    bool run(bool isNew, std::function<int(TfrmGroup&)> drive, const IDialogSeam::TFolderServerUpdate& server = {})
    {
        // Returns editFolder's result. An empty server callback means no server update is offered
        // to the dialog.
        return runDialog(drive, [&] { return dialogs.editFolder(*folder, isNew, database, server); });
    }

    // Keeps the current time at Noon while the fixture lives, so a save's stamp can be compared
    // exactly.
    TClockOverride clock{Noon};
    TPassFile database;
    // Points at the top-level Banking folder that the constructor adds to database.Passwords.
    TInfo2Item* folder = nullptr;
};

TEST_F(FolderDialogTest, ShowsTheFolderAndWhatItHolds)
{
    // Both modes show the same data. Only the title differs, and a new folder also has its
    // description preselected.
    for (const bool isNew : {false, true}) {
        run(isNew, [&](TfrmGroup& form) {
            EXPECT_EQ(form.objectName(), QStringLiteral("frmGroup"));
            EXPECT_EQ(form.windowTitle(),
                      isNew ? QStringLiteral("Add new folder") : QStringLiteral("Folder properties"));
            EXPECT_EQ(control<QLineEdit>(form, "edtDescription").text(), QStringLiteral("Banking"));
            if (isNew) {
                EXPECT_EQ(control<QLineEdit>(form, "edtDescription").selectedText(), QStringLiteral("Banking"));
            }
            EXPECT_EQ(focusedName(form), QStringLiteral("edtDescription"));
            auto& category = control<QComboBox>(form, "cbCategory");
            EXPECT_TRUE(category.isEditable());
            QStringList offered;
            for (int i = 0; i < category.count(); ++i)
                offered << category.itemText(i);
            // Three entries from four added: the duplicate "Finance" is dropped, and the order
            // ignores case, so "banking" comes before "Finance".
            EXPECT_EQ(offered, (QStringList{"banking", "Finance", "Work"}));
            EXPECT_EQ(category.currentText(), QStringLiteral("Finance"));
            EXPECT_EQ(control<QPlainTextEdit>(form, "memComments").toPlainText(), QStringLiteral("Accounts and cards"));
            // The counts take in every level below the folder, not just its direct children.
            EXPECT_EQ(control<QLabel>(form, "lblFolders").text(), QStringLiteral("2"));
            EXPECT_EQ(control<QLabel>(form, "lblPasswords").text(), QStringLiteral("3 (Expired: 1)"));
            EXPECT_EQ(control<QLabel>(form, "lblModified").text(), DateTimeText(Earlier));
            EXPECT_EQ(saveButton(form).text(), QStringLiteral("Save"));
            // Returning Rejected closes the dialog without saving, so nothing in the folder
            // changes.
            return int(QDialog::Rejected);
        });
    }
}

TEST_F(FolderDialogTest, ADescriptionOfOnlySpacesIsRefusedInRed)
{
    // Each input is blank once whitespace is trimmed: empty, spaces, and spaces around a tab.
    for (const char* typed : {"", "   ", " \t "}) {
        const bool saved = run(false, [&](TfrmGroup& form) {
            auto& description = control<QLineEdit>(form, "edtDescription");
            description.setText(QString::fromLatin1(typed));
            // The refused save reports Rejected but leaves the form open, with the prompt shown on
            // the field itself.
            EXPECT_EQ(clickSave(form), QDialog::Rejected);
            EXPECT_TRUE(form.isVisible()) << typed;
            EXPECT_TRUE(showsRedPrompt(description, QStringLiteral("Please enter a non-empty description."))) << typed;
            EXPECT_EQ(focusedName(form), QStringLiteral("edtDescription"));
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(saved);
        EXPECT_EQ(folder->ID, QStringLiteral("Banking"));
    }
    // The refusal is shown only inline; no message box is raised in any of the three cases.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(FolderDialogTest, SaveWritesOnlyWhatChangedAndStampsTheTime)
{
    const struct
    {
        const char* description;
        const char* category;
        const char* comment;
        bool isNew;
        bool written;
    } cases[] = {
        {"Banking", "Finance", "Accounts and cards", false, false}, // unchanged: true without writing
        {"Bank", "Finance", "Accounts and cards", false, true},
        {"Banking", "Money", "Accounts and cards", false, true},
        {"Banking", "Finance", "Cards only", false, true},
        {"Banking", "Finance", "Accounts and cards", true, true}, // a new folder is always written
    };
    // Each case starts from the same folder values, because the case before it may have saved its
    // own.
    for (const auto& c : cases) {
        folder->ID = QStringLiteral("Banking");
        folder->Category = QStringLiteral("Finance");
        folder->SetComment(QStringLiteral("Accounts and cards"));
        folder->SetCDate(Earlier);
        const bool saved = run(c.isNew, [&](TfrmGroup& form) {
            control<QLineEdit>(form, "edtDescription").setText(QString::fromLatin1(c.description));
            control<QComboBox>(form, "cbCategory").setCurrentText(QString::fromLatin1(c.category));
            control<QPlainTextEdit>(form, "memComments").setPlainText(QString::fromLatin1(c.comment));
            return clickSave(form);
        });
        EXPECT_TRUE(saved) << c.description;
        EXPECT_EQ(folder->ID, QString::fromLatin1(c.description));
        EXPECT_EQ(folder->Category, QString::fromLatin1(c.category));
        EXPECT_EQ(folder->GetComment(), QString::fromLatin1(c.comment));
        // Only a changed field or a new folder moves the stamp to Noon; the unchanged case keeps
        // Earlier and still reports success.
        EXPECT_EQ(folder->CDate(), c.written ? Noon : Earlier) << c.description << c.category << c.comment;
    }
}

TEST_F(FolderDialogTest, CancelAndEscapeLeaveTheFolderAlone)
{
    for (const bool escape : {false, true}) {
        const bool saved = run(false, [&](TfrmGroup& form) {
            control<QLineEdit>(form, "edtDescription").setText(QStringLiteral("Renamed"));
            control<QComboBox>(form, "cbCategory").setCurrentText(QStringLiteral("Other"));
            // The cancel helper closes either with the Escape key or with the Cancel button,
            // according to escape.
            return cancel(form, control<QLineEdit>(form, "edtDescription"), escape);
        });
        EXPECT_FALSE(saved);
        EXPECT_EQ(folder->ID, QStringLiteral("Banking"));
        EXPECT_EQ(folder->Category, QStringLiteral("Finance"));
        EXPECT_EQ(folder->CDate(), Earlier);
    }
}

TEST_F(FolderDialogTest, EnterInTheDescriptionSaves)
{
    const bool saved = run(false, [&](TfrmGroup& form) {
        auto& description = control<QLineEdit>(form, "edtDescription");
        description.setText(QStringLiteral("Bank"));
        pressKey(description, Qt::Key_Return);
        // Return in the description field acts as Save and closes the dialog accepted.
        EXPECT_TRUE(closedWith(form, QDialog::Accepted));
        return form.result();
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(folder->ID, QStringLiteral("Bank"));
}

TEST_F(FolderDialogTest, ARefusedServerUpdateMakesTheResultFalse)
{
    const struct
    {
        bool isNew;
        bool changed;
        bool serverAnswer;
        int expectedCalls;
        bool expected;
    } cases[] = {
        {false, true, false, 1, false},
        {false, true, true, 1, true},
        {false, false, false, 0, true}, // nothing to send
        {true, true, false, 0, true},   // a new folder is created by its caller, not updated
    };
    // calls counts how often the dialog asks the server to update the folder in each case.
    for (const auto& c : cases) {
        int calls = 0;
        const bool saved = run(
            c.isNew,
            [&](TfrmGroup& form) {
                if (c.changed)
                    control<QLineEdit>(form, "edtDescription").setText(QStringLiteral("Changed"));
                return clickSave(form);
            },
            [&](TInfo2Item& updated) {
                // The callback receives the folder object itself, already carrying the new
                // description, so the update follows the write.
                EXPECT_EQ(&updated, folder);
                EXPECT_EQ(updated.ID, QStringLiteral("Changed"));
                ++calls;
                return c.serverAnswer;
            });
        // A refused update turns the dialog's result false even though the folder's fields were
        // written.
        EXPECT_EQ(saved, c.expected);
        EXPECT_EQ(calls, c.expectedCalls);
        // Restores the description, since the changed cases renamed the folder.
        folder->ID = QStringLiteral("Banking");
    }
}

TEST_F(FolderDialogTest, TheIconChosenStaysInTheDialogUntilSaved)
{
    for (const bool save : {false, true}) {
        // Each pass starts with no image chosen and no custom image.
        folder->ImageIndex = -1;
        folder->ImageCustom = false;
        const bool saved = run(false, [&](TfrmGroup& form) {
            // The handler must be queued before btnIcon is clicked, because the chooser opens
            // modally inside that click.
            dialogs.dialogHandlers.push_back([&](QDialog& chooser) {
                EXPECT_EQ(chooser.objectName(), QStringLiteral("frmImageListEditor"));
                // Depth 2: the chooser runs on top of the still-open folder dialog.
                EXPECT_EQ(depth.value(), 2);
                auto& list = control<QListWidget>(chooser, "lvStandard");
                list.setCurrentRow(12);
                return clickSave(chooser);
            });
            control<QToolButton>(form, "btnIcon").click();
            EXPECT_EQ(depth.value(), 1);
            // Back in the folder dialog after the chooser's save, the folder still has no image;
            // the choice is held by the form.
            EXPECT_EQ(folder->ImageIndex, -1);
            return save ? clickSave(form) : int(QDialog::Rejected);
        });
        EXPECT_EQ(saved, save);
        // Row 12 reaches the folder only on the pass that saves the folder dialog.
        EXPECT_EQ(folder->ImageIndex, save ? 12 : -1);
        EXPECT_FALSE(folder->ImageCustom);
    }
}
