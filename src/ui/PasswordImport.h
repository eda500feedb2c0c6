#pragma once

#include "formats/ImportSource.h"
#include "model/Info2Item.h"
#include "ui/ServerImport.h"

class IReporter;
class TdmStorage;
class TInfo2Item;
class TPassFile;
struct TCurFile;

// What the import wizard reads and inserts, without its widgets. Imported entries wait in the import's own list
// until the commit moves them into the database; whatever is still there goes with the import.
class TPasswordImport
{
public:
    TPasswordImport() = default;
    TPasswordImport(const TPasswordImport&) = delete;
    TPasswordImport& operator=(const TPasswordImport&) = delete;

    // The import step: reads the source file (ReadImportSource) and takes the entries and folders of its top
    // level, in their order. Whatever an earlier step read is dropped first; a failure leaves the list empty.
    // Returns the number of entries taken, folders not counted.
    int Read(TImportFormat format, const QString& path, const TImportCredentials& credentials, IReporter& reporter);

    const TInfo2Items& Items() const { return FItems; }
    int Count() const { return FCount; }

    // Moves the imported entries to the end of `folder`'s list (null: the top level) of `database`, after its own
    // entries and in the source's order. Nothing in the database changes unless all of them go in:
    // - the folder needs the rights of the import command (EPolicyException); at the top level the database's
    //   insert flag, without which the result is false and nothing is said;
    // - the folders brought in must not nest deeper than a database may (ELimitExceeded);
    // - an entry whose fingerprint is already in use in the database gets a new one.
    // A server database (`file.Location`) gets the entries through `server` instead, and nothing is inserted here;
    // a refusal (or no server client) raises ELWException "Error importing passwords on server.".
    bool Commit(TPassFile& database, const TCurFile& file, TInfo2Item* folder, TdmStorage& storage,
                const TServerImport& server);

private:
    TInfo2Items FItems;
    int FCount = 0;
};
