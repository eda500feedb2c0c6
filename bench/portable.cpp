// Exporting and importing the portable document for sample databases of 1,000, 10,000 and 100,000 entries, clear
// and encrypted (compare the per-entry rates of the sizes for linear scaling), and a wildcard mask of many stars
// against a long address.
//
// Every size is measured alike, from memory given back to the system: first-touch page faults are expensive here,
// and without the trim a small document reuses the warm heap of earlier runs while a large one (above the
// allocator's mapping threshold) always gets fresh pages, which made the large sizes look superlinear.

#include "SampleDatabase.h"
#include "crypto/BuiltInKeys.h"
#include "formats/PortableReader.h"
#include "formats/PortableWriter.h"
#include "model/PassFile.h"
#include "model/WildcardMask.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <optional>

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

// Hands freed memory back to the system so that each iteration starts from the same cold state.
void coldStart(benchmark::State& state)
{
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

void BM_Export(benchmark::State& state)
{
    const int entries = int(state.range(0));
    const bool encrypted = state.range(1) != 0;
    TPassFile& db = sampleDatabase(entries);
    const QString path = tempDir().filePath(QStringLiteral("export.lwkx"));
    for (auto _ : state) {
        coldStart(state);
        WritePortableFile(db, db.Passwords, path, exportKey(encrypted), true);
    }
    state.SetItemsProcessed(state.iterations() * entries);
}

void BM_Import(benchmark::State& state)
{
    const int entries = int(state.range(0));
    const bool encrypted = state.range(1) != 0;
    const QString path = tempDir().filePath(QStringLiteral("import_%1_%2.lwkx").arg(entries).arg(encrypted));
    {
        TPassFile& db = sampleDatabase(entries);
        WritePortableFile(db, db.Passwords, path, exportKey(encrypted), true);
    }
    std::optional<TPassFile> target;
    for (auto _ : state) {
        state.PauseTiming();
        target.reset(); // freeing the previous tree is not part of the import
        malloc_trim(0);
        target.emplace();
        state.ResumeTiming();
        ReadPortableFile(&*target, target->Passwords, path, exportKey(encrypted));
        benchmark::DoNotOptimize(target->Passwords.Count());
    }
    target.reset();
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

// The same iteration count at every size, so that no size gains from more warm-up than another.
BENCHMARK(BM_Export)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Import)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ManyStarMask)->Args({20, 2000})->Args({50, 2000})->Unit(benchmark::kMicrosecond);
