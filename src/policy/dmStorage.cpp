/*
 * Enforces the access policy. CheckOperation takes an operation's table row, tests its database
 * rights with CheckPolicy, then hands the entry or folder to CheckItemPolicy. A refusal throws
 * EPolicyException with a translated message. An entry whose second password is not entered ends
 * the operation with EAbort instead. A database without an access policy passes every rights test.
 */
#include "policy/dmStorage.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "model/Info2Item.h"
#include "model/InfoTypes.h"
#include "model/PassFile.h"
#include "policy/SecondPasswordPrompt.h"

namespace {

const char* const FeatureDisabled = LwTrNoop("This feature is disabled by the Lockwell Server.");
const char* const AccessDisabled = LwTrNoop("Access to the entry is disabled.");
const char* const ModifyDisabled = LwTrNoop("Modifying of existing passwords is disabled.");
const char* const AddDisabled = LwTrNoop("Adding of new passwords is disabled.");
const char* const DeleteDisabled = LwTrNoop("Deleting of passwords is disabled.");

// Database-level rights in the order they are tested, with the message of a refusal.
struct DatabaseRight
{
    quint32 bit;
    const char* message;
};
// Tested in array order, and the first missing bit refuses. So a request for read and save,
// lacking both rights, reports the reading message.
const DatabaseRight DatabaseRights[] = {
    {arRead, LwTrNoop("Reading of passwords is disabled.")},
    {arModify, ModifyDisabled},
    {arAdd, AddDisabled},
    {arDelete, DeleteDisabled},
    {arClipboard, FeatureDisabled},
    {arAddonList, FeatureDisabled},
    {arAddonFill, FeatureDisabled},
    {arPrint, LwTrNoop("Printing of passwords is disabled by the Lockwell Server.")},
    {arExport, LwTrNoop("Export of passwords is disabled by the Lockwell Server.")},
    {arSave, LwTrNoop("Saving the file is disabled by the Lockwell Server.")},
};

[[noreturn]] void refuse(const char* message)
{
    throw EPolicyException(LwTr(message));
}

// The entry-level tests shared by the item and its children; `withInsert` is false for children, which are never
// asked for the add right.
void checkEntryRights(const TInfo2Item& item, quint32 rights, bool withInsert)
{
    // Each test throws at once, so only the first failing right is reported, in the order use,
    // read, modify, add, delete.
    if ((rights & arUse) && !item.CanUse())
        refuse(AccessDisabled);
    if ((rights & arRead) && !item.CanRead())
        refuse(AccessDisabled);
    if ((rights & arModify) && !item.CanModify())
        refuse(ModifyDisabled);
    if (withInsert && (rights & arAdd) && !item.CanInsert())
        refuse(AddDisabled);
    if ((rights & arDelete) && !item.CanDelete())
        refuse(DeleteDisabled);
}

void checkChildren(const TInfo2Item& folder, quint32 childRights)
{
    // Recurses through every level, so a folder deletion checks all descendants, not just the
    // direct children.
    for (const TInfo2Item* child : folder.SubItems()) {
        checkEntryRights(*child, childRights, false);
        checkChildren(*child, childRights);
    }
}

} // namespace

bool TdmStorage::CheckPolicy(const TPassFile* database, quint32 rights)
{
    // The result is true in every case that does not throw.
    if (!database || !database->AccessPolicy)
        return true;
    for (const DatabaseRight& right : DatabaseRights)
        if ((rights & right.bit) && !(database->AccessRights & right.bit))
            refuse(right.message);
    return true;
}

bool TdmStorage::CheckItemPolicy(const TPassFile* database, TInfo2Item* entry, quint32 rights, quint32 childRights)
{
    if (!database || !entry)
        return true;
    // The prompt comes before the policy test, so even a database without an access policy asks
    // for the second password. A null database or entry skips both.
    if (entry->SecondEye && !entry->SecondKey()) {
        // Without a way to ask, a protected entry stays closed rather than open.
        if (!FPrompt || !FPrompt->AskSecondPassword(*entry))
            throw EAbort();
    }
    if (!database->AccessPolicy)
        return true;
    checkEntryRights(*entry, rights, true);
    // Child rights apply only to groups. For example, DeleteFolder asks read and modify of the
    // folder itself, then read and delete of every descendant.
    if (entry->IsGroup && childRights != 0)
        checkChildren(*entry, childRights);
    return true;
}

bool TdmStorage::CheckOperation(TGuardedOperation operation, const TPassFile* database, TInfo2Item* folder,
                                TInfo2Item* entry)
{
    const TOperationRights& row = OperationRights(operation);
    // Database rights are tested before the item, so a database refusal is reported ahead of any
    // entry refusal.
    if (row.DatabaseRights)
        CheckPolicy(database, row.DatabaseRights);
    switch (row.Target) {
    case TPolicyTarget::None:
        return true;
    case TPolicyTarget::Entry:
        return CheckItemPolicy(database, entry, row.ItemRights, row.ChildRights);
    case TPolicyTarget::Folder:
        // A new entry at the top level has no folder to ask; the database's own add right decides, silently.
        if (operation == TGuardedOperation::CreateInEditor && !folder && database && !database->CanInsert)
            throw EAbort();
        return CheckItemPolicy(database, folder, row.ItemRights, row.ChildRights);
    }
    return true;
}
