/*
 * Each public call of IDialogSeam holds a TDialogDepthGuard around its matching virtual, so the
 * dialog depth stays raised for as long as the dialog is open and drops again on return or on a
 * throw. TQtDialogSeam then shows real QMessageBox and QFileDialog windows parented to FParent. A
 * message box turns the or-ed button flags into standard buttons through one table and maps the
 * clicked button back to a TModalResult through the same table.
 */
#include "ui/DialogSeam.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

TModalResult IDialogSeam::messageDlg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                                     TMsgDlgBtn defaultButton)
{
    // An empty set is shown as one OK button, so the box always has a button and a result to map
    // back to.
    if (buttons == mbNone)
        buttons = mbOK;
    // The guard is made before the box exists, so the depth is already above zero while
    // doMessageDlg runs.
    TDialogDepthGuard guard(FDepth);
    return doMessageDlg(text, kind, buttons, defaultButton);
}

int IDialogSeam::execDialog(QDialog& dialog)
{
    TDialogDepthGuard guard(FDepth);
    return doExecDialog(dialog);
}

QString IDialogSeam::openFileName(const QString& caption, const QString& folder, const QStringList& filters,
                                  const QString& selected)
{
    TDialogDepthGuard guard(FDepth);
    return doChooseFile(FileChoice::Open, caption, folder, filters, selected);
}

QString IDialogSeam::saveFileName(const QString& caption, const QString& folder, const QStringList& filters,
                                  const QString& selected)
{
    TDialogDepthGuard guard(FDepth);
    return doChooseFile(FileChoice::Save, caption, folder, filters, selected);
}

QString IDialogSeam::existingDirectory(const QString& caption, const QString& folder)
{
    TDialogDepthGuard guard(FDepth);
    return doChooseDirectory(caption, folder);
}

namespace {

struct ButtonMap
{
    TMsgDlgBtn button;
    QMessageBox::StandardButton standard;
    TModalResult result;
};

// One table serves both directions: flags to the buttons added, and the clicked standard button
// back to a result.
constexpr ButtonMap Buttons[] = {
    {mbYes, QMessageBox::Yes, mrYes},          {mbNo, QMessageBox::No, mrNo},          {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel}, {mbClose, QMessageBox::Close, mrClose},
};

// The buttons get the program's own translated texts rather than the toolkit's.
const char* buttonText(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes:
        return LwTrNoop("Yes");
    case mbNo:
        return LwTrNoop("No");
    case mbOK:
        return LwTrNoop("OK");
    case mbCancel:
        return LwTrNoop("Cancel");
    case mbClose:
        return LwTrNoop("Close");
    default:
        return "";
    }
}

} // namespace

TModalResult TQtDialogSeam::doMessageDlg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                                         TMsgDlgBtn defaultButton)
{
    QMessageBox box(FParent);
    box.setWindowTitle(QStringLiteral("Lockwell"));
    box.setText(text);
    switch (kind) {
    case mtWarning:
        box.setIcon(QMessageBox::Warning);
        break;
    case mtConfirmation:
        box.setIcon(QMessageBox::Question);
        break;
    case mtInformation:
        box.setIcon(QMessageBox::Information);
        break;
    }
    for (const ButtonMap& entry : Buttons) {
        // Only the flags in the set get a button; YesCancel (1|8), for example, adds Yes and
        // Cancel and skips the rest.
        if (!(buttons & entry.button))
            continue;
        QPushButton* pushButton = box.addButton(entry.standard);
        // The flag picks the program's own untranslated text, and LwTr translates it at show time.
        pushButton->setText(LwTr(buttonText(entry.button)));
        if (entry.button == defaultButton)
            box.setDefaultButton(pushButton);
    }
    box.exec();
    // This matches an entry of the set only when one of the shown buttons was clicked; otherwise
    // the fall-backs below decide.
    const auto chosen = box.standardButton(box.clickedButton());
    for (const ButtonMap& entry : Buttons)
        if ((buttons & entry.button) && entry.standard == chosen)
            return entry.result;
    // Closed without a button.
    if (buttons & mbCancel)
        return mrCancel;
    // Only a single-button set equals one flag: Close (16) gives mrClose, while YesNo (1|2)
    // matches none and falls through to mrNo.
    for (const ButtonMap& entry : Buttons)
        if (buttons == entry.button)
            return entry.result;
    return mrNo;
}

int TQtDialogSeam::doExecDialog(QDialog& dialog)
{
    return dialog.exec();
}

QString TQtDialogSeam::doChooseFile(FileChoice choice, const QString& caption, const QString& folder,
                                    const QStringList& filters, const QString& selected)
{
    QFileDialog dialog(FParent, caption, folder);
    dialog.setNameFilters(filters);
    if (choice == FileChoice::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    }
    // Only the file name is preselected; the dialog stays in the folder it was given.
    if (!selected.isEmpty())
        dialog.selectFile(QFileInfo(selected).fileName());
    // A rejected dialog and an accepted one with no file both give the empty string that callers
    // read as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString TQtDialogSeam::doChooseDirectory(const QString& caption, const QString& folder)
{
    return QFileDialog::getExistingDirectory(FParent, caption, folder);
}
