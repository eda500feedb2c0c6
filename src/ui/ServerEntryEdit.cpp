#include "ui/ServerEntryEdit.h"

#include "formats/CurFile.h"
#include "model/Info2Item.h"

TServerEntryEdit::TServerEntryEdit(const TEntryEditContext& context, TInfo2Item& item, bool isNew, bool readOnly)
    : FItem(item), FIsNew(isNew)
{
    if (context.File.Location != TFileLocation::flLWServer)
        return;
    FServer = context.Server;
    if (!FServer) {
        FMayEdit = false;
        return;
    }
    if (!isNew && !readOnly) {
        FLocked = FServer->LockItem(item);
        FMayEdit = FLocked;
    }
}

TServerEntryEdit::~TServerEntryEdit()
{
    if (FLocked)
        FServer->UnlockItem(FItem);
}

bool TServerEntryEdit::Save(const TInfo2Item& edited)
{
    // The entry takes the values first, so that the server is sent the entry where it stands in its folder.
    FItem.Assign(edited);
    if (!FServer)
        return true;
    if (FIsNew)
        return FServer->CreateItem(FItem);
    FServer->UpdateItem(FItem);
    return true;
}
