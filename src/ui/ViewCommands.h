#pragma once

#include "model/InfoTypes.h"
#include "ui/EntryTransfers.h"

#include <QString>
#include <QVector>
#include <functional>

class QPoint;
class TfrmMain;
class TInfo2Item;
class TInfo2Items;
class TLwkField;
class TMainView;
class TTANItem;
class TdmStorage;

// The commands of a database tab that change its database or hand data to the user. The view connects its actions
// here; each command checks the rights through the data module before it changes anything, marks the database
// modified after every change, and refreshes the tree and the list once, however many entries it touched.
class TViewCommands
{
public:
    TViewCommands(TMainView& view, TfrmMain& form);

    void acNewFolderExecute();
    void acNewEntryExecute(TInfoClass infoClass);
    void acNewDocumentExecute();
    void acEditExecute();
    // Edits `item` (a row double-clicked, or the selected row).
    void EditItem(TInfo2Item* item);
    void acFolderPropertiesExecute();

    void acDeleteEntryExecute();
    void acDeleteFolderExecute();
    void acEmptyRecyleBinExecute();
    void acRestoreFromBinExecute();
    void acRestoreAllExecute();

    void acCopyEntryExecute();
    void acCutEntryExecute();
    void acPasteEntryExecute();
    // The list's rows were dragged onto the folder whose list is `target`: they move there as by Cut and Paste.
    void DropEntries(TInfo2Items& target);
    void MainListDragEnd();

    void acAddToFavoritesExecute();
    void acRemoveFromFavoritesExecute();
    void btnFavoriteClick();

    void acCopyUserNameExecute();
    void acCopyPasswordExecute();
    void acCopyURLExecute();
    void acOpenURLExecute();
    // Auto-complete on the selected entry; `withURL` first opens its address.
    void acAutoCompleteExecute(bool withURL);

    // The TAN pop-up's buttons on the TAN chosen there.
    void btnCopyTANClick(TTANItem* tan);
    void btnMarkTANClick(TTANItem* tan);
    void btnEditActiveTANClick(TTANItem* tan);
    // A custom field chosen in the custom-field pop-up.
    void CustomFieldClick(TLwkField* field);
    // A value copied from a row of the details panel (secret rows need the right to read the entry).
    void CopyDetailValue(const QString& value, bool secret);
    void OpenDetailURL(const QString& url);

    // Copies the value of kind `kind` (see TClipboardKind) of `item` to the clipboard for the user; a given value
    // is marked secret unless `secretValue` is false.
    void ClipboardCopy(TInfo2Item* item, int kind, const QString& value = QString(), bool secretValue = true);

private:
    TTransferContext context(TdmStorage& policy) const;
    // The selected row's entry when it is one (not a folder), else null.
    TInfo2Item* selectedEntry() const;
    // Runs the dialog `confirm` over the new `item` of `collection`; the item goes again unless it was confirmed.
    bool keepIfConfirmed(TInfo2Items& collection, TInfo2Item* item, const std::function<bool()>& confirm);
    // A new entry was made: the list shows it chosen, the database is modified.
    void showNewEntry(TInfo2Item* item);
    // Cut or Copy: the rows to work on go into the entry clipboard.
    void markEntries(bool cut);
    // Pastes the clipboard's entries into `target`.
    void paste(TInfo2Items& target);
    // Whether the recycle bin is shown.
    bool inTrash() const;
    // Asks before a deletion: the reason on a server database, the question `permanentQuestion` for permanent
    // deletion from the recycle bin. False when the user declined.
    bool confirmDeletion(bool permanent, const char* permanentQuestion, QString& reason);
    void afterEntryEdit(TInfo2Item* item);
    void restore(const QVector<TInfo2Item*>& items);
    // A copy command on the selected entry: the clipboard right, the command's rights on the entry, the copy.
    void copyAction(TGuardedOperation operation, int kind);

    TMainView& FView;
    TfrmMain& FForm;
};
