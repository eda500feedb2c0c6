#pragma once

#include <QtGlobal>

// Every operation the access policy guards. The window, the command-line client and the add-on service ask
// TdmStorage::CheckOperation with one of these, so the right each one needs is decided in one table only.
enum class TGuardedOperation {
    Edit,             // acEdit, opening an existing entry in the editor
    CreateInEditor,   // creating an entry in the editor
    NewEntry,         // acNewEntry
    NewDocument,      // acNewDocument
    NewFolder,        // acNewFolder
    CopyEntry,        // acCopyEntry
    CutEntry,         // acCutEntry
    PasteEntry,       // acPasteEntry
    Import,           // acImport
    DeleteEntry,      // acDeleteEntry
    DeleteFolder,     // acDeleteFolder
    DeleteItem,       // the deletion every delete command and synchronisation end in
    FolderProperties, // acFolderProperties
    AutoComplete,     // acAutoComplete
    CopyPassword,     // acCopyPassword
    CopyUserName,     // acCopyUserName
    CopyURL,          // acCopyURL
    OpenURL,          // acOpenURL
    SaveList,         // acSaveList
    SaveListAs,       // acSaveListAs
    Export,           // acExport
    AddonQuery,       // an add-on asks which entries match a page
    AddonFill,        // the fill dialog an add-on opens
};

// Which item an operation's entry-level check looks at.
enum class TPolicyTarget { None, Entry, Folder };

struct TOperationRights
{
    TGuardedOperation Operation;
    quint32 DatabaseRights; // for CheckPolicy; 0: none
    TPolicyTarget Target;   // for CheckItemPolicy
    quint32 ItemRights;
    quint32 ChildRights;
};

// The row of the table for one operation.
const TOperationRights& OperationRights(TGuardedOperation operation);
