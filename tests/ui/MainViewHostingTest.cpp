/*
 * Tests how the main view hosts the database browser. Opening a file hands the browser the view's
 * working database, the browser uses the view's own navigation actions, and locking takes the
 * database away again, empties both models and stops a search that is still running. A last test
 * checks which actions the view enables before and after opening, for the row chosen on opening,
 * on the recycle bin and root nodes, and with a search text. Each test makes a form and a view on
 * it, turns backups on open off, and builds its database in memory with the browser fixture's
 * helpers.
 */
#include "BrowserFixture.h"
#include "MainFormFixture.h"
#include "settings/Settings.h"
#include "ui/DatabaseBrowser.h"
#include "ui/EntryListModel.h"
#include "ui/FolderTreeModel.h"
#include "ui/MainView.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTreeView>
#include <gtest/gtest.h>

using MainViewHostingTest = MainFormTest;

TEST_F(MainViewHostingTest, TheOpenDatabaseIsBrowsedAndDroppedOnLock)
{
    settings->BackuponOpen = false;
    TfrmMain& form = makeForm();
    TMainView view(form, nullptr);
    ASSERT_TRUE(view.Browser);
    // With no database open, the tree shows no rows.
    EXPECT_EQ(view.Browser->TreeModel()->rowCount(), 0);

    auto db = std::make_unique<TPassFile>();
    TInfo2Item* alpha = BrowserFixture::folder(db->Passwords, QStringLiteral("Alpha"));
    BrowserFixture::add(alpha->SubItems(), QStringLiteral("Mail"));
    TCurFile file = localFile(home.filePath(QStringLiteral("family.lwkd")));
    ASSERT_TRUE(view.OpenPasswordFile(file, std::move(db)));

    TDatabaseBrowser& browser = *view.Browser;
    EXPECT_TRUE(view.layMain->isAncestorOf(&browser));
    EXPECT_EQ(browser.Database(), view.WorkingFile.get());
    // The tree's root node shows the file's name.
    EXPECT_EQ(browser.TreeModel()->RootIndex().data().toString(), QStringLiteral("family.lwkd"));
    // The browser runs the view's own navigation actions.
    QAction* back = view.action(QStringLiteral("acBack"));
    ASSERT_TRUE(back);
    EXPECT_EQ(browser.navigationAction(QStringLiteral("acBack")), back);
    EXPECT_FALSE(back->isEnabled());
    // Moving to Alpha's node adds a step to go back to, so Back turns on; triggering it returns to
    // the top level.
    browser.trvLeftTreeView->setCurrentIndex(browser.TreeModel()->FindNodeByData({&alpha->SubItems(), 0}));
    EXPECT_TRUE(back->isEnabled());
    back->trigger();
    EXPECT_EQ(browser.ActiveCollection(), &view.WorkingFile->Passwords);

    // Locking drops the database and empties both the tree and the list.
    view.acLockExecute();
    ASSERT_TRUE(view.IsLocked);
    EXPECT_EQ(browser.Database(), nullptr);
    EXPECT_EQ(browser.TreeModel()->rowCount(), 0);
    EXPECT_EQ(browser.ListModel()->rowCount(), 0);
}

TEST_F(MainViewHostingTest, LockingStopsARunningSearch)
{
    settings->BackuponOpen = false;
    TfrmMain& form = makeForm();
    TMainView view(form, nullptr);
    auto db = std::make_unique<TPassFile>();
    for (int i = 0; i < 40; ++i)
        BrowserFixture::add(BrowserFixture::folder(db->Passwords, QStringLiteral("f%1").arg(i))->SubItems(),
                            QStringLiteral("entry %1").arg(i));
    TCurFile file = localFile(home.filePath(QStringLiteral("search.lwkd")));
    ASSERT_TRUE(view.OpenPasswordFile(file, std::move(db)));
    TDatabaseBrowser& browser = *view.Browser;
    // Each search slice covers one entry, so the 40 entries are still being searched when the view
    // locks.
    browser.SetSearchSliceEntries(1);
    browser.edtSearch->setText(QStringLiteral("entry"));
    browser.TimerSearchTimer();
    ASSERT_TRUE(browser.SearchRunning());

    view.acLockExecute();
    ASSERT_TRUE(view.IsLocked);
    EXPECT_FALSE(view.WorkingFile);
    EXPECT_FALSE(browser.SearchRunning());
    // Pumping events after the lock brings no late results into the list.
    for (int round = 0; round < 100; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(browser.ListModel()->rowCount(), 0);
}

TEST_F(MainViewHostingTest, ActionsFollowTheRulesWhereTheViewCarriesThemOut)
{
    settings->BackuponOpen = false;
    TfrmMain& form = makeForm();
    TMainView view(form, nullptr);
    // Before a file is open, the new-item menu and Lock are off.
    EXPECT_FALSE(view.NewItemMenuEnabled());
    EXPECT_FALSE(view.action(QStringLiteral("acLock"))->isEnabled());

    auto db = std::make_unique<TPassFile>();
    BrowserFixture::add(BrowserFixture::folder(db->Passwords, QStringLiteral("Alpha"))->SubItems(),
                        QStringLiteral("Mail"));
    TCurFile file = localFile(home.filePath(QStringLiteral("rules.lwkd")));
    ASSERT_TRUE(view.OpenPasswordFile(file, std::move(db)));
    EXPECT_TRUE(view.NewItemMenuEnabled());
    for (const char* name : {"acLock", "acClose", "acBackup"})
        EXPECT_TRUE(view.action(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_FALSE(view.action(QStringLiteral("acSaveList"))->isEnabled());
    // Setting the modified flag has no effect on Save until the actions are updated.
    view.FModified = true;
    view.UpdateActions();
    EXPECT_TRUE(view.action(QStringLiteral("acSaveList"))->isEnabled());
    view.FModified = false;
    // A row is chosen: the commands on it follow the rules, the recycle bin's stay off outside the bin, and
    // commands this view does not carry out stay off (and so out of the pop-ups).
    ASSERT_TRUE(view.Browser->ActiveItem());
    for (const char* name : {"acEdit", "acDeleteEntry", "acNewEntry", "acNewPassword", "acCopyEntry"})
        EXPECT_TRUE(view.action(QString::fromLatin1(name))->isEnabled()) << name;
    for (const char* name : {"acRestoreAll", "acRestoreFromBin", "acPasteEntry", "acRefresh", "acSaveListAs"})
        EXPECT_FALSE(view.action(QString::fromLatin1(name))->isEnabled()) << name;

    // On the recycle bin node the new-item menu is off; on the root it is on again, and any search
    // text turns it off.
    view.Browser->trvLeftTreeView->setCurrentIndex(view.Browser->TreeModel()->RecycleBinIndex());
    EXPECT_FALSE(view.NewItemMenuEnabled());
    view.Browser->trvLeftTreeView->setCurrentIndex(view.Browser->TreeModel()->RootIndex());
    EXPECT_TRUE(view.NewItemMenuEnabled());
    view.Browser->edtSearch->setText(QStringLiteral("mail"));
    EXPECT_FALSE(view.NewItemMenuEnabled());
}
