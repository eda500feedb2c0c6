#pragma once

#include "ui/EntryListLogic.h"

#include <QHash>
#include <QString>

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
};

// The enabled state of every view action by its name ("acNewEntry", ...), plus "btnTANs" and "btnFields" for the
// TANs and custom-fields buttons.
QHash<QString, bool> ViewActionStates(const TViewActionState& state);
