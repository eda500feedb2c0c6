/*
 * Tests that a synchronisation plan between the fixture's left and right databases does exactly
 * what its rows say. Each test sets up entries, builds a plan whose rows propose adds, updates or
 * deletes, optionally chooses an action per row, and calls Apply with a save callback. The
 * TSyncReport returned lists the changes per side by path. The tests check that untouched sides
 * stay byte-for-byte equal in DumpDatabase, that folders are recreated or shared, and that custom
 * icons are matched by picture. They also check that the receiving database's rights limit what is
 * applied, and that a throwing save callback undoes everything. A FakeServer stands in for a
 * server database: it records each request and can refuse folders or items.
 */
#include "SyncFixture.h"
#include "crypto/LWException.h"
#include "formats/SyncServer.h"
#include "model/Attachment.h"

#include <functional>

namespace {

using testsupport::DumpDatabase;
using testsupport::DumpEntry;

QString fp(int n)
{
    // The number is zero-padded to 12 decimal digits in the last group, so fp(2) gives
    // "00000000-0000-0000-0000-000000000002".
    return QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// A save callback that does nothing, so Apply's save step always succeeds without writing a file.
const std::function<void()> NoSave = [] {};

// A server that refuses what it is told to refuse and records every request.
class FakeServer : public ISyncServer
{
public:
    bool refuseFolders = false;
    bool refuseItems = false;
    // Each entry is one request in the order made. A top-level parent shows as an empty name after
    // "in", e.g. "folder team.lwkd F in ".
    QStringList requests;

    bool CreateFolder(const QString& db, TInfo2Item* parent, TInfo2Item& folder) override
    {
        requests << QStringLiteral("folder %1 %2 in %3").arg(db, folder.ID, parent ? parent->ID : QString());
        return !refuseFolders;
    }
    bool CreateItem(const QString& db, TInfo2Item* parent, TInfo2Item& item) override
    {
        requests << QStringLiteral("create %1 %2 in %3").arg(db, item.ID, parent ? parent->ID : QString());
        return !refuseItems;
    }
    bool UpdateItem(const QString& db, TInfo2Item& item) override
    {
        requests << QStringLiteral("update %1 %2").arg(db, item.ID);
        return !refuseItems;
    }
    bool DeleteItem(const QString& db, TInfo2Item& item, const QString& reason) override
    {
        requests << QStringLiteral("delete %1 %2 %3").arg(db, item.ID, reason);
        return !refuseItems;
    }
};

class SyncApplyTest : public SyncFixture
{
protected:
    // Applies every proposal with the right side a server database of `server`.
    TSyncReport applyToServer(FakeServer& server)
    {
        // Only the right side is given a ServerDatabase. The requests expected in
        // AServerDatabaseReceivesEachChangeAndARefusalIsTakenBack therefore come only from changes
        // to the right side.
        TSyncSide serverSide = side(right, "right.lwkd");
        serverSide.ServerDatabase = QStringLiteral("team.lwkd");
        TSyncPlan p(side(left, "left.lwkd"), serverSide, &server);
        p.Build();
        return p.Apply(NoSave);
    }

    // Applies the plan with `action` chosen on the row of entry `id`, every other row skipped.
    TSyncReport applyOnly(TSyncPlan& p, const QString& id, TSyncAction action)
    {
        for (TSyncRow& row : p.Rows()) {
            // A row has an entry on at least one side. The left one is used when both are present,
            // and they share an ID there.
            const TInfo2Item* item = row.Left ? row.Left : row.Right;
            // Every other row is set to Skip, so only the chosen entry can change either side.
            // Choose must accept each action given.
            EXPECT_TRUE(row.Choose(item->ID == id ? action : TSyncAction::Skip));
        }
        return p.Apply(NoSave);
    }
};

TEST_F(SyncApplyTest, EachActionChangesItsSideOnly)
{
    struct Case
    {
        const char* name;
        QString id;
        TSyncAction action;
        // What must hold afterwards.
        std::function<void(SyncApplyTest&, const TSyncReport&)> check;
    };
    const Case cases[] = {
        {"add to the right", QStringLiteral("LeftOnly"), TSyncAction::AddToRight,
         [](SyncApplyTest& t, const TSyncReport& r) {
             TInfo2Item* copy = find(t.right, fp(2));
             ASSERT_NE(copy, nullptr);
             EXPECT_EQ(copy->GetLocation(), QStringLiteral("\\Web\\Mail\\"));
             EXPECT_EQ(DumpEntry(*copy), DumpEntry(*find(t.left, fp(2))));
             EXPECT_EQ(r.Right.Added, QStringList{QStringLiteral("\\Web\\Mail\\LeftOnly")});
             EXPECT_EQ(r.Right.FoldersAdded, (QStringList{QStringLiteral("\\Web\\"), QStringLiteral("\\Web\\Mail\\")}));
             EXPECT_EQ(r.Left.Changes(), 0);
         }},
        {"add to the left", QStringLiteral("RightOnly"), TSyncAction::AddToLeft,
         [](SyncApplyTest& t, const TSyncReport& r) {
             TInfo2Item* copy = find(t.left, fp(3));
             ASSERT_NE(copy, nullptr);
             EXPECT_EQ(DumpEntry(*copy), DumpEntry(*find(t.right, fp(3))));
             EXPECT_EQ(r.Left.Added, QStringList{QStringLiteral("\\RightOnly")});
             EXPECT_TRUE(r.Left.FoldersAdded.isEmpty());
         }},
        {"delete on the left", QStringLiteral("LeftOnly"), TSyncAction::Delete,
         [](SyncApplyTest& t, const TSyncReport& r) {
             EXPECT_EQ(find(t.left, fp(2)), nullptr);
             // Destroyed outright, not put in the trash.
             EXPECT_EQ(t.left.TrashCan.FindByFinger(fp(2), true), nullptr);
             EXPECT_EQ(r.Left.Deleted, QStringList{QStringLiteral("\\Web\\Mail\\LeftOnly")});
         }},
        {"delete on the right", QStringLiteral("RightOnly"), TSyncAction::Delete,
         [](SyncApplyTest& t, const TSyncReport& r) {
             EXPECT_EQ(find(t.right, fp(3)), nullptr);
             EXPECT_EQ(r.Right.Deleted, QStringList{QStringLiteral("\\RightOnly")});
         }},
        {"update the right", QStringLiteral("Changed"), TSyncAction::UpdateRight,
         [](SyncApplyTest& t, const TSyncReport& r) {
             EXPECT_EQ(DumpEntry(*find(t.right, fp(4))), DumpEntry(*find(t.left, fp(4))));
             EXPECT_EQ(find(t.right, fp(4))->GetComment(), QStringLiteral("left notes"));
             EXPECT_EQ(r.Right.Updated, QStringList{QStringLiteral("\\Changed")});
         }},
        {"update the left", QStringLiteral("Changed"), TSyncAction::UpdateLeft,
         [](SyncApplyTest& t, const TSyncReport& r) {
             EXPECT_EQ(DumpEntry(*find(t.left, fp(4))), DumpEntry(*find(t.right, fp(4))));
             // The right copy has one attachment, and updating the left brings that attachment
             // over.
             EXPECT_EQ(find(t.left, fp(4))->Attachments().Count(), 1);
             EXPECT_EQ(r.Left.Updated, QStringList{QStringLiteral("\\Changed")});
         }},
        {"skip", QStringLiteral("Changed"), TSyncAction::Skip,
         [](SyncApplyTest&, const TSyncReport& r) { EXPECT_TRUE(r.IsEmpty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides are rebuilt for each case, so one case's changes never reach the next.
        left.Passwords.Clear();
        right.Passwords.Clear();
        entry(left, QStringLiteral("Web/Mail"), QStringLiteral("LeftOnly"), fp(2));
        entry(right, QString(), QStringLiteral("RightOnly"), fp(3));
        auto [l, r] = both(QString(), QStringLiteral("Changed"), fp(4));
        l->SetComment(QStringLiteral("left notes"));
        TAttachment* file = r->Attachments().Add();
        file->FileName = QStringLiteral("scan.pdf");
        file->Data = QByteArray("bytes");
        TInfo2Item* version = r->HistoryItems().Add();
        version->ID = QStringLiteral("Changed");
        version->SetPass(QStringLiteral("older"));
        // Making the right copy 20 seconds newer than base gives the Changed row a direction. It
        // also lets "update the left" bring the right's attachment and history across.
        r->SetCDate(base + 20 * Second);
        const QString leftBefore = DumpDatabase(left);
        const QString rightBefore = DumpDatabase(right);

        TSyncPlan p = plan();
        const TSyncReport report = applyOnly(p, c.id, c.action);
        c.check(*this, report);
        // A side that the report does not mention is untouched.
        if (report.Left.Changes() == 0) {
            EXPECT_EQ(DumpDatabase(left), leftBefore);
        }
        if (report.Right.Changes() == 0) {
            EXPECT_EQ(DumpDatabase(right), rightBefore);
        }
        // The plan's counters must agree with the report after Apply.
        EXPECT_EQ(p.CountLeft(), report.Left.Changes());
        EXPECT_EQ(p.CountRight(), report.Right.Changes());
    }
}

TEST_F(SyncApplyTest, AnEntryUpdatedForItsAttachmentsIsNotListedAgain)
{
    auto [l, r] = both(QStringLiteral("Docs"), QStringLiteral("Scan"), fp(1));
    TAttachment* file = r->Attachments().Add();
    file->FileName = QStringLiteral("scan.pdf");
    file->Data = QByteArray("bytes");
    // The right entry is 5 seconds newer and differs only by its attachment, so the plan proposes
    // UpdateLeft.
    r->SetCDate(base + 5 * Second);
    TSyncPlan p = plan();
    ASSERT_EQ(p.Rows().size(), 1u);
    EXPECT_EQ(p.Rows()[0].Action, TSyncAction::UpdateLeft);
    p.Apply(NoSave);
    // After Apply the plan holds no rows. The updated entry is not proposed again for its
    // attachment.
    EXPECT_TRUE(p.Rows().empty());
    EXPECT_EQ(DumpEntry(*l), DumpEntry(*r));
}

TEST_F(SyncApplyTest, AFolderPathIsRecreatedWhereMissing)
{
    // A backslash in a folder's name stands between two folders on the receiving side; an existing folder is found
    // whatever its letter case; an entry with a folder's name is no folder.
    entry(left, QStringLiteral("Work/a\\b"), QStringLiteral("Deep"), fp(1));
    TInfo2Item* sameName = right.Passwords.Add();
    sameName->ID = QStringLiteral("WORK");
    // The right side already has a folder named "work" in lower case. Its sibling entry "WORK" is
    // not a folder and must not be mistaken for one.
    TInfo2Items& existing = folders(right.Passwords, QStringLiteral("work"));
    TSyncPlan p = plan();
    const TSyncReport report = p.Apply(NoSave);

    TInfo2Item* copy = find(right, fp(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetLocation(), QStringLiteral("\\work\\a\\b\\"));
    ASSERT_NE(existing.Find(QStringLiteral("a")), nullptr);
    EXPECT_TRUE(existing.Find(QStringLiteral("a"))->IsGroup);
    // The two top-level items are the entry WORK and the folder work. No second folder for "Work"
    // is made.
    EXPECT_EQ(right.Passwords.Count(), 2);
    EXPECT_EQ(report.Right.FoldersAdded,
              (QStringList{QStringLiteral("\\work\\a\\"), QStringLiteral("\\work\\a\\b\\")}));
    EXPECT_EQ(report.Right.Added, QStringList{QStringLiteral("\\work\\a\\b\\Deep")});
}

TEST_F(SyncApplyTest, TwoEntriesOfOneMissingFolderShareTheFolderMadeForThem)
{
    entry(left, QStringLiteral("New"), QStringLiteral("One"), fp(1));
    entry(left, QStringLiteral("New"), QStringLiteral("Two"), fp(2));
    TSyncPlan p = plan();
    p.Apply(NoSave);
    ASSERT_EQ(right.Passwords.Count(), 1);
    // The single top-level item is the folder New, made once, and both new entries are placed
    // inside it.
    EXPECT_EQ(right.Passwords[0]->SubItems().Count(), 2);
}

TEST_F(SyncApplyTest, CustomIconsTravelByPicture)
{
    TIconItem* icon = left.IconItems.Add();
    icon->LoadFromBytes(QByteArray("a small picture"), true);
    TIconItem* other = right.IconItems.Add();
    other->LoadFromBytes(QByteArray("another picture"), true);
    // The right already has a different icon at index 0. So the left's icon, also at index 0, must
    // be added as a new icon rather than matched by position.
    other->UpdateCRC();
    for (int n : {1, 2}) {
        TInfo2Item& e = entry(left, QString(), QStringLiteral("Icon%1").arg(n), fp(n));
        e.ImageCustom = true;
        e.ImageIndex = 0;
    }
    TSyncPlan p = plan();
    const TSyncReport report = p.Apply(NoSave);
    EXPECT_EQ(report.Right.IconsAdded, 1);
    EXPECT_TRUE(report.Text().contains(QStringLiteral("  Custom icons added: 1\n")));
    // One icon added for both entries, pointing at the same picture.
    ASSERT_EQ(right.IconItems.Count(), 2);
    EXPECT_EQ(right.IconItems[1]->SmallData, icon->SmallData);
    for (int n : {1, 2}) {
        EXPECT_TRUE(find(right, fp(n))->ImageCustom);
        // Both copies point at index 1, the one added icon, instead of each getting its own copy.
        EXPECT_EQ(find(right, fp(n))->ImageIndex, 1);
    }
    // A fresh plan finds no difference, although the icon index is 0 on the left and 1 on the
    // right. Icons are compared by picture.
    EXPECT_TRUE(plan().Rows().empty());
}

TEST_F(SyncApplyTest, RightsOfTheReceivingDatabaseDecide)
{
    entry(left, QString(), QStringLiteral("LeftOnly"), fp(1));
    auto [l, r] = both(QString(), QStringLiteral("Changed"), fp(2));
    l->SetComment(QStringLiteral("new"));
    l->SetCDate(base + 9 * Second);
    entry(right, QString(), QStringLiteral("Gone"), fp(3));
    // A trash item with fp(3) on the left makes the plan propose deleting the right's "Gone".
    left.TrashCan.Add()->SetFingerPrint(fp(3));
    TSyncPlan p = plan();
    ASSERT_EQ(p.Rows().size(), 3u);
    // Adding needs the modify and insert rights, updating the modify right, deleting the delete right.
    right.CanInsert = false;
    right.CanModify = false;
    right.CanDelete = false;
    const QString before = DumpDatabase(right);
    const TSyncReport report = p.Apply(NoSave);
    EXPECT_TRUE(report.IsEmpty());
    EXPECT_EQ(DumpDatabase(right), before);
}

TEST_F(SyncApplyTest, EntriesWithoutFullRightsAreNotListed)
{
    struct Case
    {
        const char* name;
        std::function<void(TPassFile&, TInfo2Item&)> restrict;
    };
    const Case cases[] = {
        {"entry may not be modified", [](TPassFile&, TInfo2Item& e) { e.AccessDenyFlag = 0x2; }},
        {"entry may not be deleted", [](TPassFile&, TInfo2Item& e) { e.AccessDenyFlag = 0x8; }},
        {"folder may not be read", [](TPassFile&, TInfo2Item& e) { e.ParentItem()->AccessDenyFlag = 0x1; }},
        {"database may not be modified", [](TPassFile& d, TInfo2Item&) { d.CanModify = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPassFile restricted;
        TInfo2Item& e = entry(restricted, QStringLiteral("F"), QStringLiteral("Only"), fp(1));
        TPassFile other;
        entry(other, QStringLiteral("F"), QStringLiteral("Elsewhere"), fp(2));
        c.restrict(restricted, e);
        // Only the other database's entry is listed, from either side.
        EXPECT_EQ(TSyncComparison::Build(restricted, other).size(), 1u);
        EXPECT_EQ(TSyncComparison::Build(other, restricted).size(), 1u);
    }
}

TEST_F(SyncApplyTest, EveryRowOnSkipChangesNothingAndSavesNothing)
{
    entry(left, QString(), QStringLiteral("LeftOnly"), fp(1));
    TSyncPlan p = plan();
    p.Rows()[0].Choose(TSyncAction::Skip);
    int saves = 0;
    // The callback counts calls. Saving is expected only when something changed.
    const TSyncReport report = p.Apply([&] { ++saves; });
    EXPECT_TRUE(report.IsEmpty());
    EXPECT_EQ(saves, 0);
    // A skipped row stays in the plan, unlike an applied one.
    EXPECT_EQ(p.Rows().size(), 1u);
    EXPECT_EQ(p.CountLeft() + p.CountRight(), 0);
}

TEST_F(SyncApplyTest, AFailedSaveTakesEveryChangeBack)
{
    entry(left, QStringLiteral("Web"), QStringLiteral("LeftOnly"), fp(1));
    entry(right, QString(), QStringLiteral("RightOnly"), fp(2));
    // fp(2) in the left's trash makes a row that deletes RightOnly on the right.
    left.TrashCan.Add()->SetFingerPrint(fp(2));
    auto [l, r] = both(QStringLiteral("Bank"), QStringLiteral("Changed"), fp(3));
    r->SetPass(QStringLiteral("newer"));
    r->Attachments().Add()->FileName = QStringLiteral("x");
    r->SetCDate(base + 30 * Second);
    TIconItem* icon = right.IconItems.Add();
    icon->LoadFromBytes(QByteArray("picture"), true);
    r->ImageCustom = true;
    r->ImageIndex = 0;
    const QString leftBefore = DumpDatabase(left);
    const QString rightBefore = DumpDatabase(right);
    // The date of the left's first top-level item is checked on its own, as well as through the
    // dumps.
    const TDateTime bankDate = left.Passwords[0]->CDate();

    TSyncPlan p = plan();
    ASSERT_EQ(p.Rows().size(), 3u);
    // The save callback throws after the changes are made. Apply must undo them and pass the
    // exception on.
    EXPECT_THROW(p.Apply([] { throw ELWException(QStringLiteral("disk full")); }), ELWException);
    EXPECT_EQ(DumpDatabase(left), leftBefore);
    EXPECT_EQ(DumpDatabase(right), rightBefore);
    EXPECT_EQ(left.Passwords[0]->CDate(), bankDate);
    EXPECT_EQ(p.CountLeft() + p.CountRight(), 0);
    // The rows still stand for the same entries, so the run can be repeated.
    ASSERT_EQ(p.Rows().size(), 3u);
    // After the rollback, the third row still points at the right's live RightOnly entry, so the
    // plan can be applied again.
    EXPECT_EQ(p.Rows()[2].Right, find(right, fp(2)));
    p.Apply(NoSave);
    EXPECT_TRUE(p.Rows().empty());
}

TEST_F(SyncApplyTest, AServerDatabaseReceivesEachChangeAndARefusalIsTakenBack)
{
    entry(left, QStringLiteral("F"), QStringLiteral("LeftOnly"), fp(1));
    entry(right, QString(), QStringLiteral("Gone"), fp(2));
    left.TrashCan.Add()->SetFingerPrint(fp(2));
    auto [l, r] = both(QString(), QStringLiteral("Changed"), fp(3));
    l->SetPass(QStringLiteral("newer"));
    l->SetCDate(base + 30 * Second);

    // Refused first: the folder the server accepts then exists for the second run.
    for (bool refuse : {true, false}) {
        SCOPED_TRACE(refuse);
        FakeServer server;
        server.refuseItems = refuse;
        const TSyncReport report = applyToServer(server);
        QStringList expected{QStringLiteral("create team.lwkd LeftOnly in F"),
                             QStringLiteral("update team.lwkd Changed"),
                             QStringLiteral("delete team.lwkd Gone Synchronization")};
        if (refuse)
            expected.prepend(QStringLiteral("folder team.lwkd F in "));
        EXPECT_EQ(server.requests, expected);
        if (refuse) {
            // The folder the server accepted stays, and is listed; nothing else changed.
            EXPECT_EQ(report.Right.FoldersAdded, QStringList{QStringLiteral("\\F\\")});
            EXPECT_EQ(report.Right.Changes(), 0);
            EXPECT_EQ(find(right, fp(1)), nullptr);
            EXPECT_NE(find(right, fp(2)), nullptr);
            // The refused update leaves the right's Changed entry with its old password, not the
            // left's "newer".
            EXPECT_EQ(find(right, fp(3))->GetPass(), QStringLiteral("pw-Changed"));
        } else {
            EXPECT_EQ(report.Right.Changes(), 3);
            EXPECT_TRUE(plan().Rows().empty());
        }
    }
}

TEST_F(SyncApplyTest, ARefusedFolderLeavesTheEntryInTheDeepestFolderReached)
{
    entry(left, QStringLiteral("Have/Missing"), QStringLiteral("Deep"), fp(1));
    folders(right.Passwords, QStringLiteral("Have"));
    FakeServer server;
    server.refuseFolders = true;
    const TSyncReport report = applyToServer(server);
    ASSERT_NE(find(right, fp(1)), nullptr);
    // With folder creation refused, the entry lands in \Have\, the deepest folder that exists on
    // the right.
    EXPECT_EQ(find(right, fp(1))->GetLocation(), QStringLiteral("\\Have\\"));
    EXPECT_TRUE(report.Right.FoldersAdded.isEmpty());
    EXPECT_EQ(right.Passwords[0]->SubItems().Count(), 1);
}

TEST_F(SyncApplyTest, TheReportListsEveryChangeByPath)
{
    entry(left, QStringLiteral("Web"), QStringLiteral("Mail"), fp(1));
    entry(right, QString(), QStringLiteral("Old"), fp(2));
    left.TrashCan.Add()->SetFingerPrint(fp(2));
    TSyncPlan p = plan();
    const TSyncReport report = p.Apply(NoSave);
    // Both sides are named in order, left first, each with its count of applied changes. Here the
    // left has none and the right has an add and a delete.
    EXPECT_EQ(report.Summary(), QStringLiteral("left.lwkd: 0 changes to the file have been applied.\n"
                                               "right.lwkd: 2 changes to the file have been applied."));
    // The full text repeats the summary, then lists each side's changes under a heading per kind.
    // The folder made for \Web\Mail is listed under "Folders added".
    EXPECT_EQ(report.Text(), QStringLiteral("left.lwkd: 0 changes to the file have been applied.\n"
                                            "right.lwkd: 2 changes to the file have been applied.\n"
                                            "\n"
                                            "left.lwkd\n"
                                            "  No changes.\n"
                                            "\n"
                                            "right.lwkd\n"
                                            "  Added:\n"
                                            "    \\Web\\Mail\n"
                                            "  Deleted:\n"
                                            "    \\Old\n"
                                            "  Folders added:\n"
                                            "    \\Web\\\n"));
}

} // namespace
