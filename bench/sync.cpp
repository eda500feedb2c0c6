// Synchronising two databases of 100,000 entries each that differ in 1,000 entries: comparing them, and applying
// the 1,000 proposed actions in memory (the rows are built again afterwards, as the dialog does).
#include "SampleDatabase.h"
#include "formats/SyncPlan.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int EntryCount = 100000;
constexpr int DifferenceCount = 1000;
// Dates count in days, so a minute is 1/1440 of one. Each changed entry becomes one minute newer
// than its copy on the other side.
constexpr double Minute = 1.0 / 1440.0;

// Flattens the tree depth first into out, keeping entries in tree order and recursing through
// groups, which are not added themselves.
void collectEntries(TInfo2Items& list, std::vector<TInfo2Item*>& out)
{
    for (TInfo2Item* item : list) {
        if (item->IsGroup)
            collectEntries(item->SubItems(), out);
        else
            out.push_back(item);
    }
}

// Two copies of one sample database, then a quarter of the differences each: newer on the left, newer on the
// right, added on the left (in a folder the right lacks for every tenth), and deleted on the right.
struct TPair
{
    TPassFile left;
    TPassFile right;

    explicit TPair(const TPassFile& ancestor)
    {
        left.Passwords.Assign(ancestor.Passwords);
        right.Passwords.Assign(ancestor.Passwords);
        std::vector<TInfo2Item*> leftEntries;
        std::vector<TInfo2Item*> rightEntries;
        // Both lists are collected before anything is added or removed, so index k names the same
        // ancestor entry on both sides.
        collectEntries(left.Passwords, leftEntries);
        collectEntries(right.Passwords, rightEntries);
        const int quarter = DifferenceCount / 4;
        // Spreads the differences evenly. With 100,000 entries, step is 100 and quarter is 250, so
        // left changes hit indices 0 to 24,900, right changes 25,000 to 49,900 and deletions
        // 75,000 to 99,900. No entry is touched twice.
        const std::size_t step = leftEntries.size() / DifferenceCount;
        for (int i = 0; i < quarter; ++i) {
            TInfo2Item* l = leftEntries[std::size_t(i) * step];
            l->SetComment(QStringLiteral("changed on the left"));
            l->SetCDate(l->CDate() + Minute);
            TInfo2Item* r = rightEntries[std::size_t(i + quarter) * step];
            r->SetPass(QStringLiteral("changed on the right"));
            r->SetCDate(r->CDate() + Minute);
            // Every tenth addition (i = 0, 10, …, 240, 25 in all) goes into a new top-level folder
            // that only the left has. The others join the folder of the left entry changed in the
            // same step.
            TInfo2Items& list = i % 10 == 0 ? *[&] {
                TInfo2Item* folder = left.Passwords.Add();
                folder->IsGroup = true;
                folder->ID = QStringLiteral("New folder %1").arg(i);
                return &folder->SubItems();
            }()
                                             : *leftEntries[std::size_t(i) * step]->Collection();
            TInfo2Item* added = list.Add();
            added->ID = QStringLiteral("Added %1").arg(i);
            added->SetPass(added->ID);
            TInfo2Item* gone = rightEntries[std::size_t(i + 3 * quarter) * step];
            gone->Collection()->Remove(gone);
        }
    }
};

const TPassFile& ancestor()
{
    static const std::unique_ptr<TPassFile> database = [] {
        auto d = std::make_unique<TPassFile>();
        testsupport::TSampleOptions options;
        options.Entries = EntryCount;
        options.HistoryEvery = 0;
        testsupport::FillSampleDatabase(*d, options);
        return d;
    }();
    return *database;
}

TSyncSide side(TPassFile& database)
{
    TSyncSide s;
    s.Database = &database;
    return s;
}

void BM_Compare(benchmark::State& state)
{
    // The pair is built once, and each round compares the same two databases with a fresh plan.
    TPair pair(ancestor());
    std::size_t rows = 0;
    for (auto _ : state) {
        TSyncPlan plan(side(pair.left), side(pair.right));
        plan.Build();
        rows = plan.Rows().size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_Compare)->Unit(benchmark::kMillisecond);

void BM_Apply(benchmark::State& state)
{
    std::size_t changes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Apply changes both databases, so each round needs a fresh pair, built while timing is
        // paused.
        auto pair = std::make_unique<TPair>(ancestor());
        TSyncPlan plan(side(pair->left), side(pair->right));
        plan.Build();
        state.ResumeTiming();
        const TSyncReport report = plan.Apply([] {});
        changes = std::size_t(report.Left.Changes() + report.Right.Changes());
        benchmark::DoNotOptimize(changes);
        state.PauseTiming();
        // Freeing the pair explicitly while paused keeps its teardown out of the figure.
        // Destruction at the end of the loop body would add it.
        pair.reset();
        state.ResumeTiming();
    }
    state.counters["changes"] = double(changes);
}
BENCHMARK(BM_Apply)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
