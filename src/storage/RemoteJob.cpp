/*
 * Holds one remote operation's outcome. finish() stores the error, text, items and stamp, marks
 * the job finished and emits finished(), which ends waitForFinished()'s local loop. cancel() only
 * raises an atomic flag and signals.
 */
#include "storage/RemoteJob.h"

#include <QEventLoop>

void TRemoteJob::cancel()
{
    FCancel = true;
    emit cancelRequested();
}

bool TRemoteJob::isCancelRequested() const
{
    return FCancel;
}

bool TRemoteJob::waitForFinished()
{
    // If finish() already ran, the loop is skipped: finished() would never come again and exec()
    // would not return.
    if (!FFinished) {
        QEventLoop loop;
        connect(this, &TRemoteJob::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return succeeded();
}

void TRemoteJob::finish(TRemoteError error, const QString& errorText, const QList<TRemoteItem>& items,
                        const TRemoteStamp& stamp)
{
    FError = error;
    FErrorText = errorText;
    FItems = items;
    FStamp = stamp;
    // Set before the signal, so succeeded() sees a finished job once the waiting loop quits.
    FFinished = true;
    emit finished();
}

void TRemoteJob::reportProgress(qint64 done, qint64 total)
{
    emit progress(done, total);
}
