#pragma once

#include "ui/EntryListLogic.h"

#include <QString>
#include <QVector>
#include <atomic>
#include <utility>
#include <vector>

class TInfo2Items;
class TPassFile;

// A search over every entry below a database's root that runs in pieces, so that the view can search a large
// database a few milliseconds at a time between events. The tree is walked depth first, children in stored order;
// the recycle bin is not searched. Each value is unprotected, matched and wiped at once: nothing clear is kept.
//
// The run stops by itself (as finished) when the shape of the database's tree changes between two pieces, since
// its place in the tree may no longer exist; a caller that changes the tree refills its list anyway.
// A piece of a search handed to another thread: the entries' searchable values, copied on the main thread.
struct TSearchBatch
{
    struct TEntry
    {
        TInfo2Item* Item; // looked at again only on the main thread, after the tree is found unchanged
        QString Name;     // the entry's name, a copy
        int FirstText;    // the entry's protected values in Texts, up to the next entry's
        int FieldKey;     // index in FieldKeys, or -1 for the fixed key
    };
    std::vector<TEntry> Entries;
    std::vector<QByteArray> Texts;
    std::vector<TKey128> FieldKeys;
};

// A batch with what the worker needs to match it; shared between the view and the worker.
struct TSearchJob
{
    TSearchBatch Batch;
    QString UpperText;
    std::atomic<bool> Abort{false};
};

class TSearchRun
{
public:
    // `text` as typed in the search box; it is trimmed and upper-cased here. An empty text finds nothing.
    TSearchRun(const TPassFile& database, const QString& text);

    // Looks at up to `maxEntries` more entries (folders are not counted); true when the search has ended.
    bool Step(int maxEntries);
    bool Finished() const { return FStack.isEmpty(); }
    // The matches found since the last call, in tree order.
    TListRows TakeHits();

    // The same search with the matching done elsewhere: CollectBatch copies the values of up to `maxEntries` more
    // entries (on the thread that owns the database); Match finds the matching ones (on any thread, touching only
    // the batch); Accept records them as hits unless the tree has changed shape since, which ends the search.
    TSearchBatch CollectBatch(int maxEntries);
    static QVector<int> Match(const TSearchBatch& batch, const QString& upperText, const std::atomic<bool>* abort);
    void Accept(const TSearchBatch& batch, const QVector<int>& matches);
    const QString& UpperText() const { return FUpperText; }

private:
    const TInfo2Items& FRoot;
    quint64 FStamp;
    QString FUpperText;
    QVector<std::pair<const TInfo2Items*, int>> FStack; // a collection and the index of its next child
    TListRows FHits;
};

// Header "Search results" and every listed entry below the root that matches `text` (trimmed as by SearchTextOf),
// in tree order, in one go. When `abort` becomes set the search stops, keeping the rows found so far.
TListRows SearchRows(const TPassFile& database, const QString& text, const std::atomic<bool>* abort = nullptr);
