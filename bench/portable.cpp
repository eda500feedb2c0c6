// Exporting and importing the portable document for sample databases of 10,000 and 100,000 entries, clear and
// encrypted (compare the per-entry rates of the two sizes for linear scaling), and a wildcard mask of many stars
// against a long address.

#include "SampleDatabase.h"
#include "crypto/BuiltInKeys.h"
#include "formats/PortableReader.h"
#include "formats/PortableWriter.h"
#include "model/PassFile.h"
#include "model/WildcardMask.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

TPassFile& sampleDatabase(int entries)
{
    static std::map<int, std::unique_ptr<TPassFile>> cache;
    std::unique_ptr<TPassFile>& slot = cache[entries];
    if (!slot) {
        slot = std::make_unique<TPassFile>();
        testsupport::TSampleOptions options;
        options.Entries = entries;
        testsupport::FillSampleDatabase(*slot, options);
    }
    return *slot;
}

const TKey256& exportKey(bool encrypted)
{
    static const TKey256 key = PortableKey(QStringLiteral("bench password"));
    return encrypted ? key : EmptyPasswordKey();
}

QTemporaryDir& tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

void BM_Export(benchmark::State& state)
{
    const int entries = int(state.range(0));
    const bool encrypted = state.range(1) != 0;
    TPassFile& db = sampleDatabase(entries);
    const QString path = tempDir().filePath(QStringLiteral("export.lwkx"));
    for (auto _ : state)
        WritePortableFile(db, db.Passwords, path, exportKey(encrypted), true);
    state.SetItemsProcessed(state.iterations() * entries);
}

void BM_Import(benchmark::State& state)
{
    const int entries = int(state.range(0));
    const bool encrypted = state.range(1) != 0;
    TPassFile& db = sampleDatabase(entries);
    const QString path = tempDir().filePath(QStringLiteral("import_%1_%2.lwkx").arg(entries).arg(encrypted));
    WritePortableFile(db, db.Passwords, path, exportKey(encrypted), true);
    for (auto _ : state) {
        TPassFile target;
        ReadPortableFile(&target, target.Passwords, path, exportKey(encrypted));
        benchmark::DoNotOptimize(target.Passwords.Count());
        state.PauseTiming();
        target.Passwords.Clear(); // freeing the tree is not part of the import
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * entries);
}

void BM_ManyStarMask(benchmark::State& state)
{
    QString mask;
    for (int i = 0; i < int(state.range(0)); ++i)
        mask += QStringLiteral("*a");
    mask += QStringLiteral("*b?");
    const QString address = QStringLiteral("https://example.org/") + QString(int(state.range(1)), u'a');
    const TWildcardMask compiled(mask);
    for (auto _ : state)
        benchmark::DoNotOptimize(compiled.Matches(address));
}

} // namespace

BENCHMARK(BM_Export)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Import)->ArgsProduct({{10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ManyStarMask)->Args({20, 2000})->Args({50, 2000})->Unit(benchmark::kMicrosecond);
