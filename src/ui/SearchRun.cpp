/*
 * Searches a database's entries in pieces. Each piece walks the tree depth first with an explicit
 * stack of collection and next-child index, copies each listed entry's name and values into a
 * batch, matches the batch and records the hits. The tree's ChangeStamp is taken at construction,
 * and a mismatch when a batch is collected or accepted clears the stack, which ends the run. Step
 * does all three on one thread. SearchRows repeats Step until the run is finished or aborted.
 */
#include "ui/SearchRun.h"

#include "crypto/LWException.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"

namespace {

// Entries looked at between two looks at the clock or the abort flag: a few tens of microseconds of work.
constexpr int EntriesPerCheck = 64;

} // namespace

TSearchRun::TSearchRun(const TPassFile& database, const QString& text)
    : FRoot(database.Passwords), FStamp(database.Passwords.ChangeStamp()), FUpperText(SearchTextOf(text).toUpper())
{
    // An empty search text leaves the stack empty, so Finished() is true at once and nothing is
    // found.
    if (!FUpperText.isEmpty())
        FStack.append({&FRoot, 0});
}

bool TSearchRun::Step(int maxEntries)
{
    // The same path as the view's batches, matched here at once.
    const TSearchBatch batch = CollectBatch(maxEntries);
    Accept(batch, Match(batch, FUpperText, nullptr));
    return Finished();
}

TSearchBatch TSearchRun::CollectBatch(int maxEntries)
{
    TSearchBatch batch;
    if (FRoot.ChangeStamp() != FStamp) {
        FStack.clear();
        return batch;
    }
    batch.Entries.reserve(size_t(maxEntries));
    batch.Texts.reserve(size_t(maxEntries) * 8);
    int looked = 0;
    // Only entries count toward maxEntries. With maxEntries 2 and a folder of three entries, the
    // folder is pushed, two entries are taken and its next index stays at 2 for the following
    // call.
    while (!FStack.isEmpty() && looked < maxEntries) {
        auto& [collection, next] = FStack.last();
        if (next >= collection->Count()) {
            FStack.removeLast();
            continue;
        }
        TInfo2Item* item = (*collection)[next++];
        if (item->IsGroup) {
            FStack.append({&item->SubItems(), 0}); // `collection` and `next` are not used after this
            continue;
        }
        ++looked;
        // An entry that is not listed still counts as looked at, but nothing of it is copied.
        if (!IsListed(*item))
            continue;
        int key = -1;
        if (const TKey128* fieldKey = item->CustomFieldKey()) {
            key = int(batch.FieldKeys.size());
            batch.FieldKeys.push_back(*fieldKey);
        }
        // FirstText is the size of Texts before this entry's values are appended, so its values
        // run up to the next entry's FirstText.
        batch.Entries.push_back({item, item->ID, int(batch.Texts.size()), key});
        AppendSearchValues(*item, batch.Texts);
    }
    return batch;
}

QVector<int> TSearchRun::Match(const TSearchBatch& batch, const QString& upperText, const std::atomic<bool>* abort)
{
    QVector<int> matches;
    const std::span<const QByteArray> texts(batch.Texts);
    for (size_t i = 0; i < batch.Entries.size(); ++i) {
        // The abort flag is read at i = 0, 64, 128 and so on, and matches found before the stop
        // are kept.
        if (abort && i % EntriesPerCheck == 0 && abort->load(std::memory_order_relaxed))
            break;
        const TSearchBatch::TEntry& entry = batch.Entries[i];
        // For example, with FirstText values 0, 3 and 7 and ten texts, entry 1 gets texts 3 to 6
        // and entry 2 gets 7 to 9.
        const size_t end = i + 1 < batch.Entries.size() ? size_t(batch.Entries[i + 1].FirstText) : texts.size();
        const TKey128* key = entry.FieldKey < 0 ? nullptr : &batch.FieldKeys[size_t(entry.FieldKey)];
        if (ValuesMatch(entry.Name, texts.subspan(size_t(entry.FirstText), end - size_t(entry.FirstText)), key,
                        upperText))
            matches.append(int(i));
    }
    return matches;
}

void TSearchRun::Accept(const TSearchBatch& batch, const QVector<int>& matches)
{
    if (FRoot.ChangeStamp() != FStamp) {
        FStack.clear();
        return;
    }
    for (int i : matches)
        FHits.append({QString(), batch.Entries[size_t(i)].Item});
}

TListRows TSearchRun::TakeHits()
{
    return std::exchange(FHits, {});
}

TListRows SearchRows(const TPassFile& database, const QString& text, const std::atomic<bool>* abort)
{
    TListRows rows;
    // The header row always comes first, with no item, even when nothing matches.
    rows.append({LwTr("Search results"), nullptr});
    TSearchRun run(database, text);
    for (;;) {
        if (abort && abort->load(std::memory_order_relaxed))
            break;
        const bool finished = run.Step(EntriesPerCheck);
        rows.append(run.TakeHits());
        if (finished)
            break;
    }
    return rows;
}
