/*
 * Shows an open database as a folder tree beside an entry list and a details panel, with a search
 * field, a path box and two tool bars whose items stand for actions looked up by name. Choosing a
 * tree node fills the list from that folder, the favorites or the trash. Choosing a row updates
 * the details panel, the remembered current item and the stateChanged signal. Typing starts, after
 * a short delay, a search that runs in batches on the thread pool, appending each batch's hits to
 * the list. Changing the database cancels any search and rebuilds the tree, and the splitter keeps
 * its panes' proportions through resizes.
 */
#include "ui/DatabaseBrowser.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "settings/Settings.h"
#include "ui/ActionProxy.h"
#include "ui/DetailsPanel.h"
#include "ui/EntryDragDrop.h"
#include "ui/EntryListModel.h"
#include "ui/FolderTreeModel.h"
#include "ui/SearchRun.h"
#include "ui/TranslatedText.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPromise>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QThreadPool>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The timer restarts on each change, so a search starts 100 ms after the last keystroke.
constexpr int SearchDelayMs = 100;
// The longest a piece of a running search keeps the main thread: short enough that typing and drawing go on.
// Entries per search batch: copying their values takes the view a few milliseconds.
constexpr int SearchBatchEntries = 2048;
constexpr int RowHeight = 36;

// Item rows show the title over the detail line; header rows are bold captions.
class EntryRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Header rows get a bold font on the alternate base colour and no detail line. Other rows
    // append their detail after a line separator, so the title and the detail draw on two lines.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(TEntryListModel::IsHeaderRole).toBool()) {
            option->font.setBold(true);
            option->backgroundBrush = option->palette.alternateBase();
            return;
        }
        const QString detail = index.data(TEntryListModel::DetailRole).toString();
        if (!detail.isEmpty())
            option->text += QChar(QChar::LineSeparator) + detail;
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // One height for every row lets the list skip measuring each of many thousand rows.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Rows never fall below RowHeight, however small the font's own hint is.
        size.setHeight(std::max(size.height(), RowHeight));
        return size;
    }
};

// The action tool bar: Modify, Delete, New, Save, Preferences, Lock, Close, Copy, Cut, Paste, Properties, Synchronize.
constexpr const char* ActionBar[] = {"acEdit",        "acDeleteEntry", "acNewEntry",   "acSaveList",
                                     "acPreferences", "acLock",        "acClose",      "acCopyEntry",
                                     "acCutEntry",    "acPasteEntry",  "acProperties", "acSynchronize"};

} // namespace

TDatabaseBrowser::TDatabaseBrowser(TSettings& settings, ActionLookup actions, QWidget* parent)
    : QWidget(parent), FSettings(settings), FLookup(std::move(actions))
{
    setObjectName(QStringLiteral("DatabaseBrowser"));
    FTreeModel = new TFolderTreeModel(this);
    FTreeModel->SetImages(&FImages);
    FListModel = new TEntryListModel(this);
    FListModel->SetImages(&FImages);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    edtSearch = new QLineEdit(tbMain);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setPlaceholderText(LwTr("Search"));
    edtSearch->setMaximumWidth(240);
    tbMain->addWidget(edtSearch);
    btnSearch = new QToolButton(tbMain);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setText(LwTr("Search"));
    tbMain->addWidget(btnSearch);
    btnSearchClear = new QToolButton(tbMain);
    btnSearchClear->setObjectName(QStringLiteral("btnSearchClear"));
    btnSearchClear->setText(QStringLiteral("\u2715"));
    // The clear button's tool bar item starts hidden; SetSearchMode swaps it with the search
    // button.
    tbMain->addWidget(btnSearchClear)->setVisible(false);
    // The navigation actions fall back to ones the view makes itself when the lookup has none;
    // Refresh is added only when the lookup knows it.
    tbMain->addAction(toolItem(QStringLiteral("acBack"), LwTrNoop("Back"), true));
    tbMain->addAction(toolItem(QStringLiteral("acForward"), LwTrNoop("Forward"), true));
    tbMain->addAction(toolItem(QStringLiteral("acUp"), LwTrNoop("Level Up"), true));
    if (QAction* refresh = toolItem(QStringLiteral("acRefresh"), LwTrNoop("Refresh"), false))
        tbMain->addAction(refresh);
    cbPath = new QComboBox(tbMain);
    cbPath->setObjectName(QStringLiteral("cbPath"));
    cbPath->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tbMain->addWidget(cbPath);
    layout->addWidget(tbMain);

    tbActions = new QToolBar(this);
    tbActions->setObjectName(QStringLiteral("tbActions"));
    tbActions->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Action bar names the lookup does not know are left off the bar.
    for (const char* name : ActionBar)
        if (QAction* action = toolItem(QString::fromLatin1(name), nullptr, false))
            tbActions->addAction(action);
    layout->addWidget(tbActions);

    splMain = new QSplitter(Qt::Horizontal, this);
    splMain->setObjectName(QStringLiteral("splMain"));
    trvLeftTreeView = new QTreeView(splMain);
    trvLeftTreeView->setObjectName(QStringLiteral("trvLeftTreeView"));
    trvLeftTreeView->setHeaderHidden(true);
    trvLeftTreeView->setModel(FTreeModel);
    MainList = new QListView(splMain);
    MainList->setObjectName(QStringLiteral("MainList"));
    MainList->setModel(FListModel);
    MainList->setItemDelegate(new EntryRowDelegate(MainList));
    MainList->setUniformItemSizes(true);
    MainList->setIconSize(QSize(32, 32));
    pnlDetails = new TDetailsPanel(splMain);
    pnlDetails->SetImages(&FImages);
    splMain->addWidget(trvLeftTreeView);
    splMain->addWidget(MainList);
    splMain->addWidget(pnlDetails);
    layout->addWidget(splMain, 1);

    TimerSearch = new QTimer(this);
    TimerSearch->setObjectName(QStringLiteral("TimerSearch"));
    TimerSearch->setInterval(SearchDelayMs);
    // Repeating, but TimerSearchTimer stops it on its first timeout, so it fires once per start.
    TimerSearch->setSingleShot(false);
    FSearchWatcher = new QFutureWatcher<QVector<int>>(this);

    // Selecting a node from code sets FSelectingNode, so the change is handled once by selectNode
    // itself rather than by this signal.
    connect(trvLeftTreeView->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!FSelectingNode)
            trvLeftTreeViewChange();
    });
    // Row changes made while the list is being filled, or selected from code, are ignored here;
    // those paths call MainListChange themselves.
    connect(MainList->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!FLoading)
            MainListChange();
    });
    connect(MainList, &QListView::doubleClicked, this, &TDatabaseBrowser::MainListDblClick);
    connect(edtSearch, &QLineEdit::textChanged, this, &TDatabaseBrowser::edtSearchChangeTracking);
    connect(TimerSearch, &QTimer::timeout, this, &TDatabaseBrowser::TimerSearchTimer);
    connect(FSearchWatcher, &QFutureWatcherBase::finished, this, &TDatabaseBrowser::searchBatchDone);
    connect(btnSearchClear, &QToolButton::clicked, this, &TDatabaseBrowser::btnSearchClearClick);
    connect(btnSearch, &QToolButton::clicked, this, [this] { edtSearch->setFocus(); });
    connect(navigationAction(QStringLiteral("acBack")), &QAction::triggered, this, &TDatabaseBrowser::acBackExecute);
    connect(navigationAction(QStringLiteral("acForward")), &QAction::triggered, this,
            &TDatabaseBrowser::acForwardExecute);
    connect(navigationAction(QStringLiteral("acUp")), &QAction::triggered, this, &TDatabaseBrowser::acUpExecute);
    // Edit mode always has an action: the view makes its own when the lookup has none.
    QAction* editMode = actionFor(QStringLiteral("acEditMode"), LwTrNoop("Show checkboxes"), true);
    editMode->setCheckable(true);
    connect(editMode, &QAction::triggered, this, &TDatabaseBrowser::acEditModeExecute);
    connect(splMain, &QSplitter::splitterMoved, this, &TDatabaseBrowser::storeRatios);

    DragDrop = new TEntryDragDrop(MainList, trvLeftTreeView, this);
    connect(DragDrop, &TEntryDragDrop::dropped, this, &TDatabaseBrowser::entriesDropped);
    connect(DragDrop, &TEntryDragDrop::dragEnded, this, &TDatabaseBrowser::dragEnded);
    pmNew = makePopup(QStringLiteral("pmNew"), QString(), NewPopupItems, this);
    pmList = makePopup(QStringLiteral("pmList"), QString(), ListPopupItems, this);
    pmTree = makePopup(QStringLiteral("pmTree"), QString(), TreePopupItems, this);
    MainList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MainList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showPopup(pmList, MainList->viewport()->mapToGlobal(pos)); });
    trvLeftTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(trvLeftTreeView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { showPopup(pmTree, trvLeftTreeView->viewport()->mapToGlobal(pos)); });
    // The New popup is wired only when the lookup knows acNewEntry.
    if (QAction* newEntry = actionFor(QStringLiteral("acNewEntry"), nullptr, false))
        connect(newEntry, &QAction::triggered, this, [this, newEntry] {
            // Just below the tool bar's New button when it shows, else at the pointer.
            QWidget* button = tbActions->widgetForAction(FToolItems.value(newEntry->objectName()));
            showPopup(pmNew, button && button->isVisible() ? button->mapToGlobal(QPoint(0, button->height()))
                                                           : QCursor::pos());
        });

    // Starts with an empty details panel and the navigation actions set from the empty state.
    showDetails(nullptr);
    UpdateNavigationActions();
}

TDatabaseBrowser::~TDatabaseBrowser()
{
    // The models and the panel are children that outlive the image list by a little.
    FTreeModel->SetImages(nullptr);
    FListModel->SetImages(nullptr);
    pnlDetails->SetImages(nullptr);
}

QAction* TDatabaseBrowser::actionFor(const QString& name, const char* caption, bool own)
{
    // The lookup's action wins. When `own` is set, a missing one is made here under its translated
    // caption and kept in FOwnActions; otherwise null comes back.
    if (QAction* found = FLookup ? FLookup(name) : nullptr)
        return found;
    if (!own)
        return nullptr;
    auto* action = new QAction(this);
    SetTranslatedText(*action, caption);
    action->setObjectName(name);
    FOwnActions.insert(name, action);
    return action;
}

QAction* TDatabaseBrowser::toolItem(const QString& name, const char* caption, bool own)
{
    QAction* source = actionFor(name, caption, own);
    // Actions the view owns go on the tool bar as they are; only borrowed ones get a proxy item.
    if (!source || FOwnActions.contains(name))
        return source;
    // The view's action keeps its shortcut for the one place that owns it (the main menu or the view): a tool bar
    // that showed the action itself would register the same key a second time, and Qt runs neither of two.
    auto* item = new QAction(this);
    item->setObjectName(name);
    auto* proxy = new TActionProxy(item, name, this);
    proxy->setSuppressShortcut(true);
    proxy->bind(source);
    // Kept by name so the New popup can find the tool bar button of acNewEntry.
    FToolItems.insert(name, item);
    return item;
}

// Own actions are looked up first, then the lookup's. Unlike toolItem, this returns the real
// action, never the tool bar's proxy, so handlers connect to the action itself.
QAction* TDatabaseBrowser::navigationAction(const QString& name) const
{
    if (QAction* own = FOwnActions.value(name))
        return own;
    return FLookup ? FLookup(name) : nullptr;
}

void TDatabaseBrowser::SetDatabase(TPassFile* database, const QString& rootCaption)
{
    // Stopping the timer first keeps a pending search from starting on the new database.
    TimerSearch->stop();
    // A search never outlives the database it walks.
    CancelSearch();
    FDatabase = database;
    FRootCaption = rootCaption;
    FImages.SetDatabase(database);
    // The history, the active node and the active item all point into the old database, and are
    // dropped before the tree is rebuilt.
    FHistory.Clear();
    FActiveItem = nullptr;
    FActiveNode = QPersistentModelIndex();
    FActiveCollection = nullptr;
    FListModel->Clear();
    // Also clears the search text, without running the change handling.
    SetSearchMode(false);
    BuildTree();
    UpdateNavigationActions();
    emit stateChanged();
}

void TDatabaseBrowser::BuildTree()
{
    FTreeModel->BuildTree(FDatabase, FRootCaption);
    // Without a database, no node is selected and only the details panel is emptied.
    if (!FDatabase) {
        showDetails(nullptr);
        return;
    }
    trvLeftTreeView->expand(FTreeModel->RootIndex());
    // Reselects the node and the entry stored in the settings, falling back to the root node.
    SelectItem(FSettings.CurrentNode, FSettings.CurrentItem);
    MainListChange();
}

void TDatabaseBrowser::selectNode(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Each ancestor is expanded so the node is visible once it is current.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        trvLeftTreeView->expand(p);
    // setCurrentIndex emits nothing when the node is already current, so the change is run by hand
    // here. The flag keeps it from running twice when the node does change.
    FSelectingNode = true;
    trvLeftTreeView->setCurrentIndex(index);
    FSelectingNode = false;
    trvLeftTreeViewChange();
}

void TDatabaseBrowser::selectRow(int row)
{
    // The previous flag is restored rather than cleared, so a call from inside FillList keeps that
    // fill's guard on.
    const bool loading = FLoading;
    FLoading = true;
    if (row < 0)
        MainList->selectionModel()->clear();
    else
        MainList->selectionModel()->setCurrentIndex(FListModel->index(row), QItemSelectionModel::ClearAndSelect);
    FLoading = loading;
}

void TDatabaseBrowser::SelectItem(const QString& nodeFingerPrint, const QString& itemFingerPrint)
{
    QModelIndex node = FTreeModel->FindFolderNode(nodeFingerPrint);
    if (!node.isValid())
        node = FTreeModel->RootIndex();
    selectNode(node);
    if (itemFingerPrint.isEmpty())
        return;
    // Rows are matched by fingerprint; when none matches, the selection the fill chose stays.
    const TListRows& rows = FListModel->Rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].Item && rows[i].Item->FingerPrint() == itemFingerPrint) {
            selectRow(int(i));
            MainListChange();
            return;
        }
    }
}

void TDatabaseBrowser::LocateInfoItem(TInfo2Item* item)
{
    if (!item || !FDatabase)
        return;
    TInfo2Item* folder = item->ParentItem();
    // A folder's node is found by its subitem collection with marker 0; an entry with no parent
    // item is taken to sit in the root.
    const QModelIndex node = folder ? FTreeModel->FindNodeByData({&folder->SubItems(), 0}) : FTreeModel->RootIndex();
    selectNode(node);
    selectRow(FListModel->RowOf(item));
    MainListChange();
}

void TDatabaseBrowser::trvLeftTreeViewChange()
{
    const QModelIndex index = trvLeftTreeView->currentIndex();
    const TNodeData data = FTreeModel->NodeData(index);
    // Nodes without data, and any node while no database is open, change nothing.
    if (data.isEmpty() || !FDatabase)
        return;
    FActiveItem = nullptr;
    FHistory.Visit(data);
    const QString caption = index.data().toString();
    const int image = index.data(TFolderTreeModel::ImageIndexRole).toInt();
    // Favorites and the Recycle bin are lists of their own: they leave FActiveNode,
    // FActiveCollection and the remembered current node at the last folder shown.
    if (data.Marker == FavoritesMarker) {
        ShowFavorites();
        setPath(caption, image);
    } else if (data.Marker == RecycleBinMarker) {
        FillList(FDatabase->TrashCan);
        setPath(caption, image);
        // Set after FillList, which resets the mode to lmNormal through SetSearchMode.
        FListMode = lmTrash;
    } else {
        FActiveNode = index;
        TInfo2Item* folder = FTreeModel->NodeFolder(index);
        // A node with no folder item is remembered as an empty fingerprint.
        FSettings.CurrentNode = folder ? folder->FingerPrint() : QString();
        FActiveCollection = data.Collection;
        FillList(*data.Collection);
        setPath(FTreeModel->NodePath(index), image);
        FListMode = lmNormal;
    }
    UpdateNavigationActions();
    emit stateChanged();
}

TInfo2Item* TDatabaseBrowser::ActiveFolder() const
{
    // Null until a folder node has been shown, and for a node with no folder item.
    return FActiveNode.isValid() ? FTreeModel->NodeFolder(FActiveNode) : nullptr;
}

QVector<TInfo2Item*> TDatabaseBrowser::AffectedItems() const
{
    // Without check mode, this is the current row's item alone, or nothing when no item is
    // current.
    if (!FListModel->CheckMode()) {
        TInfo2Item* selected = FListModel->ItemAt(MainList->currentIndex());
        return selected ? QVector<TInfo2Item*>{selected} : QVector<TInfo2Item*>{};
    }
    const QList<TInfo2Item*> checked = FListModel->CheckedItems();
    return QVector<TInfo2Item*>(checked.begin(), checked.end());
}

QVector<TInfo2Item*> TDatabaseBrowser::ListedItems() const
{
    QVector<TInfo2Item*> items;
    // Header rows carry no item and are skipped.
    for (const TListRow& row : FListModel->Rows())
        if (row.Item)
            items.append(row.Item);
    return items;
}

void TDatabaseBrowser::RemoveRows(const QVector<TInfo2Item*>& items)
{
    // Updates are held off while the rows go, so the list redraws once.
    MainList->setUpdatesEnabled(false);
    FListModel->RemoveItems(QSet<const TInfo2Item*>(items.begin(), items.end()));
    MainList->setUpdatesEnabled(true);
    // Clearing the selection also refreshes the details panel and the state through
    // MainListChange.
    ClearSelection();
}

void TDatabaseBrowser::RefreshRow(TInfo2Item* item)
{
    FListModel->RefreshItem(item);
}

void TDatabaseBrowser::ClearSelection()
{
    selectRow(-1);
    MainListChange();
}

void TDatabaseBrowser::ReshowNode()
{
    selectNode(trvLeftTreeView->currentIndex());
}

void TDatabaseBrowser::RebuildTree()
{
    // Remembered by its data rather than its index, and looked up again in the rebuilt tree;
    // BuildTree alone would select the node stored in the settings.
    const TNodeData shown = FTreeModel->NodeData(trvLeftTreeView->currentIndex());
    BuildTree();
    const QModelIndex again = FTreeModel->FindNodeByData(shown);
    if (again.isValid() && again != trvLeftTreeView->currentIndex())
        selectNode(again);
}

void TDatabaseBrowser::setPath(const QString& text, int image)
{
    // The path box only ever holds this one item, with the image number as its data.
    cbPath->clear();
    cbPath->addItem(FImages.Icon(image), text, image);
    cbPath->setCurrentIndex(0);
}

void TDatabaseBrowser::FillList(const TInfo2Items& collection)
{
    // A fill that starts while another is under way is dropped.
    if (FLoading)
        return;
    // Any running search ends, and the list is filled in the settings' sort mode with its default
    // row selected.
    CancelSearch();
    FLoading = true;
    MainList->setUpdatesEnabled(false);
    FActiveItem = nullptr;
    SetSearchMode(false);
    FListModel->SetRows(CollectionRows(collection, FSettings.SortMode), false, FDatabase);
    selectRow(DefaultSelectedRow(FListModel->Rows()));
    MainList->setUpdatesEnabled(true);
    FLoading = false;
    // Run once after the guard is off, since the selection made inside did not trigger it.
    MainListChange();
}

void TDatabaseBrowser::ShowFavorites()
{
    CancelSearch();
    MainList->setUpdatesEnabled(false);
    // The entry that was current before the switch stays selected when it is among the favorites.
    TInfo2Item* remembered = FListModel->ItemAt(MainList->currentIndex());
    SetSearchMode(false);
    if (FDatabase) {
        FListModel->SetRows(FavoritesRows(*FDatabase), false, FDatabase);
        FListMode = lmFavorites;
        selectRow(FListModel->RowOf(remembered));
    } else {
        FListModel->Clear();
    }
    MainList->setUpdatesEnabled(true);
    MainListChange();
}

void TDatabaseBrowser::MainListChange()
{
    FActiveItem = FListModel->ItemAt(MainList->currentIndex());
    // Group rows are not remembered as the current item.
    if (FActiveItem && !FActiveItem->IsGroup)
        FSettings.CurrentItem = FActiveItem->FingerPrint();
    showDetails(FActiveItem);
    // The Show checkboxes action mirrors the list's check mode each time the current row changes.
    if (QAction* editMode = navigationAction(QStringLiteral("acEditMode")))
        editMode->setChecked(FListModel->CheckMode());
    emit stateChanged();
}

void TDatabaseBrowser::showDetails(TInfo2Item* item)
{
    const QModelIndex node = trvLeftTreeView->currentIndex();
    const QString caption = node.isValid() ? node.data().toString() : QString();
    // The details panel gets the item (null for none), the tree node's caption and the number of
    // item rows.
    pnlDetails->ShowContent(MakeDetailsContent(item, FDatabase, caption, FListModel->ItemRowCount()));
}

void TDatabaseBrowser::MainListDblClick(const QModelIndex& index)
{
    TInfo2Item* item = FListModel->ItemAt(index);
    if (!item)
        return;
    // A group row opens its folder in the tree; any other entry is handed to the window for
    // editing.
    if (item->IsGroup)
        selectNode(FTreeModel->FindNodeByData({&item->SubItems(), 0}));
    else
        emit editRequested(item);
}

void TDatabaseBrowser::SetSearchMode(bool on)
{
    FSearchMode = on;
    // The search and clear buttons are shown and hidden through their tool bar actions, since a
    // widget on a tool bar is hidden through its action.
    for (QAction* a : tbMain->actions()) {
        if (tbMain->widgetForAction(a) == btnSearchClear)
            a->setVisible(on);
        else if (tbMain->widgetForAction(a) == btnSearch)
            a->setVisible(!on);
    }
    if (on) {
        setPath(LwTr("Search results"), ImageSearchResults);
        FListMode = lmSearch;
    } else {
        if (!edtSearch->text().isEmpty()) {
            // Signals are blocked so that clearing the text does not run edtSearchChangeTracking
            // again.
            const QSignalBlocker block(edtSearch);
            edtSearch->clear();
        }
        FListMode = lmNormal;
    }
}

void TDatabaseBrowser::edtSearchChangeTracking()
{
    TimerSearch->stop();
    CancelSearch();
    // With text and a database, the search waits for the timer. Cleared text shows the current
    // node's list again. Text without a database only updates the state.
    if (FDatabase && !edtSearch->text().isEmpty()) {
        SetSearchMode(true);
        TimerSearch->start();
    } else if (edtSearch->text().isEmpty()) {
        SetSearchMode(false);
        trvLeftTreeViewChange();
    }
    emit stateChanged();
}

void TDatabaseBrowser::TimerSearchTimer()
{
    TimerSearch->stop();
    // Text from which SearchTextOf leaves nothing starts no search.
    if (!FDatabase || SearchTextOf(edtSearch->text()).isEmpty())
        return;
    CancelSearch();
    MainList->setUpdatesEnabled(false);
    SetSearchMode(true);
    // Reset after CancelSearch, which sets it, so that the batches of this run are accepted.
    FAbortSearch = false;
    FListModel->Clear();
    MainListChange();
    // The list starts with a single header row and no item; hits are appended under it batch by
    // batch.
    FListModel->SetRows({{LwTr("Search results"), nullptr}}, true, FDatabase);
    MainList->setUpdatesEnabled(true);
    FSearchRun = std::make_unique<TSearchRun>(*FDatabase, edtSearch->text());
    nextSearchBatch();
}

void TDatabaseBrowser::nextSearchBatch()
{
    // Each batch ends in searchBatchDone, which calls back here. The chain ends when the run is
    // finished, with a last MainListChange for the full result.
    if (FSearchRun->Finished()) {
        FSearchRun.reset();
        MainListChange();
        return;
    }
    auto job = std::make_shared<TSearchJob>();
    // FSearchSliceEntries, when positive, overrides the batch size.
    job->Batch = FSearchRun->CollectBatch(FSearchSliceEntries > 0 ? FSearchSliceEntries : SearchBatchEntries);
    job->UpperText = FSearchRun->UpperText();
    // The worker holds the job and the promise, nothing of this view or of the database.
    auto promise = std::make_shared<QPromise<QVector<int>>>();
    FSearchWatcher->setFuture(promise->future());
    FSearchJob = job;
    // The lambda's copies of the shared pointers keep the job and the promise alive even after
    // CancelSearch drops FSearchJob.
    QThreadPool::globalInstance()->start([job, promise] {
        promise->start();
        promise->addResult(TSearchRun::Match(job->Batch, job->UpperText, &job->Abort));
        promise->finish();
    });
}

void TDatabaseBrowser::searchBatchDone()
{
    // A finish after a cancel or a database change finds FSearchJob or FSearchRun gone, or the
    // abort flag set, and is ignored.
    if (!FSearchJob || !FSearchRun || !FDatabase || FAbortSearch)
        return;
    // Moved out, so the job slot stays empty until nextSearchBatch starts the next batch.
    const std::shared_ptr<TSearchJob> job = std::move(FSearchJob);
    const QFuture<QVector<int>> future = FSearchWatcher->future();
    // A future without a result counts as no matches in the batch.
    FSearchRun->Accept(job->Batch, future.resultCount() > 0 ? future.result() : QVector<int>());
    FListModel->AppendRows(FSearchRun->TakeHits());
    nextSearchBatch();
}

void TDatabaseBrowser::CancelSearch()
{
    // The flag stops searchBatchDone from accepting a late result; the job's own Abort is handed
    // to the worker's Match.
    FAbortSearch = true;
    if (FSearchJob)
        FSearchJob->Abort = true;
    FSearchJob.reset();
    FSearchRun.reset();
}

bool TDatabaseBrowser::SearchRunning() const
{
    return FSearchRun != nullptr;
}

void TDatabaseBrowser::btnSearchClearClick()
{
    edtSearch->clear(); // runs the change handling
}

void TDatabaseBrowser::acBackExecute()
{
    // An empty history step leaves the tree as it is; either way the actions are updated.
    if (const auto data = FHistory.Back())
        selectNode(FTreeModel->FindNodeByData(*data));
    UpdateNavigationActions();
}

void TDatabaseBrowser::acForwardExecute()
{
    if (const auto data = FHistory.Forward())
        selectNode(FTreeModel->FindNodeByData(*data));
    UpdateNavigationActions();
}

void TDatabaseBrowser::acUpExecute()
{
    // At the root there is no parent, and nothing happens.
    const QModelIndex parent = trvLeftTreeView->currentIndex().parent();
    if (parent.isValid())
        selectNode(parent);
}

void TDatabaseBrowser::acEditModeExecute()
{
    // Toggles check mode; MainListChange then syncs the action's check mark and the details.
    FListModel->SetCheckMode(!FListModel->CheckMode());
    MainListChange();
}

TViewActionState TDatabaseBrowser::ActionState(bool modified, bool locked) const
{
    TViewActionState s;
    s.Database = FDatabase;
    s.Locked = locked;
    s.Modified = modified;
    const QModelIndex node = trvLeftTreeView->currentIndex();
    s.NodeSelected = node.isValid();
    s.NodeHasParent = node.parent().isValid();
    s.ListMode = FListMode;
    // History sizes and list counts are passed as numbers; ViewActionStates turns the whole state
    // into an enabled flag per action name.
    s.HistoryBack = int(FHistory.BackList().size());
    s.HistoryForward = int(FHistory.ForwardList().size());
    s.Entry = FActiveItem;
    s.ListItemRows = FListModel->ItemRowCount();
    s.TrashHasItems = FDatabase && !FDatabase->TrashCan.IsEmpty();
    s.Favorite = FDatabase && FActiveItem && FDatabase->Favorites.contains(FActiveItem->FingerPrint());
    return s;
}

void TDatabaseBrowser::UpdateNavigationActions()
{
    // Modified and locked are passed as false, since only Back, Forward and Up are read here.
    const QHash<QString, bool> enabled = ViewActionStates(ActionState(false, false));
    for (const char* name : {"acBack", "acForward", "acUp"})
        if (QAction* a = navigationAction(QString::fromLatin1(name)))
            a->setEnabled(enabled.value(QString::fromLatin1(name)));
    if (QAction* editMode = navigationAction(QStringLiteral("acEditMode")))
        editMode->setEnabled(FDatabase != nullptr);
}

QMenu* TDatabaseBrowser::makePopup(const QString& name, const QString& title, std::span<const char* const> items,
                                   QWidget* parent)
{
    auto* menu = new QMenu(title, parent);
    menu->setObjectName(name);
    for (const char* item : items) {
        const QString itemName = QString::fromLatin1(item);
        // "-" makes a separator and ListNewItem a submenu of the New items. Any other name becomes
        // an item only when the lookup knows its action.
        if (itemName == QLatin1String("-")) {
            menu->addSeparator();
        } else if (itemName == QLatin1String(ListNewItem)) {
            pmListNew = makePopup(QStringLiteral("pmListNew"), LwTr("New"), NewPopupItems, menu);
            menu->addMenu(pmListNew)->setObjectName(itemName);
            // The submenu is prepared each time it opens, as showPopup prepares the top-level
            // popups.
            connect(pmListNew, &QMenu::aboutToShow, this, [this] { PreparePopup(pmListNew); });
        } else if (QAction* source = actionFor(itemName, nullptr, false)) {
            // An item of its own that stands for the view's action, so that hiding it here leaves the action shown
            // on the tool bar and in the main menu.
            QAction* item = menu->addAction(source->text());
            item->setObjectName(itemName);
            // Remembered so PreparePopup can read the source's text and enabled state each time
            // the menu opens.
            FPopupSources.insert(item, source);
            connect(item, &QAction::triggered, source, [source] { source->trigger(); });
        }
    }
    return menu;
}

bool TDatabaseBrowser::PreparePopup(QMenu* menu)
{
    const QList<QAction*> items = menu->actions();
    const QHash<QString, bool> rules = ViewActionStates(ActionState(false, false));
    QVector<bool> enabled, separator;
    // Decided from the view's actions and the rules, not read back from the items: Qt keeps a hidden action
    // disabled whatever it is set to, so an item hidden last time would read as disabled.
    for (QAction* item : items) {
        bool on = false;
        if (item->menu() == pmListNew) {
            // "New" opens only where an entry class can be made: an empty submenu is no way forward.
            const QList<QAction*> classes = pmListNew->actions();
            on = rules.value(QString::fromLatin1(ListNewItem)) &&
                 std::any_of(classes.begin(), classes.end(), [this](QAction* a) {
                     const QPointer<QAction> source = FPopupSources.value(a);
                     return source && source->isEnabled();
                 });
        } else if (const QPointer<QAction> source = FPopupSources.value(item)) {
            item->setText(source->text());
            on = source->isEnabled();
        }
        item->setEnabled(on);
        enabled.append(on);
        separator.append(item->isSeparator());
    }
    // PopupItemsVisible decides, from the enabled and separator flags, which items show.
    const QVector<bool> visible = PopupItemsVisible(enabled, separator);
    bool any = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        items[i]->setVisible(visible[i]);
        // Only real items count, so a menu showing nothing but separators is not opened.
        any = any || (visible[i] && !separator[i]);
    }
    return any;
}

void TDatabaseBrowser::showPopup(QMenu* menu, const QPoint& globalPos)
{
    // A popup with nothing to show is not opened at all.
    if (PreparePopup(menu))
        menu->popup(globalPos);
}

void TDatabaseBrowser::applyRatios()
{
    const int width = splMain->width();
    // Nothing is applied before a right ratio has been stored, or while the splitter has no width.
    if (width <= 0 || FMainViewRatioRight <= 0)
        return;
    // The left and right panes keep their share of the width, and the list gets the rest, never
    // below 0. For a width of 1000 and ratios 0.2 and 0.3, the sizes are 200, 500 and 300.
    const int left = int(width * FMainViewRatioLeft);
    const int right = int(width * FMainViewRatioRight);
    splMain->setSizes({left, std::max(0, width - left - right), right});
}

void TDatabaseBrowser::storeRatios()
{
    const int width = splMain->width();
    if (width <= 0)
        return;
    const QList<int> sizes = splMain->sizes();
    // Ratios are each pane's size over the splitter's full width; handles are not subtracted.
    FMainViewRatioLeft = float(sizes.value(0)) / float(width);
    FMainViewRatioRight = float(sizes.value(2)) / float(width);
}

void TDatabaseBrowser::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Each resize reapplies the stored ratios, so the panes keep their proportions.
    applyRatios();
}
