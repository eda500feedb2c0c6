/*
 * Runs the FTP operations on a dedicated worker thread and hands each caller a job that finishes
 * on the job's own thread. start() queues the work to the worker and queues its result back,
 * updating the store's sign-in state before the job reports its end. The store owns the worker and
 * deletes it only after its thread has stopped.
 */
#include "storage/FtpStore.h"

#include "storage/FtpWorker.h"

#include <QPointer>

TFtpStore::TFtpStore(QObject* parent) : IRemoteStore(parent), FWorker(new TFtpWorker)
{
    FThread.setObjectName(u"ftp"_qs);
    // The worker is created without a parent, which moveToThread() requires, and lives in FThread
    // from here on.
    FWorker->moveToThread(&FThread);
    FThread.start();
}

TFtpStore::~TFtpStore()
{
    // Stopping the thread first means no queued work can still run on the worker when it is
    // deleted.
    FThread.quit();
    FThread.wait();
    delete FWorker;
}

template <typename Work> TRemoteJobPtr TFtpStore::start(Work work)
{
    auto job = std::make_shared<TRemoteJob>();
    // The store may be destroyed before the result comes back; the QPointer then turns the state
    // update into a no-op.
    QPointer<TFtpStore> store(this);
    QMetaObject::invokeMethod(
        FWorker,
        [worker = FWorker, job, work, store] {
            const TFtpResult result = work(*worker, *job);
            QMetaObject::invokeMethod(
                job.get(),
                [job, result, store] {
                    // The state changes before finish(), so handlers of the job's end already see
                    // the new state.
                    if (store)
                        store->jobFinished(result.Error);
                    job->finish(result.Error, result.ErrorText, result.Items, result.Stamp);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return job;
}

void TFtpStore::jobFinished(TRemoteError error)
{
    switch (error) {
    case TRemoteError::None:
        setState(stSignedIn);
        break;
    case TRemoteError::Login:
    case TRemoteError::Tls:
    case TRemoteError::Certificate:
        setState(stFailed);
        break;
    case TRemoteError::Connection:
        // The server is gone or closed the connection: nothing is known to be open any more.
        if (FState == stSignedIn)
            setState(stUnknown);
        break;
    default:
        break;
    }
}

void TFtpStore::setState(int state)
{
    // stateChanged is emitted only on a real change.
    if (FState == state)
        return;
    FState = state;
    emit stateChanged(state);
}

TRemoteJobPtr TFtpStore::signIn(const TInternetLogin& login)
{
    auto job = start([login](TFtpWorker& worker, TRemoteJob& job) { return worker.signIn(login, job); });
    // A failed sign-in leaves the state at stFailed even when the server merely could not be reached.
    connect(job.get(), &TRemoteJob::finished, this, [this, job = job.get()] {
        if (!job->succeeded())
            setState(stFailed);
    });
    return job;
}

void TFtpStore::signOff()
{
    // Queued behind any work already posted to the worker, while the state drops to stFailed at
    // once.
    QMetaObject::invokeMethod(FWorker, &TFtpWorker::signOff, Qt::QueuedConnection);
    setState(stFailed);
}

TRemoteJobPtr TFtpStore::list()
{
    return start([](TFtpWorker& worker, TRemoteJob& job) { return worker.list(job); });
}

TRemoteJobPtr TFtpStore::download(const QString& remoteName, const QString& localPath)
{
    // The names are captured by value, so the worker thread holds its own copies.
    return start([=](TFtpWorker& worker, TRemoteJob& job) { return worker.download(remoteName, localPath, job); });
}

TRemoteJobPtr TFtpStore::upload(const QString& localPath, const QString& remoteName, const TRemoteStamp& expected)
{
    return start(
        [=](TFtpWorker& worker, TRemoteJob& job) { return worker.upload(localPath, remoteName, expected, job); });
}

TRemoteJobPtr TFtpStore::remove(const QString& remoteName)
{
    return start([=](TFtpWorker& worker, TRemoteJob& job) { return worker.remove(remoteName, job); });
}
