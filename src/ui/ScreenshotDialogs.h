#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

class IDialogSeam;

// A dialog of the window filled with made-up sample values, for the program's screenshot option. It owns the
// sample objects the dialog edits.
class TScreenshotDialog
{
public:
    virtual ~TScreenshotDialog() = default;
    virtual QDialog& dialog() = 0;

    // The names Make knows, in the order a set of pictures shows them.
    static QStringList Names();
    // The dialog called `name`, or null for a name Names() does not list.
    static std::unique_ptr<TScreenshotDialog> Make(const QString& name, IDialogSeam& dialogs, QWidget* parent);
};
