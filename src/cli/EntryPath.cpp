/*
 * Resolves the entry paths and fingerprints the commands take into tree items, and builds the
 * paths they print back. FindItemAt and FindFolderList read the tree. FindNewPlace and FreeName
 * choose a place and a name before NewFolder appends a folder.
 */
#include "cli/EntryPath.h"

#include "crypto/LWException.h"
#include "model/Clock.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"

QStringList SplitEntryPath(const QString& path)
{
    // Empty names are dropped, so "//Banking//Cards/" gives ["Banking", "Cards"] and "/" gives an
    // empty list, which callers take as the top level.
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString EntryPathOf(const TInfo2Item& item)
{
    QStringList names{item.ID};
    for (const TInfo2Item* parent = item.ParentItem(); parent; parent = parent->ParentItem())
        names.prepend(parent->ID);
    return names.join(QLatin1Char('/'));
}

TInfo2Item* FindItemAt(TPassFile& database, const QString& reference)
{
    // A reference shaped like a fingerprint that matches nothing is tried again as a path, so an
    // entry whose name looks like a fingerprint can still be found.
    if (IsFingerPrintText(reference)) {
        if (TInfo2Item* item = database.FindItem(reference))
            return item;
    }
    const QStringList names = SplitEntryPath(reference);
    TInfo2Item* item = nullptr;
    const TInfo2Items* list = &database.Passwords;
    for (const QString& name : names) {
        item = list ? list->Find(name) : nullptr;
        if (!item)
            return nullptr;
        // An entry reached in the middle of a path leaves no list to go on in, so any further name
        // yields nullptr. An empty path never enters the loop and also yields nullptr.
        list = item->IsGroup ? &item->SubItems() : nullptr;
    }
    return item;
}

TInfo2Item* FindEntry(TPassFile& database, const QString& reference)
{
    TInfo2Item* item = FindItemAt(database, reference);
    if (!item)
        throw ELWException(LwTr("No entry \"%1\".").arg(reference));
    return item;
}

TInfo2Items& FindFolderList(TPassFile& database, const QString& reference)
{
    if (SplitEntryPath(reference).isEmpty())
        return database.Passwords;
    TInfo2Item* item = FindEntry(database, reference);
    if (!item->IsGroup)
        throw ELWException(LwTr("\"%1\" is no folder.").arg(reference));
    return item->SubItems();
}

TNewPlace FindNewPlace(TPassFile& database, const QString& path)
{
    QStringList names = SplitEntryPath(path);
    if (names.isEmpty())
        throw ELWException(LwTr("The name must not be empty."));
    TNewPlace place;
    // Only the last name is trimmed. For "Banking/ Cards " the new name is "Cards" in "Banking".
    place.Name = names.takeLast().trimmed();
    if (place.Name.isEmpty())
        throw ELWException(LwTr("The name must not be empty."));
    place.List = &FindFolderList(database, names.join(QLatin1Char('/')));
    if (place.List->Find(place.Name))
        throw ELWException(LwTr("\"%1\" already exists.").arg(path));
    return place;
}

TInfo2Item* FolderOf(const TInfo2Items& list)
{
    return list.GetOwner();
}

QString FreeName(const QStringList& taken, const QString& name)
{
    QString candidate = name;
    // The number is always added to the original name, never to an earlier candidate. With taken
    // ["Visa", "visa (2)"] and name "Visa", the result is "Visa (3)".
    for (int number = 2; taken.contains(candidate, Qt::CaseInsensitive); ++number)
        candidate = QStringLiteral("%1 (%2)").arg(name).arg(number);
    return candidate;
}

TInfo2Item* NewFolder(TInfo2Items& list, const QString& name)
{
    TInfo2Item* folder = list.Add();
    folder->IsGroup = true;
    folder->ID = name;
    const TDateTime now = TClock::Now();
    folder->Created = now;
    folder->LastAccessed = now;
    folder->SetCDate(now);
    return folder;
}
