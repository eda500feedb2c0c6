#pragma once

#include <functional>
#include <memory>
#include <vector>

class TIconItems;
class TInfo2Item;
class TInfo2Items;

// The changes a synchronisation made to the databases in memory, kept so that they can be taken back: all of
// them when the databases cannot be saved, or those of one entry when a server refused it. Entries taken out of a
// database stay alive here until the journal is committed, so that taking a deletion back restores the same object.
class TSyncJournal
{
public:
    TSyncJournal() = default;
    TSyncJournal(const TSyncJournal&) = delete;
    TSyncJournal& operator=(const TSyncJournal&) = delete;
    ~TSyncJournal();

    // Call before the change each describes.
    // The change dates of `AList`'s folder and every folder above it (a copied change date raises them).
    void NoteFolderDates(const TInfo2Items& AList);
    // Every value and list of `AItem`.
    void NoteUpdate(TInfo2Item& AItem);

    // Call after the change each describes.
    // `AItem` was added to its list (taking it back destroys it).
    void NoteAdded(TInfo2Item& AItem);
    // The icon at `AIndex` was appended to `AIcons`.
    void NoteIconAdded(TIconItems& AIcons, int AIndex);

    // Takes `AItem` out of its list for good unless the journal is rolled back.
    void Remove(TInfo2Item& AItem);

    // A point to roll back to.
    std::size_t Mark() const { return FUndo.size(); }
    // Takes back every change noted since `AMark`, the latest first.
    void RollbackTo(std::size_t AMark);
    void Rollback() { RollbackTo(0); }
    // Keeps the changes: entries removed are destroyed.
    void Commit() { FUndo.clear(); }

private:
    std::vector<std::function<void()>> FUndo;
};
