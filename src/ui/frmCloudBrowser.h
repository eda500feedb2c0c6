#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The small window that waits while the user signs in to a cloud store in the system's web browser. It shows which
// store is waiting and a running activity bar; "Cancel" (also Escape or closing the window) gives up the sign-in.
// The sign-in itself reports its end through Finish(), which closes the window.
class TfrmCloudBrowser : public QDialog
{
    Q_OBJECT
public:
    // `service` is the store's name as the user knows it ("Dropbox", ...).
    TfrmCloudBrowser(const QString& service, QWidget* parent = nullptr);

    // How the sign-in ended; the window closes accepted for a granted access and rejected otherwise.
    enum TOutcome { soWaiting, soGranted, soDenied, soFailed, soCancelled };
    void Finish(TOutcome outcome, const QString& errorText = QString());
    TOutcome Outcome() const { return FOutcome; }
    // Why a failed sign-in failed.
    const QString& ErrorText() const { return FErrorText; }

    // Cancel: the window closes rejected and the outcome is soCancelled.
    void reject() override;

    QLabel* lblInfo;
    QProgressBar* aniIndicator;
    QPushButton* btnCancel;

signals:
    // The user gave up waiting; the sign-in is to stop listening for the browser's answer.
    void cancelRequested();

private:
    TOutcome FOutcome = soWaiting;
    QString FErrorText;
};
