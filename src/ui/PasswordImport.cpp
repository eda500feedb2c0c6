/*
 * Reads an import source into a holding list and later moves the held entries into a database
 * folder or its top level. Read replaces the holding list each time. Commit checks rights and
 * folder depth and assigns fingerprints before moving anything, so a failed check throws before
 * any entry is moved.
 */
#include "ui/PasswordImport.h"

#include "crypto/LWException.h"
#include "formats/CurFile.h"
#include "formats/FreshFingerprints.h"
#include "model/FolderDepth.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "policy/dmStorage.h"

#include <algorithm>

namespace {

// How many folders stand around the deepest folder of `list` counted from the list itself; -1 without folders.
int deepestFolder(const TInfo2Items& list)
{
    // A top folder holding one folder with no folders inside gives 1 + (1 + -1) = 1; a single
    // empty folder gives 0.
    int deepest = -1;
    for (const TInfo2Item* item : list)
        if (item->IsGroup)
            deepest = std::max(deepest, 1 + deepestFolder(item->SubItems()));
    return deepest;
}

int foldersAround(const TInfo2Item* folder)
{
    int depth = 0;
    // Counts the folder and each of its ancestors; null, the top level, gives 0.
    for (; folder; folder = folder->ParentItem())
        ++depth;
    return depth;
}

} // namespace

int TPasswordImport::Read(TImportFormat format, const QString& path, const TImportCredentials& credentials,
                          IReporter& reporter)
{
    FItems.Clear();
    FCount = 0;
    std::unique_ptr<TPassFile> source = ReadImportSource(format, path, credentials, reporter);
    // Each move takes the first item, so the source's order is kept; the source and whatever is
    // left in it are freed on return.
    while (!source->Passwords.IsEmpty())
        source->Passwords.First()->MoveTo(FItems);
    FItems.UpdateItemsCount();
    FCount = FItems.ItemsCount();
    return FCount;
}

bool TPasswordImport::Commit(TPassFile& database, const TCurFile& file, TInfo2Item* folder, TdmStorage& storage,
                             const TServerImport& server)
{
    if (folder)
        storage.CheckOperation(TGuardedOperation::Import, &database, folder, nullptr);
    else if (!database.CanInsert)
        return false;
    if (file.Location == TFileLocation::flLWServer) {
        if (!server || !server(FItems, folder))
            throw ELWException(LwTr("Error importing passwords on server."));
        return true;
    }
    // A folder counts as nested one deeper than the folders around it; the deepest imported one decides.
    if (const int deepest = deepestFolder(FItems); deepest >= 0)
        CheckFolderDepth(std::size_t(foldersAround(folder) + deepest));
    GiveFreeFingerprints(database, FItems);
    TInfo2Items& target = folder ? folder->SubItems() : database.Passwords;
    while (!FItems.IsEmpty())
        FItems.First()->MoveTo(target);
    return true;
}
