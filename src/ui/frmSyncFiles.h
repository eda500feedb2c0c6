#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class IDialogSeam;
class QLabel;
class QListWidget;
class QPushButton;
class TSyncPlan;
class TViewImages;
struct TSyncReport;

// What the window does around a synchronisation run: `Save` writes both databases (and throws when it cannot),
// `Changed` runs after a run that changed them, before anything else is shown, so that the views let go of
// entries that are gone.
struct TSyncHooks
{
    std::function<void()> Save;
    std::function<void()> Changed;
};

// Shows the rows of a synchronisation plan, one per entry that stands on one side only or differs, each with three
// toggle buttons for its choices; "Syncronize" applies the chosen actions and lists what changed in the merge
// report. A run that cannot be saved is taken back and reported; the rows stay as they were.
class TfrmSyncFiles : public QDialog
{
    Q_OBJECT
public:
    TfrmSyncFiles(IDialogSeam& dialogs, TSyncPlan& plan, TSyncHooks hooks, QWidget* parent = nullptr);
    ~TfrmSyncFiles() override;

    QWidget* layFileLeft;
    QWidget* layFileRight;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* lblFileLeft;
    QLabel* lblFileRight;
    QListWidget* lbPasswords;
    QLabel* lblEquals;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // Changes applied to each database while the dialog has been open.
    int FCountLeft() const;
    int FCountRight() const;

    void btnOKClick();

private:
    // Fills the list from the plan's rows.
    void buildRows();

    IDialogSeam& FDialogs;
    TSyncPlan& FPlan;
    TSyncHooks FHooks;
    std::unique_ptr<TViewImages> FImagesLeft;
    std::unique_ptr<TViewImages> FImagesRight;
};
