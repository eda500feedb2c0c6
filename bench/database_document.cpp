// Opening and saving databases of 1,000 to 100,000 entries (encrypted, compressed, key already made), and the
// peak memory of the process after each run. The peak includes the sample database and its document, which this
// process keeps; bench_cli reports the peak of a process that only opens a database.
#include "SampleDatabase.h"
#include "model/PassFile.h"

#include <QBuffer>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sys/resource.h>

namespace {

struct TSample
{
    std::unique_ptr<TPassFile> file;
    QByteArray document;
};

TKey256 benchKey()
{
    TKey256 key;
    for (size_t i = 0; i < key.size(); ++i)
        key.data()[i] = quint8(i * 13 + 1);
    return key;
}

// Built once per size and kept for the later benchmarks of the same size.
TSample& sample(int entries)
{
    static std::map<int, TSample> samples;
    TSample& s = samples[entries];
    if (!s.file) {
        s.file = std::make_unique<TPassFile>();
        testsupport::TSampleOptions options;
        options.Entries = entries;
        testsupport::FillSampleDatabase(*s.file, options);
        QBuffer buffer(&s.document);
        buffer.open(QIODevice::WriteOnly);
        s.file->SaveToStream(buffer, true, benchKey());
    }
    return s;
}

double peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_OpenEncryptedCompressed(benchmark::State& state)
{
    const int entries = int(state.range(0));
    const QByteArray& document = sample(entries).document;
    const TKey256 key = benchKey();
    for (auto _ : state) {
        auto file = std::make_unique<TPassFile>();
        QBuffer buffer;
        buffer.setData(document);
        buffer.open(QIODevice::ReadOnly);
        file->LoadFromStream(buffer, key);
        benchmark::DoNotOptimize(file->Passwords.Count());
        // Closing the database is not part of opening it.
        state.PauseTiming();
        file.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = entries;
    state.counters["doc_MB"] = double(document.size()) / 1e6;
    state.counters["peak_RSS_MiB"] = peakRssMiB();
    state.SetItemsProcessed(state.iterations() * entries);
}

void BM_SaveEncryptedCompressed(benchmark::State& state)
{
    const int entries = int(state.range(0));
    TPassFile& file = *sample(entries).file;
    const TKey256 key = benchKey();
    for (auto _ : state) {
        QByteArray out;
        out.reserve(sample(entries).document.size() + 4096);
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        file.SaveToStream(buffer, true, key);
        benchmark::DoNotOptimize(out.size());
    }
    state.counters["entries"] = entries;
    state.counters["peak_RSS_MiB"] = peakRssMiB();
    state.SetItemsProcessed(state.iterations() * entries);
}

} // namespace

BENCHMARK(BM_OpenEncryptedCompressed)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveEncryptedCompressed)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
