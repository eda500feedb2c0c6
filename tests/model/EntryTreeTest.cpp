// Entries in their tree: locations, the trash, access rights, ownership and lookups by fingerprint.
#include "EntryTestSupport.h"
#include "model/Clock.h"
#include "model/FingerprintIndex.h"
#include "model/Info2Item.h"

#include <QRandomGenerator>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using entrytest::AddEntry;
using entrytest::AddFolder;
using entrytest::TTestDatabase;

namespace {

// ---------------------------------------------------------------- locations

TEST(EntryLocation, PathOfTheHoldingFolder)
{
    TTestDatabase db;
    TInfo2Item* top = AddEntry(db.Passwords, "top");
    TInfo2Item* a = AddFolder(db.Passwords, "A");
    TInfo2Item* b = AddFolder(a->SubItems(), "B");
    TInfo2Item* inA = AddEntry(a->SubItems(), "x");
    TInfo2Item* inB = AddEntry(b->SubItems(), "y");
    TInfo2Item* slashy = AddFolder(b->SubItems(), "C\\");
    TInfo2Item* inSlashy = AddEntry(slashy->SubItems(), "z");
    TInfo2Item* empty = AddFolder(db.Passwords, "");
    TInfo2Item* inEmpty = AddEntry(empty->SubItems(), "w");
    TInfo2Item loose;

    const std::vector<std::pair<const TInfo2Item*, QString>> cases = {
        {top, "\\"},
        {a, "\\"},
        {b, "\\A\\"},
        {inA, "\\A\\"},
        {inB, "\\A\\B\\"},
        {slashy, "\\A\\B\\"},
        {inSlashy, "\\A\\B\\C\\"},
        {inEmpty, "\\"},
        {&loose, "\\"},
    };
    for (const auto& [item, expected] : cases)
        EXPECT_EQ(item->GetLocation(), expected) << item->ID.toStdString();
}

// ---------------------------------------------------------------- trash

// One step of a trash scenario: move the entry somewhere, then check where it came from.
struct TTrashCase
{
    const char* name;
    // Receives the database, the entry and its folders F and G, and may move the entry or change
    // the folders before the checks run.
    std::function<void(TTestDatabase& db, TInfo2Item*& entry, TInfo2Item* f, TInfo2Item* g)> act;
    // which list GetOriginalCollection must give: "none", "top", "F", "G"
    const char* original;
    // SourceID expected: "", "F", "G"
    const char* source;
};

class TrashMoves : public ::testing::TestWithParam<TTrashCase>
{
};

TEST_P(TrashMoves, SourceIdAndOriginalCollection)
{
    const TTrashCase& c = GetParam();
    TTestDatabase db;
    // Every case starts from F at the top level, G inside F, and the entry directly in F.
    TInfo2Item* f = AddFolder(db.Passwords, "F");
    TInfo2Item* g = AddFolder(f->SubItems(), "G");
    TInfo2Item* entry = AddEntry(f->SubItems(), "entry");
    // Fingerprints are taken up front, since a case may remove F or change G.
    const QString fingerprint = entry->FingerPrint();
    const QString fFinger = f->FingerPrint();
    const QString gFinger = g->FingerPrint();

    // `act` must move the same object rather than replace it, and the fingerprint must survive the
    // move.
    TInfo2Item* before = entry;
    c.act(db, entry, f, g);
    EXPECT_EQ(entry, before) << "moving keeps the object";
    EXPECT_EQ(entry->FingerPrint(), fingerprint);

    const QString source = c.source;
    // An empty expected source means SourceID must be empty; otherwise it must be F's or G's
    // fingerprint as taken before `act`.
    if (source.isEmpty())
        EXPECT_TRUE(entry->SourceID.isEmpty()) << entry->SourceID.value().toStdString();
    else
        EXPECT_EQ(entry->SourceID, source == "F" ? fFinger : gFinger);

    const QString original = c.original;
    // The expected list is looked up afresh by fingerprint, so F or G is found wherever it now
    // stands.
    TInfo2Items* got = entry->GetOriginalCollection();
    if (original == "none")
        EXPECT_EQ(got, nullptr);
    else if (original == "top")
        EXPECT_EQ(got, &db.Passwords);
    else
        EXPECT_EQ(got, original == "F" ? &db.Passwords.FindByFinger(fFinger, true)->SubItems()
                                       : &db.Passwords.FindByFinger(gFinger, true)->SubItems());
}

const TTrashCase trashCases[] = {
    {"NotInTrash", [](TTestDatabase&, TInfo2Item*&, TInfo2Item*, TInfo2Item*) {}, "none", ""},
    {"FromFolder", [](TTestDatabase& db, TInfo2Item*& e, TInfo2Item*, TInfo2Item*) { e->MoveTo(db.TrashCan); }, "F",
     "F"},
    {"FromNestedFolder",
     [](TTestDatabase& db, TInfo2Item*& e, TInfo2Item*, TInfo2Item* g) {
         e->MoveTo(g->SubItems());
         e->MoveTo(db.TrashCan);
     },
     "G", "G"},
    {"FromTopLevel",
     [](TTestDatabase& db, TInfo2Item*& e, TInfo2Item*, TInfo2Item*) {
         // Moved to the top level first, so the trashed entry's original is the top-level list and
         // no SourceID is set.
         e->MoveTo(db.Passwords);
         e->MoveTo(db.TrashCan);
     },
     "top", ""},
    {"RestoredToTopLevelClearsSource",
     [](TTestDatabase& db, TInfo2Item*& e, TInfo2Item*, TInfo2Item*) {
         e->MoveTo(db.TrashCan);
         // Leaving the trash for an ordinary list clears SourceID, and the original collection
         // becomes null.
         e->MoveTo(db.Passwords);
     },
     "none", ""},
    {"RestoredThroughOriginalCollection",
     [](TTestDatabase& db, TInfo2Item*& e, TInfo2Item*, TInfo2Item*) {
         e->MoveTo(db.TrashCan);
         // GetOriginalCollection gives F's list, so moving there puts the entry back under F.
         e->MoveTo(*e->GetOriginalCollection());
         EXPECT_EQ(e->ParentItem()->ID, QStringLiteral("F"));
     },
     "none", ""},
    {"SourceFolderDestroyed",
     [](TTestDatabase& db, TInfo2Item*& e, TInfo2Item* f, TInfo2Item*) {
         e->MoveTo(db.TrashCan);
         // With F gone the original falls back to the top level, while SourceID still names F.
         db.Passwords.Remove(f);
     },
     "top", "F"},
    {"SourceFolderItselfInTrash",
     [](TTestDatabase& db, TInfo2Item*& e, TInfo2Item* f, TInfo2Item*) {
         e->MoveTo(db.TrashCan);
         // A source folder that is itself in the trash is not used as the original; the top level
         // is.
         f->MoveTo(db.TrashCan);
     },
     "top", "F"},
    {"SourceFolderMovedElsewhere",
     [](TTestDatabase& db, TInfo2Item*& e, TInfo2Item* f, TInfo2Item*) {
         TInfo2Item* other = AddFolder(db.Passwords, "Other");
         e->MoveTo(db.TrashCan);
         // F is found by fingerprint after its move, so the original stays F's list.
         f->MoveTo(other->SubItems());
     },
     "F", "F"},
    {"SourceNamesAnEntryNotAFolder",
     [](TTestDatabase& db, TInfo2Item*& e, TInfo2Item* f, TInfo2Item*) {
         e->MoveTo(db.TrashCan);
         // Once F is no longer a group its fingerprint names no folder, and the top level is used.
         f->IsGroup = false;
     },
     "top", "F"},
    {"MovedOnFromTrashToAnotherFolder",
     [](TTestDatabase& db, TInfo2Item*& e, TInfo2Item*, TInfo2Item* g) {
         e->MoveTo(db.TrashCan);
         // Moving from the trash straight into another folder clears the source, just as a restore
         // to the top level does.
         e->MoveTo(g->SubItems());
     },
     "none", ""},
    {"MovedWithinTrashKeepsSource",
     [](TTestDatabase& db, TInfo2Item*& e, TInfo2Item*, TInfo2Item*) {
         AddEntry(db.TrashCan, "first");
         e->MoveTo(db.TrashCan);
         // Reordering inside the trash to index 0, ahead of `first`, keeps SourceID.
         e->MoveTo(db.TrashCan, 0);
         EXPECT_EQ(db.TrashCan.IndexOf(e), 0);
     },
     "F", "F"},
};

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, TrashMoves, ::testing::ValuesIn(trashCases),
                         [](const ::testing::TestParamInfo<TTrashCase>& info) { return info.param.name; });

TEST(Trash, MovingInRecordsWhereAndWhen)
{
    // A fixed clock makes DeletionTime exactly 46000.25.
    TClockOverride clock(46000.25);
    TTestDatabase db;
    TInfo2Item* f = AddFolder(db.Passwords, "F");
    TInfo2Item* entry = AddEntry(f->SubItems(), "e");
    entry->MoveTo(db.TrashCan);
    EXPECT_TRUE(entry->IsInTrash());
    // The trash records the location the entry left, here \F\, and F's list no longer holds it.
    EXPECT_EQ(entry->OriginLocation, QStringLiteral("\\F\\"));
    EXPECT_EQ(entry->DeletionTime, 46000.25);
    EXPECT_EQ(f->SubItems().Count(), 0);
    EXPECT_EQ(db.TrashCan.Count(), 1);
}

TEST(Trash, TrashWithoutDatabaseHasNoOriginalCollection)
{
    TInfo2Items trash;
    trash.SetIsTrash(true);
    TInfo2Items top;
    TInfo2Item* entry = AddEntry(top, "e");
    entry->MoveTo(trash);
    // The trash list belongs to no database, so there is nowhere to find the source folder and the
    // result is null.
    EXPECT_EQ(entry->GetOriginalCollection(), nullptr);
}

// ---------------------------------------------------------------- access rights

enum class TPlace { NoList, TopLevel, TopLevelNoDatabase, InFolder };

// Ties each right to its bit, its check on TInfo2Item, and the database flag that decides when no
// bit does. The use right has no flag of its own and reads CanRead.
struct TRight
{
    const char* name;
    quint32 bit;
    bool (TInfo2Item::*check)() const;
    bool TTestDatabase::*dbFlag;
    bool isUse;
};

const TRight rights[] = {
    {"Read", arRead, &TInfo2Item::CanRead, &TTestDatabase::CanRead, false},
    {"Modify", arModify, &TInfo2Item::CanModify, &TTestDatabase::CanModify, false},
    {"Insert", arAdd, &TInfo2Item::CanInsert, &TTestDatabase::CanInsert, false},
    {"Delete", arDelete, &TInfo2Item::CanDelete, &TTestDatabase::CanDelete, false},
    {"Use", arUse, &TInfo2Item::CanUse, &TTestDatabase::CanRead, true},
};

// Cases written with B standing for the right's own bit; `expected` is for the non-use rights, and the use right
// differs only where the entry stands in no list or at a top level without database.
constexpr quint32 B = 0xFFFFFFFF; // replaced by the right's bit
// One situation: where the entry stands, the allow and deny bits on the entry and on its folder,
// the database flag for the right, and the answer expected for ordinary rights and for the use
// right.
struct TAccessRow
{
    const char* name;
    TPlace place;
    quint32 allow, deny, folderAllow, folderDeny;
    bool dbRight;
    bool expected;
    bool expectedUse;
};

// Rules the rows encode: deny wins over allow on the same item, the entry's own bits win over its
// folder's, a folder's bits win over the database, and with no bits the database decides. Without
// bits in no list, or in a list without a database, the ordinary rights are granted and the use
// right refused.
const TAccessRow accessRows[] = {
    {"DenyAndAllowBoth", TPlace::TopLevel, B, B, 0, 0, true, false, false},
    {"DenyOnly", TPlace::TopLevel, 0, B, 0, 0, true, false, false},
    {"AllowBeatsDatabase", TPlace::TopLevel, B, 0, 0, 0, false, true, true},
    {"TopLevelTakesDatabaseYes", TPlace::TopLevel, 0, 0, 0, 0, true, true, true},
    {"TopLevelTakesDatabaseNo", TPlace::TopLevel, 0, 0, 0, 0, false, false, false},
    {"OtherBitsDoNotCount", TPlace::TopLevel, 0x10, 0x10, 0, 0, true, true, true},
    {"FolderAllowBeatsDatabase", TPlace::InFolder, 0, 0, B, 0, false, true, true},
    {"FolderDenyBeatsDatabase", TPlace::InFolder, 0, 0, 0, B, true, false, false},
    {"OwnAllowBeatsFolderDeny", TPlace::InFolder, B, 0, 0, B, true, true, true},
    {"OwnDenyBeatsFolderAllow", TPlace::InFolder, 0, B, B, 0, true, false, false},
    {"FolderWithoutBitsTakesDatabase", TPlace::InFolder, 0, 0, 0, 0, false, false, false},
    {"NoListWithoutBits", TPlace::NoList, 0, 0, 0, 0, false, true, false},
    {"NoListWithAllow", TPlace::NoList, B, 0, 0, 0, false, true, true},
    {"NoListWithDeny", TPlace::NoList, 0, B, 0, 0, true, false, false},
    {"TopLevelWithoutDatabase", TPlace::TopLevelNoDatabase, 0, 0, 0, 0, false, true, false},
};

// Turns the placeholder B into the right's bit and leaves any other pattern, such as 0 or 0x10,
// unchanged.
quint32 bitsFor(quint32 pattern, quint32 bit)
{
    return pattern == B ? bit : pattern;
}

TEST(AccessChecks, EveryRightThroughEveryCase)
{
    for (const TRight& right : rights) {
        for (const TAccessRow& row : accessRows) {
            TTestDatabase db;
            // every other database flag is the opposite, so a check reading the wrong flag fails
            db.CanRead = db.CanModify = db.CanInsert = db.CanDelete = !row.dbRight;
            // The pointer to member picks the flag this right reads; the other flags were set to
            // the opposite just above.
            db.*(right.dbFlag) = row.dbRight;
            // Lives for this iteration only, so TopLevelNoDatabase entries sit in a list tied to
            // no database.
            TInfo2Items loose;
            TInfo2Item detached;
            TInfo2Item* entry = &detached;
            switch (row.place) {
            case TPlace::NoList:
                break;
            case TPlace::TopLevel:
                entry = AddEntry(db.Passwords, "e");
                break;
            case TPlace::TopLevelNoDatabase:
                entry = AddEntry(loose, "e");
                break;
            case TPlace::InFolder: {
                TInfo2Item* folder = AddFolder(db.Passwords, "F");
                // Folder bits are set only in the InFolder case; the other places have no folder
                // at all.
                folder->AccessAllowFlag = bitsFor(row.folderAllow, right.bit);
                folder->AccessDenyFlag = bitsFor(row.folderDeny, right.bit);
                entry = AddEntry(folder->SubItems(), "e");
                break;
            }
            }
            entry->AccessAllowFlag = bitsFor(row.allow, right.bit);
            entry->AccessDenyFlag = bitsFor(row.deny, right.bit);
            const bool expected = right.isUse ? row.expectedUse : row.expected;
            // Calls the right's own check through the pointer to member function.
            EXPECT_EQ((entry->*right.check)(), expected) << right.name << " / " << row.name;
        }
    }
}

TEST(AccessChecks, DeepTreeAsksEachFolderUpwards)
{
    TTestDatabase db;
    db.CanRead = false;
    TInfo2Item* a = AddFolder(db.Passwords, "A");
    TInfo2Item* b = AddFolder(a->SubItems(), "B");
    TInfo2Item* c = AddFolder(b->SubItems(), "C");
    TInfo2Item* e = AddEntry(c->SubItems(), "e");
    EXPECT_FALSE(e->CanRead());
    // With read refused by the database, the nearest folder holding a read bit decides. A's allow
    // grants, B's deny (closer to the entry) refuses, and C's allow (closest) grants again.
    a->AccessAllowFlag = arRead;
    EXPECT_TRUE(e->CanRead());
    b->AccessDenyFlag = arRead;
    EXPECT_FALSE(e->CanRead());
    c->AccessAllowFlag = arRead;
    EXPECT_TRUE(e->CanRead());
    // the same entry in the trash answers from the database
    e->MoveTo(db.TrashCan);
    EXPECT_FALSE(e->CanRead());
}

// ---------------------------------------------------------------- ownership and moves

TEST(Ownership, DestroyingAFolderFreesItsSubtree)
{
    TTestDatabase db;
    TInfo2Item* root = AddFolder(db.Passwords, "root");
    TInfo2Item* folder = root;
    // Fifty levels of three entries, each with a field, a TAN, an attachment and a history entry,
    // so the deletion below must free every kind of child.
    for (int depth = 0; depth < 50; ++depth) {
        for (int k = 0; k < 3; ++k) {
            TInfo2Item* entry = AddEntry(folder->SubItems(), QStringLiteral("e%1").arg(k));
            entry->Fields().Add()->SetValue(QStringLiteral("v"));
            entry->TANs().Add();
            entry->Attachments().Add()->Data = QByteArray(10, 'x');
            AddEntry(entry->HistoryItems(), "old");
        }
        folder = AddFolder(folder->SubItems(), QStringLiteral("d%1").arg(depth));
    }
    db.Passwords.UpdateItemsCount();
    // 51 groups are root plus the fifty d folders. 150 items are three entries per level, so the
    // history entries are not counted.
    EXPECT_EQ(db.Passwords.GroupsCount(), 51);
    EXPECT_EQ(db.Passwords.ItemsCount(), 150);
    // Deletes root together with its whole subtree.
    db.Passwords.Delete(0); // the sanitizer build reports any leak or dangling access
    EXPECT_TRUE(db.Passwords.IsEmpty());
    db.Passwords.UpdateItemsCount();
    EXPECT_EQ(db.Passwords.ItemsCount(), 0);
}

TEST(Ownership, MovingASubtreeKeepsObjectsAndBackPointers)
{
    TTestDatabase db;
    TInfo2Item* a = AddFolder(db.Passwords, "A");
    TInfo2Item* b = AddFolder(db.Passwords, "B");
    TInfo2Item* sub = AddFolder(a->SubItems(), "sub");
    TInfo2Item* leaf = AddEntry(sub->SubItems(), "leaf");
    // Moving a folder moves its subtree: sub's collection and parent change, and leaf still points
    // at sub.
    sub->MoveTo(b->SubItems());
    EXPECT_EQ(sub->Collection(), &b->SubItems());
    EXPECT_EQ(sub->ParentItem(), b);
    EXPECT_EQ(leaf->ParentItem(), sub);
    EXPECT_EQ(leaf->GetLocation(), QStringLiteral("\\B\\sub\\"));
    EXPECT_TRUE(a->SubItems().IsEmpty());
    // Removing A after the move must leave sub and leaf untouched.
    db.Passwords.Remove(a);
    EXPECT_EQ(leaf->GetLocation(), QStringLiteral("\\B\\sub\\")) << "still alive after its old parent is gone";
}

TEST(Ownership, AFolderCannotMoveBelowItself)
{
    TTestDatabase db;
    TInfo2Item* a = AddFolder(db.Passwords, "A");
    TInfo2Item* b = AddFolder(a->SubItems(), "B");
    TInfo2Item* e = AddEntry(b->SubItems(), "e");
    // Any move into the item's own subtree is refused, including into a descendant's history list
    // or its own.
    EXPECT_THROW(a->MoveTo(a->SubItems()), std::invalid_argument);
    EXPECT_THROW(a->MoveTo(b->SubItems()), std::invalid_argument);
    EXPECT_THROW(a->MoveTo(e->HistoryItems()), std::invalid_argument);
    EXPECT_THROW(e->MoveTo(e->HistoryItems()), std::invalid_argument);
    EXPECT_EQ(a->Collection(), &db.Passwords) << "a refused move changes nothing";
    EXPECT_EQ(e->ParentItem(), b);
    TInfo2Item loose;
    // An item in no list cannot be moved, and throws logic_error rather than invalid_argument.
    EXPECT_THROW(loose.MoveTo(db.Passwords), std::logic_error);
}

TEST(Ownership, MoveWithinAListReorders)
{
    TInfo2Items list;
    TInfo2Item* x = AddEntry(list, "x");
    TInfo2Item* y = AddEntry(list, "y");
    TInfo2Item* z = AddEntry(list, "z");
    // Moving to its own list without an index puts x at the end, so index 0 becomes 2.
    x->MoveTo(list);
    EXPECT_EQ(list.IndexOf(x), 2);
    z->MoveTo(list, 0);
    EXPECT_EQ(list[0], z);
    EXPECT_EQ(list[1], y);
    EXPECT_EQ(list[2], x);
}

TEST(Ownership, ExtractAndInsertHandOverOwnership)
{
    TInfo2Items first;
    TInfo2Items second;
    TInfo2Item* e = AddEntry(first, "e");
    // Extract hands the entry back as a unique_ptr and clears its collection; extracting it again
    // throws because the list no longer holds it.
    std::unique_ptr<TInfo2Item> owned = first.Extract(e);
    EXPECT_EQ(e->Collection(), nullptr);
    EXPECT_THROW(first.Extract(e), std::invalid_argument);
    second.Insert(0, std::move(owned));
    EXPECT_EQ(e->Collection(), &second);
}

// ---------------------------------------------------------------- lists

TEST(Info2Items, FindNamesAndOwnerId)
{
    TInfo2Items list;
    // A list without an owner keeps the fixed ID TInfo2Items and ignores SetID. A folder's
    // SubItems list shares the folder's ID in both directions.
    EXPECT_EQ(list.ID(), QStringLiteral("TInfo2Items"));
    list.SetID(QStringLiteral("ignored"));
    EXPECT_EQ(list.ID(), QStringLiteral("TInfo2Items"));
    TInfo2Item* folder = AddFolder(list, "Folder");
    EXPECT_EQ(folder->SubItems().ID(), QStringLiteral("Folder"));
    folder->SubItems().SetID(QStringLiteral("Renamed"));
    EXPECT_EQ(folder->ID, QStringLiteral("Renamed"));
    EXPECT_EQ(folder->SubItems().GetOwner(), folder);
    EXPECT_EQ(folder->HistoryItems().GetOwner(), nullptr) << "history has no owner";

    TInfo2Item* mail = AddEntry(list, "Mail");
    TInfo2Item* umlaut = AddEntry(list, QStringLiteral("\u00C4rger"));
    AddEntry(folder->SubItems(), "Deep");
    // Find ignores ASCII letter case only and looks at direct children only.
    EXPECT_EQ(list.Find(QStringLiteral("MAIL")), mail);
    EXPECT_EQ(list.Find(QStringLiteral("mail")), mail);
    EXPECT_EQ(list.Find(QStringLiteral("\u00C4RGER")), umlaut);
    EXPECT_EQ(list.Find(QStringLiteral("\u00E4rger")), nullptr) << "only ASCII letters fold";
    EXPECT_EQ(list.Find(QStringLiteral("Deep")), nullptr) << "direct children only";
}

TEST(Info2Items, FindByFingerSearchesDepthFirstChildBeforeSubtree)
{
    TInfo2Items list;
    TInfo2Item* a = AddFolder(list, "A");
    TInfo2Item* inA = AddEntry(a->SubItems(), "inA");
    TInfo2Item* b = AddEntry(list, "B");
    inA->SetFingerPrint(QStringLiteral("DUPLICATE"));
    b->SetFingerPrint(QStringLiteral("duplicate"));
    // With recursion the search goes depth first, visiting a folder before its children and a
    // subtree before later siblings. Without recursion only direct children are searched.
    // Fingerprints compare without regard to case.
    EXPECT_EQ(list.FindByFinger(QStringLiteral("Duplicate"), true), inA) << "A's subtree comes before B";
    EXPECT_EQ(list.FindByFinger(QStringLiteral("Duplicate"), false), b);
    a->SetFingerPrint(QStringLiteral("duplicate"));
    EXPECT_EQ(list.FindByFinger(QStringLiteral("DUPLICATE"), true), a) << "a folder before its children";
    EXPECT_EQ(list.FindByFinger(QStringLiteral("none"), true), nullptr);
}

TEST(Info2Items, AssignCopiesWholeSubtrees)
{
    TInfo2Items source;
    TInfo2Item* folder = AddFolder(source, "F");
    TInfo2Item* child = AddEntry(folder->SubItems(), "child");
    child->SetPass(QStringLiteral("pw"));
    TInfo2Items copy;
    AddEntry(copy, "dropped");
    // Assign replaces the contents with copies: `dropped` goes away, and the copy is a new object
    // with the same fingerprint and password. The copied child points to the copied folder.
    copy.Assign(source);
    ASSERT_EQ(copy.Count(), 1);
    TInfo2Item* copiedFolder = copy[0];
    EXPECT_NE(copiedFolder, folder);
    EXPECT_EQ(copiedFolder->FingerPrint(), folder->FingerPrint());
    ASSERT_EQ(copiedFolder->SubItems().Count(), 1);
    EXPECT_EQ(copiedFolder->SubItems()[0]->ParentItem(), copiedFolder);
    EXPECT_EQ(copiedFolder->SubItems()[0]->GetPass(), QStringLiteral("pw"));

    // a list assigned from a list inside its own subtree
    folder->SubItems().Assign(folder->SubItems());
    // `source` ends with `child` alone, although that list lives inside the folder `source` is
    // replacing.
    source.Assign(folder->SubItems());
    ASSERT_EQ(source.Count(), 1);
    EXPECT_EQ(source[0]->ID, QStringLiteral("child"));
}

// ---------------------------------------------------------------- fingerprint index

// Random trees and random changes: the index must always answer like the recursive search.
TEST(FingerprintIndex, AgreesWithRecursiveSearchThroughChanges)
{
    QRandomGenerator random(20261214);
    TTestDatabase db;
    TFingerprintIndex index(db.Passwords);
    std::vector<QString> seen;
    // Collects every item of the top-level tree in depth-first order; the trash is not walked.
    auto allItems = [&db]() {
        std::vector<TInfo2Item*> items;
        std::function<void(TInfo2Items&)> walk = [&](TInfo2Items& list) {
            for (TInfo2Item* item : list) {
                items.push_back(item);
                walk(item->SubItems());
            }
        };
        walk(db.Passwords);
        return items;
    };
    // Every fingerprint ever handed out is looked up as given and in lower case. The index must
    // return exactly what the recursive search returns, null included for removed or trashed
    // items.
    auto checkAll = [&](int step) {
        for (const QString& finger : seen) {
            for (const QString& asked : {finger, finger.toLower()}) {
                ASSERT_EQ(index.Find(asked), db.Passwords.FindByFinger(asked, true))
                    << "step " << step << " " << asked.toStdString();
            }
        }
    };

    for (int step = 0; step < 400; ++step) {
        std::vector<TInfo2Item*> items = allItems();
        // With an empty tree only adding is possible; otherwise one of six actions is applied to a
        // random item.
        const int action = items.empty() ? 0 : int(random.bounded(6));
        TInfo2Item* target = items.empty() ? nullptr : items[random.bounded(quint32(items.size()))];
        switch (action) {
        case 0: // add to the top level or into a random folder
        case 1: {
            // Adds into the target when it is a folder, otherwise into the top level.
            TInfo2Items& list = (target && target->IsGroup) ? target->SubItems() : db.Passwords;
            TInfo2Item* added = random.bounded(3) == 0 ? AddFolder(list, "f") : AddEntry(list, "e");
            seen.push_back(added->FingerPrint());
            break;
        }
        case 2: // a duplicate fingerprint, in another letter case
            // Copies a seen fingerprint in lower case, creating duplicates whose first match
            // depends on tree order.
            target->SetFingerPrint(seen[random.bounded(quint32(seen.size()))].toLower());
            break;
        case 3: // delete with its subtree
            target->Collection()->Remove(target);
            break;
        case 4: { // move to the trash and maybe back
            // Trashed items leave the indexed tree; half of them come back at the top level.
            target->MoveTo(db.TrashCan);
            if (random.bounded(2) == 0)
                target->MoveTo(db.Passwords);
            break;
        }
        case 5: { // move under another folder, when that is allowed
            TInfo2Item* dest = items[random.bounded(quint32(items.size()))];
            // Skipped when the destination is not a folder or lies in the target's own subtree,
            // since MoveTo refuses that.
            if (dest->IsGroup && !target->IsSelfOrAncestorOf(dest))
                target->MoveTo(dest->SubItems());
            break;
        }
        }
        if (step % 10 == 0)
            checkAll(step);
    }
    checkAll(400);
    // After 400 changes of shape the index must have rebuilt more than once.
    EXPECT_GT(index.RebuildCount(), 1);
    EXPECT_EQ(index.Find(QStringLiteral("00000000-0000-0000-0000-000000000000")), nullptr);
}

TEST(FingerprintIndex, RebuildsOnlyAfterChanges)
{
    TInfo2Items list;
    TInfo2Item* folder = AddFolder(list, "F");
    TInfo2Item* e = AddEntry(folder->SubItems(), "e");
    TFingerprintIndex index(list);
    // The first lookups build the index of both items, which gives a Size of 2.
    EXPECT_EQ(index.Find(e->FingerPrint()), e);
    EXPECT_EQ(index.Find(folder->FingerPrint()), folder);
    EXPECT_EQ(index.Size(), 2);
    // A lookup in lower case and a change of ID must not trigger another rebuild.
    const int rebuilds = index.RebuildCount();
    EXPECT_EQ(index.Find(e->FingerPrint().toLower()), e);
    e->ID = QStringLiteral("renamed"); // not a change of shape
    EXPECT_EQ(index.Find(e->FingerPrint()), e);
    EXPECT_EQ(index.RebuildCount(), rebuilds);

    const QString old = e->FingerPrint();
    // After SetFingerPrint the old value finds nothing, and the new one is found in any letter
    // case.
    e->SetFingerPrint(QStringLiteral("NEW"));
    EXPECT_EQ(index.Find(old), nullptr);
    EXPECT_EQ(index.Find(QStringLiteral("new")), e);
    // After Clear the index must not hand out the removed entry.
    folder->SubItems().Clear();
    EXPECT_EQ(index.Find(QStringLiteral("new")), nullptr) << "a removed entry is never handed out";
}

} // namespace
