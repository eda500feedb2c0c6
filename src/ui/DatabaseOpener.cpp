#include "ui/DatabaseOpener.h"

#include "formats/DatabaseFile.h"
#include "formats/StoredDocuments.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"

void TDatabaseFileOpener::ReadFileHeader(TCurFile& file)
{
    ::ReadFileHeader(file);
}

std::unique_ptr<TPassFile> TDatabaseFileOpener::OpenDatabase(TCurFile& file, const QString& password,
                                                             const TKey256* externalKey)
{
    std::unique_ptr<TPassFile> database = ::OpenDatabase(file, password, externalKey);
    database->ApplyAccessRights();
    if (file.FileType == ftLWKE)
        ValidateDatabase(*database, file.LocalFileName);
    return database;
}
