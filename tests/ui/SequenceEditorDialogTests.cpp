/*
 * Drives the auto-complete sequence editor through its list, actions, tool buttons and menus, and
 * checks the token string it hands back. Each test calls SequenceEditorTest::run. run opens the
 * editor on the fixture's sequence through dialogs.editSequence and passes the live form to a
 * lambda. The lambda's return value becomes the dialog result, and run returns whatever runDialog
 * reports. A save writes the edited tokens back into sequence, so tests check that field after run
 * returns; a cancel must leave it as it was.
 */
#include "DialogDriver.h"
#include "ui/frmCreateTemplate.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

using namespace dialogtest;

namespace {

// Reads the captions of lbSequence from top to bottom, so the default list yields its four tokens
// in order and an empty list yields an empty QStringList.
QStringList items(TfrmCreateTemplate& form)
{
    auto& list = control<QListWidget>(form, "lbSequence");
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// Compares captions exactly and returns the first match. Throwing instead of returning null makes
// a missing entry fail the test with the caption in the message.
QAction& menuItem(QMenu& menu, const QString& caption)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == caption)
            return *action;
    }
    throw std::runtime_error("no menu item " + caption.toStdString());
}

// Enabled state of acMoveUp, acMoveDown, acDelete, acClear, as "1010".
QString actionStates(TfrmCreateTemplate& form)
{
    QString states;
    // The fixed order of names sets the positions: character 0 is acMoveUp and character 3 is
    // acClear, so "0111" means only move-up is off.
    for (const char* name : {"acMoveUp", "acMoveDown", "acDelete", "acClear"})
        states += control<QAction>(form, name).isEnabled() ? '1' : '0';
    return states;
}

class SequenceEditorTest : public DialogTest
{
protected:
    // fieldNames reach the editor as the entry's custom field names; with the default empty list,
    // btnCustomFields stays disabled, as the first test checks.
    bool run(std::function<int(TfrmCreateTemplate&)> drive, const QStringList& fieldNames = {})
    {
        return runDialog(drive, [&] { return dialogs.editSequence(sequence, fieldNames); });
    }

    // Serves both as the editor's input and as the place a saved result lands.
    QString sequence = QStringLiteral("<USER><TAB><PASS><ENTER>");
};

TEST_F(SequenceEditorTest, MovingTabToTheEndGivesTheSameTokensWithTabLast)
{
    EXPECT_TRUE(run([](TfrmCreateTemplate& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Auto-Complete Sequence"));
        EXPECT_EQ(items(form), (QStringList{"<USER>", "<TAB>", "<PASS>", "<ENTER>"}));
        EXPECT_FALSE(control<QToolButton>(form, "btnCustomFields").isEnabled()) << "the entry has no fields";
        auto& list = control<QListWidget>(form, "lbSequence");
        // Row 1 is <TAB>. Two moves down carry it past <PASS> and <ENTER> to row 3, which gives
        // USER, PASS, ENTER, TAB.
        list.setCurrentRow(1);
        control<QAction>(form, "acMoveDown").trigger();
        control<QAction>(form, "acMoveDown").trigger();
        EXPECT_EQ(list.currentItem()->text(), QStringLiteral("<TAB>")) << "the moved item stays selected";
        return clickSave(form);
    }));
    EXPECT_EQ(sequence, QStringLiteral("<USER><PASS><ENTER><TAB>"));
}

TEST_F(SequenceEditorTest, ActionsFollowTheSelection)
{
    run([](TfrmCreateTemplate& form) {
        auto& list = control<QListWidget>(form, "lbSequence");
        // Row -1 clears the selection, so only acClear stays on because the list is not empty. Row
        // 0 cannot move up, row 3 (the last of four) cannot move down, and row 1 can do
        // everything.
        const std::pair<int, const char*> cases[] = {{-1, "0001"}, {0, "0111"}, {1, "1111"}, {3, "1011"}};
        for (const auto& [row, states] : cases) {
            list.setCurrentRow(row);
            EXPECT_EQ(actionStates(form), QString::fromLatin1(states)) << row;
        }
        // The loop left row 3 current, so Delete removes <ENTER>.
        control<QAction>(form, "acDelete").trigger();
        EXPECT_EQ(items(form), (QStringList{"<USER>", "<TAB>", "<PASS>"}));
        control<QAction>(form, "acClear").trigger();
        EXPECT_TRUE(items(form).isEmpty());
        // With the list empty, even acClear turns off.
        EXPECT_EQ(actionStates(form), QStringLiteral("0000"));
        return int(QDialog::Rejected);
    });
}

TEST_F(SequenceEditorTest, ButtonsAndMenusAppendTheirTokenAndSelectIt)
{
    // Starting empty makes the expected result exactly the tokens added, in click order.
    sequence.clear();
    EXPECT_TRUE(run(
        [](TfrmCreateTemplate& form) {
            auto& list = control<QListWidget>(form, "lbSequence");
            // Each button appends its token at the end and selects it, so the current row always
            // equals count - 1.
            for (const char* button : {"btnUSER", "btnPASS", "btnTAB", "btnCLEAR", "btnSPACE", "btnENTER"}) {
                control<QToolButton>(form, button).click();
                EXPECT_EQ(list.currentRow(), list.count() - 1) << button;
            }
            // The two field names passed below enable this button and give its menu one entry per
            // name, such as <PIN>.
            auto& fields = control<QToolButton>(form, "btnCustomFields");
            EXPECT_TRUE(fields.isEnabled());
            QAction& pin = menuItem(*fields.menu(), QStringLiteral("<PIN>"));
            EXPECT_EQ(pin.toolTip(), QStringLiteral("Enters \"PIN\" into the target edit box"));
            pin.trigger();
            QMenu& additional = *control<QToolButton>(form, "btnAdditional").menu();
            QStringList captions;
            for (QAction* action : additional.actions())
                captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
            EXPECT_EQ(captions, (QStringList{"<ARROW_LEFT>", "<ARROW_RIGHT>", "<ARROW_UP>", "<ARROW_DOWN>", "-",
                                             "<HOME>", "<END>", "<DELETE>", "<BACKSPACE>", "-", "<DELAY>"}));
            menuItem(additional, QStringLiteral("<HOME>")).trigger();
            // <DELAY> opens a submenu of durations instead of inserting a token itself.
            QMenu& delays = *menuItem(additional, QStringLiteral("<DELAY>")).menu();
            QStringList delayCaptions;
            for (QAction* action : delays.actions())
                delayCaptions << action->text();
            EXPECT_EQ(delayCaptions, (QStringList{"100 ms", "500 ms", "1 sec", "5 sec", "10 sec", "30 sec"}));
            // "5 sec" inserts the token written in milliseconds, <DELAY=5000>.
            menuItem(delays, QStringLiteral("5 sec")).trigger();
            EXPECT_EQ(list.currentItem()->text(), QStringLiteral("<DELAY=5000>"));
            return clickSave(form);
        },
        {QStringLiteral("Email"), QStringLiteral("PIN")}));
    EXPECT_EQ(sequence, QStringLiteral("<USER><PASS><TAB><CLEAR><SPACE><ENTER><PIN><HOME><DELAY=5000>"));
}

TEST_F(SequenceEditorTest, CancelLeavesTheSequenceUnchanged)
{
    // cancel is called once with escape false and once with it true, and the sequence is checked
    // after each call.
    for (const bool escape : {false, true}) {
        EXPECT_FALSE(run([escape](TfrmCreateTemplate& form) {
            // Clearing and then adding a token gives the form unsaved edits, so an unchanged
            // sequence shows that the edits were discarded.
            control<QAction>(form, "acClear").trigger();
            control<QToolButton>(form, "btnENTER").click();
            return cancel(form, control<QListWidget>(form, "lbSequence"), escape);
        }));
        EXPECT_EQ(sequence, QStringLiteral("<USER><TAB><PASS><ENTER>"));
    }
}

} // namespace
