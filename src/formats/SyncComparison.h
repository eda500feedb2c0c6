#pragma once

#include <QString>
#include <array>
#include <vector>

class TInfo2Item;
class TPassFile;

// What a row of a synchronisation does; the numbers are the rows' tags.
enum class TSyncAction : int {
    Skip = 1,
    AddToLeft = 2,   // copy the right entry into the left database
    AddToRight = 3,  // copy the left entry into the right database
    Delete = 4,      // remove the entry from the side that has it
    UpdateLeft = 5,  // overwrite the left entry with the right one
    UpdateRight = 6, // overwrite the right entry with the left one
};

// The caption of an action's button, untranslated.
const char* SyncActionCaption(TSyncAction AAction);

enum class TSyncRowKind { LeftOnly, RightOnly, Differs };

// One entry that stands on one side only, or differs between the two. Rows point into the two databases and own
// nothing; they are good until either database changes.
struct TSyncRow
{
    TInfo2Item* Left = nullptr;
    TInfo2Item* Right = nullptr;
    TSyncRowKind Kind = TSyncRowKind::Differs;
    TSyncAction Proposed = TSyncAction::Skip;
    TSyncAction Action = TSyncAction::Skip;

    // The row's three choices, as its left, middle and right buttons show them.
    std::array<TSyncAction, 3> Choices() const;
    // Takes `AAction` when it is one of the row's choices; false (and nothing changes) otherwise.
    bool Choose(TSyncAction AAction);
};

// The comparison of two open databases: every entry (folders are not compared) that the user may read, modify and
// delete, matched by fingerprint wherever it stands in either tree. An entry found on one side only is proposed
// for adding to the other, or for deletion when the other side's trash holds it; an entry that differs is proposed
// for updating the older copy from the newer one, and gets no row when the two were changed within one second.
// Left-side entries come first, in tree order, then the right side's own.
class TSyncComparison
{
public:
    static std::vector<TSyncRow> Build(TPassFile& ALeft, TPassFile& ARight);
};
