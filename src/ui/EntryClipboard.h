#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class TInfo2Item;
class TPassFile;

// The program's one list of entries marked by Cut or Copy, shared by every database tab, and the tab (view) where
// that happened. Cut or Copy always empties both lists first, so a Copy after a Cut discards the Cut.
//
// The marked entries are remembered by address and fingerprint but never reached through the address alone: an
// entry may be destroyed after it was marked (emptied recycle bin, synchronisation), so LiveItems finds them again
// in their database before anything reads them.
class TEntryClipboard : public QObject
{
    Q_OBJECT
public:
    // Empties both lists and makes `source` the clipboard's source.
    void Start(QObject* source);
    void SetCutItems(const QVector<TInfo2Item*>& items);
    void SetCopyItems(const QVector<TInfo2Item*>& items);
    // Empties both lists (after a paste, after a drag in the list).
    void Clear();
    // The source closes its database: its marks go.
    void ForgetSource(const QObject* source);

    bool IsEmpty() const { return FCut.isEmpty() && FCopy.isEmpty(); }
    bool HasCutItems() const { return !FCut.isEmpty(); }
    bool HasCopyItems() const { return !FCopy.isEmpty(); }
    QObject* ClipboardSource() const { return FSource; }

    // The marked entries that still stand in `database` (its entries or its recycle bin) under the fingerprint they
    // were marked with, in the order they were marked.
    QVector<TInfo2Item*> CutItems(const TPassFile& database) const { return liveItems(FCut, database); }
    QVector<TInfo2Item*> CopyItems(const TPassFile& database) const { return liveItems(FCopy, database); }

signals:
    // The lists were filled or emptied: every tab's Paste follows.
    void changed();

private:
    struct TMark
    {
        TInfo2Item* Item;
        QString FingerPrint;
    };
    static QVector<TMark> marks(const QVector<TInfo2Item*>& items);
    static QVector<TInfo2Item*> liveItems(const QVector<TMark>& marks, const TPassFile& database);

    QVector<TMark> FCut;
    QVector<TMark> FCopy;
    QPointer<QObject> FSource;
};
