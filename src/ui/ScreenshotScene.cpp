/*
 * Prepares the main window for a screenshot described by a TScreenshotScene. ApplyScreenshotScene
 * checks the Show text, then may replace the USB page's volumes, switch the Home page, open a
 * local database in a tab, log in, mark favourites in memory, choose what the list shows and
 * finally open a pop-up or start a drag through openPopup. Each step returns the first problem as
 * text, and changes already made stay in place. ItemAtPath resolves the "A/B/Name" paths used for
 * favourites and folders. A guard wipes the password on every way out.
 */
#include "ui/ScreenshotScene.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "ui/DatabaseBrowser.h"
#include "ui/EntryDragDrop.h"
#include "ui/EntryListModel.h"
#include "ui/FilesActionRules.h"
#include "ui/FolderTreeModel.h"
#include "ui/LoginFrame.h"
#include "ui/MainView.h"
#include "ui/frmFiles.h"
#include "ui/frmMain.h"

#include <QAction>
#include <QCursor>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

namespace {

// These are the forms of scene.Show that CheckSceneShow accepts and ApplyScreenshotScene acts on;
// a prefix alone, with nothing after it, is rejected.
const QString FolderPrefix = QStringLiteral("folder:");
const QString SearchPrefix = QStringLiteral("search:");
const QString FavoritesWord = QStringLiteral("favorites");
const QString TrashWord = QStringLiteral("trash");

// Latin-1 text with %1 replaced, e.g. describe("no entry \"%1\"", "A/B") gives: no entry "A/B".
QString describe(const char* text, const QString& argument)
{
    return QString::fromLatin1(text).arg(argument);
}

// The tree's change handler is run directly after the index is set, so the list follows the chosen
// node.
void showNode(TDatabaseBrowser& browser, const QModelIndex& node)
{
    browser.trvLeftTreeView->setCurrentIndex(node);
    browser.trvLeftTreeViewChange();
}

} // namespace

// Parts are split on "/" with empty ones skipped, so "Mail//Work/" is read as "Mail/Work". Each
// part is matched by ID ignoring case, and the first match at that level wins. An empty path runs
// no step and gives null.
TInfo2Item* ItemAtPath(const TPassFile& database, const QString& path)
{
    const TInfo2Items* level = &database.Passwords;
    TInfo2Item* found = nullptr;
    for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!level)
            return nullptr;
        found = nullptr;
        for (int i = 0; i < level->Count() && !found; ++i)
            if ((*level)[i]->ID.compare(name, Qt::CaseInsensitive) == 0)
                found = (*level)[i];
        if (!found)
            return nullptr;
        // An entry that is not a folder leaves no level below, so any further part makes the next
        // pass return null.
        level = found->IsGroup ? &found->SubItems() : nullptr;
    }
    return found;
}

namespace {

// Opens the pop-up `name` where the user would: the list's on its first entry row, the tree's on the chosen
// node, the tool bar's New below the main tool bar.
QString openPopup(TDatabaseBrowser& browser, const QString& name)
{
    // An empty name asks for no pop-up and is not an error.
    if (name.isEmpty())
        return {};
    QMenu* menu = nullptr;
    QPoint at;
    if (name == QLatin1String("drag")) {
        // The first entry row dragged over the tree's last folder node: the drag runs once the scene is set up and
        // lasts until the picture is taken.
        const TListRows& rows = browser.ListModel()->Rows();
        // Only rows with an item that is not a folder count, so header rows and folder rows are
        // passed over.
        for (qsizetype row = 0; row < rows.size(); ++row) {
            if (rows[row].Item && !rows[row].Item->IsGroup) {
                browser.MainList->setCurrentIndex(browser.ListModel()->index(int(row)));
                const QModelIndex root = browser.TreeModel()->RootIndex();
                const QModelIndex folder = browser.TreeModel()->index(browser.TreeModel()->rowCount(root) - 1, 0, root);
                QCursor::setPos(browser.trvLeftTreeView->viewport()->mapToGlobal(
                    browser.trvLeftTreeView->visualRect(folder).center()));
                // The drag starts only after control returns to the event loop, once the scene is
                // fully set up. Tying the timer to DragDrop drops the call if that object is
                // destroyed first.
                QTimer::singleShot(0, browser.DragDrop, [&browser] { browser.DragDrop->StartDrag(); });
                return {};
            }
        }
        return describe("no entry to drag in \"%1\"", name);
    }
    if (name == QLatin1String("list")) {
        const TListRows& rows = browser.ListModel()->Rows();
        // The loop ends at the first entry row, because menu is set there.
        for (qsizetype row = 0; row < rows.size() && !menu; ++row) {
            if (rows[row].Item && !rows[row].Item->IsGroup) {
                const QModelIndex index = browser.ListModel()->index(int(row));
                browser.MainList->setCurrentIndex(index);
                at = browser.MainList->viewport()->mapToGlobal(browser.MainList->visualRect(index).center());
                menu = browser.pmList;
            }
        }
    } else if (name == QLatin1String("tree")) {
        const QRect node = browser.trvLeftTreeView->visualRect(browser.trvLeftTreeView->currentIndex());
        at = browser.trvLeftTreeView->viewport()->mapToGlobal(node.center());
        menu = browser.pmTree;
    } else if (name == QLatin1String("new")) {
        // As the tool bar's New opens it, just below the button.
        if (QAction* newEntry = browser.navigationAction(QStringLiteral("acNewEntry"));
            newEntry && newEntry->isEnabled())
            newEntry->trigger();
        return browser.pmNew->isVisible() ? QString() : describe("no pop-up \"%1\" here", name);
    }
    if (!menu)
        return describe("no pop-up \"%1\" here", name);
    browser.PreparePopup(menu);
    // QMenu::popup does not block, so this returns while the menu stays open for the picture.
    menu->popup(at);
    return {};
}

} // namespace

// Only the form is checked here: whether a folder exists can be known only after login. For
// example, "folder:" alone fails, while "folder:X" passes.
QString CheckSceneShow(const QString& show)
{
    if (show.isEmpty() || show == FavoritesWord || show == TrashWord)
        return {};
    if (show.startsWith(FolderPrefix) && show.size() > FolderPrefix.size())
        return {};
    if (show.startsWith(SearchPrefix) && show.size() > SearchPrefix.size())
        return {};
    return describe("unknown list \"%1\": use folder:PATH, favorites, trash or search:TEXT", show);
}

// Names are matched exactly and with case, so "USB" gives -1.
int SceneHomePage(const QString& name)
{
    const struct
    {
        const char* name;
        int page;
    } pages[] = {{"local", fpLocal}, {"usb", fpUSB}, {"recent", fpRecent}, {"ftp", fpInternet}};
    for (const auto& p : pages)
        if (name == QLatin1String(p.name))
            return p.page;
    return -1;
}

QString ApplyScreenshotScene(TfrmMain& form, const TScreenshotScene& scene, QString password)
{
    // The destructor wipes the password on every return, including the error returns and any
    // exception leaving the function.
    struct Wipe
    {
        QString& text;
        ~Wipe() { WipeString(text); }
    } wipe{password};
    if (const QString problem = CheckSceneShow(scene.Show); !problem.isEmpty())
        return problem;
    if (!scene.Volumes.isEmpty())
        form.FilesFrame->SetVolumeLister([volumes = scene.Volumes] { return volumes; });
    if (!scene.HomePage.isEmpty()) {
        const int page = SceneHomePage(scene.HomePage);
        if (page < 0)
            return describe("unknown page \"%1\": use local, usb, recent or ftp", scene.HomePage);
        form.lbLocalClick(form.navigationItem(page));
        // The last file may have been opened at start; the picture is of the Home tab.
        form.TabControl1->setCurrentIndex(0);
    }
    // Without a file the scene ends here, and Show, Favorites and Popup are not used.
    if (scene.OpenFile.isEmpty())
        return {};
    // The path is made absolute so that the check against the view's LocalFileName below compares
    // like with like.
    const QString path = QFileInfo(scene.OpenFile).absoluteFilePath();
    // ScratchFile is reset first, so no field from an earlier file carries over into this open.
    form.ScratchFile = TCurFile();
    form.ScratchFile.DisplayFileName = path;
    form.ScratchFile.LocalFileName = path;
    form.ScratchFile.Location = TFileLocation::flLocal;
    form.OpenFileObject(form.ScratchFile);
    TMainView* view = form.CurrentView;
    // OpenFileObject reports nothing, so success is judged by the current view holding this very
    // file.
    if (!view || view->CurFile.LocalFileName != path)
        return describe("could not open %1", path);
    // Without Login the picture is of the login frame, and the remaining steps are skipped.
    if (!scene.Login)
        return {};

    view->LoginFrame->edtPassword->setText(password);
    view->LoginFrame->cbExtKeyFile->setText(scene.KeyFile);
    try {
        view->ProcessLogin();
    } catch (const ELWException& e) {
        view->LoginFrame->edtPassword->clear();
        return e.message();
    }
    view->LoginFrame->edtPassword->clear();
    TPassFile* database = view->WorkingFile.get();
    if (!database)
        return describe("could not log in to %1", path);

    // Favourites are recorded by fingerprint, and one already present is not added again. An
    // unknown path stops with an error, and the favourites marked before it stay.
    for (const QString& entry : scene.Favorites) {
        TInfo2Item* item = ItemAtPath(*database, entry);
        if (!item)
            return describe("no entry \"%1\"", entry);
        if (!database->Favorites.contains(item->FingerPrint()))
            database->Favorites.append(item->FingerPrint());
    }

    TDatabaseBrowser& browser = *view->Browser;
    // An empty Show matches none of these, so the list stays as the login left it.
    if (scene.Show == FavoritesWord) {
        showNode(browser, browser.TreeModel()->FavoritesIndex());
    } else if (scene.Show == TrashWord) {
        showNode(browser, browser.TreeModel()->RecycleBinIndex());
    } else if (scene.Show.startsWith(FolderPrefix)) {
        const QString folderPath = scene.Show.mid(FolderPrefix.size());
        TInfo2Item* folder = ItemAtPath(*database, folderPath);
        // The path must name a folder: an entry's name is rejected.
        if (!folder || !folder->IsGroup)
            return describe("no folder \"%1\"", folderPath);
        browser.SelectItem(folder->FingerPrint(), QString());
    } else if (scene.Show.startsWith(SearchPrefix)) {
        browser.edtSearch->setText(scene.Show.mid(SearchPrefix.size()));
        // The search timer's handler is called at once, so the results are there without waiting
        // for the timer.
        browser.TimerSearchTimer();
    }
    form.TabControl1Change();
    return openPopup(browser, scene.Popup);
}
