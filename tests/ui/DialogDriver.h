#pragma once

#include "ScriptedDialogs.h"
#include "ui/DialogDepth.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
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
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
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

// A seam that answers from a script, with the depth it counts.
class DialogTest : public ::testing::Test
{
protected:
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto& message : dialogs.messages)
            texts << message.text;
        return texts;
    }

    TDialogDepth depth;
    TScriptedDialogs dialogs{depth};
};

} // namespace dialogtest
