// The server client over loopback against the tests' own server: downloading a 100,000-entry database image and
// opening it, and 1,000 UpdateItem round trips.
#include "LwTestServer.h"
#include "SampleDatabase.h"
#include "model/PassFile.h"
#include "server/ServerClient.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Name under which the 100,000-entry image is stored on the test server and then downloaded by
// every benchmark here.
const QString Name = QStringLiteral("Big.lwkd");

// Shared by all benchmarks of the file: it fills a 100,000-entry sample, stores its image on the
// test server for alice, and logs the client in once. A failed login is kept in Error so that a
// benchmark can skip rather than abort.
struct Setup
{
    testsupport::LwTestServer Server;
    TServerClient Client{TServerOptions()};
    qsizetype ImageSize = 0;
    QString Error;

    Setup()
    {
        TPassFile file;
        testsupport::TSampleOptions options;
        options.Entries = 100000;
        testsupport::FillSampleDatabase(file, options);
        const QByteArray image = testsupport::LwTestServer::imageOf(file);
        ImageSize = image.size();
        Server.addUser(QStringLiteral("alice"), QStringLiteral("alice-pw"));
        Server.putDatabase(Name, image);
        const TServerOutcome login = Client.ConnectToLWServer(
            QStringLiteral("127.0.0.1"), Server.port(), QStringLiteral("alice"), QStringLiteral("alice-pw"), {}, false);
        if (!login.ok())
            Error = login.Message;
    }
};

Setup& Shared()
{
    // QCoreApplication keeps references to argc and argv, so they are static to outlive it.
    // Because it is reached first, the application object exists before Setup builds the server
    // and the client.
    static int argc = 1;
    static char name[] = "bench_server_transfer";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Setup setup;
    return setup;
}

void BM_DownloadAndOpen100k(benchmark::State& state)
{
    Setup& setup = Shared();
    if (!setup.Error.isEmpty()) {
        state.SkipWithError(setup.Error.toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        const TServerOutcome outcome = setup.Client.DownloadFromLWServer(Name);
        if (!outcome.ok()) {
            state.SkipWithError(outcome.Message.toUtf8().constData());
            return;
        }
        const std::unique_ptr<TPassFile> file = testsupport::LwTestServer::openImage(setup.Client.TakeServerStream());
        benchmark::DoNotOptimize(file->Passwords.Count());
    }
    // Image size in mebibytes: for example, 52,428,800 bytes give 50.
    state.counters["image_MB"] = double(setup.ImageSize) / (1 << 20);
}
// Process CPU time also counts the test server's work, which runs in this same process as a member
// of Setup.
BENCHMARK(BM_DownloadAndOpen100k)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

// The two halves on their own: the transfer, and opening the image it brought.
void BM_Download100k(benchmark::State& state)
{
    Setup& setup = Shared();
    for (auto _ : state) {
        if (!setup.Client.DownloadFromLWServer(Name).ok()) {
            state.SkipWithError("download refused");
            return;
        }
    }
}
BENCHMARK(BM_Download100k)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

void BM_Open100k(benchmark::State& state)
{
    Setup& setup = Shared();
    // Downloads once before the loop, so each round times only opening the image the client
    // already holds.
    if (!setup.Client.DownloadFromLWServer(Name).ok()) {
        state.SkipWithError("download refused");
        return;
    }
    for (auto _ : state) {
        const std::unique_ptr<TPassFile> file = testsupport::LwTestServer::openImage(setup.Client.ServerStream());
        benchmark::DoNotOptimize(file->Passwords.Count());
    }
}
BENCHMARK(BM_Open100k)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

void BM_UpdateItem1000(benchmark::State& state)
{
    Setup& setup = Shared();
    if (!setup.Error.isEmpty()) {
        state.SkipWithError(setup.Error.toUtf8().constData());
        return;
    }
    // A small database of its own, so that the server's work per update stays that of a usual team database.
    TPassFile small;
    // Empty options leave the sample at its default size.
    testsupport::FillSampleDatabase(small, {});
    setup.Server.putDatabase(QStringLiteral("Small.lwkd"), testsupport::LwTestServer::imageOf(small));
    // Walks down from the first top-level item, taking the last child of each group, until it
    // reaches an entry. Every group on that path must have children.
    TInfo2Item* entry = small.Passwords[0];
    while (entry->IsGroup)
        entry = entry->SubItems()[entry->SubItems().Count() - 1];
    for (auto _ : state) {
        // One round is 1,000 round trips, so with three rounds each reported time covers 1,000
        // updates.
        for (int i = 0; i < 1000; ++i) {
            if (!setup.Client.UpdateItem(QStringLiteral("Small.lwkd"), *entry).ok()) {
                state.SkipWithError("update refused");
                return;
            }
        }
    }
}
BENCHMARK(BM_UpdateItem1000)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

} // namespace
