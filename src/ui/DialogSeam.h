#pragma once

#include "formats/Reporter.h"
#include "settings/FolderChooser.h"
#include "ui/DialogDepth.h"

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// Kind of a message box: decides its icon.
enum TMsgDlgType { mtWarning, mtConfirmation, mtInformation };

// Buttons of a message box; a box shows a set of them (an or-ed combination).
enum TMsgDlgBtn : unsigned { mbNone = 0, mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbClose = 16 };
using TMsgDlgButtons = unsigned;

// The button sets the program uses.
namespace MsgButtons {
constexpr TMsgDlgButtons Close = mbClose;
constexpr TMsgDlgButtons OK = mbOK;
constexpr TMsgDlgButtons YesNo = mbYes | mbNo;
constexpr TMsgDlgButtons YesCancel = mbYes | mbCancel;
constexpr TMsgDlgButtons OKCancel = mbOK | mbCancel;
constexpr TMsgDlgButtons YesNoCancel = mbYes | mbNo | mbCancel;
} // namespace MsgButtons

// What the user chose. Closing a box without a button counts as Cancel when the box has one, else as the only
// button of a single-button box, else as No.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7, mrClose = 11 };

// Every modal dialog and message box of the window is opened through this one object, so that tests can answer
// them without a person. Each call raises the dialog depth while the dialog is open. The window's own subclass shows
// real dialogs; tests use a scripted one.
class IDialogSeam : public IReporter, public IFolderChooser
{
public:
    explicit IDialogSeam(TDialogDepth& depth) : FDepth(depth) {}
    ~IDialogSeam() override = default;

    TDialogDepth& depth() { return FDepth; }

    // A message box of the given kind and buttons; `defaultButton` mbNone lets the box choose.
    TModalResult messageDlg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                            TMsgDlgBtn defaultButton = mbNone);
    // A warning with the single "Close" button: how errors reach the user.
    void showError(const QString& text) { messageDlg(text, mtWarning, MsgButtons::Close); }
    // A question with Yes and No; true for Yes.
    bool confirm(const QString& text) { return messageDlg(text, mtConfirmation, MsgButtons::YesNo) == mrYes; }
    // Reports of core routines: a warning with one OK button.
    void warning(const QString& message) override { messageDlg(message, mtWarning, MsgButtons::OK); }

    // Runs a form modally; returns its QDialog result code (Accepted or Rejected).
    int execDialog(QDialog& dialog);

    // File choosers; an empty result means the user cancelled. `filters` are Qt name filters such as
    // "Key files (*.kyf)"; `selected` preselects a file.
    QString openFileName(const QString& caption, const QString& folder, const QStringList& filters,
                         const QString& selected = QString());
    QString saveFileName(const QString& caption, const QString& folder, const QStringList& filters,
                         const QString& selected = QString());
    QString existingDirectory(const QString& caption, const QString& folder);
    QString chooseFolder(const QString& title, const QString& startFolder) override
    {
        return existingDirectory(title, startFolder);
    }

protected:
    virtual TModalResult doMessageDlg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                                      TMsgDlgBtn defaultButton) = 0;
    virtual int doExecDialog(QDialog& dialog) = 0;
    enum class FileChoice { Open, Save };
    virtual QString doChooseFile(FileChoice choice, const QString& caption, const QString& folder,
                                 const QStringList& filters, const QString& selected) = 0;
    virtual QString doChooseDirectory(const QString& caption, const QString& folder) = 0;

private:
    TDialogDepth& FDepth;
};

// The real dialogs, parented to the window given.
class TQtDialogSeam : public IDialogSeam
{
public:
    explicit TQtDialogSeam(TDialogDepth& depth, QWidget* parent = nullptr) : IDialogSeam(depth), FParent(parent) {}
    void setParentWidget(QWidget* parent) { FParent = parent; }

protected:
    TModalResult doMessageDlg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                              TMsgDlgBtn defaultButton) override;
    int doExecDialog(QDialog& dialog) override;
    QString doChooseFile(FileChoice choice, const QString& caption, const QString& folder, const QStringList& filters,
                         const QString& selected) override;
    QString doChooseDirectory(const QString& caption, const QString& folder) override;

private:
    QWidget* FParent;
};
