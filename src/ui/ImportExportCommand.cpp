/*
 * Runs the Import and Export commands for the folder of the selected tree node. Both first resolve
 * that folder through selectedFolder and check the operation's rights. Import then opens the
 * import wizard and afterwards rebuilds the tree, marks the database changed and selects the
 * folder again. Export asks for the master password before it opens the export wizard.
 */
#include "ui/ImportExportCommand.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "policy/dmStorage.h"
#include "ui/DatabaseBrowser.h"
#include "ui/DialogSeam.h"
#include "ui/MainView.h"
#include "ui/WizardTemplate.h"

TImportExportCommand::TImportExportCommand(TMainView& view, IDialogSeam& dialogs, const QString& documentsFolder,
                                           TServerImport server)
    : FView(view), FDialogs(dialogs), FDocumentsFolder(documentsFolder), FServer(std::move(server))
{
}

bool TImportExportCommand::selectedFolder(TInfo2Item*& folder) const
{
    const TInfo2Items* collection = FView.Browser->ActiveCollection();
    // Needs an open database, a valid active tree node and a collection behind it.
    if (!FView.WorkingFile || !FView.Browser->ActiveNode().isValid() || !collection)
        return false;
    // The recycle bin has no folder of its own: the wizards start from the top level there.
    folder = collection->GetOwner();
    return true;
}

void TImportExportCommand::acImportExecute()
{
    TInfo2Item* folder = nullptr;
    if (!selectedFolder(folder))
        return;
    TPassFile& database = *FView.WorkingFile;
    // Held until the command returns, so it covers the rights check's dialogs and the wizard.
    TDialogDepthGuard depth(FDialogs.depth());
    // A folder goes through the storage check, which may throw; at the top level only the insert
    // flag is checked, and EAbort stops the command silently.
    if (folder)
        TdmStorage(&FDialogs).CheckOperation(TGuardedOperation::Import, &database, folder, nullptr);
    else if (!database.CanInsert)
        throw EAbort();
    const TWizardContext context{database, FView.CurFile, &FView.Browser->Images(), FDocumentsFolder};
    // A cancelled wizard leaves the tree, the modified flag and the selection as they were.
    if (!FDialogs.showImportWizard(context, folder, FServer))
        return;
    // Rebuilt because the import changed the collections the tree nodes were gathered from.
    FView.Browser->BuildTree();
    FView.SetModified(true);
    // An empty fingerprint is passed when the import went to the top level.
    FView.Browser->SelectItem(folder ? folder->FingerPrint() : QString(), QString());
}

void TImportExportCommand::acExportExecute()
{
    TInfo2Item* folder = nullptr;
    if (!selectedFolder(folder))
        return;
    TPassFile& database = *FView.WorkingFile;
    // The export right is checked before the guard and the password prompt, with no folder.
    TdmStorage(&FDialogs).CheckOperation(TGuardedOperation::Export, &database, nullptr, nullptr);
    TDialogDepthGuard depth(FDialogs.depth());
    QString password;
    // Declared after the string, so the password is wiped on every way out, including an early
    // return.
    TWipeOnExit wipe(password);
    if (!FDialogs.confirmMasterPassword(FView.CurFile, password))
        return;
    const TWizardContext context{database, FView.CurFile, &FView.Browser->Images(), FDocumentsFolder};
    FDialogs.showExportWizard(context, folder, password);
}
