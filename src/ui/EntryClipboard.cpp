/*
 * Keeps the entries marked by Cut or Copy as address-and-fingerprint pairs made by marks, and
 * returns them through liveItems only after a walk of the database's entries and recycle bin meets
 * each address again. Start and Clear empty both lists, and changed is emitted on every Set call
 * but on emptying only when marks were actually removed.
 */
#include "ui/EntryClipboard.h"

#include "model/Info2Item.h"
#include "model/PassFile.h"

#include <QSet>

namespace {

// Walks a tree and keeps what it meets of `wanted`; stops early once all are found.
void collectLive(const TInfo2Items& list, const QSet<const TInfo2Item*>& wanted, QSet<const TInfo2Item*>& found)
{
    for (const TInfo2Item* item : list) {
        // Checked before each item, so the walk stops once every wanted address was met; with
        // nothing wanted it returns at once.
        if (found.size() == wanted.size())
            return;
        if (wanted.contains(item))
            found.insert(item);
        if (item->IsGroup)
            collectLive(item->SubItems(), wanted, found);
    }
}

} // namespace

void TEntryClipboard::Start(QObject* source)
{
    Clear();
    FSource = source;
}

void TEntryClipboard::SetCutItems(const QVector<TInfo2Item*>& items)
{
    FCut = marks(items);
    emit changed();
}

void TEntryClipboard::SetCopyItems(const QVector<TInfo2Item*>& items)
{
    FCopy = marks(items);
    emit changed();
}

void TEntryClipboard::Clear()
{
    const bool wasEmpty = IsEmpty();
    FCut.clear();
    FCopy.clear();
    if (!wasEmpty)
        emit changed();
}

void TEntryClipboard::ForgetSource(const QObject* source)
{
    if (FSource == source) {
        Clear();
        FSource = nullptr;
    }
}

QVector<TEntryClipboard::TMark> TEntryClipboard::marks(const QVector<TInfo2Item*>& items)
{
    QVector<TMark> result;
    result.reserve(items.size());
    for (TInfo2Item* item : items)
        result.append({item, item->FingerPrint()});
    return result;
}

QVector<TInfo2Item*> TEntryClipboard::liveItems(const QVector<TMark>& marks, const TPassFile& database)
{
    QSet<const TInfo2Item*> wanted;
    for (const TMark& mark : marks)
        wanted.insert(mark.Item);
    QSet<const TInfo2Item*> found;
    collectLive(database.Passwords, wanted, found);
    collectLive(database.TrashCan, wanted, found);
    QVector<TInfo2Item*> result;
    for (const TMark& mark : marks)
        // Only an address found in the tree is followed; the fingerprint tells a new entry at a reused address.
        if (found.contains(mark.Item) && mark.Item->FingerPrint() == mark.FingerPrint)
            result.append(mark.Item);
    return result;
}
