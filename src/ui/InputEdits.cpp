/*
 * Builds the line edits used for passwords and key-file paths. Each edit gets a monospaced system
 * font, a placeholder prompt and a trailing action button, which is handed back to the caller
 * through a pointer argument.
 */
#include "ui/InputEdits.h"

#include <QAction>
#include <QFontDatabase>
#include <QLineEdit>
#include <QStyle>

QLineEdit* NewPasswordEdit(QWidget* parent, const QString& objectName, const QString& prompt, QAction** reveal)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setEchoMode(QLineEdit::Password);
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edit->setPlaceholderText(prompt);
    QAction* button =
        edit->addAction(edit->style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    button->setCheckable(true);
    // Checking the button shows the text and unchecking masks it; the connection ends when the
    // edit is destroyed.
    QObject::connect(button, &QAction::toggled, edit,
                     [edit](bool on) { edit->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
    // Reveal is optional, so it is only written when given.
    if (reveal)
        *reveal = button;
    return edit;
}

QLineEdit* NewKeyFileEdit(QWidget* parent, const QString& prompt, QAction** picker)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("cbExtKeyFile"));
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edit->setPlaceholderText(prompt);
    QAction* button = edit->addAction(edit->style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    button->setObjectName(QStringLiteral("EllipsesEditButton1"));
    button->setText(QStringLiteral("..."));
    *picker = button;
    return edit;
}
