#pragma once

#include "model/OwnedList.h"
#include <QString>

class TInfo2Item;
class TEntryDatabase;

// An ordered list of entries and folders: a folder's children (owner: the folder), the database's top level, the
// trash, or an entry's history (no owner). The list owns its entries; destroying it destroys every entry below it.
//
// Changes to the shape of a tree (entries added, removed or moved, fingerprints changed) raise the change stamp of
// the tree's root list, which is how a TFingerprintIndex knows when to rebuild.
class TInfo2Items : public TOwnedList<TInfo2Item, TInfo2Items>
{
public:
    explicit TInfo2Items(TInfo2Item* AOwner = nullptr);
    ~TInfo2Items() override;

    // Appends a new entry with a new fingerprint.
    TInfo2Item* Add();
    // The first direct child whose ID equals AID (ASCII case-insensitive), or nullptr.
    TInfo2Item* Find(const QString& AID) const;
    // The child whose fingerprint equals AFingerPrint (ASCII case-insensitive). With ARecursive, folders are searched
    // depth-first in list order, each child examined before its subtree.
    TInfo2Item* FindByFinger(const QString& AFingerPrint, bool ARecursive) const;

    // Recounts FItemsCount (entries) and FGroupsCount (folders) over the whole subtree.
    void UpdateItemsCount();
    int ItemsCount() const { return FItemsCount; }
    int GroupsCount() const { return FGroupsCount; }

    TInfo2Item* GetOwner() const { return FOwner; }
    // The owner's ID; without an owner the list's type name. Setting it without an owner does nothing.
    QString ID() const;
    void SetID(const QString& AValue);

    // The database link: set by the database on its top-level list and its trash.
    void SetPassFile(TEntryDatabase* APassFile) { FPassFile = APassFile; }
    // The database this list belongs to: its own link, or the one reached through the folders above it.
    TEntryDatabase* PassFile() const;

    bool IsTrash() const { return FIsTrash; }
    void SetIsTrash(bool AValue) { FIsTrash = AValue; }

    // Replaces the entries by deep copies of ASource's entries (whole subtrees, fingerprints kept).
    void Assign(const TInfo2Items& ASource) { AssignItems(ASource); }

    // The list at the top of the tree this list stands in (itself when it has no owner in a list).
    const TInfo2Items* RootList() const;
    // Raised by every change of the tree's shape below this root list.
    quint64 ChangeStamp() const { return FChangeStamp; }
    // Records a change of shape in the tree this list belongs to.
    void NoteTreeChange();

    // The entry this list is a member of: the owner for a folder's children, the entry itself for its history
    // (which has no owner). Used to keep an entry from being moved into a list below itself.
    TInfo2Item* Holder() const { return FHolder; }

protected:
    void ListChanged() override { NoteTreeChange(); }

private:
    friend class TInfo2Item;
    TInfo2Items(TInfo2Item* AOwner, TInfo2Item* AHolder);

    TInfo2Item* FOwner;
    TInfo2Item* FHolder;
    TEntryDatabase* FPassFile = nullptr;
    bool FIsTrash = false;
    int FItemsCount = 0;
    int FGroupsCount = 0;
    quint64 FChangeStamp = 0;
};
