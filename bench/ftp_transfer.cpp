// Download and upload of a 64 MB database over loopback FTP through the store the window uses, with the longest
// pause between two progress reports. Needs vsftpd and root, as the tests' FTP server does.
#include "FtpServer.h"
#include "storage/FtpStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 64 << 20 = 67,108,864 bytes, the size counted as processed for each round.
constexpr qint64 FileSize = 64 << 20;

struct Setup
{
    testsupport::FtpServer Server{{}};
    QTemporaryDir Local;
    TFtpStore Store;
    QString Error;

    // Stops at the first failure, either the server not starting or signing in failing, and leaves
    // its text in Error. Each benchmark checks Error before running anything.
    Setup()
    {
        if (!Server.startError().isEmpty()) {
            Error = Server.startError();
            return;
        }
        QByteArray content(FileSize, Qt::Uninitialized);
        for (qsizetype i = 0; i < content.size(); ++i)
            content[i] = char(i * 131 + i / 4093);
        Server.writeFile(u"Family.lwkd"_qs, content);
        TInternetLogin login;
        login.Host = u"127.0.0.1"_qs;
        login.Port = Server.port();
        login.User = QString::fromLatin1(testsupport::FtpServer::User);
        login.Password = QString::fromLatin1(testsupport::FtpServer::Password);
        // Signed in once here; both benchmarks then use the same store.
        const TRemoteJobPtr job = Store.signIn(login);
        if (!job->waitForFinished())
            Error = job->errorText();
    }
};

// The application is constructed before the setup, because static locals are initialised in the
// order they are first reached.
Setup& Shared()
{
    static int argc = 1;
    static char name[] = "bench_ftp_transfer";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Setup setup;
    return setup;
}

// Runs `job` to its end and returns the longest time between two progress reports (or from the start to the first).
double LongestProgressGapMs(const TRemoteJobPtr& job)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    // Times are in milliseconds. last starts at 0, so the wait for the first report counts as a
    // gap too.
    QObject::connect(job.get(), &TRemoteJob::progress, job.get(), [&] {
        longest = qMax(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    job->waitForFinished();
    // Returns 0 if the job never reported progress.
    return double(longest);
}

void BM_FtpDownload64MB(benchmark::State& state)
{
    Setup& setup = Shared();
    if (!setup.Error.isEmpty()) {
        state.SkipWithError(setup.Error.toStdString().c_str());
        return;
    }
    double gap = 0;
    for (auto _ : state) {
        const TRemoteJobPtr job = setup.Store.download(u"Family.lwkd"_qs, setup.Local.filePath(u"Family.lwkd"_qs));
        // Keeps the largest gap seen across all rounds.
        gap = qMax(gap, LongestProgressGapMs(job));
        if (!job->succeeded())
            state.SkipWithError(job->errorText().toStdString().c_str());
    }
    state.SetBytesProcessed(state.iterations() * FileSize);
    state.counters["longest_progress_gap_ms"] = gap;
}
BENCHMARK(BM_FtpDownload64MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_FtpUpload64MB(benchmark::State& state)
{
    Setup& setup = Shared();
    if (!setup.Error.isEmpty()) {
        state.SkipWithError(setup.Error.toStdString().c_str());
        return;
    }
    const QString local = setup.Local.filePath(u"Family.lwkd"_qs);
    // Downloads once, untimed, to get a local copy and the remote stamp that the first upload
    // passes as expected.
    const TRemoteJobPtr fetched = setup.Store.download(u"Family.lwkd"_qs, local);
    fetched->waitForFinished();
    TRemoteStamp expected = fetched->stamp();
    double gap = 0;
    for (auto _ : state) {
        const TRemoteJobPtr job = setup.Store.upload(local, u"Family.lwkd"_qs, expected);
        gap = qMax(gap, LongestProgressGapMs(job));
        if (!job->succeeded()) {
            state.SkipWithError(job->errorText().toStdString().c_str());
            // After a failed upload, the stamp would not be updated, so no further rounds are run.
            break;
        }
        // Each upload passes on the stamp the previous one left behind.
        expected = job->stamp();
    }
    state.SetBytesProcessed(state.iterations() * FileSize);
    state.counters["longest_progress_gap_ms"] = gap;
}
BENCHMARK(BM_FtpUpload64MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
