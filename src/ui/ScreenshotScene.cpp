#include "ui/ScreenshotScene.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "ui/DatabaseBrowser.h"
#include "ui/FilesActionRules.h"
#include "ui/FolderTreeModel.h"
#include "ui/LoginFrame.h"
#include "ui/MainView.h"
#include "ui/frmFiles.h"
#include "ui/frmMain.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeView>

namespace {

const QString FolderPrefix = QStringLiteral("folder:");
const QString SearchPrefix = QStringLiteral("search:");
const QString FavoritesWord = QStringLiteral("favorites");
const QString TrashWord = QStringLiteral("trash");

QString describe(const char* text, const QString& argument)
{
    return QString::fromLatin1(text).arg(argument);
}

void showNode(TDatabaseBrowser& browser, const QModelIndex& node)
{
    browser.trvLeftTreeView->setCurrentIndex(node);
    browser.trvLeftTreeViewChange();
}

} // namespace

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
        level = found->IsGroup ? &found->SubItems() : nullptr;
    }
    return found;
}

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
    if (scene.OpenFile.isEmpty())
        return {};
    const QString path = QFileInfo(scene.OpenFile).absoluteFilePath();
    form.ScratchFile = TCurFile();
    form.ScratchFile.DisplayFileName = path;
    form.ScratchFile.LocalFileName = path;
    form.ScratchFile.Location = TFileLocation::flLocal;
    form.OpenFileObject(form.ScratchFile);
    TMainView* view = form.CurrentView;
    if (!view || view->CurFile.LocalFileName != path)
        return describe("could not open %1", path);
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

    for (const QString& entry : scene.Favorites) {
        TInfo2Item* item = ItemAtPath(*database, entry);
        if (!item)
            return describe("no entry \"%1\"", entry);
        if (!database->Favorites.contains(item->FingerPrint()))
            database->Favorites.append(item->FingerPrint());
    }

    TDatabaseBrowser& browser = *view->Browser;
    if (scene.Show == FavoritesWord) {
        showNode(browser, browser.TreeModel()->FavoritesIndex());
    } else if (scene.Show == TrashWord) {
        showNode(browser, browser.TreeModel()->RecycleBinIndex());
    } else if (scene.Show.startsWith(FolderPrefix)) {
        const QString folderPath = scene.Show.mid(FolderPrefix.size());
        TInfo2Item* folder = ItemAtPath(*database, folderPath);
        if (!folder || !folder->IsGroup)
            return describe("no folder \"%1\"", folderPath);
        browser.SelectItem(folder->FingerPrint(), QString());
    } else if (scene.Show.startsWith(SearchPrefix)) {
        browser.edtSearch->setText(scene.Show.mid(SearchPrefix.size()));
        browser.TimerSearchTimer();
    }
    form.TabControl1Change();
    return {};
}
