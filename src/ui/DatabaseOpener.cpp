#include "ui/DatabaseOpener.h"

#include "crypto/LWException.h"
#include "formats/DatabaseFile.h"
#include "formats/FileTypes.h"
#include "formats/PortableReader.h"
#include "formats/StoredDocuments.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"

void TDatabaseFileOpener::ReadFileHeader(TCurFile& file)
{
    ::ReadFileHeader(file);
    if (file.FileType != ftLWKX)
        return;
    // A portable document is keyed by the password alone, whatever an earlier description said.
    file.AuthType = atPasswordOnly;
    try {
        ReadPortableHeader(file.LocalFileName, file.Hint, file.Comments);
    } catch (const ELWException&) {
        // Without a readable header there is no hint to offer; opening the document reports what is wrong with it.
        file.Hint.clear();
        file.Comments.clear();
    }
}

std::unique_ptr<TPassFile> TDatabaseFileOpener::OpenDatabase(TCurFile& file, const QString& password,
                                                             const TKey256* externalKey)
{
    std::unique_ptr<TPassFile> database = ::OpenDatabase(file, password, externalKey);
    database->ApplyAccessRights();
    if (file.FileType == ftLWKE)
        ValidateDatabase(*database, file);
    return database;
}

void RecogniseDatabaseFile(IDatabaseOpener* opener, TCurFile& file)
{
    if (opener)
        opener->ReadFileHeader(file);
    else
        file.FileType = FileTypeOfFile(file.LocalFileName);
    if (file.FileType != ftLWKD && file.FileType != ftLWKE && file.FileType != ftLWKX)
        throw ELWException(LwTr("Unknown or not supported data format."));
}
