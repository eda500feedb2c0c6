#pragma once

#include "ui/frmDialogTemplate.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TInfo2Item;
class TPassFile;
class TViewImages;
class TWizardFolderPicker;
struct TCurFile;

// The open database a wizard works on, and what it shows of it.
struct TWizardContext
{
    TPassFile& Database;
    const TCurFile& File;
    const TViewImages* Images = nullptr; // the view's image list; null: no pictures
    QString DocumentsFolder;
};

// The frame of the import and export wizards: a step heading and an instruction over pages whose tabs are hidden,
// and the two bottom buttons, which each page labels and binds anew (the page's main button on the right). The
// first page chooses a format, a file and a folder.
class TWizardTemplate : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TWizardTemplate(IDialogSeam& dialogs, const TWizardContext& context, const QStringList& formats, TInfo2Item* folder,
                    QWidget* parent);

    // How a page shows: its heading, instruction and buttons.
    struct PageLook
    {
        const char* heading;
        const char* explanation; // may be null
        const char* right;
        const char* left;
        bool keys; // Return presses the right button and Escape the left one
    };

    int page() const;
    // The chosen folder; null for the database's top level.
    TInfo2Item* chosenFolder() const;

    QTabWidget* TabControl1;
    QLabel* lblStep;
    QLabel* lblExplanation;
    QComboBox* cbFormat;
    QLineEdit* edtSource;
    QAction* btnSource;
    TWizardFolderPicker* FolderPicker;

protected:
    // A new page with a form of rows; pages are numbered from 0 in the order they are made.
    QFormLayout* addPage(const char* name);
    // A row of controls with a label; returns the row (ui/ControlRow.h).
    QWidget* addRow(QFormLayout* form, const char* name, const char* label, std::initializer_list<QWidget*> controls);
    struct TSourceLabels
    {
        const char* format;
        const char* file;
        const char* filePrompt;
        const char* folder;
    };
    // Page 1's rows: format, file (with its chooser) and folder.
    void addSourceRows(QFormLayout* form, const TSourceLabels& labels);
    // A label for a page's result text.
    QLabel* addResultRow(QFormLayout* form, const char* label);
    void showPage(int page, const PageLook& look);

    // The file field's path, trimmed.
    QString sourcePath() const;
    // Selects the format the path's extension names (the selection stays when none does).
    void selectFormatOf(const QString& path);
    // The file chooser's filters: the format captions in order.
    const QStringList& formats() const { return FFormats; }

    // Runs a step as the window's top-level handler would: the program's own errors are shown as warnings, anything
    // else ends the step silently; the wizard stays on its page either way.
    void runStep(const std::function<void()>& step);

    virtual void rightClicked() = 0;
    virtual void leftClicked() = 0;
    // Whether the right button may be pressed now.
    virtual bool rightEnabled() const = 0;
    void updateButtons();

    void keyPressEvent(QKeyEvent* event) override;

    const TWizardContext FContext;

private:
    QStringList FFormats;
    bool FKeys = true;
};
