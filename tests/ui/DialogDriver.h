#pragma once

#include "ScriptedDialogs.h"
#include "UiTestHelpers.h"
#include "ui/DialogDepth.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

// Drives the small dialogs by the names of their controls, as a user would: shown and active, so that focus,
// Enter and Escape behave as on the screen.
namespace dialogtest {

// The control `name` of `dialog`; a missing control ends the test.
template <class T> T& control(QWidget& dialog, const char* name)
{
    T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        throw std::runtime_error(std::string("no control ") + name);
    return *widget;
}

inline QPushButton& saveButton(QDialog& dialog)
{
    return control<QPushButton>(dialog, "FButtonOK");
}

inline void showActive(QDialog& dialog)
{
    dialog.show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    QCoreApplication::processEvents();
}

// The object name of the control holding the focus; a combo box's line edit counts as the combo box.
inline QString focusedName(QDialog& dialog)
{
    QWidget* focus = dialog.focusWidget();
    if (!focus)
        return {};
    if (auto* combo = qobject_cast<QComboBox*>(focus->parentWidget()); combo && combo->lineEdit() == focus)
        focus = combo;
    return focus->objectName();
}

// Presses and releases `key` on `widget`; a key the widget leaves alone goes on to its parents.
inline void pressKey(QWidget& widget, int key)
{
    uitest::pressKey(&widget, Qt::Key(key));
}

// Clicks Save; the dialog's result tells whether it closed.
inline int clickSave(QDialog& dialog)
{
    saveButton(dialog).click();
    return dialog.result();
}

inline bool closedWith(QDialog& dialog, int result)
{
    return !dialog.isVisible() && dialog.result() == result;
}

// True when `edit` is empty and shows `prompt` in red.
inline bool showsRedPrompt(QLineEdit& edit, const QString& prompt)
{
    return edit.text().isEmpty() && edit.placeholderText() == prompt &&
           edit.palette().color(QPalette::PlaceholderText) == QColor(Qt::red);
}

// Closes `dialog` without saving: by Escape in `input`, or by the Cancel button.
inline int cancel(QDialog& dialog, QWidget& input, bool escape)
{
    if (escape)
        pressKey(input, Qt::Key_Escape);
    else
        control<QPushButton>(dialog, "FButtonCancel").click();
    EXPECT_TRUE(closedWith(dialog, QDialog::Rejected));
    return dialog.result();
}

// A seam that answers from a script, with the depth it counts.
class DialogTest : public ::testing::Test
{
protected:
    // Opens a dialog through `open` (a call of the seam) and hands the form, shown and active, to `drive`, which
    // returns its result. The form must be a TForm, the only dialog open while it runs and gone afterwards.
    template <class TForm, class Open> auto runDialog(std::function<int(TForm&)> drive, Open open)
    {
        dialogs.dialogHandlers.push_back([drive, this](QDialog& dialog) {
            EXPECT_EQ(depth.value(), 1);
            auto* form = dynamic_cast<TForm*>(&dialog);
            if (!form) {
                ADD_FAILURE() << "unexpected dialog " << dialog.objectName().toStdString();
                return int(QDialog::Rejected);
            }
            showActive(dialog);
            return drive(*form);
        });
        auto result = open();
        EXPECT_EQ(depth.value(), 0);
        EXPECT_TRUE(dialogs.dialogHandlers.empty());
        return result;
    }

    QStringList messageTexts() const { return dialogs.messageTexts(); }

    TDialogDepth depth;
    TScriptedDialogs dialogs{depth};
};

} // namespace dialogtest
