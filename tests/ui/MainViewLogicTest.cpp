/*
 * Tests the main view's logic without widgets: entry ordering, the rows of folder, favourites and
 * search lists, search in pieces and in batches, navigation history, the rules that enable
 * actions, popup separators, the folder tree and list models, and the details panel. Most tests
 * build their own BrowserFixture database and pass one of its collections or items to a free
 * function or model. They then compare the result as text. The helpers below flatten rows and
 * detail content into string lists, so a whole result is checked with one EXPECT_EQ. Each test
 * builds its own fixture, so a change one test makes never reaches another.
 */
#include "BrowserFixture.h"
#include "crypto/LWException.h"
#include "settings/DisplayNames.h"
#include "ui/DetailsContent.h"
#include "ui/EntryListLogic.h"
#include "ui/EntryListModel.h"
#include "ui/FolderTreeModel.h"
#include "ui/NavigationHistory.h"
#include "ui/SearchRun.h"
#include "ui/ViewActionRules.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Rows as text: headers as "#caption", item rows as the entry's name.
QStringList rowNames(const TListRows& rows)
{
    QStringList names;
    for (const TListRow& row : rows)
        names << (row.isHeader() ? QLatin1Char('#') + row.Header : row.Item->ID);
    return names;
}

QString header(TInfoClass c)
{
    // Builds the same "#caption" form that rowNames gives a class header, so expected lists can be
    // written per class.
    return QLatin1Char('#') + InfoClassName(c);
}

QStringList labels(const TDetailsContent& content)
{
    QStringList out;
    for (const TDetailRow& row : content.Rows)
        out << row.Label;
    return out;
}

// Returns a pointer into content.Rows, valid only while that content lives; nullptr when no row
// has the label, which lets tests assert that a row is absent.
const TDetailRow* rowLabelled(const TDetailsContent& content, const QString& label)
{
    for (const TDetailRow& row : content.Rows)
        if (row.Label == label)
            return &row;
    return nullptr;
}

} // namespace

TEST(MainViewOrder, AsciiComparisonFoldsOnlyAsciiLetters)
{
    struct Case
    {
        const char16_t* left;
        const char16_t* right;
        int expected;
    };
    const Case cases[] = {
        {u"abc", u"ABC", 0},  {u"a", u"ab", -1},         {u"ab", u"a", 1}, {u"b", u"A", 1},
        {u"\u00C4", u"Z", 1}, {u"\u00E4", u"\u00C4", 1}, {u"[", u"a", 1},  {u"", u"", 0},
    };
    for (const Case& c : cases) {
        const int got = CompareAsciiUpper(QString::fromUtf16(c.left), QString::fromUtf16(c.right));
        // Only the sign matters, so (got > 0) - (got < 0) maps any magnitude to -1, 0 or 1 before
        // it is compared with expected.
        EXPECT_EQ((got > 0) - (got < 0), c.expected)
            << QString::fromUtf16(c.left).toStdString() << " vs " << QString::fromUtf16(c.right).toStdString();
    }
}

TEST(MainViewOrder, EverySortModeOrdersByItsKeyWithFoldersFirst)
{
    TPassFile db;
    TInfo2Item* x = BrowserFixture::add(db.Passwords, QStringLiteral("x"));
    TInfo2Item* y = BrowserFixture::add(db.Passwords, QStringLiteral("y"));
    TInfo2Item* z = BrowserFixture::add(db.Passwords, QStringLiteral("z"));
    TInfo2Item* f = BrowserFixture::folder(db.Passwords, QStringLiteral("zz folder"));
    // Each key puts the three entries in a different order.
    x->SetPass(QStringLiteral("c")), y->SetPass(QStringLiteral("a")), z->SetPass(QStringLiteral("b"));
    x->SetCDate(100), y->SetCDate(300), z->SetCDate(200);
    x->EDate = 50, y->EDate = 40, z->EDate = 60;
    x->SetLogin(QStringLiteral("B")), y->SetLogin(QStringLiteral("c")), z->SetLogin(QStringLiteral("a"));
    x->SetURL(QStringLiteral("b")), y->SetURL(QStringLiteral("a")), z->SetURL(QStringLiteral("C"));
    x->SetComment(QStringLiteral("a")), y->SetComment(QStringLiteral("C")), z->SetComment(QStringLiteral("b"));
    x->Importance = 2, y->Importance = 0, z->Importance = 1;
    x->Category = QStringLiteral("b"), y->Category = QStringLiteral("c"), z->Category = QStringLiteral("A");
    // Each mode expects the order of the key set above. Mode 1 gives y, z, x from passwords "a",
    // "b", "c". Mode 4 gives z, x, y from logins "a", "B", "c", so case is folded. Mode 7 gives y,
    // z, x from importances 0, 1, 2. Mode 99 expects the same order as mode 0.
    const std::pair<int, QStringList> cases[] = {
        {0, {"x", "y", "z"}}, {1, {"y", "z", "x"}}, {2, {"x", "z", "y"}}, {3, {"y", "x", "z"}}, {4, {"z", "x", "y"}},
        {5, {"y", "x", "z"}}, {6, {"x", "z", "y"}}, {7, {"y", "z", "x"}}, {8, {"z", "x", "y"}}, {99, {"x", "y", "z"}},
    };
    for (const auto& [mode, expected] : cases) {
        // The input starts unsorted with the folder second; since "zz folder" would sort last by
        // name, finding it first shows that folders come before entries under every key.
        QVector<TInfo2Item*> items{z, f, y, x};
        TComparerTInfo2Item(mode).Sort(items);
        ASSERT_EQ(items.size(), 4);
        EXPECT_EQ(items[0], f) << "mode " << mode;
        EXPECT_EQ((QStringList{items[1]->ID, items[2]->ID, items[3]->ID}), expected) << "mode " << mode;
        // The one-pair comparison agrees with the sort.
        EXPECT_LT(TComparerTInfo2Item(mode).Compare(*items[1], *items[2]), 0) << "mode " << mode;
        // A folder also wins a single comparison: Compare(entry, folder) must be positive,
        // matching what Sort does.
        EXPECT_GT(TComparerTInfo2Item(mode).Compare(*items[1], *f), 0) << "mode " << mode;
    }
}

TEST(MainViewOrder, DatesWithinTheirToleranceCompareEqual)
{
    TPassFile db;
    TInfo2Item* a = BrowserFixture::add(db.Passwords, QStringLiteral("a"));
    TInfo2Item* b = BrowserFixture::add(db.Passwords, QStringLiteral("b"));
    a->SetCDate(1000.0);
    b->SetCDate(1000.0 + 0.5 / 86400.0);
    // In mode 2 a difference of 0.5/86400 still compares equal while 2/86400 puts a before b, so
    // the tolerance lies between the two; mode 3 on EDate likewise lies between 1e-7 and 1e-5.
    EXPECT_EQ(TComparerTInfo2Item(2).Compare(*a, *b), 0);
    b->SetCDate(1000.0 + 2.0 / 86400.0);
    EXPECT_LT(TComparerTInfo2Item(2).Compare(*a, *b), 0);
    a->EDate = 500.0;
    b->EDate = 500.0 + 1e-7;
    EXPECT_EQ(TComparerTInfo2Item(3).Compare(*a, *b), 0);
    b->EDate = 500.0 + 1e-5;
    EXPECT_LT(TComparerTInfo2Item(3).Compare(*a, *b), 0);
}

TEST(MainViewList, TopLevelListsFoldersThenEachClassInClassOrder)
{
    BrowserFixture fx;
    QStringList expected{"#" + LwTr("Folder"),        "Alpha", "beta", "gamma", header(icPassword), "a", "ab", "zeta",
                         QStringLiteral("\u00C4pfel")};
    for (TInfoClass c : AllInfoClasses)
        if (c != icPassword)
            expected << header(c) << InfoClassName(c) + QStringLiteral(" sample");
    EXPECT_EQ(rowNames(CollectionRows(fx.db.Passwords, 0)), expected);
}

TEST(MainViewList, FolderListsOfEveryShape)
{
    BrowserFixture fx;
    // A header appears only for a class the collection holds: gamma holds folders only, beta is
    // empty and yields no rows at all, not even a header, and the trash lists its own entries
    // under their class header.
    const std::pair<const TInfo2Items*, QStringList> cases[] = {
        {&fx.alpha->SubItems(),
         {"#" + LwTr("Folder"), "Sub", header(icPassword), "Mail", header(icCreditCard), "Visa card",
          header(icIdentity), "Me"}},
        {&fx.gamma->SubItems(), {"#" + LwTr("Folder"), "G1", "g2"}},
        {&fx.beta->SubItems(), {}},
        {&fx.sub->SubItems(), {header(icPassword), "deep one"}},
        {&fx.db.TrashCan, {header(icPassword), "Old bank"}},
    };
    for (const auto& [collection, expected] : cases)
        EXPECT_EQ(rowNames(CollectionRows(*collection, 0)), expected);
}

TEST(MainViewList, FavoritesKeepTheirOrderAndSkipDeletedAndHiddenEntries)
{
    BrowserFixture fx;
    EXPECT_EQ(rowNames(FavoritesRows(fx.db)), (QStringList{"#" + LwTr("Favorites"), "Mail", "Visa card"}));
    // Fingerprints in Favorites match regardless of case, since the lower-cased visa one still
    // resolves. The rows follow the list's own order rather than a sort, and mid(1) drops the
    // "Favorites" header.
    fx.db.Favorites = {fx.visa->FingerPrint().toLower(), fx.mail->FingerPrint()};
    EXPECT_EQ(rowNames(FavoritesRows(fx.db)).mid(1), (QStringList{"Visa card", "Mail"}));
}

TEST(MainViewList, SearchHitsAndMisses)
{
    BrowserFixture fx;
    const std::pair<QString, QStringList> cases[] = {
        {" bank ", {"deep one"}},    // comment, trimmed, case; the trashed entry is not searched
        {"ALICE", {"Mail"}},         // user name
        {"mail.EXAMPLE", {"Mail"}},  // URL
        {"4711", {"Mail"}},          // custom field value
        {"ann", {"Me"}},             // field value of another class
        {"PIN code", {}},            // a field name is not searched
        {"s3cret", {}},              // nor the password
        {"old", {}},                 // history and trash are not searched
        {"hidden", {}},              // nor entries the user may not see
        {"\tvisa\n", {"Visa card"}}, // name
        {"   ", {}},                 // nothing to search for
        {"no such text", {}},
    };
    for (const auto& [text, expected] : cases) {
        const TListRows rows = SearchRows(fx.db, text);
        // Even with no hits the list holds the "Search results" header, so row 0 exists in every
        // case, the blank query included.
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows[0].Header, LwTr("Search results"));
        EXPECT_EQ(rowNames(rows).mid(1), expected) << text.toStdString();
    }
    // Results come in tree order, not sorted.
    const QStringList samples = rowNames(SearchRows(fx.db, QStringLiteral("sample"))).mid(1);
    QStringList inTreeOrder;
    for (TInfoClass c : AllInfoClasses)
        if (c != icPassword)
            inTreeOrder << InfoClassName(c) + QStringLiteral(" sample");
    EXPECT_EQ(samples, inTreeOrder);
}

TEST(MainViewList, SetAbortFlagStopsTheSearch)
{
    BrowserFixture fx;
    // With the flag already set before the call, the search returns only its header row; once
    // cleared, the same query for "a" finds entries.
    std::atomic<bool> abort{true};
    EXPECT_EQ(SearchRows(fx.db, QStringLiteral("a"), &abort).size(), 1);
    abort = false;
    EXPECT_GT(SearchRows(fx.db, QStringLiteral("a"), &abort).size(), 1);
}

TEST(MainViewList, RowTexts)
{
    BrowserFixture fx;
    EXPECT_EQ(RowTitle(*fx.mail, false), QStringLiteral("Mail"));
    // With the second argument true the title adds the entry's folder path in parentheses, written
    // with backslashes from the top.
    EXPECT_EQ(RowTitle(*fx.deep, true), QStringLiteral("deep one (\\Alpha\\Sub\\)"));
    EXPECT_EQ(RowDetail(*fx.mail), QStringLiteral("https://mail.example/login"));
    EXPECT_EQ(RowDetail(*fx.gamma), QStringLiteral("Contains 2 objects"));
    const std::pair<QString, QString> urls[] = {
        {"http://x/a?b=1#c", "http://x/a"},
        {"http://x/a#b?c", "http://x/a"},
        {"a;b&c", "a"},
        {"plain", "plain"},
        {"", ""},
        {QString(400, u'x'), QString(300, u'x') + "..."},
        {QString(400, u'x') + "?q", QString(300, u'x') + "..."},
    };
    for (const auto& [url, shown] : urls)
        EXPECT_EQ(ShortenedURL(url), shown) << url.left(20).toStdString();
    // A replacement that itself contains "%s" is inserted literally and not expanded again: "%s
    // (%s)" with {"%s", "b"} gives "%s (b)", not "b (b)".
    EXPECT_EQ(FormatPlaces(QStringLiteral("%s (%s)"), {QStringLiteral("%s"), QStringLiteral("b")}),
              QStringLiteral("%s (b)"));
}

TEST(MainViewList, ImageIndexOfEntriesAndFolders)
{
    BrowserFixture fx;
    // Adds one visible and one hidden custom icon for the custom-image cases below.
    fx.db.IconItems.Add();
    fx.db.IconItems.Add()->Hidden = true;
    struct Case
    {
        int index;
        bool custom;
        bool group;
        bool database;
        int expected;
    };
    // The table pins the fallbacks. Index -1 yields 0 for an entry and 46 for a folder. Index 64
    // is refused while 63 is kept. A folder with built-in index 5 and no database still yields 46.
    const Case cases[] = {
        {-1, false, false, true, 0}, {-1, false, true, true, 46}, {64, false, false, true, 0},
        {5, false, false, true, 5},  {5, false, true, false, 46}, {63, false, false, true, 63},
        {0, true, false, true, 63},  {1, true, false, true, 0},   {2, true, true, true, 46},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh entry, so fields set by one case never reach the next.
        TInfo2Item* item = BrowserFixture::add(fx.db.Passwords, QStringLiteral("icon"));
        item->ImageIndex = c.index;
        item->ImageCustom = c.custom;
        item->IsGroup = c.group;
        EXPECT_EQ(GetImageIndex(*item, c.database ? &fx.db : nullptr), c.expected)
            << c.index << " custom " << c.custom << " group " << c.group;
    }
}

TEST(MainViewList, AnEntryWithoutAnImageOfItsOwnShowsItsClassImageInTheListAndTheDetails)
{
    BrowserFixture fx;
    const struct
    {
        TInfoClass infoClass;
        int image;
    } cases[] = {
        {icPassword, ImageDefaultEntry},     {icCreditCard, ImageCreditCard},   {icLicense, ImageLicense},
        {icIdentity, ImageIdentity},         {icInformation, ImageInformation}, {icECCard, ImageInformation},
        {icEncryptedFile, ImageInformation}, {icRDP, ImageDefaultEntry},
    };
    for (const auto& c : cases) {
        TInfo2Item* item = BrowserFixture::add(fx.db.Passwords, QStringLiteral("class"), c.infoClass);
        // The class image applies only while the entry has no image of its own, so the test first
        // checks that add() leaves ImageIndex at -1.
        ASSERT_EQ(item->ImageIndex, -1);
        EXPECT_EQ(GetImageIndex(*item, &fx.db), c.image) << c.infoClass;
        // The details panel must show the same image as the list for the same entry.
        EXPECT_EQ(MakeDetailsContent(item, &fx.db, QString(), 1).Image, c.image) << c.infoClass;
        // An image of its own (here the folder picture) wins over the class image.
        item->ImageIndex = ImageDefaultFolder;
        EXPECT_EQ(GetImageIndex(*item, &fx.db), ImageDefaultFolder) << c.infoClass;
    }
}

TEST(MainViewList, DefaultSelectionIsTheFirstRowBelowTheHeader)
{
    BrowserFixture fx;
    // An empty list has nothing to select and gives -1; in Sub, row 0 is the password header, so
    // the first selectable row is 1.
    EXPECT_EQ(DefaultSelectedRow(CollectionRows(fx.beta->SubItems(), 0)), -1);
    EXPECT_EQ(DefaultSelectedRow(CollectionRows(fx.sub->SubItems(), 0)), 1);
}

TEST(MainViewHistory, BackForwardAndRepeatedVisits)
{
    TInfo2Items a, b, c;
    // Fav stands for the favourites node: no collection, only FavoritesMarker.
    const TNodeData A{&a, 0}, B{&b, 0}, C{&c, 0}, Fav{nullptr, FavoritesMarker};
    TNavigationHistory h;
    h.Visit(A);
    h.Visit(A);
    // Visiting the current node again adds nothing. The back list holds the current node as its
    // last element, so a single element means there is nowhere to go back to.
    EXPECT_EQ(h.BackList().size(), 1);
    EXPECT_FALSE(h.CanBack());
    h.Visit(Fav);
    h.Visit(B);
    EXPECT_TRUE(h.CanBack());
    // Back returns the node to show and moves B onto the forward list; the visit of that same node
    // that follows is then ignored.
    EXPECT_EQ(h.Back(), Fav);
    EXPECT_EQ(h.ForwardList(), (QVector<TNodeData>{B}));
    h.Visit(Fav); // choosing the node Back named adds nothing
    EXPECT_EQ(h.BackList(), (QVector<TNodeData>{A, Fav}));
    h.Visit(C); // choosing another node keeps the forward list
    EXPECT_TRUE(h.CanForward());
    const auto forward = h.Forward();
    ASSERT_TRUE(forward);
    EXPECT_EQ(*forward, B);
    EXPECT_FALSE(h.CanForward());
    h.Visit(*forward);
    // Visiting the node that Forward returned appends it after C, so the back list becomes A, Fav,
    // C, B.
    EXPECT_EQ(h.BackList(), (QVector<TNodeData>{A, Fav, C, B}));
    h.Clear();
    // After Clear both directions return an empty result, which tests as false.
    EXPECT_FALSE(h.Back());
    EXPECT_FALSE(h.Forward());
}

TEST(MainViewActions, EnabledStatesFollowTheRules)
{
    BrowserFixture fx;
    // The credit-card sample serves as the entry without a user name or URL that a later case
    // needs.
    TInfo2Item* noLogin = fx.samples[icCreditCard];
    TInfo2Item* unreadable = BrowserFixture::add(fx.db.Passwords, QStringLiteral("unreadable"));
    unreadable->SetPass(QStringLiteral("pw"));
    unreadable->SetURL(QStringLiteral("https://u.example"));
    unreadable->AccessDenyFlag = arRead;
    // Gives mail a TAN so that btnTANs can show as enabled in the first case.
    fx.mail->TANs().Add();

    // Every case starts from this state (a database, a selected node and mail as the chosen entry)
    // and applies its change to a copy.
    TViewActionState base;
    base.Database = &fx.db;
    base.NodeSelected = true;
    base.Entry = fx.mail;
    struct Case
    {
        const char* what;
        std::function<void(TViewActionState&, TPassFile&)> change;
        QStringList on;
        QStringList off;
    };
    const Case cases[] = {
        {"entry in a folder",
         [](TViewActionState&, TPassFile&) {},
         {"acNewEntry", "acEdit", "acCopyUserName", "acCopyPassword", "acCopyURL", "acOpenURL", "acAutoComplete",
          "acAutoCompleteURL", "acNewFolder", "acFolderProperties", "acLock", "acClose", "btnTANs", "btnFields",
          "miListNew", "miAdd"},
         {"acSaveList", "acSaveListAs", "acUp", "acDeleteFolder", "acBack", "acForward", "acPasteEntry"}},
        {"no database",
         [](TViewActionState& s, TPassFile&) {
             s.Database = nullptr;
             s.Entry = nullptr;
         },
         {},
         {"acNewEntry", "acLock", "acClose", "acBackup", "acNewFolder", "acEdit", "acCopyPassword", "acPasteEntry",
          "miListNew", "miAdd"}},
        {"read-only database",
         [](TViewActionState&, TPassFile& db) { db.CanInsert = false; },
         {"acEdit", "acCopyPassword"},
         {"acNewEntry"}},
        {"policy without clipboard right",
         [](TViewActionState&, TPassFile& db) {
             db.AccessPolicy = true;
             // Every rights bit is set except the clipboard one, so only that right is missing;
             // the next case does the same for adding.
             db.AccessRights = 0xFFFFFFFFu & ~quint32(arClipboard);
         },
         {"acNewEntry", "acCopyPassword"},
         {"acAutoComplete", "acAutoCompleteURL"}},
        {"policy without add right",
         [](TViewActionState&, TPassFile& db) {
             db.AccessPolicy = true;
             db.AccessRights = 0xFFFFFFFFu & ~quint32(arAdd);
         },
         {"acAutoComplete"},
         {"acNewEntry"}},
        {"unreadable entry",
         [&](TViewActionState& s, TPassFile&) { s.Entry = unreadable; },
         {"acCopyURL", "acEdit"},
         {"acCopyPassword", "acAutoComplete", "acCopyUserName", "btnTANs", "btnFields"}},
        {"entry without user name or URL",
         [&](TViewActionState& s, TPassFile&) { s.Entry = noLogin; },
         {"acEdit", "btnFields"},
         {"acCopyUserName", "acCopyURL", "acOpenURL", "acAutoCompleteURL", "acCopyPassword"}},
        {"folder row",
         [&](TViewActionState& s, TPassFile&) { s.Entry = fx.sub; },
         {"acEdit", "acDeleteEntry"},
         {"acAutoComplete"}},
        {"modified, locked, nested, history, paste list",
         [](TViewActionState& s, TPassFile&) {
             s.Modified = true;
             s.Locked = true;
             s.NodeHasParent = true;
             s.HistoryBack = 2;
             s.HistoryForward = 1;
             s.PasteListFilled = true;
         },
         {"acSaveList", "acUp", "acDeleteFolder", "acBack", "acForward", "acPasteEntry"},
         {"acLock", "acSaveListAs"}},
        {"trash shown",
         [](TViewActionState& s, TPassFile&) {
             s.ListMode = lmTrash;
             s.PasteListFilled = true;
             s.HistoryBack = 1;
         },
         {"acEdit"},
         {"acNewFolder", "acFolderProperties", "acPasteEntry", "acBack", "miListNew", "miAdd"}},
        {"favorites shown",
         [](TViewActionState& s, TPassFile&) { s.ListMode = lmFavorites; },
         {"acNewEntry"},
         {"miListNew", "miAdd", "acNewFolder"}},
        {"search results shown",
         [](TViewActionState& s, TPassFile&) { s.ListMode = lmSearch; },
         {"acEdit"},
         {"miListNew", "miAdd", "acPasteEntry"}},
    };
    for (const Case& c : cases) {
        // The database flags of one case must not leak into the next.
        fx.db.CanInsert = true;
        fx.db.AccessPolicy = false;
        fx.db.AccessRights = 0xFFFFFFFFu;
        TViewActionState s = base;
        c.change(s, fx.db);
        const QHash<QString, bool> enabled = ViewActionStates(s);
        for (const QString& name : c.on) {
            // Each name must be present first: value() returns false for a missing key, so without
            // this check a name absent from the map would pass every "off" expectation.
            ASSERT_TRUE(enabled.contains(name)) << name.toStdString();
            EXPECT_TRUE(enabled.value(name)) << c.what << ": " << name.toStdString();
        }
        for (const QString& name : c.off) {
            ASSERT_TRUE(enabled.contains(name)) << name.toStdString();
            EXPECT_FALSE(enabled.value(name)) << c.what << ": " << name.toStdString();
        }
    }
}

TEST(MainViewActions, PopupItemsShowWhenEnabledAndSeparatorsBesideShownItems)
{
    // 'e' an enabled item, 'd' a disabled one, '-' a separator; the result marks shown entries with 1.
    const std::pair<const char*, const char*> cases[] = {
        {"de-dd", "01100"},                   // a separator shows when the item directly above is enabled
        {"dd-ed", "00110"},                   // or the one directly below
        {"ed-de", "10001"},                   // items further off do not count
        {"dd-dd", "00000"}, {"-e-", "111"},   // at the edges one neighbour suffices
        {"-d", "00"},       {"e--e", "1111"}, // two separators in a row: each beside an enabled item
        {"d--d", "0000"},   {"", ""},
    };
    for (const auto& [items, expected] : cases) {
        QVector<bool> enabled, separator;
        // Each character becomes one popup item: 'e' an enabled item, '-' a separator, any other
        // character a disabled item.
        for (const char* c = items; *c; ++c) {
            enabled.append(*c == 'e');
            separator.append(*c == '-');
        }
        QString shown;
        for (bool v : PopupItemsVisible(enabled, separator))
            shown += v ? u'1' : u'0';
        EXPECT_EQ(shown, QString::fromLatin1(expected)) << items;
    }
}

TEST(MainViewList, SearchInPiecesFindsWhatOneGoFinds)
{
    BrowserFixture fx;
    // More entries than one piece, in nested folders, so that pieces end inside folders and between them.
    for (int i = 0; i < 30; ++i) {
        // Odd i go under Alpha and even i under Sub. Each new folder gets one entry found by its
        // name and one found only through its comment "the Bank".
        TInfo2Item* folder =
            BrowserFixture::folder(i % 2 ? fx.alpha->SubItems() : fx.sub->SubItems(), QStringLiteral("f%1").arg(i));
        BrowserFixture::add(folder->SubItems(), QStringLiteral("bank %1").arg(i))->SetURL(QStringLiteral("x"));
        BrowserFixture::add(folder->SubItems(), QStringLiteral("other %1").arg(i))
            ->SetComment(QStringLiteral("the Bank"));
    }
    for (const QString& text : {QStringLiteral("bank"), QStringLiteral("a"), QStringLiteral("nothing")}) {
        const QStringList oneGo = rowNames(SearchRows(fx.db, text)).mid(1);
        // Guards against a comparison that proves nothing: "bank" and "a" must find something in
        // one go, while "nothing" may come back empty.
        ASSERT_FALSE(text != QStringLiteral("nothing") && oneGo.isEmpty());
        for (int piece : {1, 2, 3, 7, 64, 10000}) {
            // Step returns true once the walk is done, and the hits are taken after every step.
            // Rows from a run carry no header, so they compare with oneGo after its header was
            // dropped.
            TSearchRun run(fx.db, text);
            TListRows rows;
            int steps = 0;
            for (bool finished = false; !finished; ++steps) {
                finished = run.Step(piece);
                rows.append(run.TakeHits());
            }
            EXPECT_EQ(rowNames(rows), oneGo) << text.toStdString() << " in pieces of " << piece;
            // After the last step the run stays finished and holds no leftover hits.
            EXPECT_TRUE(run.Finished());
            EXPECT_TRUE(run.TakeHits().isEmpty());
            if (piece == 1) {
                EXPECT_GT(steps, 60); // one entry at a time really is many pieces
            }

            // The same in batches matched apart from the entries, as the view runs it on its worker.
            TSearchRun batched(fx.db, text);
            TListRows batchedRows;
            while (!batched.Finished()) {
                const TSearchBatch batch = batched.CollectBatch(piece);
                batched.Accept(batch, TSearchRun::Match(batch, batched.UpperText(), nullptr));
                batchedRows.append(batched.TakeHits());
            }
            EXPECT_EQ(rowNames(batchedRows), oneGo) << text.toStdString() << " in batches of " << piece;
        }
    }
}

TEST(MainViewList, FieldsUnderASecondPasswordNotEnteredDoNotMatch)
{
    BrowserFixture fx;
    TInfo2Item* entry = BrowserFixture::add(fx.db.Passwords, QStringLiteral("guarded"));
    TLwkField* field = entry->Fields().Add();
    field->name = QStringLiteral("PIN");
    field->SetValue(QStringLiteral("hidden treasure"));
    entry->SecondEye = true;
    ASSERT_TRUE(entry->ModifySecondKey(QStringLiteral("second")));
    const QString text = QStringLiteral("TREASURE");
    // EntryMatches takes text that is already upper-cased, as in the random test below; while the
    // second key is set the field value can be read, so "TREASURE" matches "hidden treasure".
    EXPECT_TRUE(EntryMatches(*entry, text));
    // Without the key the value cannot be read: the entry is not a hit, and the search goes on without an error.
    entry->ForgetSecondKey();
    EXPECT_FALSE(EntryMatches(*entry, text));
    // Only the header comes back: the guarded entry is skipped and the search goes on rather than
    // failing.
    EXPECT_EQ(rowNames(SearchRows(fx.db, QStringLiteral("treasure"))).size(), 1);
    // Entering the second password again makes the field readable, and the same search then finds
    // the entry.
    ASSERT_TRUE(entry->CheckSecondKey(QStringLiteral("second")));
    EXPECT_EQ(rowNames(SearchRows(fx.db, QStringLiteral("treasure"))).mid(1), QStringList{QStringLiteral("guarded")});
}

TEST(MainViewList, SearchStopsWhenTheTreeChangesBetweenPieces)
{
    BrowserFixture fx;
    TSearchRun run(fx.db, QStringLiteral("a"));
    // The ten class samples and "zeta" come before "Alpha"; the twelfth entry is the first inside it.
    ASSERT_FALSE(run.Step(12));
    EXPECT_EQ(rowNames(run.TakeHits()).last(), QStringLiteral("Visa card"));
    // The folder the walk stands in goes away (destroyed): the run must not step into it again.
    fx.db.Passwords.Remove(fx.alpha);
    // The next step ends the run at once with no hits instead of walking on into the removed
    // folder's entries.
    EXPECT_TRUE(run.Step(1000));
    EXPECT_TRUE(run.Finished());
    EXPECT_TRUE(run.TakeHits().isEmpty());
}

TEST(MainViewList, SearchMatchesTextsThatGrowWhenUpperCased)
{
    BrowserFixture fx;
    // "ß" upper-cases to "SS", so "Straße" is matched as "STRASSE": "strasse" and "ss" hit it, "ß"
    // hits both entries, and "sss" fails because "STRASSE" holds only two S in a row.
    BrowserFixture::add(fx.db.Passwords, QStringLiteral("Straße"));
    BrowserFixture::add(fx.db.Passwords, QStringLiteral("x"))->SetComment(QStringLiteral("ß"));
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("strasse"), {QStringLiteral("Straße")}},
        {QStringLiteral("ss"), {QStringLiteral("Straße"), QStringLiteral("x")}},
        {QStringLiteral("ß"), {QStringLiteral("Straße"), QStringLiteral("x")}},
        {QStringLiteral("sss"), {}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(rowNames(SearchRows(fx.db, text)).mid(1), expected) << text.toStdString();
}

TEST(MainViewList, MatchingAgreesWithFullUpperCasingOnRandomTexts)
{
    // ASCII and non-ASCII letters whose upper forms differ in length or fold onto ASCII ("ß", "ı", "ſ", "ﬀ").
    const QString alphabet = QStringLiteral("aAbsSfFiI ._\u00DF\u00E4\u00C4\u0131\u017F\uFB00");
    // A fixed seed makes every run check the same 20000 cases, so a failure repeats.
    QRandomGenerator rng(99);
    auto randomText = [&](int maxLength) {
        QString text;
        for (int i = rng.bounded(maxLength + 1); i > 0; --i)
            text += alphabet[rng.bounded(int(alphabet.size()))];
        return text;
    };
    TInfo2Item item;
    int matches = 0;
    for (int round = 0; round < 20000; ++round) {
        // Every second value plain ASCII, so that both ways of matching are compared with the rule.
        QString value = randomText(12);
        if (round % 2)
            value.removeIf([](QChar c) { return c.unicode() >= 0x80; });
        item.ID = value;
        const QString upperText = randomText(3).toUpper();
        // randomText may return an empty string, and an empty query has nothing to compare, so
        // that round is skipped.
        if (upperText.isEmpty())
            continue;
        // The reference rule: an entry matches exactly when its upper-cased ID contains the
        // upper-cased query.
        const bool expected = value.toUpper().contains(upperText);
        ASSERT_EQ(EntryMatches(item, upperText), expected) << value.toStdString() << " / " << upperText.toStdString();
        matches += expected;
    }
    // Makes sure the random data produced enough hits that the rule was checked on matches, not
    // only on misses.
    EXPECT_GT(matches, 1000);
}

namespace {

// Every child's parent is the index it was asked from, recursively.
void checkTreeConsistency(const TFolderTreeModel& model, const QModelIndex& parent, int& nodes)
{
    // Adds every node below parent to nodes while it recurses, and checks that hasChildren agrees
    // with rowCount at each level.
    const int rows = model.rowCount(parent);
    EXPECT_EQ(model.hasChildren(parent), rows > 0) << model.NodePath(parent).toStdString();
    for (int r = 0; r < rows; ++r) {
        const QModelIndex child = model.index(r, 0, parent);
        ASSERT_TRUE(child.isValid());
        EXPECT_EQ(child.row(), r);
        EXPECT_EQ(model.parent(child), parent);
        ++nodes;
        checkTreeConsistency(model, child, nodes);
    }
    // Asking for the row one past the end must give an invalid index, so the model hands out no
    // index beyond its children.
    EXPECT_FALSE(model.index(rows, 0, parent).isValid());
}

QStringList childCaptions(const TFolderTreeModel& model, const QModelIndex& parent)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(parent); ++r)
        out << model.index(r, 0, parent).data().toString();
    return out;
}

} // namespace

TEST(MainViewTree, SpecialNodesRootAndFoldersSortedWithoutCase)
{
    BrowserFixture fx;
    TFolderTreeModel model;
    model.BuildTree(&fx.db, QStringLiteral("fixture.lwkd"));
    // The invisible root holds three nodes: favourites, the database shown under the file name
    // passed to BuildTree, and the recycle bin.
    EXPECT_EQ(childCaptions(model, {}), (QStringList{LwTr("Favorites"), "fixture.lwkd", LwTr("Recycle Bin")}));
    EXPECT_EQ(model.FavoritesIndex().data(TFolderTreeModel::ImageIndexRole).toInt(), 26);
    EXPECT_EQ(model.RootIndex().data(TFolderTreeModel::ImageIndexRole).toInt(), 4);
    EXPECT_EQ(model.RecycleBinIndex().data(TFolderTreeModel::ImageIndexRole).toInt(), 47);
    // Top folders under the database node are sorted without case, so "Alpha" comes before "beta".
    EXPECT_EQ(childCaptions(model, model.RootIndex()), (QStringList{"Alpha", "beta", "gamma"}));
    const QModelIndex gamma = model.FindNodeByData({&fx.gamma->SubItems(), 0});
    EXPECT_EQ(childCaptions(model, gamma), (QStringList{"G1", "g2"}));
    int nodes = 0;
    checkTreeConsistency(model, {}, nodes);
    EXPECT_EQ(nodes, 3 + 3 + 1 + 2); // special nodes and root, top folders, Sub, G1 and g2
}

TEST(MainViewTree, NodesFoundByDataAndFingerprint)
{
    BrowserFixture fx;
    TFolderTreeModel model;
    model.BuildTree(&fx.db, QStringLiteral("fixture.lwkd"));
    // The folder is found by its lower-cased fingerprint, and NodePath joins captions with
    // backslashes, starting at the database node's caption.
    const QModelIndex sub = model.FindFolderNode(fx.sub->FingerPrint().toLower());
    ASSERT_TRUE(sub.isValid());
    EXPECT_EQ(model.NodeFolder(sub), fx.sub);
    EXPECT_EQ(model.NodePath(sub), QStringLiteral("fixture.lwkd\\Alpha\\Sub"));
    EXPECT_EQ(model.NodeData(sub), (TNodeData{&fx.sub->SubItems(), 0}));
    EXPECT_EQ(model.FindNodeByData({nullptr, RecycleBinMarker}), model.RecycleBinIndex());
    EXPECT_EQ(model.FindNodeByData({&fx.db.Passwords, 0}), model.RootIndex());
    EXPECT_FALSE(model.FindFolderNode(fx.mail->FingerPrint()).isValid()); // an entry is no folder node
    EXPECT_FALSE(model.FindFolderNode(QString()).isValid());
    // Rebuilding without a database leaves the model with no rows.
    model.BuildTree(nullptr, QString());
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(MainViewListModel, HeaderRowsAreNotSelectableAndItemRowsCarryTexts)
{
    BrowserFixture fx;
    TEntryListModel model;
    model.SetRows(CollectionRows(fx.alpha->SubItems(), 0), false, &fx.db);
    // Alpha gives eight rows: four class headers (folder, password, credit card, identity), each
    // followed by one item. ItemRowCount below counts only the four items.
    ASSERT_EQ(model.rowCount(), 8);
    EXPECT_FALSE(model.flags(model.index(0)) & Qt::ItemIsSelectable);
    EXPECT_TRUE(model.index(0).data(TEntryListModel::IsHeaderRole).toBool());
    EXPECT_EQ(model.index(0).data().toString(), LwTr("Folder"));
    EXPECT_TRUE(model.flags(model.index(1)) & Qt::ItemIsSelectable);
    // Row 1 is the folder Sub, whose detail text counts its contents.
    EXPECT_EQ(model.index(1).data(TEntryListModel::DetailRole).toString(), QStringLiteral("Contains 1 objects"));
    const int mailRow = model.RowOf(fx.mail);
    EXPECT_EQ(model.index(mailRow).data(TEntryListModel::DetailRole).toString(),
              QStringLiteral("https://mail.example/login"));
    EXPECT_EQ(model.ItemAt(model.index(mailRow)), fx.mail);
    EXPECT_EQ(model.ItemAt(model.index(0)), nullptr);
    EXPECT_EQ(model.ItemRowCount(), 4);

    EXPECT_FALSE(model.index(mailRow).data(Qt::CheckStateRole).isValid());
    // Check states exist only in check mode. Once it is on, item rows accept a check and header
    // rows refuse it, and CheckedItems returns the checked entries.
    model.SetCheckMode(true);
    EXPECT_TRUE(model.flags(model.index(mailRow)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(model.setData(model.index(mailRow), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(model.setData(model.index(0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(model.CheckedItems(), (QList<TInfo2Item*>{fx.mail}));

    // With true the titles carry the folder path, as RowTitle does with its flag set; row 0 is the
    // search header, so the hit is row 1.
    model.SetRows(SearchRows(fx.db, QStringLiteral("deep")), true, &fx.db);
    EXPECT_EQ(model.index(1).data().toString(), QStringLiteral("deep one (\\Alpha\\Sub\\)"));
}

TEST(MainViewDetails, NothingChosen)
{
    BrowserFixture fx;
    // With neither item nor database the panel shows a fixed title rather than the caption passed
    // in, and its type line stays empty. With a database but no item it takes the caption as title
    // and the count as "5 objects".
    TDetailsContent none = MakeDetailsContent(nullptr, nullptr, QStringLiteral("x"), 3);
    EXPECT_EQ(none.Title, QStringLiteral("Lockwell"));
    EXPECT_TRUE(none.TypeLine.isEmpty());
    EXPECT_FALSE(none.ShowFavorite);
    TDetailsContent node = MakeDetailsContent(nullptr, &fx.db, QStringLiteral("Alpha"), 5);
    EXPECT_EQ(node.Title, QStringLiteral("Alpha"));
    EXPECT_EQ(node.TypeLine, QStringLiteral("5 objects"));
    EXPECT_EQ(node.Image, 4);
    EXPECT_TRUE(node.Rows.isEmpty());
}

TEST(MainViewDetails, RowsOfEachKindOfItem)
{
    BrowserFixture fx;
    fx.alpha->SetComment(QStringLiteral("folder note"));
    // These labels come from FieldCaption plus a colon, so the expectations follow whatever
    // captions are configured.
    const QString type = FieldCaption(QString::fromLatin1(FieldId::CardType)) + ":";
    const QString number = FieldCaption(QString::fromLatin1(FieldId::CardNumber)) + ":";
    const QString code = FieldCaption(QString::fromLatin1(FieldId::CardCode)) + ":";
    const QString first = FieldCaption(QString::fromLatin1(FieldId::IdentityFirstName)) + ":";
    const QString site = FieldCaption(QString::fromLatin1(FieldId::IdentityWebsite)) + ":";
    const std::pair<TInfo2Item*, QStringList> cases[] = {
        {fx.mail, {"User:", "Password:", "URL:", "PIN code:", "Importance:", "Expires on:", "Last modified:"}},
        {fx.visa, {type, number, code}},
        {fx.me, {first, site}},
        {fx.alpha, {"Passwords:", "Folders:", "Location:", "Last modified:", "Comments:"}},
        {fx.samples[icPuTTy], {}},
        {fx.samples[icTeamViewer], {}},
        {fx.samples[icInformation], {}},
    };
    for (const auto& [item, expected] : cases) {
        // Every item gets the same creation date before its rows are built.
        item->SetCDate(45000.5);
        const TDetailsContent c = MakeDetailsContent(item, &fx.db, QString(), 0);
        EXPECT_EQ(labels(c), expected) << item->ID.toStdString();
        EXPECT_EQ(c.Title, item->ID);
        // A folder never offers the favourite toggle, and only a non-folder entry of the
        // information class shows a memo.
        EXPECT_EQ(c.ShowFavorite, !item->IsGroup);
        EXPECT_EQ(c.ShowMemo, item->InfoClass() == icInformation && !item->IsGroup);
        EXPECT_EQ(c.TypeLine, item->IsGroup ? LwTr("Folder") : InfoClassName(item->InfoClass()));
    }

    const TDetailsContent mail = MakeDetailsContent(fx.mail, &fx.db, QString(), 0);
    const TDetailRow* password = rowLabelled(mail, "Password:");
    ASSERT_TRUE(password);
    EXPECT_EQ(password->Kind, 2);
    // The masks here are as long as the values: six stars for "s3cret" and four for "4711", while
    // realValue returns the plain text.
    EXPECT_EQ(password->Value, QStringLiteral("******"));
    EXPECT_EQ(password->realValue(), QStringLiteral("s3cret"));
    EXPECT_EQ(rowLabelled(mail, "PIN code:")->Value, QStringLiteral("****"));
    EXPECT_EQ(rowLabelled(mail, "PIN code:")->realValue(), QStringLiteral("4711"));
    EXPECT_EQ(rowLabelled(mail, "User:")->Kind, 4);
    EXPECT_EQ(rowLabelled(mail, "URL:")->Kind, 3);
    EXPECT_EQ(rowLabelled(mail, "Importance:")->Value, ImportanceName(imHigh));

    const TDetailsContent visa = MakeDetailsContent(fx.visa, &fx.db, QString(), 0);
    EXPECT_EQ(rowLabelled(visa, type)->Value, QStringLiteral("Visa"));
    // The card code row carries the same kind as the password row, and its realValue likewise
    // holds the plain text.
    EXPECT_EQ(rowLabelled(visa, code)->Kind, 2);
    EXPECT_EQ(rowLabelled(visa, code)->realValue(), QStringLiteral("123"));
    EXPECT_EQ(rowLabelled(fx.me ? MakeDetailsContent(fx.me, &fx.db, QString(), 0) : visa, site)->Kind, 3);

    fx.alpha->SubItems().UpdateItemsCount();
    const TDetailsContent folder = MakeDetailsContent(fx.alpha, &fx.db, QString(), 0);
    // The counts are right only after the UpdateItemsCount call above; Location shows "\\" for a
    // folder at the top level.
    EXPECT_EQ(rowLabelled(folder, "Passwords:")->Value, QStringLiteral("4"));
    EXPECT_EQ(rowLabelled(folder, "Folders:")->Value, QStringLiteral("1"));
    EXPECT_EQ(rowLabelled(folder, "Location:")->Value, QStringLiteral("\\"));
    EXPECT_EQ(rowLabelled(folder, "Comments:")->Kind, 7);

    // The information text stored as a field comes back as the panel's memo text.
    BrowserFixture::setField(fx.samples[icInformation], FieldId::InformationText, QStringLiteral("free text"));
    EXPECT_EQ(MakeDetailsContent(fx.samples[icInformation], &fx.db, QString(), 0).MemoText,
              QStringLiteral("free text"));
}

TEST(MainViewDetails, SecretsHiddenFromUnreadableEntries)
{
    BrowserFixture fx;
    // With read access denied, the secret rows are left out entirely rather than masked, while the
    // user name row stays.
    fx.mail->AccessDenyFlag = arRead;
    const TDetailsContent c = MakeDetailsContent(fx.mail, &fx.db, QString(), 0);
    EXPECT_FALSE(rowLabelled(c, "Password:"));
    EXPECT_FALSE(rowLabelled(c, "PIN code:"));
    EXPECT_TRUE(rowLabelled(c, "User:"));
}

TEST(MainViewDetails, DetailRowLabelsValuesAndEmptyValues)
{
    QVector<TDetailRow> rows;
    // An empty value adds no row. A label that already holds a colon is kept as it is, and any
    // other label gains one. Line breaks become two spaces, except with kind 7, which keeps them.
    AddDetailRow(rows, QStringLiteral("Empty"), QString(), 0);
    AddDetailRow(rows, QStringLiteral("Time: now"), QStringLiteral("a\nb"), 0);
    AddDetailRow(rows, QStringLiteral("Notes"), QStringLiteral("a\nb"), 7);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Label, QStringLiteral("Time: now"));
    EXPECT_EQ(rows[0].Value, QStringLiteral("a  b"));
    EXPECT_EQ(rows[1].Label, QStringLiteral("Notes:"));
    EXPECT_EQ(rows[1].Value, QStringLiteral("a\nb"));
}
