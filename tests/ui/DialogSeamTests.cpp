/*
 * Checks the dialog seam and its depth counter. A real message box run through TQtDialogSeam must
 * show the expected buttons, return the clicked button's result and raise the depth only while it
 * is open. The depth must never drop below zero, and guards must undo their raise even when an
 * exception leaves the scope. A report made through the scripted seam's IReporter side must be
 * recorded as a warning with one OK button. The real-box test works by queueing a zero-delay timer
 * before the blocking call, so the click happens inside the modal loop.
 */
#include "ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Clicks the button with the given text in the message box that is about to run modally, noting the depth.
void clickWhenShown(const QString& buttonText, int* depthSeen, TDialogDepth* depth, QStringList* shownButtons)
{
    // A zero-delay timer queued before messageDlg fires inside its modal loop, while the box is
    // the active modal widget. Without it the call would wait for a user.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *depthSeen = depth->value();
        for (QAbstractButton* b : box->buttons())
            *shownButtons << b->text();
        // When no button text matches, as with the empty click text of the last case, the box is
        // rejected. The seam must turn that rejection into mrCancel.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == buttonText)
                return b->click();
        box->reject();
    });
}

} // namespace

TEST(QtDialogSeam, ShowsTheButtonSetAndReturnsTheChoiceWhileRaisingTheDepth)
{
    // Each case gives a button set, the button texts the box must show, the text to click and the
    // modal result expected back.
    const struct
    {
        TMsgDlgButtons buttons;
        QStringList texts;
        QString click;
        TModalResult expected;
    } cases[] = {
        {MsgButtons::Close, {"Close"}, "Close", mrClose},
        {MsgButtons::YesNo, {"Yes", "No"}, "No", mrNo},
        {MsgButtons::YesNo, {"Yes", "No"}, "Yes", mrYes},
        {MsgButtons::YesNoCancel, {"Yes", "No", "Cancel"}, "Cancel", mrCancel},
        {MsgButtons::OKCancel, {"OK", "Cancel"}, "OK", mrOk},
        {MsgButtons::YesNoCancel, {"Yes", "No", "Cancel"}, "", mrCancel}, // closed without a button
    };
    TDialogDepth depth;
    TQtDialogSeam seam(depth);
    for (const auto& c : cases) {
        int depthSeen = -1;
        QStringList shown;
        clickWhenShown(c.click, &depthSeen, &depth, &shown);
        EXPECT_EQ(seam.messageDlg(QStringLiteral("Question?"), mtConfirmation, c.buttons), c.expected);
        EXPECT_EQ(depthSeen, 1);
        // Both lists are sorted because a message box may lay its buttons out in a platform order
        // that differs from the order in the case.
        shown.sort();
        QStringList expectedTexts = c.texts;
        expectedTexts.sort();
        EXPECT_EQ(shown, expectedTexts);
        // The depth must be back at 0 after every call, so the cases cannot add up.
        EXPECT_EQ(depth.value(), 0);
    }
}

TEST(DialogDepth, NeverGoesBelowZeroAndGuardsLowerOnEveryExit)
{
    TDialogDepth depth;
    // Lowering at zero leaves zero, which shows the floor.
    depth.lower();
    EXPECT_EQ(depth.value(), 0);
    try {
        TDialogDepthGuard outer(depth);
        TDialogDepthGuard inner(depth);
        EXPECT_EQ(depth.value(), 2);
        // Both guards are live when this throws, so unwinding runs both destructors and takes the
        // depth from 2 back to 0.
        throw std::runtime_error("leaving");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(depth.value(), 0);
}

TEST(DialogSeam, ReportsOfCoreRoutinesAreWarningsWithOneOkButton)
{
    TDialogDepth depth;
    TScriptedDialogs dialogs(depth);
    // The scripted seam is used through its IReporter interface, as core routines see it.
    IReporter& reporter = dialogs;
    reporter.warning(QStringLiteral("Cannot open file \"x\". Error: File not found"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, mtWarning);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::OK);
    // depthWhileOpen is the depth noted while the message was shown, so 1 means the report counted
    // as an open dialog.
    EXPECT_EQ(dialogs.messages[0].depthWhileOpen, 1);
    EXPECT_EQ(depth.value(), 0);
}
