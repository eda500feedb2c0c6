// Entry tree of 100,000 entries in 1,000 folders: building it, and finding entries by fingerprint with the
// recursive search and with the fingerprint index.
#include "model/Fingerprint.h"
#include "model/FingerprintIndex.h"
#include "model/Info2Item.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int FolderCount = 1000;
constexpr int EntriesPerFolder = 100;

struct TTree
{
    TInfo2Items top;
    std::vector<QString> fingerprints; // every entry's, in creation order
};

void buildTree(TTree& tree)
{
    tree.fingerprints.reserve(FolderCount * EntriesPerFolder);
    tree.top.Reserve(FolderCount);
    for (int f = 0; f < FolderCount; ++f) {
        TInfo2Item* folder = tree.top.Add();
        folder->IsGroup = true;
        folder->ID = QStringLiteral("Folder %1").arg(f);
        folder->SubItems().Reserve(EntriesPerFolder);
        for (int e = 0; e < EntriesPerFolder; ++e) {
            TInfo2Item* entry = folder->SubItems().Add();
            entry->ID = QStringLiteral("Entry %1").arg(e);
            tree.fingerprints.push_back(entry->FingerPrint());
        }
    }
}

// One tree shared by the lookup benchmarks.
TTree& sharedTree()
{
    static const std::unique_ptr<TTree> tree = [] {
        auto t = std::make_unique<TTree>();
        buildTree(*t);
        return t;
    }();
    return *tree;
}

void BM_BuildTree(benchmark::State& state)
{
    for (auto _ : state) {
        TTree tree;
        buildTree(tree);
        benchmark::DoNotOptimize(tree.top.Count());
        state.PauseTiming(); // freeing the tree is not part of building it
        tree.top.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * FolderCount * (EntriesPerFolder + 1));
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond);

void BM_NewFingerPrint(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NewFingerPrint());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewFingerPrint);

// The recursive search is linear in the tree: a sample of 1,000 fingerprints spread over the whole tree (every
// 100th entry), each looked up once per iteration. Per-lookup time is items/s inverted.
void BM_FindByFingerRecursive(benchmark::State& state)
{
    TTree& tree = sharedTree();
    std::vector<QString> sample;
    for (std::size_t k = 0; k < tree.fingerprints.size(); k += 100)
        sample.push_back(tree.fingerprints[k]);
    for (auto _ : state) {
        for (const QString& fp : sample) {
            TInfo2Item* found = tree.top.FindByFinger(fp, true);
            if (!found)
                state.SkipWithError("fingerprint not found");
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sample.size()));
}
BENCHMARK(BM_FindByFingerRecursive)->Unit(benchmark::kMillisecond);

// All 100,000 fingerprints through the index, per iteration (the index is built before timing starts).
void BM_FingerprintIndexAll(benchmark::State& state)
{
    TTree& tree = sharedTree();
    TFingerprintIndex index(tree.top);
    benchmark::DoNotOptimize(index.Size());
    for (auto _ : state) {
        for (const QString& fp : tree.fingerprints) {
            TInfo2Item* found = index.Find(fp);
            if (!found)
                state.SkipWithError("fingerprint not found");
            benchmark::DoNotOptimize(found);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tree.fingerprints.size()));
    state.counters["rebuilds"] = index.RebuildCount();
}
BENCHMARK(BM_FingerprintIndexAll)->Unit(benchmark::kMillisecond);

// Building the index over the whole tree, as happens on the first lookup after a change.
void BM_FingerprintIndexRebuild(benchmark::State& state)
{
    TTree& tree = sharedTree();
    for (auto _ : state) {
        TFingerprintIndex index(tree.top);
        benchmark::DoNotOptimize(index.Size());
    }
    state.SetItemsProcessed(state.iterations() * FolderCount * (EntriesPerFolder + 1));
}
BENCHMARK(BM_FingerprintIndexRebuild)->Unit(benchmark::kMillisecond);

} // namespace
