/*
 * Counts how far two entries with the same fingerprint differ, adding one for each differing
 * value. The icon counts once, and lists (fields, attachments, TANs, addresses) add one for each
 * differing pair plus their difference in length. Times are compared with the one-second tolerance
 * of secondOrMoreApart, which SyncDateOrder uses as well. Custom icons are compared through
 * checksum lists from SyncIconChecksums, indexed like each database's icons.
 */
#include "formats/SyncDifference.h"

#include "model/IconItem.h"
#include "model/Info2Item.h"
#include "model/TextUtils.h"
#include <cmath>
#include <cstdlib>

namespace {

// TDateTime counts in days, so one second is 1/86400 of a day.
constexpr double OneSecond = 1.0 / 86400.0;

int differs(bool different)
{
    return different ? 1 : 0;
}

bool secondOrMoreApart(TDateTime a, TDateTime b)
{
    // Half a second apart gives false, and exactly one second apart already counts as apart.
    return std::fabs(a - b) >= OneSecond;
}

// The checksum standing for an entry's custom icon: the icon's own when the index is valid in its database.
quint32 customIconChecksum(const TInfo2Item& item, const TIconChecksums& icons)
{
    // An index outside the database's icons falls back to the checksum stored on the entry itself.
    if (item.ImageIndex >= 0 && std::size_t(item.ImageIndex) < icons.size())
        return icons[std::size_t(item.ImageIndex)];
    return item.ImageCRC;
}

int iconDifference(const TInfo2Item& left, const TIconChecksums& leftIcons, const TInfo2Item& right,
                   const TIconChecksums& rightIcons)
{
    // A custom icon on one side only counts as a single difference, whatever the indexes are.
    if (left.ImageCustom != right.ImageCustom)
        return 1;
    if (left.ImageCustom)
        return differs(customIconChecksum(left, leftIcons) != customIconChecksum(right, rightIcons));
    // Built-in icons are compared by index alone.
    return differs(left.ImageIndex != right.ImageIndex);
}

// The length difference of two lists plus the differences of the pairs at the positions both have.
template <class TList, class TCompare> int listDifference(const TList& left, const TList& right, TCompare compare)
{
    // 3 fields against 5 give 2 plus the differences of the first 3 pairs; pairs go by position,
    // so a reordered list counts each shifted pair.
    const int common = std::min(left.Count(), right.Count());
    int count = std::abs(left.Count() - right.Count());
    for (int i = 0; i < common; ++i)
        count += compare(*left[i], *right[i]);
    return count;
}

int fieldDifference(const TLwkField& a, const TLwkField& b)
{
    // Each pair of fields adds between 0 and 4.
    return differs(a.Value != b.Value) + differs(a.name != b.name) + differs(a.Visible != b.Visible) +
           differs(a.InputId != b.InputId);
}

// The content counts too: a file replaced within the same second under the same name is still another file.
int attachmentDifference(const TAttachment& a, const TAttachment& b)
{
    return differs(a.FileName != b.FileName) + differs(a.OriginalPath != b.OriginalPath) +
           differs(secondOrMoreApart(a.LastModified, b.LastModified)) + differs(a.Data != b.Data);
}

int tanDifference(const TTANItem& a, const TTANItem& b)
{
    return differs(a.sNumber != b.sNumber) + differs(a.Value != b.Value) + differs(a.Comment != b.Comment) +
           differs(a.CCode != b.CCode) + differs(a.Amount != b.Amount) + differs(secondOrMoreApart(a.Used, b.Used));
}

int urlDifference(const TSortedStringList& left, const TSortedStringList& right)
{
    const int common = std::min(left.Count(), right.Count());
    int count = std::abs(left.Count() - right.Count());
    for (int i = 0; i < common; ++i)
        count += differs(left[i].compare(right[i], Qt::CaseInsensitive) != 0);
    return count;
}

int valueDifference(const TInfo2Item& l, const TInfo2Item& r)
{
    // The expiry date is compared by its day only, since DateOf drops the time of day.
    return differs(l.ID != r.ID) + differs(l.Pass != r.Pass) + differs(l.Login != r.Login) + differs(l.URL != r.URL) +
           differs(l.Comment != r.Comment) + differs(l.Template != r.Template) + differs(l.ParamStr != r.ParamStr) +
           differs(l.Category != r.Category) + differs(l.CustomBrowser != r.CustomBrowser) +
           differs(l.LoginId != r.LoginId) + differs(l.PassId != r.PassId) + differs(l.Tags != r.Tags) +
           differs(l.IsGroup != r.IsGroup) + differs(l.Importance != r.Importance) + differs(l.ACM != r.ACM) +
           differs(l.MarkAsSafe != r.MarkAsSafe) + differs(l.SafeMode != r.SafeMode) +
           differs(l.KeepHistory != r.KeepHistory) + differs(l.DoNotAddon != r.DoNotAddon) +
           differs(DateOf(l.EDate) != DateOf(r.EDate));
}

} // namespace

TIconChecksums SyncIconChecksums(const TIconItems& AIcons)
{
    TIconChecksums checksums;
    checksums.reserve(std::size_t(AIcons.Count()));
    // Position i holds the checksum of the icon at index i, as customIconChecksum expects.
    for (const auto& icon : AIcons)
        checksums.push_back(TIconItem::IconChecksum(icon->Picture(true)));
    return checksums;
}

int SyncDifferenceCount(const TInfo2Item& ALeft, const TIconChecksums& ALeftIcons, const TInfo2Item& ARight,
                        const TIconChecksums& ARightIcons)
{
    // Sub-items count only by number; their contents are not compared here.
    return valueDifference(ALeft, ARight) + iconDifference(ALeft, ALeftIcons, ARight, ARightIcons) +
           listDifference(ALeft.Fields(), ARight.Fields(), fieldDifference) +
           listDifference(ALeft.Attachments(), ARight.Attachments(), attachmentDifference) +
           listDifference(ALeft.TANs(), ARight.TANs(), tanDifference) + urlDifference(ALeft.URLs(), ARight.URLs()) +
           std::abs(ALeft.SubItems().Count() - ARight.SubItems().Count());
}

int SyncDateOrder(TDateTime ALeft, TDateTime ARight)
{
    // Dates within a second give 0 whichever is later, which Build treats as no row.
    if (!secondOrMoreApart(ALeft, ARight))
        return 0;
    return ALeft < ARight ? -1 : 1;
}
