#include "BrowserFixture.h"
#include "MainFormFixture.h"
#include "settings/Settings.h"
#include "ui/DatabaseBrowser.h"
#include "ui/EntryListModel.h"
#include "ui/FolderTreeModel.h"
#include "ui/MainView.h"

#include <QAction>
#include <QTreeView>
#include <gtest/gtest.h>

using MainViewHostingTest = MainFormTest;

TEST_F(MainViewHostingTest, TheOpenDatabaseIsBrowsedAndDroppedOnLock)
{
    settings->BackuponOpen = false;
    TfrmMain& form = makeForm();
    TMainView view(form, nullptr);
    ASSERT_TRUE(view.Browser);
    EXPECT_EQ(view.Browser->TreeModel()->rowCount(), 0);

    auto db = std::make_unique<TPassFile>();
    TInfo2Item* alpha = BrowserFixture::folder(db->Passwords, QStringLiteral("Alpha"));
    BrowserFixture::add(alpha->SubItems(), QStringLiteral("Mail"));
    TCurFile file = localFile(home.filePath(QStringLiteral("family.lwkd")));
    ASSERT_TRUE(view.OpenPasswordFile(file, std::move(db)));

    TDatabaseBrowser& browser = *view.Browser;
    EXPECT_TRUE(view.layMain->isAncestorOf(&browser));
    EXPECT_EQ(browser.Database(), view.WorkingFile.get());
    EXPECT_EQ(browser.TreeModel()->RootIndex().data().toString(), QStringLiteral("family.lwkd"));
    // The browser runs the view's own navigation actions.
    QAction* back = view.action(QStringLiteral("acBack"));
    ASSERT_TRUE(back);
    EXPECT_EQ(browser.navigationAction(QStringLiteral("acBack")), back);
    EXPECT_FALSE(back->isEnabled());
    browser.trvLeftTreeView->setCurrentIndex(browser.TreeModel()->FindNodeByData({&alpha->SubItems(), 0}));
    EXPECT_TRUE(back->isEnabled());
    back->trigger();
    EXPECT_EQ(browser.ActiveCollection(), &view.WorkingFile->Passwords);

    view.acLockExecute();
    ASSERT_TRUE(view.IsLocked);
    EXPECT_EQ(browser.Database(), nullptr);
    EXPECT_EQ(browser.TreeModel()->rowCount(), 0);
    EXPECT_EQ(browser.ListModel()->rowCount(), 0);
}
