#pragma once

#include <QString>

class TInfo2Item;
class TPassFile;

// Builds realistic databases for tests and benchmarks: nested folders, entries with names, user names,
// passwords, addresses, about 200 characters of notes, a few custom fields and some history. The same options give
// the same content (apart from fingerprints, creation stamps and protected forms that depend on nothing random).
namespace testsupport {

struct TSampleOptions
{
    int Entries = 100;
    int TopFolders = 10;     // folders at the top level
    int SubFolders = 4;      // folders inside each top-level folder
    int SubSubFolders = 2;   // folders inside each of those
    int HistoryEvery = 10;   // every n-th entry has earlier versions (0: none)
    int HistoryVersions = 2; // versions per entry that has history
    int CustomFields = 3;    // custom fields per entry
    int NotesLength = 200;   // characters of notes per entry
    unsigned Seed = 12345;
};

// Adds the sample content to the database's top level.
void FillSampleDatabase(TPassFile& AFile, const TSampleOptions& AOptions = {});

// Number of entries (not folders) in the whole tree below the database's top level.
int CountEntries(const TPassFile& AFile);

// Every stored value of the database as text, one value a line, entries in tree order (protected values in their
// protected form). Two databases with equal dumps hold the same content; tests compare dumps after a round trip.
// Values that documents do not carry (the user-interface fields, Modified, the Can* rights, the offline flag) are
// left out, as are the public fields a server client sets.
QString DumpDatabase(const TPassFile& AFile);

// Every stored value of one entry and its subtree, as DumpDatabase writes them.
QString DumpEntry(const TInfo2Item& AItem);

} // namespace testsupport
