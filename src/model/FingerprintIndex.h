#pragma once

#include <QHash>
#include <QString>

class TInfo2Item;
class TInfo2Items;

// Finds entries by fingerprint in constant time, with exactly the result of
// `list.FindByFinger(fingerprint, true)`: fingerprints compare ASCII case-insensitively, and where several entries
// share one, the first in the depth-first order of the recursive search wins.
//
// The index rebuilds itself on the first lookup after the tree changed shape (entries added, removed or moved,
// fingerprints changed, anywhere in the tree the list belongs to), so it never hands out an entry that is gone.
// It must not outlive the list it indexes. Not for concurrent use.
class TFingerprintIndex
{
public:
    explicit TFingerprintIndex(const TInfo2Items& AList);

    TInfo2Item* Find(const QString& AFingerPrint) const;
    // Entries indexed (distinct fingerprints), after bringing the index up to date.
    int Size() const;
    // Number of rebuilds so far (for tests and measurements).
    int RebuildCount() const { return FRebuilds; }

private:
    void refresh() const;
    void addList(const TInfo2Items& list) const;

    const TInfo2Items& FList;
    mutable QHash<QString, TInfo2Item*> FMap;
    mutable const TInfo2Items* FRoot = nullptr;
    mutable quint64 FStamp = 0;
    mutable bool FBuilt = false;
    mutable int FRebuilds = 0;
};
