/*
 * Applies every row through one TSyncApplier that shares a journal, and calls the save callback
 * only when the report shows a change. On any exception it rolls the journal back and rethrows. On
 * success it commits the journal, adds the counts and rebuilds the rows.
 */
#include "formats/SyncPlan.h"

#include "formats/SyncJournal.h"

TSyncPlan::TSyncPlan(const TSyncSide& ALeft, const TSyncSide& ARight, ISyncServer* AServer)
    : FLeft(ALeft), FRight(ARight), FServer(AServer)
{
}

void TSyncPlan::Build()
{
    FRows = TSyncComparison::Build(*FLeft.Database, *FRight.Database);
}

TSyncReport TSyncPlan::Apply(const std::function<void()>& ASave)
{
    TSyncReport report;
    report.Left.FileName = FLeft.FileName;
    report.Right.FileName = FRight.FileName;
    TSyncJournal journal;
    // The documents are the run's own: none of them outlives it, whether the save succeeds or not.
    struct Forget
    {
        TSyncDocuments& documents;
        ~Forget() { documents.Clear(); }
    } forget{FDocuments};
    try {
        TSyncApplier applier(FLeft, FRight, FServer, journal, report, FDocuments);
        for (const TSyncRow& row : FRows)
            applier.Apply(row);
        if (!report.IsEmpty())
            ASave();
    } catch (...) {
        journal.Rollback();
        throw;
    }
    // Commit runs only after ASave has returned. Removed entries are therefore destroyed only once
    // the files hold the new state.
    journal.Commit();
    FCountLeft += report.Left.Changes();
    FCountRight += report.Right.Changes();
    if (!report.IsEmpty())
        Build();
    return report;
}
