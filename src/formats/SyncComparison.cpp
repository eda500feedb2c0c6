/*
 * Builds the rows of a synchronisation in two passes. The first walks the left tree, matches each
 * eligible entry by fingerprint anywhere in the right database and gives a one-sided row or a
 * Differs row. The second walks the right tree for entries that the left database lacks. Both
 * trash indexes and both icon checksum lists are built once and serve every comparison. Also gives
 * each action's button caption and each row kind's three choices, which Choose checks against.
 */
#include "formats/SyncComparison.h"

#include "crypto/LwTrNoop.h"
#include "formats/SyncDifference.h"
#include "model/FingerprintIndex.h"
#include "model/PassFile.h"

namespace {

bool fullRights(const TInfo2Item& item)
{
    // A folder lacking any of the three rights hides its whole subtree as well as itself.
    return item.CanRead() && item.CanModify() && item.CanDelete();
}

// Calls `visit` for every entry below `list` whose rights, and whose folders' rights, allow a synchronisation.
template <class F> void forEachSyncEntry(const TInfo2Items& list, const F& visit)
{
    for (TInfo2Item* item : list) {
        if (!fullRights(*item))
            continue;
        // Folders never get a row of their own; only the entries below them are visited.
        if (item->IsGroup)
            forEachSyncEntry(std::as_const(*item).SubItems(), visit);
        else
            visit(*item);
    }
}

TSyncRow oneSidedRow(TSyncRowKind kind, TInfo2Item* left, TInfo2Item* right, bool inOtherTrash)
{
    TSyncRow row;
    row.Left = left;
    row.Right = right;
    row.Kind = kind;
    // A left-only entry whose fingerprint lies in the right trash is proposed for deletion from
    // the left, where Apply removes it.
    row.Proposed = inOtherTrash ? TSyncAction::Delete
                                : (kind == TSyncRowKind::LeftOnly ? TSyncAction::AddToRight : TSyncAction::AddToLeft);
    // The action starts as the proposal; Choose may change it later to another of the row's
    // choices.
    row.Action = row.Proposed;
    return row;
}

} // namespace

const char* SyncActionCaption(TSyncAction AAction)
{
    switch (AAction) {
    case TSyncAction::AddToLeft:
        return LwTrNoop("<+ Add");
    case TSyncAction::AddToRight:
        return LwTrNoop("Add +>");
    case TSyncAction::Delete:
        return LwTrNoop("Delete");
    case TSyncAction::UpdateLeft:
        return LwTrNoop("<< Update");
    case TSyncAction::UpdateRight:
        return LwTrNoop("Update >>");
    case TSyncAction::Skip:
        break;
    }
    // Skip, and any value outside the enum, falls through to the Skip caption.
    return LwTrNoop("Skip");
}

std::array<TSyncAction, 3> TSyncRow::Choices() const
{
    switch (Kind) {
    case TSyncRowKind::LeftOnly:
        // The order matches the buttons: for a left-only row, Delete sits on the left and
        // AddToRight on the right.
        return {TSyncAction::Delete, TSyncAction::Skip, TSyncAction::AddToRight};
    case TSyncRowKind::RightOnly:
        return {TSyncAction::AddToLeft, TSyncAction::Skip, TSyncAction::Delete};
    case TSyncRowKind::Differs:
        break;
    }
    // Differs, and any other kind, offers the two updates on either side of Skip.
    return {TSyncAction::UpdateLeft, TSyncAction::Skip, TSyncAction::UpdateRight};
}

bool TSyncRow::Choose(TSyncAction AAction)
{
    // A left-only row, for instance, refuses AddToLeft because it is not among its choices.
    for (TSyncAction choice : Choices()) {
        if (choice == AAction) {
            Action = AAction;
            return true;
        }
    }
    return false;
}

std::vector<TSyncRow> TSyncComparison::Build(TPassFile& ALeft, TPassFile& ARight)
{
    std::vector<TSyncRow> rows;
    const TFingerprintIndex leftTrash(ALeft.TrashCan);
    const TFingerprintIndex rightTrash(ARight.TrashCan);
    const TIconChecksums leftIcons = SyncIconChecksums(ALeft.IconItems);
    const TIconChecksums rightIcons = SyncIconChecksums(ARight.IconItems);

    forEachSyncEntry(ALeft.Passwords, [&](TInfo2Item& left) {
        // Only the matched right entry's own rights are checked below, not those of the folders
        // above it.
        TInfo2Item* right = ARight.FindItem(left.FingerPrint());
        if (!right) {
            const bool trashed = rightTrash.Find(left.FingerPrint()) != nullptr;
            rows.push_back(oneSidedRow(TSyncRowKind::LeftOnly, &left, nullptr, trashed));
            return;
        }
        // A right entry without full rights, or one with no differing values, gets no row.
        if (!fullRights(*right) || SyncDifferenceCount(left, leftIcons, *right, rightIcons) == 0)
            return;
        // The older copy is proposed for updating: a left date before the right one gives -1 and
        // so UpdateLeft.
        const int order = SyncDateOrder(left.CDate(), right->CDate());
        // Entries with differing values whose dates lie within one second of each other get no
        // row.
        if (order == 0)
            return;
        TSyncRow row;
        row.Left = &left;
        row.Right = right;
        row.Kind = TSyncRowKind::Differs;
        row.Proposed = order < 0 ? TSyncAction::UpdateLeft : TSyncAction::UpdateRight;
        row.Action = row.Proposed;
        rows.push_back(row);
    });

    forEachSyncEntry(ARight.Passwords, [&](TInfo2Item& right) {
        // Any right entry that has a left match is skipped here, also one whose left match was
        // passed over for lacking rights.
        if (ALeft.FindItem(right.FingerPrint()))
            return;
        const bool trashed = leftTrash.Find(right.FingerPrint()) != nullptr;
        rows.push_back(oneSidedRow(TSyncRowKind::RightOnly, nullptr, &right, trashed));
    });
    return rows;
}
