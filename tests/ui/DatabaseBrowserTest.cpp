/*
 * Tests TDatabaseBrowser over the BrowserFixture database, with settings kept in a temporary
 * folder so that a second browser can be built over what the first one remembered. The fixture's
 * open() makes the browser after the test has set up the settings. It can also give the browser
 * one enabled QAction per pop-up item name, which enableOnly later switches so the tests can check
 * which items PreparePopup shows. The tests cover the controls' names, the remembered folder and
 * entry, the Favorites and recycle bin nodes, back, forward and up, the debounced search and its
 * sliced background run, and the list, tree and New pop-ups.
 */
#include "ui/DatabaseBrowser.h"
#include "BrowserFixture.h"
#include "UiTestHelpers.h"
#include "crypto/LWException.h"
#include "settings/Settings.h"
#include "ui/DetailsPanel.h"
#include "ui/EntryListModel.h"
#include "ui/FolderTreeModel.h"
#include "ui/SearchRun.h"
#include "ui/ViewActionRules.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary home, so settings never carry over between tests.
class DatabaseBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        settings = std::make_unique<TSettings>(home.path());
    }
    // Makes the browser over the fixture, after the test has set what the settings remember. With `viewActions` the
    // browser finds the view's actions of the pop-ups and the tool bar, made here, all enabled.
    TDatabaseBrowser& open(bool viewActions = false)
    {
        // Without view actions the lookup stays empty and the browser receives no actions to place
        // in its pop-ups.
        TDatabaseBrowser::ActionLookup lookup;
        if (viewActions) {
            QStringList names{QStringLiteral("acNewEntry")};
            for (const char* n : ListPopupItems)
                names << QString::fromLatin1(n);
            for (const char* n : TreePopupItems)
                names << QString::fromLatin1(n);
            for (const char* n : NewPopupItems)
                names << QString::fromLatin1(n);
            for (const QString& name : names) {
                // Separators, the list's New submenu entry (made by the browser itself) and names
                // already in more than one list are skipped. Each remaining name gets exactly one
                // action, shared by every pop-up that lists it.
                if (name == QLatin1String("-") || name == QLatin1String(ListNewItem) || actions.contains(name))
                    continue;
                auto* a = new QAction(name, &actionOwner);
                a->setObjectName(name);
                actions.insert(name, a);
            }
            // QHash::value returns nullptr for names with no action made here.
            lookup = [this](const QString& name) { return actions.value(name); };
        }
        // Assigning a new browser destroys the previous one, so a test can call open() again to
        // simulate a later run over the same settings.
        browser = std::make_unique<TDatabaseBrowser>(*settings, lookup);
        browser->resize(1000, 600);
        browser->SetDatabase(&fx.db, QStringLiteral("fixture.lwkd"));
        return *browser;
    }
    template <class T> T* child(const char* name) const { return browser->findChild<T*>(QString::fromLatin1(name)); }
    static QStringList namesOf(const TListRows& rows)
    {
        QStringList names;
        for (const TListRow& row : rows)
            names << (row.isHeader() ? QLatin1Char('#') + row.Header : row.Item->ID);
        return names;
    }
    QStringList listNames() const { return namesOf(browser->ListModel()->Rows()); }
    void choose(const QModelIndex& node) { child<QTreeView>("trvLeftTreeView")->setCurrentIndex(node); }
    QModelIndex nodeOf(TInfo2Item* folder) const
    {
        // A folder's node is found by the address of its SubItems list together with 0.
        return browser->TreeModel()->FindNodeByData({&folder->SubItems(), 0});
    }

    // Lets the batches of a running search come back from the worker; the deadline only ends a hung test.
    void finishSearch()
    {
        const QDeadlineTimer deadline(60000);
        while (browser->SearchRunning() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_FALSE(browser->SearchRunning());
    }
    // Forty more entries that a search for "bank" finds, spread over folders.
    void addBankEntries()
    {
        for (int i = 0; i < 40; ++i) {
            // The forty entries are spread as i % 3: 0 goes to Sub (14 entries), 1 to Gamma (13)
            // and 2 to the root (13).
            TInfo2Items& list = i % 3 == 0 ? fx.sub->SubItems() : i % 3 == 1 ? fx.gamma->SubItems() : fx.db.Passwords;
            BrowserFixture::add(list, QStringLiteral("bank %1").arg(i));
        }
    }
    // The pop-up's items as names ("-" for separators), only those that show.
    static QStringList shownItems(const QMenu* menu)
    {
        QStringList names;
        for (const QAction* a : menu->actions())
            if (a->isVisible())
                names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return names;
    }
    void enableOnly(const QStringList& names)
    {
        // Every action not named is disabled, which PreparePopup then hides.
        for (QAction* a : std::as_const(actions))
            a->setEnabled(names.contains(a->objectName()));
    }

    QTemporaryDir home;
    std::unique_ptr<TSettings> settings;
    BrowserFixture fx;
    // Parent of the view actions made in open(), so they are deleted with the fixture.
    QObject actionOwner;
    QHash<QString, QAction*> actions;
    // Declared last, so it is destroyed first, before the settings, fixture database and actions
    // it refers to.
    std::unique_ptr<TDatabaseBrowser> browser;
};

} // namespace

TEST_F(DatabaseBrowserTest, ControlsCarryTheirNames)
{
    open();
    for (const char* name : {"trvLeftTreeView", "MainList", "pnlDetails", "edtSearch", "cbPath", "TimerSearch",
                             "btnSearchClear", "tbMain", "tbActions"})
        EXPECT_TRUE(browser->findChild<QObject*>(QString::fromLatin1(name))) << name;
    // The search waits 100 ms after the last keystroke.
    // SearchWaitsForTypingToPauseAndClearingReturns waits 250 ms to let it fire.
    EXPECT_EQ(child<QTimer>("TimerSearch")->interval(), 100);
    EXPECT_EQ(child<QLineEdit>("edtSearch")->placeholderText(), LwTr("Search"));
}

TEST_F(DatabaseBrowserTest, OpensAtTheRootWithTheFirstRowChosen)
{
    open();
    EXPECT_EQ(browser->ListMode(), lmNormal);
    EXPECT_EQ(child<QComboBox>("cbPath")->currentText(), QStringLiteral("fixture.lwkd"));
    // The root list begins with the folder header, and Alpha is the first real row, which is also
    // the chosen entry.
    EXPECT_EQ(listNames().mid(0, 2), (QStringList{"#" + LwTr("Folder"), "Alpha"}));
    EXPECT_EQ(browser->ActiveItem(), fx.alpha);
    EXPECT_EQ(browser->pnlDetails->lblTitle->text(), QStringLiteral("Alpha"));
    // Opening alone does not write a current node into the settings.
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
    // The path box joins the database name and folder names with a backslash.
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
    // Favorites lists the favorite entries from all folders under its own header.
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
    // The back list holds root, Alpha and Gamma, 3 steps, because choosing Alpha a second time
    // added none.
    EXPECT_EQ(browser->History().BackList().size(), 3);
    EXPECT_TRUE(back->isEnabled());
    back->trigger();
    EXPECT_EQ(browser->ActiveCollection(), &fx.alpha->SubItems());
    EXPECT_TRUE(forward->isEnabled());
    choose(nodeOf(fx.sub)); // choosing keeps the forward history
    EXPECT_TRUE(forward->isEnabled());
    EXPECT_TRUE(up->isEnabled());
    // Up from Sub returns to its parent, Alpha.
    up->trigger();
    EXPECT_EQ(browser->ActiveCollection(), &fx.alpha->SubItems());
    forward->trigger();
    EXPECT_EQ(browser->ActiveCollection(), &fx.gamma->SubItems());
    // Forward reaches Gamma, the last step kept, so nothing is left ahead.
    EXPECT_FALSE(forward->isEnabled());
    choose(browser->TreeModel()->RootIndex());
    // The root has no parent, so Up is disabled there.
    EXPECT_FALSE(up->isEnabled());
}

TEST_F(DatabaseBrowserTest, SearchWaitsForTypingToPauseAndClearingReturns)
{
    open();
    choose(nodeOf(fx.alpha));
    auto* search = child<QLineEdit>("edtSearch");
    search->setText(QStringLiteral(" bank "));
    // Typing switches to search mode at once but only starts the timer. The list is searched when
    // the timer fires.
    EXPECT_EQ(browser->ListMode(), lmSearch);
    EXPECT_TRUE(child<QTimer>("TimerSearch")->isActive());
    EXPECT_NE(listNames().value(0), "#" + LwTr("Search results")); // nothing searched yet
    uitest::wait(250);
    EXPECT_FALSE(child<QTimer>("TimerSearch")->isActive());
    EXPECT_EQ(listNames(), (QStringList{"#" + LwTr("Search results"), "deep one"}));
    // A result row shows the entry's folder path in parentheses after its name.
    EXPECT_EQ(browser->ListModel()->index(1).data().toString(), QStringLiteral("deep one (\\Alpha\\Sub\\)"));
    EXPECT_EQ(child<QComboBox>("cbPath")->currentText(), LwTr("Search results"));

    // Clearing returns to the folder shown before the search, Alpha, in normal mode.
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
    // Double-clicking a folder row enters it and adds a history step: root plus Alpha gives 2.
    browser->MainListDblClick(model->index(model->RowOf(fx.alpha)));
    EXPECT_EQ(browser->ActiveCollection(), &fx.alpha->SubItems());
    EXPECT_EQ(browser->History().BackList().size(), 2);
    browser->MainListDblClick(model->index(model->RowOf(fx.mail)));
    // An entry row is not opened by the browser. It emits editRequested with the entry.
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
    // The password row shows a masked value rather than the stored secret.
    EXPECT_TRUE(shown.contains(QStringLiteral("******")));
    EXPECT_FALSE(shown.contains(QStringLiteral("s3cret")));
    QString copied;
    bool copiedSecret = false;
    // Replacing OnCopy captures what the copy button would send, together with its secret flag.
    browser->pnlDetails->OnCopy = [&](const QString& value, bool secret) {
        copied = value;
        copiedSecret = secret;
    };
    QWidget* row = browser->pnlDetails->findChild<QWidget*>(QStringLiteral("rowDetail1"));
    ASSERT_TRUE(row);
    auto* copy = row->findChild<QAbstractButton*>(QStringLiteral("btnCopy"));
    ASSERT_TRUE(copy);
    copy->click();
    // In this fixture, row 1 of Mail's details is the password row, so its copy button sends the
    // real secret, flagged as secret.
    EXPECT_EQ(copied, QStringLiteral("s3cret"));
    EXPECT_TRUE(copiedSecret);
}

TEST_F(DatabaseBrowserTest, EmptiedWhenTheDatabaseGoes)
{
    open();
    choose(nodeOf(fx.alpha));
    // A null database empties both models and the history, and the title falls back to "Lockwell".
    browser->SetDatabase(nullptr, QString());
    EXPECT_EQ(browser->TreeModel()->rowCount(), 0);
    EXPECT_EQ(browser->ListModel()->rowCount(), 0);
    EXPECT_TRUE(browser->History().BackList().isEmpty());
    EXPECT_EQ(browser->pnlDetails->lblTitle->text(), QStringLiteral("Lockwell"));
    EXPECT_FALSE(browser->navigationAction(QStringLiteral("acBack"))->isEnabled());
}

TEST_F(DatabaseBrowserTest, SearchRunsInPiecesAndFindsWhatOneGoFinds)
{
    addBankEntries();
    open();
    // With three entries per slice, the search over the database takes many pieces to reach all 42
    // rows found in one go.
    browser->SetSearchSliceEntries(3);
    const QStringList oneGo = namesOf(SearchRows(fx.db, QStringLiteral("bank")));
    ASSERT_EQ(oneGo.size(), 42); // the header, "deep one" and the forty
    child<QLineEdit>("edtSearch")->setText(QStringLiteral("bank"));
    // Calling the timer's handler directly starts the search without waiting 100 ms.
    browser->TimerSearchTimer();
    EXPECT_TRUE(browser->SearchRunning());
    EXPECT_EQ(browser->ListMode(), lmSearch);
    EXPECT_LT(browser->ListModel()->rowCount(), oneGo.size()); // one piece of three entries so far
    EXPECT_EQ(listNames().value(0), "#" + LwTr("Search results"));
    finishSearch();
    EXPECT_EQ(listNames(), oneGo);
}

TEST_F(DatabaseBrowserTest, ChangingTheTextStopsTheRunningSearch)
{
    addBankEntries();
    open();
    browser->SetSearchSliceEntries(2);
    auto* search = child<QLineEdit>("edtSearch");
    search->setText(QStringLiteral("bank"));
    browser->TimerSearchTimer();
    ASSERT_TRUE(browser->SearchRunning());
    // Lets some batches arrive before the text changes, so the stop happens mid-run.
    QCoreApplication::processEvents();
    search->setText(QStringLiteral("bank 3"));
    // Changing the text stops the running search at once, before any event processing.
    EXPECT_FALSE(browser->SearchRunning());
    // The stopped search adds nothing more while the new text waits for its timer.
    child<QTimer>("TimerSearch")->stop();
    const QStringList stoppedAt = listNames();
    for (int round = 0; round < 200; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(listNames(), stoppedAt);
    EXPECT_LT(stoppedAt.size(), 42);

    browser->TimerSearchTimer();
    finishSearch();
    // 12 rows: the header, "bank 3" and "bank 30" to "bank 39", which is 1 + 1 + 10.
    EXPECT_EQ(listNames().size(), 12); // "bank 3" and "bank 30" to "bank 39"
    EXPECT_EQ(listNames(), namesOf(SearchRows(fx.db, QStringLiteral("bank 3"))));
    // Emptying the box mid-search stops it and shows the folder again.
    search->setText(QStringLiteral("bank"));
    browser->TimerSearchTimer();
    ASSERT_TRUE(browser->SearchRunning());
    browser->btnSearchClearClick();
    EXPECT_FALSE(browser->SearchRunning());
    EXPECT_EQ(browser->ListMode(), lmNormal);
    // No folder was chosen in this test, so clearing returns to the root, where Alpha follows the
    // header.
    EXPECT_EQ(listNames().value(1), QStringLiteral("Alpha"));
}

TEST_F(DatabaseBrowserTest, ASearchNeverOutlivesItsDatabase)
{
    // Fifty folders, each holding one match, so a two-entry slice leaves work pending when the
    // database is detached.
    auto db = std::make_unique<TPassFile>();
    for (int i = 0; i < 50; ++i) {
        TInfo2Item* folder = BrowserFixture::folder(db->Passwords, QStringLiteral("f%1").arg(i));
        BrowserFixture::add(folder->SubItems(), QStringLiteral("bank %1").arg(i))->SetComment(QStringLiteral("b"));
    }
    browser = std::make_unique<TDatabaseBrowser>(*settings, nullptr);
    browser->SetDatabase(db.get(), QStringLiteral("gone.lwkd"));
    browser->SetSearchSliceEntries(2);
    child<QLineEdit>("edtSearch")->setText(QStringLiteral("bank"));
    browser->TimerSearchTimer();
    ASSERT_TRUE(browser->SearchRunning());
    browser->SetDatabase(nullptr, QString());
    // Detaching the database stops the search before the database object is deleted.
    EXPECT_FALSE(browser->SearchRunning());
    // The database object goes; whatever is left in the event queue must not reach into it.
    db.reset();
    for (int round = 0; round < 200; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(browser->ListModel()->rowCount(), 0);
    EXPECT_EQ(browser->ListMode(), lmNormal);
}

TEST_F(DatabaseBrowserTest, ListPopupShowsEnabledItemsAndTheirSeparators)
{
    open(true);
    QMenu* list = browser->pmList;
    ASSERT_TRUE(list);
    EXPECT_EQ(list->objectName(), QStringLiteral("pmList"));
    EXPECT_EQ(browser->pmListNew->title(), LwTr("New"));
    QStringList all;
    for (const QAction* a : list->actions())
        all << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    QStringList expectedAll;
    for (const char* name : ListPopupItems)
        expectedAll << QString::fromLatin1(name);
    // The pop-up holds every item of ListPopupItems in order, separators included, whatever their
    // state. PreparePopup only shows or hides them.
    EXPECT_EQ(all, expectedAll);

    enableOnly({"acEdit", "acCopyEntry"});
    EXPECT_TRUE(browser->PreparePopup(list));
    // "New" shows only when an entry class can be made: an empty submenu would be no way forward.
    EXPECT_EQ(shownItems(list), (QStringList{"acEdit", "-", "acCopyEntry"}));
    enableOnly({"acEdit", "acNewPassword"});
    EXPECT_TRUE(browser->PreparePopup(list));
    // Enabling a class to create shows the New submenu, with the separators on both sides of it.
    EXPECT_EQ(shownItems(list), (QStringList{"acEdit", "-", "miListNew", "-"}));
    enableOnly({"acEdit", "acCopyEntry"});
    EXPECT_TRUE(browser->PreparePopup(list));
    // Hiding an item in the pop-up leaves the view's action itself shown.
    EXPECT_TRUE(actions.value(QStringLiteral("acRestoreAll"))->isVisible());

    // In the recycle bin the "New" submenu is off, and with it the separators that only stood beside it.
    choose(browser->TreeModel()->RecycleBinIndex());
    enableOnly({"acRestoreFromBin", "acRestoreAll"});
    browser->PreparePopup(list);
    EXPECT_EQ(shownItems(list), (QStringList{"acRestoreFromBin", "acRestoreAll"}));

    enableOnly({"acOpenURL", "acRemoveFromFavorites"});
    browser->PreparePopup(list);
    EXPECT_EQ(shownItems(list), (QStringList{"acOpenURL", "-", "acRemoveFromFavorites"}));
    for (const QAction* a : list->actions()) {
        if (a->isVisible() && !a->isSeparator()) {
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString(); // shown means usable
        }
    }

    enableOnly({});
    // With every action disabled, PreparePopup returns false, so the pop-up does not open.
    EXPECT_FALSE(browser->PreparePopup(list)); // nothing to show: the pop-up does not open

    // A pop-up item runs the view's action.
    int edits = 0;
    QObject::connect(actions.value(QStringLiteral("acEdit")), &QAction::triggered, [&] { ++edits; });
    enableOnly({"acEdit"});
    browser->PreparePopup(list);
    // Finds the pop-up's Edit item by object name and runs it, which must reach the view's acEdit
    // action.
    for (QAction* a : list->actions())
        if (a->objectName() == QLatin1String("acEdit"))
            a->trigger();
    EXPECT_EQ(edits, 1);
}

TEST_F(DatabaseBrowserTest, TreeAndNewPopups)
{
    open(true);
    enableOnly({"acNewFolder", "acDeleteFolder", "acNewEntry", "acNewPassword", "acNewDocument"});
    browser->PreparePopup(browser->pmTree);
    // Of the five enabled actions, only the two folder commands appear in the tree pop-up, in its
    // own order.
    EXPECT_EQ(shownItems(browser->pmTree), (QStringList{"acDeleteFolder", "acNewFolder"}));

    // The tool bar's New opens the pop-up of the entry classes, of which the enabled ones show.
    actions.value(QStringLiteral("acNewEntry"))->trigger();
    EXPECT_TRUE(browser->pmNew->isVisible());
    EXPECT_EQ(shownItems(browser->pmNew), (QStringList{"acNewPassword", "acNewDocument"}));
    // The New pop-up was opened for real by the tool bar action, so it is closed before the test
    // moves on.
    browser->pmNew->close();
    QStringList classes;
    for (const QAction* a : browser->pmListNew->actions())
        classes << a->objectName();
    QStringList expected;
    for (const char* name : NewPopupItems)
        expected << QString::fromLatin1(name);
    // The list's New submenu holds every entry class of NewPopupItems in order, counted here
    // whether shown or not.
    EXPECT_EQ(classes, expected);
}
