// Level-1 deflate and inflate of a realistic document fragment (the XML of a sample database, whose protected values
// are Base64 text), fed and drained in the runs the document writer and reader use. Throughput is given as MB/s of
// plain text; ratio is compressed size over plain size.
#include "model/Compression.h"
#include "SampleDatabase.h"
#include "model/PassFile.h"

#include <QBuffer>
#include <benchmark/benchmark.h>
#include <map>

namespace {

constexpr qsizetype Run = 256 * 1024; // the document writer's and reader's run size

struct TFragment
{
    QByteArray plain;
    QByteArray packed;
};

// Rendered once per size and kept for the later benchmarks of the same size.
const TFragment& fragment(int entries)
{
    static std::map<int, TFragment> fragments;
    TFragment& f = fragments[entries];
    if (f.plain.isEmpty()) {
        TPassFile file;
        testsupport::TSampleOptions options;
        options.Entries = entries;
        testsupport::FillSampleDatabase(file, options);
        QBuffer buffer(&f.plain);
        buffer.open(QIODevice::WriteOnly);
        file.SaveToStream(buffer, false, TKey256());
        f.packed = compression::zlibCompress(f.plain, 1);
    }
    return f;
}

void report(benchmark::State& state, const TFragment& f)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * f.plain.size());
    state.counters["plain_MB"] = double(f.plain.size()) / 1e6;
    state.counters["ratio"] = double(f.packed.size()) / double(f.plain.size());
    state.counters["MB/s"] =
        benchmark::Counter(double(state.iterations()) * double(f.plain.size()) / 1e6, benchmark::Counter::kIsRate);
}

void BM_DeflateLevel1(benchmark::State& state)
{
    const TFragment& f = fragment(int(state.range(0)));
    for (auto _ : state) {
        qsizetype produced = 0;
        compression::TDeflater deflater(1, [&produced](const char*, qsizetype size) { produced += size; });
        for (qsizetype at = 0; at < f.plain.size(); at += Run)
            deflater.Write(f.plain.constData() + at, std::min(Run, f.plain.size() - at));
        deflater.Finish();
        benchmark::DoNotOptimize(produced);
    }
    report(state, f);
}

void BM_Inflate(benchmark::State& state)
{
    const TFragment& f = fragment(int(state.range(0)));
    for (auto _ : state) {
        qsizetype produced = 0;
        compression::TInflater inflater(qsizetype(1) << 30,
                                        [&produced](const char*, qsizetype size) { produced += size; });
        for (qsizetype at = 0; at < f.packed.size(); at += Run)
            inflater.Feed(f.packed.constData() + at, std::min(Run, f.packed.size() - at));
        inflater.Finish();
        benchmark::DoNotOptimize(produced);
    }
    report(state, f);
}

} // namespace

BENCHMARK(BM_DeflateLevel1)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Inflate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
