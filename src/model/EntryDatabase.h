#pragma once

class TInfo2Items;

// What entries need from the database that holds them, and nothing more. The database object derives from this
// class and sets itself as the database link of its top-level list and its trash (TInfo2Items::SetPassFile); a list
// deeper in the tree reaches it by walking up through the folders that own the lists.
//
// Entries use it for:
// - the access checks of a top-level entry, whose own bits decide nothing (DatabaseCanRead ... DatabaseCanDelete);
// - GetOriginalCollection of an entry in the trash: the folder it came from is looked up in TopLevelItems(), and
//   TopLevelItems() itself is where an entry goes back to when that folder is gone.
class TEntryDatabase
{
public:
    virtual ~TEntryDatabase() = default;

    virtual bool DatabaseCanRead() const = 0;
    virtual bool DatabaseCanModify() const = 0;
    virtual bool DatabaseCanInsert() const = 0;
    virtual bool DatabaseCanDelete() const = 0;

    // The database's top-level list (its `Passwords`).
    virtual TInfo2Items& TopLevelItems() = 0;
};
