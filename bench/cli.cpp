// The command-line client as a whole process on a 100,000-entry database (cheap key derivation, so that the figure
// is reading, walking and printing): "ls -R" and "search" wall time, start-up and output included.
#include "SampleDatabase.h"
#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "model/Fingerprint.h"
#include "model/PassFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>

namespace {

struct CliFixture
{
    QTemporaryDir dir;
    QString path;
    QString program;

    explicit CliFixture(int entries)
    {
        program = qEnvironmentVariable("LOCKWELL_CLI");
        if (program.isEmpty())
            program =
                QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QStringLiteral("/../src/lockwell-cli");
        TPassFile database;
        database.FingerPrint = NewFingerPrint();
        database.EncType = etAES_CBC;
        database.KDFType = kdfPBKDF2;
        database.KDFIterations = 1000;
        testsupport::TSampleOptions options;
        options.Entries = entries;
        testsupport::FillSampleDatabase(database, options);
        TCurFile file;
        path = dir.filePath(QStringLiteral("bench.lwkd"));
        file.LocalFileName = path;
        file.FileType = ftLWKD;
        TakeHeaderValues(database, file);
        file.Key = MakeKey(QStringLiteral("pw"), nullptr, file);
        SaveDatabase(database, file);
    }

    // Runs the client to its end; returns the bytes it printed.
    qint64 run(const QStringList& args, benchmark::State& state) const
    {
        QProcess process;
        process.start(program, args);
        process.write("pw\n");
        process.closeWriteChannel();
        qint64 printed = 0;
        while (process.state() != QProcess::NotRunning || process.bytesAvailable() > 0) {
            process.waitForReadyRead(100);
            printed += process.readAllStandardOutput().size();
        }
        if (process.exitCode() != 0)
            state.SkipWithError("lockwell-cli failed");
        // The largest resident size any finished client process reached.
        state.counters["peak_RSS_MiB"] = double(childrenUsage().ru_maxrss) / 1024.0;
        return printed;
    }

    static rusage childrenUsage()
    {
        rusage children{};
        getrusage(RUSAGE_CHILDREN, &children);
        return children;
    }
    // CPU time (user + system) of all finished client processes so far.
    static double childrenCpuSeconds()
    {
        const rusage children = childrenUsage();
        return double(children.ru_utime.tv_sec + children.ru_stime.tv_sec) +
               double(children.ru_utime.tv_usec + children.ru_stime.tv_usec) / 1e6;
    }
};

const CliFixture& fixture()
{
    static int argc = 1;
    static char name[] = "bench_cli";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static CliFixture shared(100000);
    return shared;
}

// Runs one command of the client over the shared database for every iteration.
void runCommand(benchmark::State& state, const QString& command, const QString& argument)
{
    const CliFixture& f = fixture();
    qint64 printed = 0;
    const double cpuBefore = CliFixture::childrenCpuSeconds();
    for (auto _ : state)
        printed = f.run({command, f.path, argument}, state);
    state.counters["bytes_printed"] = double(printed);
    state.counters["CPU_s_per_run"] = (CliFixture::childrenCpuSeconds() - cpuBefore) / double(state.iterations());
}

void BM_CliListRecursive(benchmark::State& state)
{
    runCommand(state, QStringLiteral("ls"), QStringLiteral("-R"));
}
BENCHMARK(BM_CliListRecursive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_CliSearch(benchmark::State& state)
{
    runCommand(state, QStringLiteral("search"), QStringLiteral("ROMEO77"));
}
BENCHMARK(BM_CliSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
