/*
 * Walks an item tree depth-first and asks for the second password of each readable, locked entry.
 * Folders are only descended into and are never prompted. The check is the storage's item check
 * with zero rights, so only its prompt step can stop an entry.
 */
#include "policy/ExportUnlock.h"

#include "crypto/LWException.h"
#include "model/Info2Item.h"
#include "policy/dmStorage.h"

namespace {

void unlock(TdmStorage& storage, const TPassFile* database, const TInfo2Items& list,
            std::vector<const TInfo2Item*>& leftOut)
{
    for (TInfo2Item* item : list) {
        if (item->IsGroup) {
            unlock(storage, database, item->SubItems(), leftOut);
            continue;
        }
        if (!item->CanRead() || !item->SecondEye || item->SecondKey())
            continue;
        try {
            storage.CheckItemPolicy(database, item, 0, 0);
        } catch (const EAbort&) {
            leftOut.push_back(item);
        }
    }
}

} // namespace

std::vector<const TInfo2Item*> UnlockForExport(TdmStorage& storage, const TPassFile* database, const TInfo2Items& list)
{
    std::vector<const TInfo2Item*> leftOut;
    unlock(storage, database, list, leftOut);
    return leftOut;
}
