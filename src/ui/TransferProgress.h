#pragma once

#include "storage/RemoteJob.h"

#include <QPointer>
#include <QString>

class QWidget;
class TfrmProgress;

// The progress window over the main window (made on first use) and the wait for a transfer in it: the window shows
// the bytes moved, its Cancel stops the transfer, and the main window's events keep running meanwhile.
class TTransferProgress
{
public:
    // `window` is the main window the progress window is laid over.
    explicit TTransferProgress(QWidget* window);
    ~TTransferProgress();

    TfrmProgress& progressWindow();
    void ShowProgress(const QString& text);
    void HideProgress();

    // Waits for `job` with the progress window showing `text` (unless `silent`); true when it succeeded. After a
    // failure other than a cancel, `error` holds the reason; otherwise it is left as it was.
    bool wait(const TRemoteJobPtr& job, const QString& text, bool silent, QString& error);

private:
    QWidget* FWindow;
    QPointer<TfrmProgress> FProgress;
};
