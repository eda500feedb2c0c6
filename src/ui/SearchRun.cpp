#include "ui/SearchRun.h"

#include "crypto/LWException.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"

#include <QElapsedTimer>

namespace {

// Entries looked at between two looks at the clock or the abort flag: a few tens of microseconds of work.
constexpr int EntriesPerCheck = 64;

} // namespace

TSearchRun::TSearchRun(const TPassFile& database, const QString& text)
    : FRoot(database.Passwords), FStamp(database.Passwords.ChangeStamp()), FUpperText(SearchTextOf(text).toUpper())
{
    if (!FUpperText.isEmpty())
        FStack.append({&FRoot, 0});
}

bool TSearchRun::Step(int maxEntries)
{
    if (FRoot.ChangeStamp() != FStamp) {
        FStack.clear();
        return true;
    }
    int looked = 0;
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
        if (IsListed(*item) && EntryMatches(*item, FUpperText))
            FHits.append({QString(), item});
    }
    return Finished();
}

bool TSearchRun::RunFor(int budgetMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!Step(EntriesPerCheck))
        if (clock.elapsed() >= budgetMs)
            return false;
    return true;
}

TListRows TSearchRun::TakeHits()
{
    return std::exchange(FHits, {});
}

TListRows SearchRows(const TPassFile& database, const QString& text, const std::atomic<bool>* abort)
{
    TListRows rows;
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
