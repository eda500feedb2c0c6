/*
 * Implements the view's entry and folder commands against the current TMainView and the main form:
 * creating, editing, deleting and restoring, cut, copy and paste, favourites, handing values to
 * the clipboard, auto-complete and TANs. Most commands keep one order. They return when there is
 * no working file, build a TdmStorage policy on the form's dialogs and a TTransferContext, run the
 * guard check, make the change, then refresh the browser and mark the view modified. context
 * supplies server operations only for server files. New items are added first and taken out again
 * by keepIfConfirmed when their dialog is cancelled or throws.
 */
#include "ui/ViewCommands.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "crypto/Wiping.h"
#include "formats/FileTypes.h"
#include "model/Clock.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "model/XmlText.h"
#include "policy/dmStorage.h"
#include "settings/GlobalRoutines.h"
#include "settings/Settings.h"
#include "ui/DatabaseBrowser.h"
#include "ui/DialogSeam.h"
#include "ui/EntryClipboard.h"
#include "ui/EntryEditContext.h"
#include "ui/EntryListLogic.h"
#include "ui/EntryPopups.h"
#include "ui/MainView.h"
#include "ui/NewEntryDefaults.h"
#include "ui/PastedDocuments.h"
#include "ui/ServerOperations.h"
#include "ui/SynchronizeCommand.h"
#include "ui/frmAutoCompleteOverlay.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The converted container's file name: `path` with the extension ".lwke", made unique among the files of its
// folder by numbered suffixes that accumulate, "Family(2).lwke", then "Family(2)(3).lwke".
QString containerFileName(const QString& path)
{
    const QFileInfo info(path);
    const QDir folder = info.dir();
    const QString extension = QStringLiteral(".lwke");
    // Only the part after the last dot is replaced, e.g. "my.family.pwd" first tries
    // "my.family.lwke" in the same folder.
    QString name = info.completeBaseName() + extension;
    for (int n = 2; folder.exists(name); ++n)
        name = QFileInfo(name).completeBaseName() + QStringLiteral("(%1)").arg(n) + extension;
    // The full path of the free name is returned, and acNewDocumentExecute stores it as the new
    // local file.
    return folder.filePath(name);
}

// `path` with its file-name part replaced by `fileName`.
QString withFileName(const QString& path, const QString& fileName)
{
    // Either separator counts; with none, lastIndexOf gives -1 and cut+1 is 0, so the result is
    // fileName alone. E.g. "srv\Team\Family.pwd" with "Family.lwke" gives "srv\Team\Family.lwke".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.left(cut + 1) + fileName;
}

} // namespace

TViewCommands::TViewCommands(TMainView& view, TfrmMain& form) : FView(view), FForm(form) {}

TTransferContext TViewCommands::context(TdmStorage& policy) const
{
    const TCurFile& file = FView.CurFile;
    // For files that are not on the server, Server stays null, and commands test it before any
    // server call, as acNewFolderExecute does.
    IServerOperations* server = file.Location == TFileLocation::flLWServer ? &FForm.serverOperations() : nullptr;
    return {*FView.WorkingFile, policy, server, QFileInfo(file.LocalFileName).fileName(), file.RemoteFileName};
}

TInfo2Item* TViewCommands::selectedEntry() const
{
    TInfo2Item* item = FView.Browser->ActiveItem();
    // Folder rows give null, so commands meant for entries do nothing while a folder is selected.
    return item && !item->IsGroup ? item : nullptr;
}

bool TViewCommands::inTrash() const
{
    return FView.Browser->ListMode() == lmTrash;
}

// ---- new folders, entries and documents

bool TViewCommands::keepIfConfirmed(TInfo2Items& collection, TInfo2Item* item, const std::function<bool()>& confirm)
{
    bool kept = false;
    // The item is already in the collection when confirm runs. It is removed when confirm returns
    // false, and also when confirm throws, in which case the exception is passed on after the
    // removal.
    try {
        kept = confirm();
    } catch (...) {
        collection.Remove(item);
        throw;
    }
    if (!kept)
        collection.Remove(item);
    return kept;
}

void TViewCommands::showNewEntry(TInfo2Item* item)
{
    // ReshowNode comes before LocateInfoItem, so the new row is in the list by the time it is
    // selected.
    FView.Browser->ReshowNode();
    FView.Browser->LocateInfoItem(item);
    FView.SetModified(true);
}

void TViewCommands::acNewFolderExecute()
{
    TInfo2Items* collection = FView.Browser->ActiveCollection();
    if (!FView.WorkingFile || !collection)
        return;
    TdmStorage policy(&FForm.dialogs());
    TTransferContext c = context(policy);
    // The guard check runs before AddNewFolder, so nothing has been added yet at that point.
    CheckFolderOperation(c, TGuardedOperation::NewFolder, *collection);
    TInfo2Item* folder = AddNewFolder(*collection);
    if (!keepIfConfirmed(*collection, folder, [&] {
            // The && short-circuits: the server folder is created only after the user confirms the
            // dialog, and a server failure also removes the new folder locally.
            return FForm.dialogs().editFolder(*folder, true, *FView.WorkingFile) &&
                   (!c.Server || c.Server->CreateFolder(FolderOf(*collection), *folder));
        }))
        return;
    // Folders appear in the tree, so the tree is rebuilt; new entries only reshow the node.
    FView.Browser->RebuildTree();
    FView.SetModified(true);
}

void TViewCommands::acNewEntryExecute(TInfoClass infoClass)
{
    TInfo2Items* collection = FView.Browser->ActiveCollection();
    if (!FView.WorkingFile || !collection)
        return;
    TdmStorage policy(&FForm.dialogs());
    TTransferContext c = context(policy);
    CheckFolderOperation(c, TGuardedOperation::NewEntry, *collection);
    TInfo2Item* item = AddNewEntry(*collection, infoClass);
    const TEntryEditContext edit{*FView.WorkingFile, FView.CurFile, FForm.platform().urlOpener,
                                 FForm.entryServerCalls()};
    if (keepIfConfirmed(*collection, item, [&] { return FForm.dialogs().editEntry(edit, *item, true, false); }))
        showNewEntry(item);
}

void TViewCommands::acNewDocumentExecute()
{
    TInfo2Items* collection = FView.Browser->ActiveCollection();
    if (!FView.WorkingFile || !collection)
        return;
    TCurFile& file = FView.CurFile;
    IDialogSeam& dialogs = FForm.dialogs();
    // Documents go only into server databases or LWKE files. Any other file is first converted by
    // saving it under a new .lwke name, and then the command starts over.
    if (file.Location != TFileLocation::flLWServer && file.FileType != ftLWKE) {
        if (dialogs.messageDlg(LwTr("Do you want to convert your file to LWKE database?"), mtConfirmation,
                               MsgButtons::YesCancel) != mrYes)
            return;
        // The first save writes pending changes to the old file before its description is
        // switched.
        if (!FView.SaveFileObject())
            return;
        const TCurFile before = file;
        const QString local = containerFileName(file.LocalFileName);
        const QString name = QFileInfo(local).fileName();
        // The display and remote names keep their folder part and only take the new file name; a
        // remote name is changed only when the file has one.
        file.DisplayFileName = withFileName(file.DisplayFileName, name);
        if (!file.RemoteFileName.isEmpty())
            file.RemoteFileName = withFileName(file.RemoteFileName, name);
        file.LocalFileName = local;
        file.FileType = ftLWKE;
        // This second save writes the database under the new name and type; when it fails, the
        // description is rolled back to before.
        if (!FView.SaveFileObject()) {
            // The database stays what it was on disk: the old file under its old description.
            file = before;
            return;
        }
        FView.RenameAfterConversion();
        dialogs.messageDlg(
            FormatPlaces(LwTr("The database \"%s\" has been succesfully converted."), {file.DisplayFileName}),
            mtInformation, MsgButtons::OK);
        // The file is now LWKE, so the repeated call skips the conversion branch and goes on to
        // add the document.
        acNewDocumentExecute();
        return;
    }
    TdmStorage policy(&dialogs);
    TTransferContext c = context(policy);
    CheckFolderOperation(c, TGuardedOperation::NewDocument, *collection);
    const QString path = dialogs.openFileName(LwTr("Open"), FForm.settings().DocumentsFolder, {});
    // An empty path means the user cancelled the file dialog.
    if (path.isEmpty())
        return;
    TInfo2Item* item = AddNewDocument(*collection, path);
    const TEntryEditContext edit{*FView.WorkingFile, file, FForm.platform().urlOpener, FForm.entryServerCalls()};
    if (keepIfConfirmed(*collection, item, [&] { return dialogs.editDocument(edit, *item, true, false); }))
        showNewEntry(item);
}

// ---- editing

void TViewCommands::acEditExecute()
{
    EditItem(FView.Browser->ActiveItem());
}

void TViewCommands::EditItem(TInfo2Item* item)
{
    if (!FView.WorkingFile || !item)
        return;
    TPassFile& db = *FView.WorkingFile;
    IDialogSeam& dialogs = FForm.dialogs();
    bool changed = false;
    if (item->IsGroup) {
        // Folders and entries are checked under different guarded operations, with the item passed
        // in the folder slot or the entry slot.
        TdmStorage(&dialogs).CheckOperation(TGuardedOperation::FolderProperties, &db, item, nullptr);
        IDialogSeam::TFolderServerUpdate update;
        // Folder changes are sent to the server only for server files; for other files update
        // stays empty.
        if (FView.CurFile.Location == TFileLocation::flLWServer)
            update = [this](TInfo2Item& folder) { return FForm.serverOperations().UpdateFolder(folder); };
        changed = dialogs.editFolder(*item, false, db, update);
    } else {
        TdmStorage(&dialogs).CheckOperation(TGuardedOperation::Edit, &db, nullptr, item);
        // An entry the user may not modify, or any entry of a read-only file, still opens, but
        // read-only.
        const bool readOnly = !item->CanModify() || FView.CurFile.IsReadOnly;
        // Only a readable entry is marked as used.
        if (item->CanRead())
            FView.UseItem(item);
        const TEntryEditContext edit{db, FView.CurFile, FForm.platform().urlOpener, FForm.entryServerCalls()};
        changed = item->InfoClass() == icDocument ? dialogs.editDocument(edit, *item, false, readOnly)
                                                  : dialogs.editEntry(edit, *item, false, readOnly);
    }
    if (!changed)
        return;
    afterEntryEdit(item);
}

void TViewCommands::afterEntryEdit(TInfo2Item* item)
{
    // A folder shows in the tree, so the tree is rebuilt; the row and the list are refreshed in
    // either case.
    if (item->IsGroup)
        FView.Browser->RebuildTree();
    FView.Browser->RefreshRow(item);
    FView.Browser->MainListChange();
    FView.SetModified(true);
}

void TViewCommands::acFolderPropertiesExecute()
{
    TInfo2Item* folder = FView.Browser->ActiveFolder();
    if (!FView.WorkingFile || !folder)
        return;
    EditItem(folder);
}

// ---- deleting and restoring

bool TViewCommands::confirmDeletion(bool permanent, const char* permanentQuestion, QString& reason)
{
    IDialogSeam& dialogs = FForm.dialogs();
    // Server databases ask for a reason on every deletion. Local ones ask only when the deletion
    // is permanent, and otherwise go ahead without a question.
    if (FView.CurFile.Location == TFileLocation::flLWServer)
        return dialogs.confirmReason(*FView.WorkingFile, reason) == mrYes;
    if (permanent)
        return dialogs.messageDlg(LwTr(permanentQuestion), mtWarning, MsgButtons::YesNo) == mrYes;
    return true;
}

void TViewCommands::acDeleteEntryExecute()
{
    const QVector<TInfo2Item*> items = FView.Browser->AffectedItems();
    if (!FView.WorkingFile || items.isEmpty())
        return;
    TDialogDepthGuard depth(FForm.DialogDepth());
    QString reason;
    // In the trash list, deletion counts as permanent and brings up the warning question.
    if (!confirmDeletion(inTrash(), LwTrNoop("Do you really want to delete permanently the selected items?"), reason))
        return;
    TdmStorage policy(&FForm.dialogs());
    TTransferContext c = context(policy);
    // Only rows in result.Done are removed, so entries the transfer skipped stay listed; the tree
    // is rebuilt only when a folder was among those deleted.
    const TTransferResult result = DeleteEntries(c, items, reason);
    FView.Browser->RemoveRows(result.Done);
    if (result.FolderAmong)
        FView.Browser->RebuildTree();
    FView.SetModified(true);
}

void TViewCommands::acDeleteFolderExecute()
{
    TInfo2Item* folder = FView.Browser->ActiveFolder();
    if (!FView.WorkingFile || !folder)
        return;
    TDialogDepthGuard depth(FForm.DialogDepth());
    QString reason;
    // A folder that is already in the recycle bin counts as a permanent deletion.
    if (!confirmDeletion(InRecycleBin(*folder),
                         LwTrNoop("Do you really want to delete permanently the selected folder?"), reason))
        return;
    TdmStorage policy(&FForm.dialogs());
    TTransferContext c = context(policy);
    DeleteFolder(c, *folder, reason);
    FView.Browser->RebuildTree();
    FView.SetModified(true);
}

void TViewCommands::acEmptyRecyleBinExecute()
{
    if (!FView.WorkingFile)
        return;
    TPassFile& db = *FView.WorkingFile;
    // An empty bin returns before any question is asked.
    if (db.TrashCan.IsEmpty())
        return;
    // The question shows the number of items in TrashCan, e.g. "the 5 items".
    if (FForm.dialogs().messageDlg(FormatPlaces(LwTr("Do you really want to delete permanently the %d items?"),
                                                {QString::number(db.TrashCan.Count())}),
                                   mtWarning, MsgButtons::YesNo) != mrYes)
        return;
    EmptyRecycleBin(db);
    FView.Browser->ReshowNode();
    FView.SetModified(true);
}

void TViewCommands::restore(const QVector<TInfo2Item*>& items)
{
    if (!FView.WorkingFile || items.isEmpty())
        return;
    // Restoring runs without a transfer context or policy check. Rows in Done leave the list, and
    // the tree is always rebuilt, since restored items may be folders.
    const TTransferResult result = RestoreEntries(items);
    FView.Browser->RemoveRows(result.Done);
    FView.Browser->RebuildTree();
    FView.SetModified(true);
}

void TViewCommands::acRestoreFromBinExecute()
{
    restore(FView.Browser->AffectedItems());
}

void TViewCommands::acRestoreAllExecute()
{
    // Restore all takes every listed row, not only the selection.
    restore(FView.Browser->ListedItems());
}

// ---- cut, copy and paste

void TViewCommands::markEntries(bool cut)
{
    TEntryClipboard& clipboard = FForm.entryClipboard();
    // Start is called before the early returns, so it runs even when nothing gets marked
    // afterwards.
    clipboard.Start(&FView);
    TInfo2Items* collection = FView.Browser->ActiveCollection();
    // In search mode nothing is marked.
    if (!FView.WorkingFile || FView.Browser->SearchMode() || !collection)
        return;
    TdmStorage policy(&FForm.dialogs());
    TTransferContext c = context(policy);
    CheckFolderOperation(c, cut ? TGuardedOperation::CutEntry : TGuardedOperation::CopyEntry, *collection);
    // Copy takes what the user may read; Cut also needs the right to change it.
    QVector<TInfo2Item*> items;
    for (TInfo2Item* item : FView.Browser->AffectedItems())
        if (item->CanRead() && (!cut || item->CanModify()))
            items.append(item);
    if (cut)
        clipboard.SetCutItems(items);
    else
        clipboard.SetCopyItems(items);
    // Rows that failed the rights test are silently left out, and the selection is cleared in any
    // case.
    FView.Browser->ClearSelection();
}

void TViewCommands::acCopyEntryExecute()
{
    markEntries(false);
}

void TViewCommands::acCutEntryExecute()
{
    markEntries(true);
}

void TViewCommands::acPasteEntryExecute()
{
    TInfo2Items* target = FView.Browser->ActiveCollection();
    if (!FView.WorkingFile || FView.Browser->SearchMode() || !target)
        return;
    paste(*target);
}

void TViewCommands::paste(TInfo2Items& target)
{
    TEntryClipboard& clipboard = FForm.entryClipboard();
    TdmStorage policy(&FForm.dialogs());
    TTransferContext c = context(policy);
    CheckFolderOperation(c, TGuardedOperation::PasteEntry, target);
    // qobject_cast gives null when the clipboard's source is not a TMainView.
    auto* source = qobject_cast<TMainView*>(clipboard.ClipboardSource());
    TTransferResult result;
    if (clipboard.HasCutItems()) {
        // Cut entries may only be moved within the same view; across files the user is told to use
        // Copy instead.
        if (source != &FView)
            throw ELWException(LwTr("Moving of entries from one file to another is not allowed.") + QLatin1Char('\n') +
                               LwTr("Please use the Copy function."));
        result = MoveEntries(c, target, clipboard.CutItems(*FView.WorkingFile));
    } else if (clipboard.HasCopyItems() && source && source->WorkingFile) {
        const QVector<TInfo2Item*> copies = clipboard.CopyItems(*source->WorkingFile);
        const TSyncSide from = SyncSideOf(*source);
        const TSyncSide to = SyncSideOf(FView);
        // TPastedDocuments is built from the copies before PasteCopies runs. Store then gets the
        // sources and the pasted entries from the result, so documents are stored only for what
        // was pasted.
        const TPastedDocuments documents(copies, from, to);
        result = PasteCopies(c, target, copies);
        documents.Store(result.Sources, result.Done);
    }
    // The clipboard is cleared after each paste, whichever branch ran.
    clipboard.Clear();
    if (result.FolderAmong)
        FView.Browser->RebuildTree();
    FView.Browser->ReshowNode();
    FView.Browser->ClearSelection();
    // The view is marked modified only when at least one item was pasted.
    if (!result.Done.isEmpty())
        FView.SetModified(true);
    FView.UpdateActions();
}

void TViewCommands::DropEntries(TInfo2Items& target)
{
    if (!FView.WorkingFile || FView.Browser->SearchMode())
        return;
    // A drop is a Cut of the dragged rows and a Paste on the folder they were dropped on.
    acCutEntryExecute();
    // acCutEntryExecute marks the dragged rows along the same path as the Cut command, guard check
    // included, and paste then finds them as this view's cut items.
    paste(target);
}

void TViewCommands::MainListDragEnd()
{
    // Clearing at drag end drops any marked entries, and UpdateActions refreshes the paste state.
    FForm.entryClipboard().Clear();
    FView.UpdateActions();
}

// ---- favourites

void TViewCommands::acAddToFavoritesExecute()
{
    TInfo2Item* item = selectedEntry();
    // Favorites holds fingerprints, not pointers; adding one that is already there returns without
    // any change.
    if (!FView.WorkingFile || !item || FView.WorkingFile->Favorites.contains(item->FingerPrint()))
        return;
    FView.WorkingFile->Favorites.append(item->FingerPrint());
    FView.SetModified(true);
}

void TViewCommands::acRemoveFromFavoritesExecute()
{
    TInfo2Item* item = selectedEntry();
    // Removal works only in the favourites list, where the row is dropped right away.
    if (!FView.WorkingFile || !item || FView.Browser->ListMode() != lmFavorites)
        return;
    FView.WorkingFile->Favorites.removeAll(item->FingerPrint());
    FView.Browser->RemoveRows({item});
    FView.SetModified(true);
}

void TViewCommands::btnFavoriteClick()
{
    TInfo2Item* item = selectedEntry();
    if (!FView.WorkingFile || !item)
        return;
    QStringList& favorites = FView.WorkingFile->Favorites;
    // removeAll returns the number removed; zero means the entry was not a favourite, so it is
    // added, which makes the button a toggle.
    if (!favorites.removeAll(item->FingerPrint()))
        favorites.append(item->FingerPrint());
    FView.Browser->MainListChange();
    FView.SetModified(true);
}

// ---- handing values out

void TViewCommands::ClipboardCopy(TInfo2Item* item, int kind, const QString& value, bool secretValue)
{
    if (!item)
        return;
    TdmStorage policy(&FForm.dialogs());
    const TPassFile* db = FView.WorkingFile.get();
    // The use right is checked for every kind and the read right only for passwords, after the
    // item has been marked used.
    policy.CheckItemPolicy(db, item, arUse, 0);
    FView.UseItem(item);
    if (kind == ckPassword)
        policy.CheckItemPolicy(db, item, arRead, 0);
    TClipboardValue copied = ClipboardValueOf(*item, kind, value, secretValue);
    // Values that are empty after xmlTrimmed are not copied.
    if (!xmlTrimmed(copied.Text).isEmpty())
        FForm.ClipboardCopy(copied.Text, copied.What, copied.Secret);
    // The text is wiped whether or not it was copied.
    WipeString(copied.Text);
}

void TViewCommands::copyAction(TGuardedOperation operation, int kind)
{
    // The database-wide clipboard right is checked first, before any entry is looked at.
    TdmStorage::CheckPolicy(FView.WorkingFile.get(), arClipboard);
    if (TInfo2Item* item = selectedEntry()) {
        TdmStorage(&FForm.dialogs()).CheckOperation(operation, FView.WorkingFile.get(), nullptr, item);
        ClipboardCopy(item, kind);
    }
}

void TViewCommands::acCopyUserNameExecute()
{
    copyAction(TGuardedOperation::CopyUserName, ckUserName);
}

void TViewCommands::acCopyPasswordExecute()
{
    copyAction(TGuardedOperation::CopyPassword, ckPassword);
}

void TViewCommands::acCopyURLExecute()
{
    copyAction(TGuardedOperation::CopyURL, ckURL);
}

void TViewCommands::CopyDetailValue(const QString& value, bool secret)
{
    TInfo2Item* item = FView.Browser->ActiveItem();
    if (!FView.WorkingFile || !item)
        return;
    // Handing a value out is guarded like the copy commands: the database must allow the clipboard, a secret the
    // reading of its entry.
    TdmStorage::CheckPolicy(FView.WorkingFile.get(), arClipboard);
    if (secret)
        TdmStorage(&FForm.dialogs()).CheckItemPolicy(FView.WorkingFile.get(), item, arRead, 0);
    ClipboardCopy(item, ckValue, value, secret);
}

void TViewCommands::OpenDetailURL(const QString& url)
{
    TInfo2Item* item = FView.Browser->ActiveItem();
    if (!FView.WorkingFile || !item)
        return;
    TdmStorage(&FForm.dialogs()).CheckOperation(TGuardedOperation::OpenURL, FView.WorkingFile.get(), nullptr, item);
    // With no URL opener or an empty URL nothing opens, but the list still refreshes.
    if (IUrlOpener* opener = FForm.platform().urlOpener; opener && !url.isEmpty())
        OpenURL(*opener, url);
    FView.Browser->MainListChange();
}

void TViewCommands::acOpenURLExecute()
{
    if (TInfo2Item* item = selectedEntry())
        OpenDetailURL(item->GetURL());
}

void TViewCommands::acAutoCompleteExecute(bool withURL)
{
    TPassFile* db = FView.WorkingFile.get();
    TInfo2Item* item = selectedEntry();
    if (!db || !item)
        return;
    IDialogSeam& dialogs = FForm.dialogs();
    TdmStorage(&dialogs).CheckOperation(TGuardedOperation::AutoComplete, db, nullptr, item);
    IInputEvents* input = FForm.platform().input;
    if (withURL) {
        if (IUrlOpener* opener = FForm.platform().urlOpener)
            OpenURL(*opener, item->GetURL());
        // processEvents lets pending events run before the form hides.
        QApplication::processEvents();
    }
    // The form stays hidden while the target point is chosen and auto-complete runs, and is shown
    // again afterwards.
    FForm.hide();
    QPoint point;
    const bool chosen = ChooseAutoCompletePoint(dialogs, point);
    // The item counts as used only when a point was chosen, an input platform exists and
    // autoComplete returns true.
    if (chosen && input && dialogs.autoComplete(*item, point, *input, FForm.clipboard()))
        FView.UseItem(item);
    QApplication::processEvents();
    FForm.show();
}

// ---- TANs and custom fields

void TViewCommands::btnCopyTANClick(TTANItem* tan)
{
    TInfo2Item* item = selectedEntry();
    if (!item || !tan)
        return;
    // The chosen TAN is made the entry's active TAN before ClipboardCopy runs with ckTAN and no
    // value.
    item->TANs().SetActiveTAN(tan);
    ClipboardCopy(item, ckTAN);
}

void TViewCommands::btnMarkTANClick(TTANItem* tan)
{
    TInfo2Item* item = selectedEntry();
    if (!item || !tan)
        return;
    // Marking stamps the current time as the used time and leaves the entry with no active TAN.
    tan->Used = TClock::Now();
    item->TANs().SetActiveTAN(nullptr);
    FView.SetModified(true);
}

void TViewCommands::btnEditActiveTANClick(TTANItem* tan)
{
    TInfo2Item* item = selectedEntry();
    if (!item || !tan || !FForm.dialogs().editTAN(*tan, false))
        return;
    // After editing, a TAN that is now used no longer stays active.
    if (tan->IsUsed())
        item->TANs().SetActiveTAN(nullptr);
    FView.SetModified(true);
}

void TViewCommands::CustomFieldClick(TLwkField* field)
{
    TInfo2Item* item = selectedEntry();
    if (!item || !field)
        return;
    QString value = field->GetValue();
    ClipboardCopy(item, ckValue, value);
    // The local copy of the field's value is wiped once it has been handed to the clipboard.
    WipeString(value);
}
