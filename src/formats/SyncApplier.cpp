/*
 * Carries out one comparison row at a time. Apply picks the action's direction (source side,
 * receiving side and report half) through toLeft or toRight and hands it to add, update or remove.
 * Each add or update first fetches any stored document, then takes a journal mark, changes the
 * tree (folders along the source's path, the entry's values, its icon) and asks the server. A
 * refusal rolls the journal back to the mark and drops the folder and icon lookups. Only a change
 * that stands hands its document to FDocuments and is listed in the report. FFolders and
 * FIconChecksums live on across all rows given to one applier.
 */
#include "formats/SyncApplier.h"

#include "crypto/LWException.h"
#include "formats/SyncDocuments.h"
#include "formats/SyncJournal.h"
#include "formats/SyncServer.h"
#include "model/PassFile.h"
#include "model/TextUtils.h"
#include <algorithm>

TSyncApplier::TSyncApplier(const TSyncSide& ALeft, const TSyncSide& ARight, ISyncServer* AServer,
                           TSyncJournal& AJournal, TSyncReport& AReport, TSyncDocuments& ADocuments)
    : FLeft(ALeft), FRight(ARight), FServer(AServer), FJournal(AJournal), FReport(AReport), FDocuments(ADocuments)
{
}

// Towards the left, the right side is the source, the left side receives and the left half of the
// report lists the change.
TSyncApplier::Direction TSyncApplier::toLeft() const
{
    return {FRight, FLeft, FReport.Left};
}

TSyncApplier::Direction TSyncApplier::toRight() const
{
    return {FLeft, FRight, FReport.Right};
}

void TSyncApplier::Apply(const TSyncRow& ARow)
{
    // Each case first checks that the row has the side its action reads; a row lacking that side
    // does nothing.
    switch (ARow.Action) {
    case TSyncAction::AddToLeft:
        if (ARow.Right)
            add(*ARow.Right, toLeft());
        break;
    case TSyncAction::AddToRight:
        if (ARow.Left)
            add(*ARow.Left, toRight());
        break;
    case TSyncAction::UpdateLeft:
        if (ARow.Left && ARow.Right)
            update(*ARow.Right, *ARow.Left, toLeft());
        break;
    case TSyncAction::UpdateRight:
        if (ARow.Left && ARow.Right)
            update(*ARow.Left, *ARow.Right, toRight());
        break;
    case TSyncAction::Delete:
        // Removes from the left when the row has a left entry and the left database allows
        // deleting, otherwise from the right under the same test; a one-sided row whose side
        // forbids deleting has nothing else to fall back on.
        if (ARow.Left && FLeft.Database->CanDelete)
            remove(*ARow.Left, FLeft, FReport.Left);
        else if (ARow.Right && FRight.Database->CanDelete)
            remove(*ARow.Right, FRight, FReport.Right);
        break;
    case TSyncAction::Skip:
        break;
    }
}

bool TSyncApplier::onServer(const TSyncSide& side) const
{
    // Without a server, or for a side naming no server database, changes stay in memory and the
    // journal alone.
    return FServer && !side.ServerDatabase.isEmpty();
}

void TSyncApplier::takeBack(std::size_t mark)
{
    // Both lookups are emptied as a whole, so later searches rebuild them from the trees as they
    // now stand.
    FJournal.RollbackTo(mark);
    FFolders.clear();
    FIconChecksums.clear();
}

void TSyncApplier::add(const TInfo2Item& source, const Direction& d)
{
    TPassFile& database = *d.to.Database;
    // Adding needs both the modify and the insert right, while an update needs only the modify
    // right.
    if (!database.CanModify || !database.CanInsert)
        return;
    QByteArray document;
    // The document is fetched before anything changes, so a document that cannot travel leaves the
    // receiving tree untouched.
    if (!fetchDocument(source, d, document))
        return;
    TInfo2Items& list = folderPath(source, d);
    // Counted before the copy so that the report gets only the icons transferIcon appends: 10
    // icons before and 11 after add 1.
    const int icons = database.IconItems.Count();
    // The mark is taken after folderPath, so a server refusing the entry takes back the entry
    // alone and keeps the folders created for it.
    const std::size_t mark = FJournal.Mark();
    FJournal.NoteFolderDates(list);
    TInfo2Item* item = list.Add();
    FJournal.NoteAdded(*item);
    copyEntry(source, *item, d);
    // A new entry starts with no access bits, whatever bits the source had.
    item->AccessAllowFlag = 0;
    item->AccessDenyFlag = 0;
    // The server gets the owner of the list the entry went into, which is the folder found or
    // created by folderPath.
    if (onServer(d.to) && !FServer->CreateItem(d.to.ServerDatabase, list.GetOwner(), *item)) {
        takeBack(mark);
        return;
    }
    // The document is noted only once the entry is in place, and on the server when there is one.
    keepDocument(source, d, document);
    d.report.Added << SyncEntryPath(*item);
    d.report.IconsAdded += database.IconItems.Count() - icons;
}

void TSyncApplier::update(const TInfo2Item& source, TInfo2Item& target, const Direction& d)
{
    if (!d.to.Database->CanModify)
        return;
    QByteArray document;
    if (!fetchDocument(source, d, document))
        return;
    const int icons = d.to.Database->IconItems.Count();
    const std::size_t mark = FJournal.Mark();
    FJournal.NoteFolderDates(*target.Collection());
    FJournal.NoteUpdate(target);
    // The target's access bits come from its own database's access lists, not from the other database.
    const quint32 allow = target.AccessAllowFlag;
    const quint32 deny = target.AccessDenyFlag;
    copyEntry(source, target, d);
    target.AccessAllowFlag = allow;
    target.AccessDenyFlag = deny;
    // A refusal rolls the target back to its values from before the copy, icon changes included.
    if (onServer(d.to) && !FServer->UpdateItem(d.to.ServerDatabase, target)) {
        takeBack(mark);
        return;
    }
    keepDocument(source, d, document);
    d.report.Updated << SyncEntryPath(target);
    d.report.IconsAdded += d.to.Database->IconItems.Count() - icons;
}

bool TSyncApplier::fetchDocument(const TInfo2Item& source, const Direction& d, QByteArray& document)
{
    // An entry that is not a document always passes, with the buffer left empty.
    if (source.InfoClass() != icDocument)
        return true;
    const QString refusal = TSyncDocuments::Fetch(source, d.from, d.to, document);
    if (refusal.isEmpty())
        return true;
    // The report line is the entry's path, ": " and the refusal text from TSyncDocuments::Fetch.
    d.report.NotCarried << SyncEntryPath(source) + QStringLiteral(": ") + refusal;
    return false;
}

void TSyncApplier::keepDocument(const TInfo2Item& source, const Direction& d, QByteArray& document)
{
    // The buffer is moved into FDocuments; Put replaces any document noted earlier in the run for
    // the same entry.
    if (source.InfoClass() == icDocument)
        FDocuments.Put(d.to, source, std::move(document));
}

// The stored document of a removed document entry stays in its container, as when the entry is deleted from the
// recycle bin: the next opening of the database drops documents whose entries are gone.
void TSyncApplier::remove(TInfo2Item& item, const TSyncSide& side, TSyncReport::TSide& report)
{
    // A server refusal leaves the entry in place and unlisted; the path is taken before the
    // journal removes the item.
    if (onServer(side) && !FServer->DeleteItem(side.ServerDatabase, item, LwTr("Synchronization")))
        return;
    report.Deleted << SyncEntryPath(item);
    FJournal.Remove(item);
}

void TSyncApplier::copyEntry(const TInfo2Item& source, TInfo2Item& target, const Direction& d)
{
    // Attachments and history are assigned only when either side has any, so two empty lists are
    // left alone.
    source.CopyPropsTo(target);
    // What the plain copy leaves behind travels too, so that the two entries compare equal afterwards.
    if (!source.Attachments().IsEmpty() || !std::as_const(target).Attachments().IsEmpty())
        target.Attachments().Assign(source.Attachments());
    if (!source.HistoryItems().IsEmpty() || !std::as_const(target).HistoryItems().IsEmpty())
        target.HistoryItems().Assign(source.HistoryItems());
    // A second key entered for the target's old values does not open the copied ones.
    target.ForgetSecondKey();
    // The icon comes last, after the plain copy, and sets the target's icon fields itself.
    transferIcon(source, target, d);
}

void TSyncApplier::transferIcon(const TInfo2Item& source, TInfo2Item& target, const Direction& d)
{
    // A built-in icon's index is copied as it stands, with no lookup in either database's icons.
    if (!source.ImageCustom) {
        target.ImageIndex = source.ImageIndex;
        target.ImageCustom = false;
        return;
    }
    const TIconItems& sourceIcons = d.from.Database->IconItems;
    // A custom index outside the source database's icons leaves the target's icon fields as they
    // are.
    if (source.ImageIndex < 0 || source.ImageIndex >= sourceIcons.Count())
        return;
    // The source database is left as it is: its icon's stored checksum is not brought up to date here.
    const TIconItem& icon = *sourceIcons[source.ImageIndex];
    // Computed from the picture just as SyncIconChecksums does, so it can match the cached
    // checksums of the receiving database.
    const quint32 checksum = TIconItem::IconChecksum(icon.Picture(true));
    TIconItems& targetIcons = d.to.Database->IconItems;
    int index = findIcon(*d.to.Database, checksum);
    if (index < 0) {
        TIconItem* copy = targetIcons.Add();
        *copy = icon;
        copy->CRC = checksum;
        index = targetIcons.Count() - 1;
        FJournal.NoteIconAdded(targetIcons, index);
        // The copy was appended at Count() - 1 and the cache exists since findIcon built it, so
        // appending keeps cache positions equal to icon indexes.
        FIconChecksums[d.to.Database].push_back(checksum);
    }
    target.ImageIndex = index;
    target.ImageCustom = true;
    target.ImageCRC = checksum;
}

int TSyncApplier::findIcon(const TPassFile& database, quint32 checksum)
{
    auto known = FIconChecksums.find(&database);
    if (known == FIconChecksums.end())
        known = FIconChecksums.insert(&database, SyncIconChecksums(database.IconItems));
    const auto found = std::find(known->begin(), known->end(), checksum);
    // The position in the checksum list is the icon index; among equal pictures the lowest index
    // wins.
    return found == known->end() ? -1 : int(found - known->begin());
}

TInfo2Item* TSyncApplier::findFolder(TInfo2Items& list, const QString& name)
{
    auto known = FFolders.find(&list);
    if (known == FFolders.end()) {
        // Folders directly in this list, keyed by ASCII upper-case ID, so later rows search the
        // list without walking it again.
        QHash<QString, TInfo2Item*> folders;
        for (TInfo2Item* item : list)
            if (item->IsGroup)
                folders.insert(AsciiUpper(item->ID), item);
        known = FFolders.insert(&list, folders);
    }
    return known->value(AsciiUpper(name), nullptr);
}

TInfo2Items& TSyncApplier::folderPath(const TInfo2Item& source, const Direction& d)
{
    // The source's folder names from the top down; a backslash inside a name separates two folders, as in a path.
    QString path;
    // An entry in Work\Mail gives "Work\Mail\"; splitting without empty parts yields Work and
    // Mail, and a folder named "A\B" becomes the two levels A and B.
    for (const TInfo2Item* folder = source.ParentItem(); folder; folder = folder->ParentItem())
        path = folder->ID + QLatin1Char('\\') + path;
    // The walk starts at the receiving database's top-level list and goes down one name at a time.
    TInfo2Items* list = &d.to.Database->Passwords;
    for (const QString& name : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (TInfo2Item* folder = findFolder(*list, name)) {
            list = &folder->SubItems();
            continue;
        }
        // Each new folder has its own mark, so a refusal takes back that folder alone and keeps
        // those above it.
        const std::size_t mark = FJournal.Mark();
        TInfo2Item* folder = list->Add();
        folder->IsGroup = true;
        folder->ID = name;
        FJournal.NoteAdded(*folder);
        if (onServer(d.to) && !FServer->CreateFolder(d.to.ServerDatabase, list->GetOwner(), *folder)) {
            // The entry goes into the deepest folder the server accepted.
            takeBack(mark);
            break;
        }
        // Registered so that later rows and later names in this path find the new folder without
        // rebuilding the lookup.
        FFolders[list].insert(AsciiUpper(name), folder);
        d.report.FoldersAdded << SyncEntryPath(*folder) + QLatin1Char('\\');
        list = &folder->SubItems();
    }
    // The deepest list reached, which is the top-level list when the source stands at the top.
    return *list;
}
