#pragma once

#include "formats/SyncApplier.h"
#include "formats/SyncComparison.h"
#include "formats/SyncDocuments.h"
#include "formats/SyncReport.h"
#include <functional>
#include <vector>

class ISyncServer;

// The comparison of two open databases with the action the user chose for each row, and the applying of it.
// Applying is all or nothing on disk: every action is carried out in memory first, then both databases are written;
// when writing fails, both databases in memory are put back as they were and the rows stay as they are.
class TSyncPlan
{
public:
    // Both databases must outlive the plan. `AServer` receives the changes of a side that names a server database.
    TSyncPlan(const TSyncSide& ALeft, const TSyncSide& ARight, ISyncServer* AServer = nullptr);

    const TSyncSide& Left() const { return FLeft; }
    const TSyncSide& Right() const { return FRight; }

    // Compares the databases again; each row starts on its proposed action.
    void Build();
    std::vector<TSyncRow>& Rows() { return FRows; }
    const std::vector<TSyncRow>& Rows() const { return FRows; }

    // Carries out the rows' actions in list order and, when anything changed, calls `ASave` to write both databases.
    // When `ASave` throws, every change is taken back and the error passes on. Otherwise the rows are built again
    // and the report of this run is returned (empty when every row was skipped or refused).
    TSyncReport Apply(const std::function<void()>& ASave);
    // While `ASave` runs: the stored documents the run carries, which the save writes into the receiving containers
    // along with their databases. Empty otherwise.
    const TSyncDocuments& Documents() const { return FDocuments; }

    // Entries changed in each database, summed over every successful run.
    int CountLeft() const { return FCountLeft; }
    int CountRight() const { return FCountRight; }

private:
    TSyncSide FLeft;
    TSyncSide FRight;
    ISyncServer* FServer;
    std::vector<TSyncRow> FRows;
    TSyncDocuments FDocuments;
    int FCountLeft = 0;
    int FCountRight = 0;
};
