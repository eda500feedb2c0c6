#pragma once

#include <QDialog>
#include <QStringList>
#include <memory>

class TfrmMain;

// A dialog of the window filled with made-up sample values, for the program's screenshot option: made as its
// command makes it but shown without blocking, so that the picture can be taken of it. It owns the sample objects
// the dialog edits.
class TScreenshotDialog
{
public:
    virtual ~TScreenshotDialog() = default;
    virtual QDialog& dialog() = 0;

    // The names Make knows, in the order a set of pictures shows them.
    static QStringList Names();
    // The dialog called `name` over `form`, not yet shown, or null for a name Names() does not list.
    static std::unique_ptr<TScreenshotDialog> Make(const QString& name, TfrmMain& form);
};
