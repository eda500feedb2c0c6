/*
 * Maps each guarded operation to the rights it needs in one constant table, which a linear scan
 * searches by operation.
 */
#include "policy/GuardedOperation.h"

#include "model/InfoTypes.h"
#include <array>
#include <stdexcept>

namespace {

using Op = TGuardedOperation;
using T = TPolicyTarget;

// Deleting needs both rights: on the item itself and, through ChildRights, on every descendant of
// a group.
constexpr quint32 ReadDelete = arRead | arDelete;

// Columns follow TOperationRights: the database rights for CheckPolicy, the target, the rights
// asked of the target, and the rights asked of each descendant. For example, CopyPassword asks
// arClipboard of the database and arRead of the entry, while CopyUserName asks arUse instead. The
// size 23 matches the count of TGuardedOperation values.
constexpr std::array<TOperationRights, 23> Table{{
    {Op::Edit, 0, T::Entry, arRead, 0},
    {Op::CreateInEditor, 0, T::Folder, arModify, 0},
    {Op::NewEntry, 0, T::Folder, arAdd, 0},
    {Op::NewDocument, 0, T::Folder, arAdd, 0},
    {Op::NewFolder, 0, T::Folder, arModify, 0},
    {Op::CopyEntry, 0, T::Folder, arRead, 0},
    {Op::CutEntry, 0, T::Folder, arModify, 0},
    {Op::PasteEntry, 0, T::Folder, arModify | arAdd, 0},
    {Op::Import, 0, T::Folder, arModify | arAdd, 0},
    {Op::DeleteEntry, 0, T::Entry, ReadDelete, ReadDelete},
    {Op::DeleteFolder, 0, T::Folder, arRead | arModify, ReadDelete},
    {Op::DeleteItem, 0, T::Entry, ReadDelete, ReadDelete},
    {Op::FolderProperties, 0, T::Folder, arRead, 0},
    {Op::AutoComplete, arClipboard, T::Entry, arRead, 0},
    {Op::CopyPassword, arClipboard, T::Entry, arRead, 0},
    {Op::CopyUserName, arClipboard, T::Entry, arUse, 0},
    {Op::CopyURL, arClipboard, T::Entry, arUse, 0},
    {Op::OpenURL, 0, T::Entry, arUse, 0},
    {Op::SaveList, arSave, T::None, 0, 0},
    {Op::SaveListAs, arSave, T::None, 0, 0},
    {Op::Export, arExport, T::None, 0, 0},
    {Op::AddonQuery, arAddonList, T::None, 0, 0},
    {Op::AddonFill, arAddonFill, T::None, 0, 0},
}};

} // namespace

const TOperationRights& OperationRights(TGuardedOperation operation)
{
    for (const TOperationRights& row : Table)
        if (row.Operation == operation)
            return row;
    // An operation without a row is raised as std::logic_error, not as a policy refusal.
    throw std::logic_error("guarded operation without a row in the rights table");
}
