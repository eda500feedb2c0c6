/*
 * Wraps a progress window that is made on demand, plus a blocking wait for a remote job.
 * ShowProgress creates the window on demand, while HideProgress never does. wait shows the window
 * and follows the job unless silent, blocks until the job finishes, and records the error text
 * unless the job was cancelled.
 */
#include "ui/TransferProgress.h"

#include "ui/frmProgress.h"

TTransferProgress::TTransferProgress(QWidget* window) : FWindow(window) {}

TTransferProgress::~TTransferProgress() = default;

TfrmProgress& TTransferProgress::progressWindow()
{
    // FProgress is a QPointer, so it reads null again once the window is destroyed, and a fresh
    // one is made here.
    if (!FProgress)
        FProgress = new TfrmProgress(FWindow);
    return *FProgress;
}

void TTransferProgress::ShowProgress(const QString& text)
{
    progressWindow().ShowProgress(text);
}

void TTransferProgress::HideProgress()
{
    if (FProgress)
        FProgress->HideProgress();
}

bool TTransferProgress::wait(const TRemoteJobPtr& job, const QString& text, bool silent, QString& error)
{
    if (!silent) {
        ShowProgress(text);
        progressWindow().follow(*job);
    }
    const bool succeeded = job->waitForFinished();
    if (!silent)
        HideProgress();
    if (!succeeded && job->error() != TRemoteError::Cancelled)
        error = job->errorText();
    return succeeded;
}
