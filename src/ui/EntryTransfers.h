#pragma once

#include "policy/GuardedOperation.h"

#include <QString>
#include <QVector>

class IServerOperations;
class TInfo2Item;
class TInfo2Items;
class TPassFile;
class TdmStorage;

// The routines behind the view's commands that change the tree of entries: deleting into the recycle bin and out
// of it, restoring, and pasting copies or cut entries. They work on the model alone (no widgets), check the rights
// before they change anything, and leave refreshing the tree and the list to the caller.
struct TTransferContext
{
    TPassFile& Database;
    TdmStorage& Policy;
    // Set for a server database only: every change is first told to the server and done here only when it agreed.
    IServerOperations* Server = nullptr;
    QString LocalFileName;  // the file-name part of the local file, for the server's deletion
    QString RemoteFileName; // for the server's creation of pasted copies
};

// The rights check of a command that adds to or takes from the collection shown: on a folder's list the folder's
// rights (through the access policy), on the top level the database's own flags for that kind of change, whose
// absence ends the command without a message (EAbort).
void CheckFolderOperation(TTransferContext& context, TGuardedOperation operation, TInfo2Items& collection);

// The entry or folder that owns `collection` (null for the top level).
TInfo2Item* FolderOf(TInfo2Items& collection);

// Whether `item` stands in the recycle bin (directly or inside a folder there).
bool InRecycleBin(const TInfo2Item& item);

struct TTransferResult
{
    // The entries deleted, restored, pasted or moved (a destroyed one only as its former address: a key for
    // removing its row, never to be followed).
    QVector<TInfo2Item*> Done;
    // For a paste of copies: the original of each entry of Done, in the same order.
    QVector<const TInfo2Item*> Sources;
    bool FolderAmong = false;   // a folder was among them: the tree is to be rebuilt
    bool ServerRefused = false; // the server refused a call: the command ended there
};

// Deletes `items`, last to first: an entry in the recycle bin is destroyed, any other is moved into it; on a server
// database every entry is destroyed once the server has deleted it (with `reason`), and kept when it refused. Every
// entry is checked first, so a refused right changes nothing.
TTransferResult DeleteEntries(TTransferContext& context, const QVector<TInfo2Item*>& items, const QString& reason);
// The same for one folder with the folder command's rights.
TTransferResult DeleteFolder(TTransferContext& context, TInfo2Item& folder, const QString& reason);
// Destroys everything in the recycle bin; the number of entries that stood directly in it.
int EmptyRecycleBin(TPassFile& database);
// Moves entries of the recycle bin back to where they came from, last to first (the top level when their folder
// is gone); entries not in the bin are left alone.
TTransferResult RestoreEntries(const QVector<TInfo2Item*>& items);

// Pastes copies of `copies` into `target`, each a new entry with every value and list of its original, created
// now, named uniquely among its new siblings and with fingerprints of its own (for a folder, its whole content
// too). An entry that is the target's folder or one of its ancestors is skipped.
TTransferResult PasteCopies(TTransferContext& context, TInfo2Items& target, const QVector<TInfo2Item*>& copies);
// Moves `cut` into `target`, as long as the first of them may go there (it is not in `target` already and is not
// the target's folder or one of its ancestors); entries that may not go there are skipped.
TTransferResult MoveEntries(TTransferContext& context, TInfo2Items& target, const QVector<TInfo2Item*>& cut);
