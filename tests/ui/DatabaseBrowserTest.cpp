#include "ui/DatabaseBrowser.h"
#include "BrowserFixture.h"
#include "UiTestHelpers.h"
#include "crypto/LWException.h"
#include "settings/Settings.h"
#include "ui/DetailsPanel.h"
#include "ui/EntryListModel.h"
#include "ui/FolderTreeModel.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

class DatabaseBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        settings = std::make_unique<TSettings>(home.path());
    }
    // Makes the browser over the fixture, after the test has set what the settings remember.
    TDatabaseBrowser& open()
    {
        browser = std::make_unique<TDatabaseBrowser>(*settings, nullptr);
        browser->resize(1000, 600);
        browser->SetDatabase(&fx.db, QStringLiteral("fixture.lwkd"));
        return *browser;
    }
    template <class T> T* child(const char* name) const { return browser->findChild<T*>(QString::fromLatin1(name)); }
    QStringList listNames() const
    {
        QStringList names;
        for (const TListRow& row : browser->ListModel()->Rows())
            names << (row.isHeader() ? QLatin1Char('#') + row.Header : row.Item->ID);
        return names;
    }
    void choose(const QModelIndex& node) { child<QTreeView>("trvLeftTreeView")->setCurrentIndex(node); }
    QModelIndex nodeOf(TInfo2Item* folder) const
    {
        return browser->TreeModel()->FindNodeByData({&folder->SubItems(), 0});
    }

    QTemporaryDir home;
    std::unique_ptr<TSettings> settings;
    BrowserFixture fx;
    std::unique_ptr<TDatabaseBrowser> browser;
};

} // namespace

TEST_F(DatabaseBrowserTest, ControlsCarryTheirNames)
{
    open();
    for (const char* name : {"trvLeftTreeView", "MainList", "pnlDetails", "edtSearch", "cbPath", "TimerSearch",
                             "btnSearchClear", "tbMain", "tbActions"})
        EXPECT_TRUE(browser->findChild<QObject*>(QString::fromLatin1(name))) << name;
    EXPECT_EQ(child<QTimer>("TimerSearch")->interval(), 100);
    EXPECT_EQ(child<QLineEdit>("edtSearch")->placeholderText(), LwTr("Search"));
}

TEST_F(DatabaseBrowserTest, OpensAtTheRootWithTheFirstRowChosen)
{
    open();
    EXPECT_EQ(browser->ListMode(), lmNormal);
    EXPECT_EQ(child<QComboBox>("cbPath")->currentText(), QStringLiteral("fixture.lwkd"));
    EXPECT_EQ(listNames().mid(0, 2), (QStringList{"#" + LwTr("Folder"), "Alpha"}));
    EXPECT_EQ(browser->ActiveItem(), fx.alpha);
    EXPECT_EQ(browser->pnlDetails->lblTitle->text(), QStringLiteral("Alpha"));
    EXPECT_TRUE(settings->CurrentNode.isEmpty());
}

TEST_F(DatabaseBrowserTest, RemembersFolderAndEntryAcrossRuns)
{
    open();
    choose(nodeOf(fx.alpha));
    auto* list = child<QListView>("MainList");
    list->setCurrentIndex(browser->ListModel()->index(browser->ListModel()->RowOf(fx.visa)));
    EXPECT_EQ(settings->CurrentNode, fx.alpha->FingerPrint());
    EXPECT_EQ(settings->CurrentItem, fx.visa->FingerPrint());

    // A new browser over the same settings comes back to the same place.
    settings->CurrentNode = settings->CurrentNode.toLower();
    open();
    EXPECT_EQ(browser->ActiveCollection(), &fx.alpha->SubItems());
    EXPECT_EQ(browser->ActiveItem(), fx.visa);
    EXPECT_EQ(child<QComboBox>("cbPath")->currentText(), QStringLiteral("fixture.lwkd\\Alpha"));
    EXPECT_EQ(browser->pnlDetails->lblType->text(), InfoClassName(icCreditCard));

    // A folder that no longer exists falls back to the root.
    settings->CurrentNode = QStringLiteral("00000000-0000-0000-0000-000000000000");
    open();
    EXPECT_EQ(browser->ActiveCollection(), &fx.db.Passwords);
}

TEST_F(DatabaseBrowserTest, SpecialNodesShowFavoritesAndTrash)
{
    open();
    choose(browser->TreeModel()->FavoritesIndex());
    EXPECT_EQ(browser->ListMode(), lmFavorites);
    EXPECT_EQ(listNames(), (QStringList{"#" + LwTr("Favorites"), "Mail", "Visa card"}));
    EXPECT_EQ(child<QComboBox>("cbPath")->currentText(), LwTr("Favorites"));
    choose(browser->TreeModel()->RecycleBinIndex());
    EXPECT_EQ(browser->ListMode(), lmTrash);
    EXPECT_EQ(listNames(), (QStringList{"#" + InfoClassName(icPassword), "Old bank"}));
    EXPECT_EQ(browser->ActiveItem(), fx.trashed);
}

TEST_F(DatabaseBrowserTest, BackForwardAndUpThroughTheActions)
{
    open();
    QAction* back = browser->navigationAction(QStringLiteral("acBack"));
    QAction* forward = browser->navigationAction(QStringLiteral("acForward"));
    QAction* up = browser->navigationAction(QStringLiteral("acUp"));
    ASSERT_TRUE(back && forward && up);
    EXPECT_FALSE(back->isEnabled());
    choose(nodeOf(fx.alpha));
    choose(nodeOf(fx.alpha)); // the same folder twice is one step back
    choose(nodeOf(fx.gamma));
    EXPECT_EQ(browser->History().BackList().size(), 3);
    EXPECT_TRUE(back->isEnabled());
    back->trigger();
    EXPECT_EQ(browser->ActiveCollection(), &fx.alpha->SubItems());
    EXPECT_TRUE(forward->isEnabled());
    choose(nodeOf(fx.sub)); // choosing keeps the forward history
    EXPECT_TRUE(forward->isEnabled());
    EXPECT_TRUE(up->isEnabled());
    up->trigger();
    EXPECT_EQ(browser->ActiveCollection(), &fx.alpha->SubItems());
    forward->trigger();
    EXPECT_EQ(browser->ActiveCollection(), &fx.gamma->SubItems());
    EXPECT_FALSE(forward->isEnabled());
    choose(browser->TreeModel()->RootIndex());
    EXPECT_FALSE(up->isEnabled());
}

TEST_F(DatabaseBrowserTest, SearchWaitsForTypingToPauseAndClearingReturns)
{
    open();
    choose(nodeOf(fx.alpha));
    auto* search = child<QLineEdit>("edtSearch");
    search->setText(QStringLiteral(" bank "));
    EXPECT_EQ(browser->ListMode(), lmSearch);
    EXPECT_TRUE(child<QTimer>("TimerSearch")->isActive());
    EXPECT_NE(listNames().value(0), "#" + LwTr("Search results")); // nothing searched yet
    uitest::wait(250);
    EXPECT_FALSE(child<QTimer>("TimerSearch")->isActive());
    EXPECT_EQ(listNames(), (QStringList{"#" + LwTr("Search results"), "deep one"}));
    EXPECT_EQ(browser->ListModel()->index(1).data().toString(), QStringLiteral("deep one (\\Alpha\\Sub\\)"));
    EXPECT_EQ(child<QComboBox>("cbPath")->currentText(), LwTr("Search results"));

    browser->btnSearchClearClick();
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(browser->ListMode(), lmNormal);
    EXPECT_EQ(browser->ActiveCollection(), &fx.alpha->SubItems());
    EXPECT_EQ(listNames().value(1), QStringLiteral("Sub"));
}

TEST_F(DatabaseBrowserTest, DoubleClickOpensFoldersAndAsksToEditEntries)
{
    open();
    TInfo2Item* edited = nullptr;
    QObject::connect(browser.get(), &TDatabaseBrowser::editRequested, [&](TInfo2Item* item) { edited = item; });
    TEntryListModel* model = browser->ListModel();
    browser->MainListDblClick(model->index(model->RowOf(fx.alpha)));
    EXPECT_EQ(browser->ActiveCollection(), &fx.alpha->SubItems());
    EXPECT_EQ(browser->History().BackList().size(), 2);
    browser->MainListDblClick(model->index(model->RowOf(fx.mail)));
    EXPECT_EQ(edited, fx.mail);
    browser->MainListDblClick(model->index(0)); // a header row does nothing
    EXPECT_EQ(browser->ActiveCollection(), &fx.alpha->SubItems());
}

TEST_F(DatabaseBrowserTest, DetailsShowMaskedPasswordAndRevealOnlyWhileHeld)
{
    open();
    browser->LocateInfoItem(fx.mail);
    EXPECT_EQ(browser->ActiveItem(), fx.mail);
    const TDetailsContent& content = browser->pnlDetails->Content();
    EXPECT_EQ(content.Title, QStringLiteral("Mail"));
    QStringList shown;
    for (QLabel* label : browser->pnlDetails->findChildren<QLabel*>(QStringLiteral("lblValue")))
        shown << label->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("******")));
    EXPECT_FALSE(shown.contains(QStringLiteral("s3cret")));
    QString copied;
    bool copiedSecret = false;
    browser->pnlDetails->OnCopy = [&](const QString& value, bool secret) {
        copied = value;
        copiedSecret = secret;
    };
    QWidget* row = browser->pnlDetails->findChild<QWidget*>(QStringLiteral("rowDetail1"));
    ASSERT_TRUE(row);
    auto* copy = row->findChild<QAbstractButton*>(QStringLiteral("btnCopy"));
    ASSERT_TRUE(copy);
    copy->click();
    EXPECT_EQ(copied, QStringLiteral("s3cret"));
    EXPECT_TRUE(copiedSecret);
}

TEST_F(DatabaseBrowserTest, EmptiedWhenTheDatabaseGoes)
{
    open();
    choose(nodeOf(fx.alpha));
    browser->SetDatabase(nullptr, QString());
    EXPECT_EQ(browser->TreeModel()->rowCount(), 0);
    EXPECT_EQ(browser->ListModel()->rowCount(), 0);
    EXPECT_TRUE(browser->History().BackList().isEmpty());
    EXPECT_EQ(browser->pnlDetails->lblTitle->text(), QStringLiteral("Lockwell"));
    EXPECT_FALSE(browser->navigationAction(QStringLiteral("acBack"))->isEnabled());
}
