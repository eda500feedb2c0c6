/*
 * Carries out the commands that change the tree of entries, working on the model alone. The delete
 * routines run the access policy's checks before changing anything. Deleting, pasting and moving
 * ask the server first when the context has one, and every routine but EmptyRecycleBin collects
 * what it changed in a TTransferResult for the caller to refresh from. Restoring caches its origin
 * lookups by SourceID, and pasting reserves names through TTakenNames so one batch never repeats a
 * name.
 */
#include "ui/EntryTransfers.h"

#include "crypto/LWException.h"
#include "model/Clock.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "policy/dmStorage.h"
#include "settings/GlobalRoutines.h"
#include "ui/ServerOperations.h"

#include <QHash>
#include <QSet>
#include <memory>

namespace {

// The database flags a command needs on the top level, where no folder carries rights.
struct TRootFlags
{
    TGuardedOperation Operation;
    bool Insert;
    bool Modify;
    bool Delete;
};

// One row per folder command, consulted only for the top level. For example, CutEntry needs both
// CanModify and CanDelete.
const TRootFlags RootFlags[] = {
    {TGuardedOperation::NewFolder, true, false, false},   {TGuardedOperation::NewEntry, true, false, false},
    {TGuardedOperation::NewDocument, true, false, false}, {TGuardedOperation::CopyEntry, false, true, false},
    {TGuardedOperation::CutEntry, false, true, true},     {TGuardedOperation::PasteEntry, true, true, false},
    {TGuardedOperation::Import, true, false, false},
};

const TRootFlags& rootFlagsOf(TGuardedOperation operation)
{
    for (const TRootFlags& row : RootFlags)
        if (row.Operation == operation)
            return row;
    // Reached for any operation not listed in RootFlags, such as DeleteEntry. CheckFolderOperation
    // calls this before it looks at the folder, so the throw happens on a folder's list too.
    throw std::invalid_argument("CheckFolderOperation: not a folder command");
}

// Gives the entries below a fresh copy fingerprints of their own, so that no two entries of a database share one.
void renewFingerPrints(TInfo2Items& list)
{
    for (TInfo2Item* item : list) {
        item->SetFingerPrint(NewFingerPrint());
        if (item->IsGroup)
            renewFingerPrints(item->SubItems());
    }
}

// The names taken in a folder, kept up to date while many entries are named into it.
class TTakenNames
{
public:
    explicit TTakenNames(const TInfo2Items& folder)
    {
        FNames.reserve(folder.Count());
        for (const TInfo2Item* child : folder)
            FNames.insert(child->ID.toCaseFolded());
    }
    QString Take(const QString& name)
    {
        const QString unique =
            UniqueChildName([this](const QString& n) { return FNames.contains(n.toCaseFolded()); }, name);
        // Recorded at once, so the next copy named in the same batch is steered around it even
        // though it is not yet in the folder.
        FNames.insert(unique.toCaseFolded());
        return unique;
    }

private:
    QSet<QString> FNames;
};

void destroy(TInfo2Item* item)
{
    item->Collection()->Remove(item);
}

// Deletes one checked item; false when the server refused.
bool deleteChecked(TTransferContext& context, TInfo2Item* item, const QString& reason, TTransferResult& result)
{
    // Read up front, because once destroy has run the item's address is not followed again.
    const bool folder = item->IsGroup;
    // Appended before the change, so the address is in Done even after destroy has taken the item
    // away. It is taken out again when the server refuses.
    result.Done.append(item);
    if (context.Server) {
        if (!context.Server->DeleteItem(*item, reason, context.LocalFileName)) {
            result.Done.removeLast();
            return false;
        }
        destroy(item);
    } else if (InRecycleBin(*item)) {
        destroy(item);
    } else {
        item->MoveTo(context.Database.TrashCan);
    }
    result.FolderAmong = result.FolderAmong || folder;
    return true;
}

} // namespace

TInfo2Item* FolderOf(TInfo2Items& collection)
{
    return collection.GetOwner();
}

bool InRecycleBin(const TInfo2Item& item)
{
    const TInfo2Items* list = item.Collection();
    return list && list->RootList()->IsTrash();
}

void CheckFolderOperation(TTransferContext& context, TGuardedOperation operation, TInfo2Items& collection)
{
    const TRootFlags& flags = rootFlagsOf(operation);
    TInfo2Item* folder = FolderOf(collection);
    if (!folder) {
        const TPassFile& db = context.Database;
        // Only the flags the command's row asks for are tested. For example, PasteEntry fails when
        // either CanInsert or CanModify is false.
        if ((flags.Insert && !db.CanInsert) || (flags.Modify && !db.CanModify) || (flags.Delete && !db.CanDelete))
            throw EAbort();
    }
    context.Policy.CheckOperation(operation, &context.Database, folder, nullptr);
}

TTransferResult DeleteEntries(TTransferContext& context, const QVector<TInfo2Item*>& items, const QString& reason)
{
    // All checks come before any deletion, so a throw from the policy leaves every entry in place.
    for (TInfo2Item* item : items)
        context.Policy.CheckOperation(TGuardedOperation::DeleteEntry, &context.Database, nullptr, item);
    TTransferResult result;
    // Last to first, so Done lists the deleted entries in reverse order of `items`. A refused
    // entry is kept and the loop goes on with the rest.
    for (qsizetype i = items.size() - 1; i >= 0; --i)
        if (!deleteChecked(context, items[i], reason, result))
            result.ServerRefused = true;
    return result;
}

TTransferResult DeleteFolder(TTransferContext& context, TInfo2Item& folder, const QString& reason)
{
    context.Policy.CheckOperation(TGuardedOperation::DeleteFolder, &context.Database, &folder, nullptr);
    // Both the folder command's right and the item right on the folder itself must pass before
    // anything moves.
    context.Policy.CheckOperation(TGuardedOperation::DeleteItem, &context.Database, nullptr, &folder);
    TTransferResult result;
    result.ServerRefused = !deleteChecked(context, &folder, reason, result);
    return result;
}

int EmptyRecycleBin(TPassFile& database)
{
    // Counted before Clear, so the number covers the bin's direct children, not what lies inside
    // folders there.
    const int count = database.TrashCan.Count();
    database.TrashCan.Clear();
    return count;
}

TTransferResult RestoreEntries(const QVector<TInfo2Item*>& items)
{
    TTransferResult result;
    // Entries deleted from one folder share its search through the whole tree.
    QHash<QString, TInfo2Items*> origins;
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        TInfo2Item* item = items[i];
        if (!item->IsInTrash())
            continue;
        // One GetOriginalCollection search per SourceID: a second entry with the same SourceID
        // reuses the first lookup.
        auto known = origins.find(item->SourceID);
        if (known == origins.end())
            known = origins.insert(item->SourceID, item->GetOriginalCollection());
        TInfo2Items* origin = *known;
        if (!origin)
            continue;
        item->MoveTo(*origin);
        result.Done.append(item);
        if (item->IsGroup) {
            // A folder back in the tree may be the origin of entries still to come.
            origins.clear();
            result.FolderAmong = true;
        }
    }
    return result;
}

TTransferResult PasteCopies(TTransferContext& context, TInfo2Items& target, const QVector<TInfo2Item*>& copies)
{
    TInfo2Item* targetFolder = FolderOf(target);
    TTakenNames names(target);
    TTransferResult result;
    // Taken once, so every copy of one paste carries the same creation time.
    const TDateTime now = TClock::Now();
    target.Reserve(target.Count() + int(copies.size()));
    for (const TInfo2Item* original : copies) {
        if (original->IsSelfOrAncestorOf(targetFolder))
            continue;
        auto copy = std::make_unique<TInfo2Item>();
        copy->Assign(*original);
        copy->Created = now;
        copy->SetFingerPrint(NewFingerPrint());
        if (copy->IsGroup)
            renewFingerPrints(copy->SubItems());
        copy->ID = names.Take(original->ID);
        TInfo2Item* pasted = target.Append(std::move(copy));
        if (context.Server && !context.Server->CreateItem(targetFolder, *pasted, context.RemoteFileName)) {
            // A refused copy is taken out again and the paste stops; copies made before it stay.
            destroy(pasted);
            result.ServerRefused = true;
            break;
        }
        result.Done.append(pasted);
        result.Sources.append(original);
        result.FolderAmong = result.FolderAmong || pasted->IsGroup;
    }
    return result;
}

TTransferResult MoveEntries(TTransferContext& context, TInfo2Items& target, const QVector<TInfo2Item*>& cut)
{
    TInfo2Item* targetFolder = FolderOf(target);
    auto mayGo = [&](const TInfo2Item* item) { return !item->IsSelfOrAncestorOf(targetFolder); };
    TTransferResult result;
    // When the first entry cannot go, nothing at all is moved, even entries after it that could.
    if (cut.isEmpty() || cut.first()->Collection() == &target || !mayGo(cut.first()))
        return result;
    for (TInfo2Item* item : cut) {
        if (!mayGo(item) || item->Collection() == &target)
            continue;
        if (context.Server && !context.Server->MoveItem(*item, targetFolder)) {
            result.ServerRefused = true;
            break;
        }
        item->MoveTo(target);
        result.Done.append(item);
        result.FolderAmong = result.FolderAmong || item->IsGroup;
    }
    return result;
}
