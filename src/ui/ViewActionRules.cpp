/*
 * Turns a snapshot of the view's state into enabled flags keyed by action name, and decides which
 * pop-up items show. ViewActionStates derives each flag from the TViewActionState fields and from
 * the selected entry's own rights. policyAllows reads the database's access policy without
 * raising. PopupItemsVisible takes the enabled flags and shows a separator only next to an enabled
 * item that is not itself a separator.
 */
#include "ui/ViewActionRules.h"

#include "model/Info2Item.h"
#include "model/PassFile.h"

namespace {

// The database-wide rights without raising: enabling an action must not show the refusal message.
bool policyAllows(const TPassFile* database, quint32 rights)
{
    // With no access policy everything is allowed; otherwise every requested bit must be granted,
    // e.g. asking arAdd|arModify with only arAdd granted gives false. database must not be null:
    // each caller tests file first.
    return !database->AccessPolicy || (database->AccessRights & rights) == rights;
}

} // namespace

QHash<QString, bool> ViewActionStates(const TViewActionState& s)
{
    const bool file = s.Database != nullptr;
    const TInfo2Item* entry = s.Entry;
    // Folder commands need a selected node in the normal list, not in the trash or favourites
    // lists.
    const bool folderView = file && s.NodeSelected && s.ListMode == lmNormal;
    QHash<QString, bool> e;
    e[QStringLiteral("acNewEntry")] =
        file && s.Database->CanInsert && s.Database->CanModify && policyAllows(s.Database, arAdd | arModify);
    e[QStringLiteral("acSaveList")] = file && s.Modified;
    // Save As is always disabled here.
    e[QStringLiteral("acSaveListAs")] = false;
    for (const char* name : {"acBackup", "acImport", "acExport", "acSynchronize", "acProperties", "acClose"})
        e[QString::fromLatin1(name)] = file;
    e[QStringLiteral("acLock")] = file && !s.Locked;
    e[QStringLiteral("acRefresh")] = file && !s.Locked && s.ServerDatabase;
    e[QStringLiteral("acNewFolder")] = folderView;
    e[QStringLiteral("acFolderProperties")] = folderView;
    e[QStringLiteral("acDeleteFolder")] = file && s.NodeHasParent;
    e[QStringLiteral("acUp")] = s.NodeHasParent;
    // Back needs at least two history entries, Forward needs at least one.
    e[QStringLiteral("acBack")] = s.HistoryBack >= 2;
    e[QStringLiteral("acForward")] = s.HistoryForward > 0;
    for (const char* name : {"acEdit", "acDeleteEntry", "acCopyEntry", "acCutEntry"})
        e[QString::fromLatin1(name)] = entry != nullptr;
    e[QStringLiteral("acPasteEntry")] = file && s.ListMode == lmNormal && s.PasteListFilled;
    // Empty values stay empty in protected form, so no value is unprotected to decide these.
    e[QStringLiteral("acCopyUserName")] = entry && !entry->Login.isEmpty();
    const bool copyURL = entry && !entry->URL.isEmpty();
    e[QStringLiteral("acCopyURL")] = copyURL;
    e[QStringLiteral("acOpenURL")] = copyURL;
    // Unlike user name and URL, the password also needs the entry's read right.
    e[QStringLiteral("acCopyPassword")] = entry && !entry->Pass.isEmpty() && entry->CanRead();
    const bool autoComplete =
        file && entry && !entry->IsGroup && entry->CanRead() && policyAllows(s.Database, arClipboard);
    e[QStringLiteral("acAutoComplete")] = autoComplete;
    e[QStringLiteral("acAutoCompleteURL")] = autoComplete && copyURL;
    // The recycle bin's and the favourites' commands where they apply, so that the list's pop-up offers each only
    // in its own list.
    const bool trash = file && s.ListMode == lmTrash;
    e[QStringLiteral("acRestoreFromBin")] = trash && entry;
    e[QStringLiteral("acRestoreAll")] = trash && s.ListItemRows > 0;
    e[QStringLiteral("acEmptyRecyleBin")] = file && s.TrashHasItems;
    const bool plainEntry = file && entry && !entry->IsGroup;
    e[QStringLiteral("acAddToFavorites")] = plainEntry && !s.Favorite && s.ListMode != lmTrash;
    e[QStringLiteral("acRemoveFromFavorites")] = plainEntry && s.ListMode == lmFavorites;
    // btnTANs and btnFields follow only the entry's own TAN and field counts, with no database
    // test.
    e[QStringLiteral("btnTANs")] = entry && entry->TANs().Count() > 0;
    e[QStringLiteral("btnFields")] = entry && entry->Fields().Count() > 0;
    const bool newItems = file && s.ListMode == lmNormal;
    e[QString::fromLatin1(ListNewItem)] = newItems;
    e[QString::fromLatin1(AddSubmenu)] = newItems;
    return e;
}

QVector<bool> PopupItemsVisible(const QVector<bool>& enabled, const QVector<bool>& separator)
{
    const qsizetype n = enabled.size();
    // itemEnabled is false outside the list and for separators, so a separator at either end looks
    // only at its one neighbour, and two adjacent separators never keep each other visible.
    // separator.value reads false past its end.
    auto itemEnabled = [&](qsizetype i) { return i >= 0 && i < n && !separator.value(i) && enabled[i]; };
    QVector<bool> visible(n);
    for (qsizetype i = 0; i < n; ++i)
        visible[i] = separator.value(i) ? itemEnabled(i - 1) || itemEnabled(i + 1) : enabled[i];
    return visible;
}
