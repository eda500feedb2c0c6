/*
 * Provides a small in-memory entry database for tests. It has a top-level list and a trash list,
 * both linked to it, and four public flags that its rights checks return. It also has helpers that
 * add a folder or an entry to a list by name.
 */
#pragma once

// A minimal database for entry tests: a top-level list and a trash linked to it, with settable rights.
#include "model/EntryDatabase.h"
#include "model/Info2Item.h"
#include "model/Info2Items.h"

namespace entrytest {

class TTestDatabase : public TEntryDatabase
{
public:
    // Both lists are linked to this database before any test touches them; only TrashCan is
    // flagged as trash.
    TTestDatabase()
    {
        Passwords.SetPassFile(this);
        TrashCan.SetPassFile(this);
        TrashCan.SetIsTrash(true);
    }

    bool DatabaseCanRead() const override { return CanRead; }
    bool DatabaseCanModify() const override { return CanModify; }
    bool DatabaseCanInsert() const override { return CanInsert; }
    bool DatabaseCanDelete() const override { return CanDelete; }
    TInfo2Items& TopLevelItems() override { return Passwords; }

    TInfo2Items Passwords;
    TInfo2Items TrashCan;
    // Every right starts allowed; a test sets a flag to false to see where the database's answer
    // is used.
    bool CanRead = true;
    bool CanModify = true;
    bool CanInsert = true;
    bool CanDelete = true;
};

// A folder differs from an entry only by IsGroup; ID holds the name in both.
inline TInfo2Item* AddFolder(TInfo2Items& list, const QString& name)
{
    TInfo2Item* folder = list.Add();
    folder->IsGroup = true;
    folder->ID = name;
    return folder;
}

inline TInfo2Item* AddEntry(TInfo2Items& list, const QString& name)
{
    TInfo2Item* entry = list.Add();
    entry->ID = name;
    return entry;
}

} // namespace entrytest
