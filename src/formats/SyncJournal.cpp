/*
 * Records one undo closure per in-memory change of a synchronisation, in a vector used as a stack.
 * RollbackTo pops and runs closures back to a mark, newest first, and Commit drops them. The
 * closures hold items and lists by reference or pointer, so every noted item and list must still
 * exist when the journal rolls back.
 */
#include "formats/SyncJournal.h"

#include "model/IconItem.h"
#include "model/Info2Item.h"
#include <utility>

TSyncJournal::~TSyncJournal() = default;

void TSyncJournal::NoteFolderDates(const TInfo2Items& AList)
{
    std::vector<std::pair<TInfo2Item*, TDateTime>> dates;
    // Walks from the list's owning folder up through ParentItem until null; a list with no owner
    // notes nothing.
    for (TInfo2Item* folder = AList.GetOwner(); folder; folder = folder->ParentItem())
        dates.emplace_back(folder, folder->CDate());
    if (dates.empty())
        return;
    // The top folder first: setting a date raises nothing above it once the folders above are back.
    FUndo.push_back([dates = std::move(dates)] {
        for (auto it = dates.rbegin(); it != dates.rend(); ++it)
            it->first->SetCDate(it->second);
    });
}

void TSyncJournal::NoteUpdate(TInfo2Item& AItem)
{
    auto before = std::make_shared<TInfo2Item>();
    before->Assign(AItem);
    FUndo.push_back([&AItem, before] { AItem.Assign(*before); });
}

void TSyncJournal::NoteAdded(TInfo2Item& AItem)
{
    FUndo.push_back([&AItem] { AItem.Collection()->Remove(&AItem); });
}

void TSyncJournal::NoteIconAdded(TIconItems& AIcons, int AIndex)
{
    FUndo.push_back([&AIcons, AIndex] { AIcons.Delete(AIndex); });
}

void TSyncJournal::Remove(TInfo2Item& AItem)
{
    TInfo2Items* list = AItem.Collection();
    const int index = list->IndexOf(&AItem);
    // The extracted entry sits in a shared unique_ptr so that the copyable std::function can hold
    // it. On rollback it is moved back into the list at its old index; Commit clears the closure
    // and so destroys it.
    auto held = std::make_shared<std::unique_ptr<TInfo2Item>>(list->Extract(&AItem));
    FUndo.push_back([list, index, held] { list->Insert(index, std::move(*held)); });
}

void TSyncJournal::RollbackTo(std::size_t AMark)
{
    while (FUndo.size() > AMark) {
        std::function<void()> undo = std::move(FUndo.back());
        FUndo.pop_back();
        undo();
    }
}
