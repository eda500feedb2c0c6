/*
 * Property test of a whole synchronisation run. A seeded sample database serves as the common
 * ancestor and is copied to both sides. Twenty-five random edits then hit one side or the other,
 * and every proposed action is applied. The test expects the plan to have no rows afterwards.
 * Every entry that vanished from a side must appear in that side's Deleted report by its path, and
 * both sides must end with the same set of fingerprints. The suite runs once for each seed from 1
 * to 20.
 */
#include "SyncFixture.h"

#include <QHash>
#include <random>

namespace {

// Entries (not folders) and folder lists of a tree, in tree order.
void collect(TInfo2Items& list, std::vector<TInfo2Item*>& entries, std::vector<TInfo2Items*>& lists)
{
    // A list is recorded before its folders are descended, so lists[0] is always the top-level
    // list and every folder list follows its parent.
    lists.push_back(&list);
    for (TInfo2Item* item : list) {
        if (item->IsGroup)
            collect(item->SubItems(), entries, lists);
        else
            entries.push_back(item);
    }
}

// Entry paths by fingerprint.
QHash<QString, QString> pathsOf(const TPassFile& database)
{
    QHash<QString, QString> paths;
    std::vector<TInfo2Item*> entries;
    std::vector<TInfo2Items*> lists;
    // collect takes non-const lists, and the tree is only read here.
    collect(const_cast<TInfo2Items&>(database.Passwords), entries, lists);
    for (const TInfo2Item* e : entries)
        paths.insert(e->FingerPrint(), SyncEntryPath(*e));
    return paths;
}

class SyncPropertyTest : public SyncFixture, public ::testing::WithParamInterface<unsigned>
{
protected:
    // Seeding with the test parameter makes each seed replay the same edits and database.
    std::mt19937 random{GetParam()};
    // Counted in days and raised 60 s before each edit, so every stamped edit is newer than the
    // ancestor and than all earlier edits.
    double clock = 0;

    // Gives an index 0..count-1, so count must be at least 1.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    // One random edit, stamped with a change time later than every earlier edit.
    void edit(TPassFile& database)
    {
        std::vector<TInfo2Item*> entries;
        std::vector<TInfo2Items*> lists;
        collect(database.Passwords, entries, lists);
        clock += 60 * Second;
        const TDateTime now = base + clock;
        // One target list is drawn before the switch and serves the new entry, move and new folder
        // cases.
        TInfo2Items& someList = *lists[std::size_t(pick(int(lists.size())))];
        switch (pick(5)) {
        case 0: { // change values
            TInfo2Item& e = *entries[std::size_t(pick(int(entries.size())))];
            e.SetComment(QStringLiteral("edited %1").arg(random()));
            if (pick(2))
                e.Fields().Add()->name = QStringLiteral("extra");
            e.SetCDate(now);
            break;
        }
        case 1: { // a new entry in an existing folder
            TInfo2Item* e = someList.Add();
            e->ID = QStringLiteral("new %1").arg(random());
            e->SetPass(e->ID);
            e->SetCDate(now);
            break;
        }
        case 2: // deleted into the trash
            // Moving into the trash keeps the fingerprint there, which lets the plan propose
            // deleting the entry on the other side. Moves do not stamp a change date.
            entries[std::size_t(pick(int(entries.size())))]->MoveTo(database.TrashCan);
            break;
        case 3: // moved to another folder
            entries[std::size_t(pick(int(entries.size())))]->MoveTo(someList);
            break;
        default: { // a new folder holding a new entry
            TInfo2Item* folder = someList.Add();
            folder->IsGroup = true;
            folder->ID = QStringLiteral("folder %1").arg(random());
            TInfo2Item* e = folder->SubItems().Add();
            e->ID = QStringLiteral("inside");
            e->SetCDate(now);
            break;
        }
        }
    }
};

TEST_P(SyncPropertyTest, ApplyingEveryProposalLeavesNothingToDoAndLosesNothingUnlisted)
{
    testsupport::TSampleOptions options;
    options.Entries = 60;
    options.TopFolders = 3;
    options.SubFolders = 2;
    options.SubSubFolders = 1;
    options.Seed = GetParam();
    TPassFile ancestor;
    testsupport::FillSampleDatabase(ancestor, options);
    // Both sides start as identical copies of the ancestor, so all later differences come from
    // edit.
    left.Passwords.Assign(ancestor.Passwords);
    right.Passwords.Assign(ancestor.Passwords);
    for (int n = 0; n < 25; ++n)
        edit(pick(2) ? left : right);

    const QHash<QString, QString> leftBefore = pathsOf(left);
    const QHash<QString, QString> rightBefore = pathsOf(right);
    TSyncPlan p = plan();
    // The empty callback applies the actions to the in-memory databases without saving any file.
    const TSyncReport report = p.Apply([] {});
    EXPECT_TRUE(p.Rows().empty()) << report.Text().toStdString();

    const QHash<QString, QString> leftAfter = pathsOf(left);
    const QHash<QString, QString> rightAfter = pathsOf(right);
    auto checkKept = [&](const QHash<QString, QString>& before, const QHash<QString, QString>& after,
                         const QStringList& deleted) {
        // Only entries that disappeared from a side are checked. Their paths from before the run
        // must be in that side's Deleted list.
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (!after.contains(it.key())) {
                EXPECT_TRUE(deleted.contains(it.value())) << it.value().toStdString();
            }
        }
    };
    checkKept(leftBefore, leftAfter, report.Left.Deleted);
    checkKept(rightBefore, rightAfter, report.Right.Deleted);
    // What stands on one side stands on the other.
    EXPECT_EQ(QSet<QString>(leftAfter.keyBegin(), leftAfter.keyEnd()),
              QSet<QString>(rightAfter.keyBegin(), rightAfter.keyEnd()));
}

// Range excludes its end, so this gives seeds 1 to 20.
INSTANTIATE_TEST_SUITE_P(Seeds, SyncPropertyTest, ::testing::Range(1u, 21u));

} // namespace
