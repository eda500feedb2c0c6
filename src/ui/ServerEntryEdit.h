#pragma once

#include "ui/EntryEditContext.h"

class TInfo2Item;

// How the entry editor and the document dialog edit an entry of a server database: an existing entry is locked on
// the server for as long as the dialog is open (and unlocked on every way out), and the saved values go to the
// server. For any other database nothing is sent.
class TServerEntryEdit
{
public:
    // Locks `item` when it is an existing entry of a server database that may be changed.
    TServerEntryEdit(const TEntryEditContext& context, TInfo2Item& item, bool isNew, bool readOnly);
    ~TServerEntryEdit();
    TServerEntryEdit(const TServerEntryEdit&) = delete;
    TServerEntryEdit& operator=(const TServerEntryEdit&) = delete;

    // False when the dialog may not open: a server database without server calls, or a lock the server refused.
    bool mayEdit() const { return FMayEdit; }
    // Gives the saved values `edited` to the entry and sends it: a new entry must be created on the server (false
    // when refused: the caller drops it); an existing one keeps the values even when the server refused the update,
    // which the server calls have reported and marked as not confirmed. True when the entry is kept.
    bool Save(const TInfo2Item& edited);

private:
    const TEntryServerCalls* FServer = nullptr; // null for a database that is not on the server
    TInfo2Item& FItem;
    bool FIsNew;
    bool FLocked = false;
    bool FMayEdit = true;
};
