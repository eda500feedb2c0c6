#include "model/FingerprintIndex.h"

#include "model/Info2Item.h"
#include "model/TextUtils.h"
#include <utility>

TFingerprintIndex::TFingerprintIndex(const TInfo2Items& AList) : FList(AList) {}

TInfo2Item* TFingerprintIndex::Find(const QString& AFingerPrint) const
{
    refresh();
    return FMap.value(AsciiUpper(AFingerPrint), nullptr);
}

int TFingerprintIndex::Size() const
{
    refresh();
    return static_cast<int>(FMap.size());
}

void TFingerprintIndex::refresh() const
{
    const TInfo2Items* root = FList.RootList();
    if (FBuilt && root == FRoot && root->ChangeStamp() == FStamp)
        return;
    FMap.clear();
    addList(FList);
    FRoot = root;
    FStamp = root->ChangeStamp();
    FBuilt = true;
    ++FRebuilds;
}

void TFingerprintIndex::addList(const TInfo2Items& list) const
{
    for (TInfo2Item* item : list) {
        // the first holder of a fingerprint in search order keeps it
        QString key = AsciiUpper(item->FingerPrint());
        if (!FMap.contains(key))
            FMap.insert(std::move(key), item);
        // Read through const: an entry's list is not made just to be looked at.
        addList(std::as_const(*item).SubItems());
    }
}
