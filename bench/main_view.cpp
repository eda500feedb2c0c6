// The main view over a 100,000-entry database: building the folder tree, listing the largest folder, switching
// between folders and searching all entries, as the models and list routines do it; and the whole browser widget
// showing the database (offscreen), which adds the widgets' own layout work.
#include "FakePlatform.h"
#include "SampleDatabase.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "settings/Settings.h"
#include "ui/DatabaseBrowser.h"
#include "ui/DialogSeam.h"
#include "ui/EntryListLogic.h"
#include "ui/EntryListModel.h"
#include "ui/EntryTransfers.h"
#include "ui/FolderTreeModel.h"
#include "ui/MainView.h"
#include "ui/SearchRun.h"
#include "ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListView>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

namespace {

struct Shared
{
    TPassFile db;
    TInfo2Item* largest = nullptr;
    TInfo2Item* second = nullptr;
};

void findLargest(TInfo2Items& list, Shared& s)
{
    for (TInfo2Item* item : list) {
        if (!item->IsGroup)
            continue;
        if (!s.largest || item->SubItems().Count() > s.largest->SubItems().Count()) {
            s.second = s.largest;
            s.largest = item;
        } else if (!s.second || item->SubItems().Count() > s.second->SubItems().Count()) {
            s.second = item;
        }
        findLargest(item->SubItems(), s);
    }
}

Shared& shared()
{
    static Shared* s = [] {
        auto* created = new Shared;
        testsupport::TSampleOptions options;
        options.Entries = 100000;
        testsupport::FillSampleDatabase(created->db, options);
        findLargest(created->db.Passwords, *created);
        return created;
    }();
    return *s;
}

void BM_BuildTreeModel(benchmark::State& state)
{
    Shared& s = shared();
    TFolderTreeModel model;
    for (auto _ : state) {
        model.BuildTree(&s.db, QStringLiteral("sample.lwkd"));
        // What the expanded root shows: its folders and whether each has children.
        const QModelIndex root = model.RootIndex();
        for (int r = 0; r < model.rowCount(root); ++r)
            benchmark::DoNotOptimize(model.hasChildren(model.index(r, 0, root)));
    }
    state.counters["folders"] = model.rowCount(model.RootIndex());
}
BENCHMARK(BM_BuildTreeModel)->Unit(benchmark::kMillisecond);

void BM_ListLargestFolder(benchmark::State& state)
{
    Shared& s = shared();
    TEntryListModel model;
    for (auto _ : state)
        model.SetRows(CollectionRows(s.largest->SubItems(), 0), false, &s.db);
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_ListLargestFolder)->Unit(benchmark::kMillisecond);

void BM_ListTopLevel(benchmark::State& state)
{
    Shared& s = shared();
    TEntryListModel model;
    for (auto _ : state)
        model.SetRows(CollectionRows(s.db.Passwords, 0), false, &s.db);
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_ListTopLevel)->Unit(benchmark::kMillisecond);

void BM_SwitchFolders(benchmark::State& state)
{
    Shared& s = shared();
    TEntryListModel model;
    bool flip = false;
    for (auto _ : state) {
        TInfo2Item* folder = flip ? s.second : s.largest;
        flip = !flip;
        model.SetRows(CollectionRows(folder->SubItems(), 0), false, &s.db);
        // The rows drawn first: titles and detail lines of a screenful.
        for (int r = 0; r < std::min(40, model.rowCount()); ++r)
            benchmark::DoNotOptimize(model.index(r).data(TEntryListModel::DetailRole));
    }
}
BENCHMARK(BM_SwitchFolders)->Unit(benchmark::kMillisecond);

// A text no entry holds: every searchable value of every entry is looked at.
void BM_SearchAllMiss(benchmark::State& state)
{
    Shared& s = shared();
    size_t rows = 0;
    for (auto _ : state)
        rows = size_t(SearchRows(s.db, QStringLiteral("no such text anywhere")).size());
    state.counters["hits"] = double(rows - 1);
}
BENCHMARK(BM_SearchAllMiss)->Unit(benchmark::kMillisecond);

// A name part many entries share.
void BM_SearchAllNameHits(benchmark::State& state)
{
    Shared& s = shared();
    const TInfo2Item* any = s.largest->SubItems()[s.largest->SubItems().Count() - 1];
    const QString text = any->ID.left(4);
    size_t rows = 0;
    for (auto _ : state)
        rows = size_t(SearchRows(s.db, text).size());
    state.counters["hits"] = double(rows - 1);
}
BENCHMARK(BM_SearchAllNameHits)->Unit(benchmark::kMillisecond);

// The search as the view runs it: batches of entries whose values the main thread copies, matched on a worker
// thread, the hits taken back on the main thread. "main_thread_cpu_ms" is the main thread's own processor time for
// a whole search (copying and taking hits back; waiting for the worker is not work), "longest_step_cpu_ms" the
// longest single step of it, the time the view could not respond. The worker's matching is in the wall time.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void BM_SearchAllInBatches(benchmark::State& state)
{
    Shared& s = shared();
    double mainCpu = 0, longestCpu = 0;
    size_t hits = 0;
    int batches = 0;
    for (auto _ : state) {
        TSearchRun run(s.db, QStringLiteral("no such text anywhere"));
        hits = 0;
        batches = 0;
        mainCpu = 0;
        while (!run.Finished()) {
            double start = threadCpuMs();
            TSearchJob job;
            job.Batch = run.CollectBatch(2048);
            job.UpperText = run.UpperText();
            double step = threadCpuMs() - start;
            QVector<int> matches;
            std::thread worker([&] { matches = TSearchRun::Match(job.Batch, job.UpperText, &job.Abort); });
            worker.join();
            start = threadCpuMs();
            run.Accept(job.Batch, matches);
            hits += size_t(run.TakeHits().size());
            step += threadCpuMs() - start;
            mainCpu += step;
            longestCpu = std::max(longestCpu, step);
            ++batches;
        }
    }
    state.counters["hits"] = double(hits);
    state.counters["batches"] = batches;
    state.counters["main_thread_cpu_ms"] = mainCpu;
    state.counters["longest_step_cpu_ms"] = longestCpu;
}
BENCHMARK(BM_SearchAllInBatches)->Unit(benchmark::kMillisecond);

QApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_main_view";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// The browser widget: building the tree, showing the largest folder and laying the list out.
void BM_BrowserShowLargestFolder(benchmark::State& state)
{
    Shared& s = shared();
    application();
    TSettings settings(QDir::tempPath());
    settings.CurrentNode = s.largest->FingerPrint();
    TDatabaseBrowser browser(settings, nullptr);
    browser.resize(1200, 800);
    browser.show();
    for (auto _ : state) {
        browser.SetDatabase(&s.db, QStringLiteral("sample.lwkd"));
        QApplication::processEvents();
    }
    state.counters["rows"] = browser.ListModel()->rowCount();
}
BENCHMARK(BM_BrowserShowLargestFolder)->Unit(benchmark::kMillisecond);

void BM_BrowserSwitchFolders(benchmark::State& state)
{
    Shared& s = shared();
    application();
    TSettings settings(QDir::tempPath());
    TDatabaseBrowser browser(settings, nullptr);
    browser.resize(1200, 800);
    browser.show();
    browser.SetDatabase(&s.db, QStringLiteral("sample.lwkd"));
    QApplication::processEvents();
    const TNodeData nodes[] = {{&s.largest->SubItems(), 0}, {&s.second->SubItems(), 0}};
    int i = 0;
    for (auto _ : state) {
        browser.trvLeftTreeView->setCurrentIndex(browser.TreeModel()->FindNodeByData(nodes[i++ % 2]));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_BrowserSwitchFolders)->Unit(benchmark::kMillisecond);

// The view's commands on 1,000 selected entries of the 100,000-entry database, timed from the action to the
// refreshed list, as the user waits for them on the main thread. The 1,000 entries are gathered into one folder
// first (the sample's folders hold fewer); each round puts the database back untimed.
struct CommandBench
{
    QTemporaryDir home;
    TSettings settings{home.path()};
    testsupport::FakePlatform platform;
    TDialogDepth depth;
    TQtDialogSeam dialogs{depth};
    std::unique_ptr<TfrmMain> form;
    std::unique_ptr<TMainView> view;
    TInfo2Item* selected = nullptr; // the folder holding the 1,000 entries
    TInfo2Item* other = nullptr;    // a folder to move them to

    CommandBench()
    {
        application();
        settings.BackuponOpen = false;
        settings.AutoSave = false; // the changes are measured, not saving them
        TMainFormServices services;
        services.settings = &settings;
        services.dialogs = &dialogs;
        services.platform = platform.services();
        form = std::make_unique<TfrmMain>(services);
        auto db = std::make_unique<TPassFile>();
        testsupport::TSampleOptions options;
        options.Entries = 100000;
        testsupport::FillSampleDatabase(*db, options);
        selected = db->Passwords.Add();
        selected->IsGroup = true;
        selected->ID = QStringLiteral("Selected");
        gather(db->Passwords, 1000);
        for (TInfo2Item* item : db->Passwords)
            if (item->IsGroup && item != selected)
                other = item;
        view = std::make_unique<TMainView>(*form, nullptr);
        view->resize(1200, 800);
        view->show();
        TCurFile file;
        file.LocalFileName = file.DisplayFileName = home.filePath(QStringLiteral("sample.lwkd"));
        view->OpenPasswordFile(file, std::move(db));
        showFolder(selected);
        view->action(QStringLiteral("acEditMode"))->trigger();
    }

    // Moves entries found anywhere into the folder "Selected" until it holds `count`.
    void gather(TInfo2Items& list, int count)
    {
        for (int i = list.Count() - 1; i >= 0 && selected->SubItems().Count() < count; --i) {
            TInfo2Item* item = list[i];
            if (item->IsGroup) {
                if (item != selected)
                    gather(item->SubItems(), count);
            } else {
                item->MoveTo(selected->SubItems());
            }
        }
    }

    // Shows the folder's list filled afresh (also when the folder is shown already).
    void showFolder(TInfo2Item* folder)
    {
        TDatabaseBrowser& b = *view->Browser;
        const QModelIndex node = b.TreeModel()->FindNodeByData({&folder->SubItems(), 0});
        if (b.trvLeftTreeView->currentIndex() == node)
            b.ReshowNode();
        else
            b.trvLeftTreeView->setCurrentIndex(node);
    }

    // Checks every entry row of the list shown.
    void checkAll()
    {
        TEntryListModel& model = *view->Browser->ListModel();
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.Rows()[row].Item)
                model.setData(model.index(row), Qt::Checked, Qt::CheckStateRole);
        view->Browser->MainList->setCurrentIndex(model.index(model.rowCount() - 1));
    }

    void trigger(const char* name) { view->action(QString::fromLatin1(name))->trigger(); }
};

void BM_ViewDeleteSelected(benchmark::State& state)
{
    CommandBench b;
    for (auto _ : state) {
        state.PauseTiming();
        b.showFolder(b.selected);
        b.checkAll();
        const QVector<TInfo2Item*> items = b.view->Browser->AffectedItems();
        state.ResumeTiming();
        b.trigger("acDeleteEntry");
        QApplication::processEvents();
        state.PauseTiming();
        state.counters["entries"] = double(items.size());
        RestoreEntries(items);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ViewDeleteSelected)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ViewMoveSelected(benchmark::State& state)
{
    CommandBench b;
    bool back = false;
    for (auto _ : state) {
        state.PauseTiming();
        TInfo2Item* from = back ? b.other : b.selected;
        TInfo2Item* to = back ? b.selected : b.other;
        back = !back;
        b.showFolder(from);
        b.checkAll();
        state.counters["entries"] = double(b.view->Browser->AffectedItems().size());
        state.ResumeTiming();
        b.trigger("acCutEntry");
        state.PauseTiming();
        b.showFolder(to);
        state.ResumeTiming();
        b.trigger("acPasteEntry");
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ViewMoveSelected)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_ViewPasteCopies(benchmark::State& state)
{
    CommandBench b;
    for (auto _ : state) {
        state.PauseTiming();
        b.showFolder(b.selected);
        b.checkAll();
        b.trigger("acCopyEntry");
        b.showFolder(b.other);
        const int before = b.other->SubItems().Count();
        state.ResumeTiming();
        b.trigger("acPasteEntry");
        QApplication::processEvents();
        state.PauseTiming();
        state.counters["pasted"] = double(b.other->SubItems().Count() - before);
        while (b.other->SubItems().Count() > before)
            b.other->SubItems().Delete(b.other->SubItems().Count() - 1);
        b.showFolder(b.other);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ViewPasteCopies)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
