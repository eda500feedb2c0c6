#pragma once

#include "ui/EntryListLogic.h"
#include "ui/NavigationHistory.h"
#include "ui/ViewActionRules.h"
#include "ui/ViewImages.h"

#include <QFutureWatcher>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <span>

class QAction;
class QComboBox;
class QLineEdit;
class QListView;
class QMenu;
class QSplitter;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeView;
class TDetailsPanel;
class TEntryDragDrop;
class TEntryListModel;
class TFolderTreeModel;
class TInfo2Item;
class TInfo2Items;
class TPassFile;
class TSearchRun;
struct TSearchJob;
class TSettings;

// The working area of an open database: the two tool bars, the folder tree, the entry list and the details panel,
// with the search box, the navigation history and the remembered position. What is listed and in which order is
// decided by the plain routines of EntryListLogic; this class only ties them to the widgets.
class TDatabaseBrowser : public QWidget
{
    Q_OBJECT
public:
    // Finds the view's action by name; actions it does not know are made by the browser itself where the browser
    // carries them out (navigation, check mode) and left off the tool bars otherwise.
    using ActionLookup = std::function<QAction*(const QString& name)>;

    TDatabaseBrowser(TSettings& settings, ActionLookup actions, QWidget* parent = nullptr);
    ~TDatabaseBrowser() override;

    // Shows `database` (null: empties the view) and returns to the remembered folder and entry.
    void SetDatabase(TPassFile* database, const QString& rootCaption);
    TPassFile* Database() const { return FDatabase; }

    void BuildTree();
    void SelectItem(const QString& nodeFingerPrint, const QString& itemFingerPrint);
    void LocateInfoItem(TInfo2Item* item);
    void trvLeftTreeViewChange();
    void MainListChange();
    void MainListDblClick(const QModelIndex& index);
    void FillList(const TInfo2Items& collection);
    void ShowFavorites();
    void SetSearchMode(bool on);
    void edtSearchChangeTracking();
    void TimerSearchTimer();
    void btnSearchClearClick();
    // Stops a running search; the rows found so far stay listed.
    void CancelSearch();
    bool SearchRunning() const;
    // A search runs in batches: the entries' values are copied here, matched on a worker thread, and the hits
    // added here when the batch comes back. With `entries` above 0 each batch holds exactly that many entries
    // (tests use this to stop a search at a known point).
    void SetSearchSliceEntries(int entries) { FSearchSliceEntries = entries; }
    void acBackExecute();
    void acForwardExecute();
    void acUpExecute();
    void acEditModeExecute();

    // The facts the action rules need; `modified` and `locked` come from the view.
    TViewActionState ActionState(bool modified, bool locked) const;
    // Enables the navigation and check-mode actions from the rules.
    void UpdateNavigationActions();
    // Readies a pop-up for opening: items show exactly when enabled (the list pop-up's "New" by the rules), a
    // separator when an item beside it is enabled. Returns whether anything shows.
    bool PreparePopup(QMenu* menu);

    TListMode ListMode() const { return FListMode; }
    bool SearchMode() const { return FSearchMode; }
    TInfo2Item* ActiveItem() const { return FActiveItem; }
    QModelIndex ActiveNode() const { return FActiveNode; }
    // The collection the list shows for the chosen folder node; it belongs to the open database, which the view
    // changes through it.
    TInfo2Items* ActiveCollection() const { return const_cast<TInfo2Items*>(FActiveCollection); }
    // The folder entry of the chosen folder node (null at the top level or with no node chosen).
    TInfo2Item* ActiveFolder() const;
    // The rows a command works on: in check mode the checked rows, else the selected row; in list order.
    QVector<TInfo2Item*> AffectedItems() const;
    // Every item row, in list order.
    QVector<TInfo2Item*> ListedItems() const;
    // Removes the rows of `items` in one go, clears the selection and follows it.
    void RemoveRows(const QVector<TInfo2Item*>& items);
    // Shows the chosen node again (its list refilled).
    void ReshowNode();
    // Builds the tree again and returns to the node shown before when it still exists.
    void RebuildTree();
    // The row of `item` shows its texts and image again.
    void RefreshRow(TInfo2Item* item);
    // Clears the list's selection and follows it.
    void ClearSelection();
    const TNavigationHistory& History() const { return FHistory; }
    TFolderTreeModel* TreeModel() const { return FTreeModel; }
    const TViewImages& Images() const { return FImages; }
    TEntryListModel* ListModel() const { return FListModel; }
    QAction* navigationAction(const QString& name) const;

    // Stops a running search.
    bool FAbortSearch = false;
    float FMainViewRatioLeft = 0.2f;
    float FMainViewRatioRight = 0.4f;

    QToolBar* tbMain;
    QToolBar* tbActions;
    QLineEdit* edtSearch;
    QToolButton* btnSearch;
    QToolButton* btnSearchClear;
    QComboBox* cbPath;
    QSplitter* splMain;
    QTreeView* trvLeftTreeView;
    QListView* MainList;
    TDetailsPanel* pnlDetails;
    QTimer* TimerSearch;
    QMenu* pmList;            // pop-up of the entry list
    QMenu* pmListNew;         // its "New" submenu: the entry classes and "Document"
    QMenu* pmTree;            // pop-up of the folder tree
    QMenu* pmNew;             // the tool bar's "New": the entry classes and "Document"
    TEntryDragDrop* DragDrop; // rows of the list dragged onto folders

signals:
    // Entries of the list were dropped on a folder (node of the tree or folder row of the list).
    void entriesDropped(TInfo2Items* target);
    // A drag that started in the list ended, dropped or not.
    void dragEnded();
    // An entry row was double-clicked: the view edits it.
    void editRequested(TInfo2Item* item);
    // The chosen node, row or mode changed: the view recomputes its actions.
    void stateChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QAction* actionFor(const QString& name, const char* caption, bool own);
    // What a tool bar shows for an action: the browser's own action itself, or an item of its own that stands for
    // the view's action without taking its shortcut.
    QAction* toolItem(const QString& name, const char* caption, bool own);
    void selectNode(const QModelIndex& index);
    void selectRow(int row);
    void setPath(const QString& text, int image);
    void showDetails(TInfo2Item* item);
    void applyRatios();
    void storeRatios();
    // Sends the next batch of the running search to the worker, or ends the search when nothing is left.
    void nextSearchBatch();
    void searchBatchDone();
    QMenu* makePopup(const QString& name, const QString& title, std::span<const char* const> items, QWidget* parent);
    void showPopup(QMenu* menu, const QPoint& globalPos);

    TSettings& FSettings;
    ActionLookup FLookup;
    QHash<QString, QAction*> FOwnActions;
    QHash<QString, QAction*> FToolItems; // tool-bar stand-ins for the view's actions, by action name
    TPassFile* FDatabase = nullptr;
    QString FRootCaption;
    TViewImages FImages;
    TFolderTreeModel* FTreeModel;
    TEntryListModel* FListModel;
    TNavigationHistory FHistory;
    TListMode FListMode = lmNormal;
    bool FSearchMode = false;
    bool FLoading = false;
    bool FSelectingNode = false;
    TInfo2Item* FActiveItem = nullptr;
    QPersistentModelIndex FActiveNode;
    const TInfo2Items* FActiveCollection = nullptr;
    std::unique_ptr<TSearchRun> FSearchRun;
    std::shared_ptr<TSearchJob> FSearchJob; // the batch out on the worker
    QFutureWatcher<QVector<int>>* FSearchWatcher;
    int FSearchSliceEntries = 0;
    QHash<QAction*, QPointer<QAction>> FPopupSources; // pop-up item -> the action it stands for
};
