#pragma once

#include "ui/ServerImport.h"

#include <QString>

class IDialogSeam;
class TMainView;
class TInfo2Item;

// The Import and Export commands of a database tab: they check the rights, open the wizards on the folder of the
// selected tree node and show the database again after an import.
class TImportExportCommand
{
public:
    // `documentsFolder` is where an export is proposed; `server` hands an import to the server of a server
    // database (none yet: such an import is refused with the server's message).
    TImportExportCommand(TMainView& view, IDialogSeam& dialogs, const QString& documentsFolder,
                         TServerImport server = {});

    // Needs a selected tree node and the right to add to its folder (at the top level the database's insert flag,
    // else a silent stop); after an import the tree is built again, the database marked changed and the target
    // folder selected.
    void acImportExecute();
    // Needs a selected tree node and the export right; the master password is confirmed before the wizard opens.
    void acExportExecute();

private:
    // The folder of the selected node (null: the top level); false when no folder list is selected.
    bool selectedFolder(TInfo2Item*& folder) const;

    TMainView& FView;
    IDialogSeam& FDialogs;
    QString FDocumentsFolder;
    TServerImport FServer;
};
