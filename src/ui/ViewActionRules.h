#pragma once

#include "ui/EntryListLogic.h"

#include <QHash>
#include <QString>
#include <QVector>

class TInfo2Item;
class TPassFile;

// What the enabled state of the view's actions depends on.
struct TViewActionState
{
    const TPassFile* Database = nullptr; // null: no database open
    bool Locked = false;
    bool Modified = false;
    bool NodeSelected = false;
    bool NodeHasParent = false;
    TListMode ListMode = lmNormal;
    int HistoryBack = 0;
    int HistoryForward = 0;
    const TInfo2Item* Entry = nullptr; // the entry or folder of the selected list row
    bool PasteListFilled = false;      // the cut list or the copy list holds entries
    int ListItemRows = 0;              // item rows in the list
    bool TrashHasItems = false;        // the recycle bin is not empty
    bool Favorite = false;             // the selected row's entry is among the favourites
    bool ServerDatabase = false;       // the database is on the Lockwell Server
};

// The enabled state of every view action by its name ("acNewEntry", ...), plus "btnTANs" and "btnFields" for the
// TANs and custom-fields buttons.
QHash<QString, bool> ViewActionStates(const TViewActionState& state);

// Names under which ViewActionStates also gives the "New" item of the list pop-up and the main menu's "Add"
// submenu (both enabled exactly when a database is open and the list shows a folder).
inline constexpr char ListNewItem[] = "miListNew";
inline constexpr char AddSubmenu[] = "miAdd";

// The pop-up menus, item by item: an action name, "-" for a separator, or ListNewItem for the submenu of the
// entry classes (NewPopupItems).
inline constexpr const char* ListPopupItems[] = {
    "acRestoreFromBin", "acRestoreAll", "acEdit", "acOpenURL", "-", "acCopyEntry",      "acCutEntry",
    "acDeleteEntry",    "acPasteEntry", "-",      ListNewItem, "-", "acAddToFavorites", "acRemoveFromFavorites"};
inline constexpr const char* TreePopupItems[] = {"acFolderProperties", "acDeleteFolder", "acNewFolder",
                                                 "acEmptyRecyleBin"};
inline constexpr const char* NewPopupItems[] = {"acNewPassword",      "acNewCreditCard",  "acNewLicense",
                                                "acNewIdentity",      "acNewInformation", "acNewECCard",
                                                "acNewEncrypredFile", "acNewDocument"};

// Which items of a pop-up show when it opens: every item exactly when it is enabled, and a separator exactly when
// the item directly above or below it is enabled. `separator[i]` marks the separators; their `enabled` is not used.
QVector<bool> PopupItemsVisible(const QVector<bool>& enabled, const QVector<bool>& separator);
