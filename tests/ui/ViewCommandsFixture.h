#pragma once

#include "BrowserFixture.h"
#include "MainFormFixture.h"
#include "ui/DatabaseBrowser.h"
#include "ui/EntryListModel.h"
#include "ui/FolderTreeModel.h"
#include "ui/MainView.h"
#include "ui/ViewCommands.h"

#include <QAction>
#include <QListView>
#include <QTreeView>
#include <functional>
#include <memory>

// Database tabs over the browser fixture written to a file and opened as the program opens it, with helpers to
// choose folders and rows and to run the view's actions.
class ViewCommandsTest : public MainFormTest
{
protected:
    static inline const QString Password = QStringLiteral("view password");

    // Writes the fixture (changed by `prepare` first) as `name` in the home folder, as a file of `type`.
    QString writeFixture(const QString& name, const std::function<void(BrowserFixture&)>& prepare = {},
                         TFileType type = ftLWKD)
    {
        BrowserFixture fixture;
        fixture.hidden->AccessDenyFlag = 0; // set only through the database's policy lists
        if (prepare)
            prepare(fixture);
        return writeDatabase(fixture.db, home.filePath(name), Password, type);
    }

    // A view (of the one main form) with the database at `path` (a file of `type`) open.
    std::unique_ptr<TMainView> openView(const QString& path, TFileType type = ftLWKD)
    {
        settings->BackuponOpen = false;
        TfrmMain& mainForm = form ? *form : makeForm();
        auto view = std::make_unique<TMainView>(mainForm, nullptr);
        TCurFile file = localFile(path);
        file.FileType = type;
        std::unique_ptr<TPassFile> database = OpenDatabase(file, Password, nullptr);
        database->ApplyAccessRights();
        EXPECT_TRUE(view->OpenPasswordFile(file, std::move(database)));
        return view;
    }

    void open(const std::function<void(BrowserFixture&)>& prepare = {})
    {
        path = writeFixture(QStringLiteral("family.lwkd"), prepare);
        view = openView(path);
    }

    TDatabaseBrowser& browser(TMainView* v = nullptr) { return *(v ? v : view.get())->Browser; }
    TPassFile& db(TMainView* v = nullptr) { return *(v ? v : view.get())->WorkingFile; }

    // The first entry or folder named `id` anywhere in `list` (depth first), or null.
    static TInfo2Item* find(const TInfo2Items& list, const QString& id)
    {
        for (TInfo2Item* item : list) {
            if (item->ID == id)
                return item;
            if (TInfo2Item* below = find(item->SubItems(), id))
                return below;
        }
        return nullptr;
    }
    TInfo2Item* item(const char* id, TMainView* v = nullptr) { return find(db(v).Passwords, QString::fromUtf8(id)); }
    TInfo2Item* trashed(const char* id) { return find(db().TrashCan, QString::fromUtf8(id)); }

    // Chooses the node of `folder` (null: the database root).
    void showFolder(TInfo2Item* folder, TMainView* v = nullptr)
    {
        TDatabaseBrowser& b = browser(v);
        b.trvLeftTreeView->setCurrentIndex(folder ? b.TreeModel()->FindNodeByData({&folder->SubItems(), 0})
                                                  : b.TreeModel()->RootIndex());
    }
    void showTrash() { browser().trvLeftTreeView->setCurrentIndex(browser().TreeModel()->RecycleBinIndex()); }
    void showFavorites() { browser().trvLeftTreeView->setCurrentIndex(browser().TreeModel()->FavoritesIndex()); }
    // Selects the row of `entry` in the list shown; false when it is not listed.
    bool selectRow(TInfo2Item* entry, TMainView* v = nullptr)
    {
        TDatabaseBrowser& b = browser(v);
        const int row = b.ListModel()->RowOf(entry);
        if (row < 0)
            return false;
        b.MainList->setCurrentIndex(b.ListModel()->index(row));
        return b.ActiveItem() == entry;
    }
    bool listed(TInfo2Item* entry) { return browser().ListModel()->RowOf(entry) >= 0; }
    // Runs a view action as the user does: only when it is enabled.
    bool trigger(const char* name, TMainView* v = nullptr)
    {
        QAction* a = (v ? v : view.get())->action(QString::fromLatin1(name));
        EXPECT_TRUE(a) << name;
        if (!a || !a->isEnabled())
            return false;
        a->trigger();
        return true;
    }
    bool enabled(const char* name) { return view->action(QString::fromLatin1(name))->isEnabled(); }
    // Answers the next modal dialog (the entry editor, the folder dialog, ...) with `result`.
    void answerDialog(int result = QDialog::Accepted)
    {
        dialogs.dialogHandlers.push_back([result](QDialog&) { return result; });
    }

    QString path;
    std::unique_ptr<TMainView> view;
};
