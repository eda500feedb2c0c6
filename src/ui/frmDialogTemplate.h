#pragma once

#include <QDialog>
#include <QHash>

class IDialogSeam;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The frame every small dialog of the window shares: a header with the program's logo and the caption, the rows
// of the dialog, and a bottom bar with "Cancel" on the left (also the Escape key) and the confirm button on the
// right ("Save" unless a dialog names it otherwise). Subclasses check their input in accept() and call
// TfrmDialogTemplate::accept() only when it may close. Messages go through the dialog seam.
class TfrmDialogTemplate : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDialogTemplate(IDialogSeam& dialogs, QWidget* parent = nullptr);

    QWidget* FHeaderToolbar;
    QLabel* FHeaderIcon;
    QLabel* FHeaderLabel;
    QWidget* FBottonLayout;
    QPushButton* FButtonCancel;
    QPushButton* FButtonOK;
    // Secret inputs start masked.
    const bool FHideData = true;

protected:
    // Sets the window title and the header's caption.
    void setCaption(const QString& caption);
    // The rows of the dialog, between header and bottom bar.
    QFormLayout* rows() const { return FRows; }
    // Enter in `from` moves the focus to `to` instead of confirming the dialog.
    void moveOnEnter(QWidget* from, QWidget* to);
    // Refuses an input that must not be empty: it is emptied and focused and shows `prompt` in red.
    void refuseEmpty(QLineEdit* edit, const QString& prompt);
    // Shows `message` as a warning with the "Close" button, then focuses `input` with its text selected.
    void refuseWithWarning(QWidget* input, const QString& message);
    // Focuses `input` and selects its text when it is a line edit.
    static void focusAndSelect(QWidget* input);

    bool eventFilter(QObject* watched, QEvent* event) override;

    IDialogSeam& FDialogs;

private:
    QFormLayout* FRows;
    QHash<QObject*, QWidget*> FEnterTargets;
};
