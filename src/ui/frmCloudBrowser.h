#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// How a sign-in in the browser ended (Waiting: not yet).
enum class TCloudSignInOutcome : int { Waiting, Granted, Denied, Failed, Cancelled };

// The small window that waits while the user signs in to a cloud store in the system's web browser. It shows which
// store is waiting and a running activity bar; "Cancel" (also Escape or closing the window) gives up the sign-in.
// The sign-in itself reports its end through Finish(), which closes the window.
class TfrmCloudBrowser : public QDialog
{
    Q_OBJECT
public:
    // `service` is the store's name as the user knows it ("Dropbox", ...).
    TfrmCloudBrowser(const QString& service, QWidget* parent = nullptr);

    // Ends the wait: the window closes accepted for a granted access and rejected otherwise.
    void Finish(TCloudSignInOutcome outcome, const QString& errorText = QString());
    TCloudSignInOutcome Outcome() const { return FOutcome; }
    // Why a failed sign-in failed.
    const QString& ErrorText() const { return FErrorText; }

    // Cancel: the window closes rejected and the outcome is Cancelled.
    void reject() override;

    QLabel* lblInfo;
    QProgressBar* aniIndicator;
    QPushButton* btnCancel;

signals:
    // The user gave up waiting; the sign-in is to stop listening for the browser's answer.
    void cancelRequested();

private:
    TCloudSignInOutcome FOutcome = TCloudSignInOutcome::Waiting;
    QString FErrorText;
};
