#pragma once

#include <QString>

class QAction;
class QLineEdit;
class QWidget;

// The edits that ask for secrets and key files, alike wherever they appear.

// A masked edit in a monospaced font with a button that shows the text while checked; `reveal` receives it.
QLineEdit* NewPasswordEdit(QWidget* parent, const QString& objectName, const QString& prompt,
                           QAction** reveal = nullptr);

// An edit in a monospaced font for a key file's path with an ellipsis button ("EllipsesEditButton1") that the
// caller connects to its picker; `picker` receives it.
QLineEdit* NewKeyFileEdit(QWidget* parent, const QString& prompt, QAction** picker);
