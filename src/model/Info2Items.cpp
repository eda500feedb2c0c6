#include "model/Info2Items.h"

#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/TextUtils.h"
#include <atomic>
#include <utility>

namespace {
// Stamps are unique across all trees, so a stamp seen once is never seen again for a different shape.
std::atomic<quint64> lastStamp{0};
} // namespace

TInfo2Items::TInfo2Items(TInfo2Item* AOwner) : FOwner(AOwner), FHolder(AOwner), FChangeStamp(++lastStamp) {}

TInfo2Items::TInfo2Items(TInfo2Item* AOwner, TInfo2Item* AHolder)
    : FOwner(AOwner), FHolder(AHolder), FChangeStamp(++lastStamp)
{
}

TInfo2Items::~TInfo2Items() = default;

TInfo2Item* TInfo2Items::Add()
{
    auto item = std::make_unique<TInfo2Item>();
    item->SetFingerPrint(NewFingerPrint());
    return Append(std::move(item));
}

TInfo2Item* TInfo2Items::Find(const QString& AID) const
{
    for (TInfo2Item* item : *this) {
        if (SameTextAscii(item->ID, AID))
            return item;
    }
    return nullptr;
}

TInfo2Item* TInfo2Items::FindByFinger(const QString& AFingerPrint, bool ARecursive) const
{
    for (TInfo2Item* item : *this) {
        if (SameTextAscii(item->FingerPrint(), AFingerPrint))
            return item;
        // Any entry with children is searched, which for a well-formed tree is exactly the folders; not looking
        // at IsGroup keeps the result a function of the tree's shape and fingerprints alone.
        // Read through const: an entry's list is not made just to be looked at.
        const TInfo2Items& children = std::as_const(*item).SubItems();
        if (ARecursive && !children.IsEmpty()) {
            if (TInfo2Item* found = children.FindByFinger(AFingerPrint, true))
                return found;
        }
    }
    return nullptr;
}

void TInfo2Items::UpdateItemsCount()
{
    int items = 0;
    int groups = 0;
    for (TInfo2Item* item : *this) {
        if (item->IsGroup)
            ++groups;
        else
            ++items;
        // Read through const first: an entry's list is not made just to be counted (the shared empty one counts 0).
        const TInfo2Items& seen = std::as_const(*item).SubItems();
        if (seen.IsEmpty() && seen.FItemsCount == 0 && seen.FGroupsCount == 0)
            continue;
        TInfo2Items& children = item->SubItems();
        if (!children.IsEmpty()) {
            children.UpdateItemsCount();
            items += children.FItemsCount;
            groups += children.FGroupsCount;
        } else {
            children.FItemsCount = 0;
            children.FGroupsCount = 0;
        }
    }
    FItemsCount = items;
    FGroupsCount = groups;
}

QString TInfo2Items::ID() const
{
    return FOwner ? FOwner->ID : QStringLiteral("TInfo2Items");
}

void TInfo2Items::SetID(const QString& AValue)
{
    if (FOwner)
        FOwner->ID = AValue;
}

TEntryDatabase* TInfo2Items::PassFile() const
{
    const TInfo2Items* list = this;
    while (list) {
        if (list->FPassFile)
            return list->FPassFile;
        list = list->FOwner ? list->FOwner->Collection() : nullptr;
    }
    return nullptr;
}

const TInfo2Items* TInfo2Items::RootList() const
{
    const TInfo2Items* list = this;
    while (list->FOwner && list->FOwner->Collection())
        list = list->FOwner->Collection();
    return list;
}

void TInfo2Items::NoteTreeChange()
{
    const_cast<TInfo2Items*>(RootList())->FChangeStamp = ++lastStamp;
}
