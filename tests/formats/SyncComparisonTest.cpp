/*
 * Tests how a synchronisation plan sorts the entries of two databases into rows and proposes an
 * action for each, and the comparisons the plan rests on. Entries on the two sides are paired by
 * the fingerprints that fp builds. buildCases puts one example of each case into the fixture's
 * left and right databases, and plan() builds the comparison from them. The remaining tests check
 * the choices a row offers, which values the difference count weighs, custom icons compared by
 * picture checksum, and the one-second tolerance for change dates.
 */
#include "SyncFixture.h"
#include "formats/SyncDifference.h"
#include "model/Attachment.h"
#include "model/IconItem.h"

#include <map>

namespace {

// The number fills the last group, zero-padded to 12 decimal digits, so fp(7) gives
// "00000000-0000-0000-0000-000000000007" and different n below 10^12 give different fingerprints.
QString fp(int n)
{
    return QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

class SyncComparisonTest : public SyncFixture
{
protected:
    // Every case of a comparison in one pair of databases.
    void buildCases()
    {
        // Same values and change date on both sides. It is not in the expected table below, so it
        // must give no row.
        both(QStringLiteral("Web"), QStringLiteral("Same"), fp(1));
        entry(left, QStringLiteral("Web/Mail"), QStringLiteral("LeftOnly"), fp(2));
        entry(right, QStringLiteral("Bank"), QStringLiteral("RightOnly"), fp(3));
        // LeftTrashed is live on the left while its fingerprint lies in the right trash. It is
        // expected to be proposed for Delete, not copied across.
        entry(left, QString(), QStringLiteral("LeftTrashed"), fp(4));
        right.TrashCan.Add()->SetFingerPrint(fp(4));
        // RightTrashed is live on the right, and its fingerprint is only inside a folder of the
        // left trash.
        entry(right, QString(), QStringLiteral("RightTrashed"), fp(5));
        // The trash is searched through its folders too.
        TInfo2Item* trashedFolder = left.TrashCan.Add();
        trashedFolder->IsGroup = true;
        trashedFolder->SubItems().Add()->SetFingerPrint(fp(5));

        // The password differs, but the right change date is only half a second later, within the
        // one-second tolerance. The expected table lists no row for NearSame.
        auto [nearLeft, nearRight] = both(QStringLiteral("Web"), QStringLiteral("NearSame"), fp(6));
        nearRight->SetPass(QStringLiteral("changed"));
        nearRight->SetCDate(base + 0.5 * Second);

        // Same fingerprint under different folders on each side. No row is expected, so a
        // different folder alone does not list an entry.
        entry(left, QStringLiteral("Web"), QStringLiteral("Moved"), fp(7));
        entry(right, QStringLiteral("Old/Archive"), QStringLiteral("Moved"), fp(7));

        // The left side has a changed comment and a change date 10 s later, so the row is Differs
        // with UpdateRight.
        auto [newerLeft, olderRight] = both(QString(), QStringLiteral("NewerLeft"), fp(8));
        newerLeft->SetComment(QStringLiteral("edited on the left"));
        newerLeft->SetCDate(base + 10 * Second);

        auto [olderLeft, newerRight] = both(QString(), QStringLiteral("NewerRight"), fp(9));
        newerRight->SetPass(QStringLiteral("edited on the right"));
        newerRight->SetCDate(base + 10 * Second);

        // Only the right copy has an attachment, and the right is 5 s newer, so UpdateLeft is
        // expected.
        auto [plainLeft, attachedRight] = both(QStringLiteral("Docs"), QStringLiteral("Attached"), fp(10));
        TAttachment* file = attachedRight->Attachments().Add();
        file->FileName = QStringLiteral("scan.pdf");
        file->OriginalPath = QStringLiteral("/home/me/scan.pdf");
        file->Data = QByteArray("compressed bytes");
        file->LastModified = base;
        attachedRight->SetCDate(base + 5 * Second);

        // NoModifyRight and InLockedFolder exist only on the left, one with its own deny flag and
        // one inside a folder with a deny flag. Neither appears in the expected table, so neither
        // may give a row.
        TInfo2Item& locked = entry(left, QString(), QStringLiteral("NoModifyRight"), fp(11));
        locked.AccessDenyFlag = 0x2;
        TInfo2Items& privateFolder = folders(left.Passwords, QStringLiteral("Private"));
        privateFolder.GetOwner()->AccessDenyFlag = 0x8;
        entry(left, QStringLiteral("Private"), QStringLiteral("InLockedFolder"), fp(12));
    }
};

// Entries equal on both sides, in a nested folder and at the top, give an empty plan.
TEST_F(SyncComparisonTest, IdenticalDatabasesGiveNoRows)
{
    both(QStringLiteral("A/B"), QStringLiteral("One"), fp(1));
    both(QString(), QStringLiteral("Two"), fp(2));
    EXPECT_TRUE(plan().Rows().empty());
}

// Each row is matched to the table by its entry ID. Because the sizes must match first, any case
// left out of the table must produce no row.
TEST_F(SyncComparisonTest, EveryCaseGetsItsRowAndProposal)
{
    buildCases();
    const TSyncPlan p = plan();
    struct Expected
    {
        TSyncRowKind kind;
        TSyncAction proposed;
    };
    const std::map<QString, Expected> expected = {
        {QStringLiteral("LeftOnly"), {TSyncRowKind::LeftOnly, TSyncAction::AddToRight}},
        {QStringLiteral("RightOnly"), {TSyncRowKind::RightOnly, TSyncAction::AddToLeft}},
        {QStringLiteral("LeftTrashed"), {TSyncRowKind::LeftOnly, TSyncAction::Delete}},
        {QStringLiteral("RightTrashed"), {TSyncRowKind::RightOnly, TSyncAction::Delete}},
        {QStringLiteral("NewerLeft"), {TSyncRowKind::Differs, TSyncAction::UpdateRight}},
        {QStringLiteral("NewerRight"), {TSyncRowKind::Differs, TSyncAction::UpdateLeft}},
        {QStringLiteral("Attached"), {TSyncRowKind::Differs, TSyncAction::UpdateLeft}},
    };
    // The size is checked before the loop so an extra or absent row fails with the full list of
    // row IDs.
    ASSERT_EQ(p.Rows().size(), expected.size()) << rowIds(p).join(u',').toStdString();
    bool rightSeen = false;
    for (const TSyncRow& row : p.Rows()) {
        // A row carries its left entry when there is one, and otherwise its right entry.
        const QString id = (row.Left ? row.Left : row.Right)->ID;
        const auto it = expected.find(id);
        ASSERT_NE(it, expected.end()) << id.toStdString();
        EXPECT_EQ(row.Kind, it->second.kind) << id.toStdString();
        EXPECT_EQ(row.Proposed, it->second.proposed) << id.toStdString();
        // A freshly built row's chosen action starts as its proposal.
        EXPECT_EQ(row.Action, row.Proposed) << id.toStdString();
        // The left database's entries are listed before the right database's own.
        if (row.Kind == TSyncRowKind::RightOnly)
            rightSeen = true;
        else
            EXPECT_FALSE(rightSeen) << id.toStdString();
    }
}

// Each kind offers three choices with Skip in the middle. Choosing each in turn leaves Action at
// choices[2], so the refused choice afterwards must leave it there.
TEST_F(SyncComparisonTest, RowsOfferTheButtonsOfTheirKind)
{
    struct Case
    {
        TSyncRowKind kind;
        std::array<TSyncAction, 3> choices;
    };
    const Case cases[] = {
        {TSyncRowKind::LeftOnly, {TSyncAction::Delete, TSyncAction::Skip, TSyncAction::AddToRight}},
        {TSyncRowKind::RightOnly, {TSyncAction::AddToLeft, TSyncAction::Skip, TSyncAction::Delete}},
        {TSyncRowKind::Differs, {TSyncAction::UpdateLeft, TSyncAction::Skip, TSyncAction::UpdateRight}},
    };
    for (const Case& c : cases) {
        TSyncRow row;
        row.Kind = c.kind;
        EXPECT_EQ(row.Choices(), c.choices);
        for (TSyncAction choice : c.choices) {
            EXPECT_TRUE(row.Choose(choice));
            EXPECT_EQ(row.Action, choice);
        }
        // An action the row does not offer is refused and leaves the choice alone.
        const TSyncAction foreign = c.kind == TSyncRowKind::Differs ? TSyncAction::AddToLeft : TSyncAction::UpdateLeft;
        EXPECT_FALSE(row.Choose(foreign));
        EXPECT_EQ(row.Action, c.choices[2]);
    }
}

// Each case changes one copy of an otherwise identical entry and states how many values
// SyncDifferenceCount should find. The ID is compared with case, while addresses are not. Change
// date, usage, and web form are not counted. Expiry counts only when the day changes, for example
// 46000.25 against 46000.0. Each flag, field name and value, and TAN value counts once. Attachment
// times count only one second or more apart.
TEST_F(SyncComparisonTest, DifferenceCountComparesEachValueAsItShould)
{
    struct Case
    {
        const char* name;
        std::function<void(TInfo2Item&)> change;
        int expected;
    };
    const Case cases[] = {
        {"nothing", [](TInfo2Item&) {}, 0},
        {"name case", [](TInfo2Item& e) { e.ID = e.ID.toUpper(); }, 1},
        {"password", [](TInfo2Item& e) { e.SetPass(QStringLiteral("other")); }, 1},
        {"change date", [](TInfo2Item& e) { e.SetCDate(e.CDate() + 3); }, 0},
        {"usage",
         [](TInfo2Item& e) {
             e.UsageCount = 9;
             e.LastAccessed = 5;
         },
         0},
        {"web form", [](TInfo2Item& e) { e.SetWebForm(QStringLiteral("<form/>")); }, 0},
        {"expiry within the day", [](TInfo2Item& e) { e.EDate = 46000.25; }, 0},
        {"expiry another day", [](TInfo2Item& e) { e.EDate = 46001.0; }, 1},
        {"two flags",
         [](TInfo2Item& e) {
             e.MarkAsSafe = true;
             e.DoNotAddon = true;
         },
         2},
        {"built-in icon", [](TInfo2Item& e) { e.ImageIndex = 7; }, 1},
        {"address case",
         [](TInfo2Item& e) {
             e.URLs().Clear();
             e.URLs().Add(QStringLiteral("HTTPS://A.EXAMPLE"));
         },
         0},
        {"extra address", [](TInfo2Item& e) { e.URLs().Add(QStringLiteral("https://b.example")); }, 1},
        {"field value and name",
         [](TInfo2Item& e) {
             e.Fields()[0]->SetValue(QStringLiteral("x"));
             e.Fields()[0]->name = QStringLiteral("Other");
         },
         2},
        {"extra field", [](TInfo2Item& e) { e.Fields().Add(); }, 1},
        {"attachment time below a second", [](TInfo2Item& e) { e.Attachments()[0]->LastModified += 0.4 * Second; }, 0},
        {"attachment time", [](TInfo2Item& e) { e.Attachments()[0]->LastModified += 2 * Second; }, 1},
        {"attachment content", [](TInfo2Item& e) { e.Attachments()[0]->Data = QByteArray("other"); }, 1},
        {"TAN used", [](TInfo2Item& e) { e.TANs()[0]->Used = 46000; }, 1},
        {"TAN comment and code",
         [](TInfo2Item& e) {
             e.TANs()[0]->Comment = QStringLiteral("c");
             e.TANs()[0]->CCode = QStringLiteral("9");
         },
         2},
    };
    const TIconChecksums noIcons;
    for (const Case& c : cases) {
        // A fresh database for each case keeps entries from earlier cases out.
        TPassFile database;
        auto make = [&] {
            TInfo2Item& e = entry(database, QString(), QStringLiteral("Mail"), fp(1));
            e.EDate = 46000.0;
            e.URLs().Add(QStringLiteral("https://a.example"));
            e.Fields().Add()->name = QStringLiteral("PIN");
            TAttachment* a = e.Attachments().Add();
            a->FileName = QStringLiteral("a.txt");
            a->Data = QByteArray("data");
            a->LastModified = base;
            e.TANs().Add()->sNumber = QStringLiteral("1");
            return &e;
        };
        // Both entries come from the same builder with the same fingerprint, so they differ only
        // by what c.change does to b.
        TInfo2Item* a = make();
        TInfo2Item* b = make();
        c.change(*b);
        // Empty icon checksum lists are enough, because no case sets a custom icon.
        EXPECT_EQ(SyncDifferenceCount(*a, noIcons, *b, noIcons), c.expected) << c.name;
    }
}

// A custom icon's index is looked up in its own side's checksum list. Left index 0 gives 11 and
// right index 1 gives 11, so there is no difference. Right index 2 gives 33, which is a
// difference. A custom icon against a built-in one also counts as one.
TEST_F(SyncComparisonTest, CustomIconsCompareByTheirPictures)
{
    const TIconChecksums leftIcons{11, 22};
    const TIconChecksums rightIcons{22, 11, 33};
    TPassFile database;
    TInfo2Item& a = entry(database, QString(), QStringLiteral("A"), fp(1));
    TInfo2Item& b = entry(database, QString(), QStringLiteral("A"), fp(1));
    a.ImageCustom = b.ImageCustom = true;
    a.ImageIndex = 0; // picture 11 on the left
    b.ImageIndex = 1; // picture 11 on the right: another index, the same picture
    EXPECT_EQ(SyncDifferenceCount(a, leftIcons, b, rightIcons), 0);
    b.ImageIndex = 2;
    EXPECT_EQ(SyncDifferenceCount(a, leftIcons, b, rightIcons), 1);
    b.ImageCustom = false;
    EXPECT_EQ(SyncDifferenceCount(a, leftIcons, b, rightIcons), 1);
}

// SyncIconChecksums computes each checksum from the picture bytes. Setting the stored CRC to 0
// shows that the stored value is not what it returns.
TEST_F(SyncComparisonTest, IconChecksumsComeFromThePictures)
{
    TIconItems icons;
    TIconItem* icon = icons.Add();
    icon->LoadFromBytes(QByteArray("picture"), true);
    icon->CRC = 0; // stale
    EXPECT_EQ(SyncIconChecksums(icons), TIconChecksums{TIconItem::IconChecksum(QByteArray("picture"))});
}

// Second is a day fraction. Dates 0.99 s apart compare as 0 either way, while 1.01 s apart give -1
// when the left is earlier and 1 when it is later.
TEST_F(SyncComparisonTest, ChangeDatesWithinASecondAreEqual)
{
    EXPECT_EQ(SyncDateOrder(base, base + 0.99 * Second), 0);
    EXPECT_EQ(SyncDateOrder(base + 0.99 * Second, base), 0);
    EXPECT_EQ(SyncDateOrder(base, base + 1.01 * Second), -1);
    EXPECT_EQ(SyncDateOrder(base + 1.01 * Second, base), 1);
}

} // namespace
