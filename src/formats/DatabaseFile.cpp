#include "formats/DatabaseFile.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "formats/Container.h"
#include "formats/DatabaseKey.h"
#include "formats/PortableReader.h"
#include "formats/PortableWriter.h"
#include "formats/StoredDocuments.h"
#include "model/Compression.h"
#include "model/DocumentTree.h"
#include "model/Info2Item.h"
#include "model/NativeDocumentReader.h"
#include "model/PassFile.h"
#include "model/SafeFile.h"
#include <QBuffer>
#include <QFileInfo>

namespace {

// A wrong key shows up as a data section whose final block or compressed stream does not check out; to the user
// that is a wrong password (or key file), whichever layer noticed it first. Every other failure (a cipher that does
// not run, a ceiling, a damaged header value) keeps its own message.
void loadWithKey(TPassFile& database, QIODevice& stream, const TNativeDocumentReader::TKeyMaker& makeKey)
{
    try {
        TNativeDocumentReader(database).Read(stream, makeKey);
    } catch (const EFinalBlockException&) {
        throw EInvalidPassword(LwTr("Invalid password."));
    } catch (const ECompressionException&) {
        throw EInvalidPassword(LwTr("Invalid password."));
    }
}

// A PBKDF2 key is salted with the header's fingerprint. A document without one gets a new fingerprint on reading,
// which the next save writes into the header: the key is made again with it, so that the saved file opens.
void followNewSalt(const TPassFile& database, TCurFile& file, const QString& password, const TKey256* externalKey)
{
    if (file.KDFType != kdfPBKDF2 || !file.KDFSalt.isEmpty())
        return;
    file.KDFSalt = database.FingerPrint;
    file.Key = MakeKey(password, externalKey, file);
}

// An expired database was emptied in memory; writing it would destroy the user's stored entries.
void refuseExpired(const TPassFile& database)
{
    if (database.AccessExpired())
        throw EPolicyException(LwTr("Saving the file is disabled by the Lockwell Server."));
}

// The database document of a container, encrypted under the description's key.
QByteArray containerDocument(const TPassFile& database, const TCurFile& file)
{
    QByteArray document;
    QBuffer stream(&document);
    stream.open(QIODevice::WriteOnly);
    database.SaveToStream(stream, true, file.Key);
    return document;
}

// A native document held in memory.
std::unique_ptr<TPassFile> loadImage(const QByteArray& image, const TNativeDocumentReader::TKeyMaker& makeKey)
{
    QBuffer stream;
    stream.setData(image);
    stream.open(QIODevice::ReadOnly);
    auto database = std::make_unique<TPassFile>();
    loadWithKey(*database, stream, makeKey);
    return database;
}

} // namespace

std::unique_ptr<TPassFile> OpenDatabase(TCurFile& file, const QString& password, const TKey256* externalKey)
{
    file.FileType = FileTypeOfFile(file.LocalFileName);
    // Taken before reading: a change made by another process from here on counts as theirs.
    file.AsRead = std::make_shared<TFileRecord>();
    file.AsRead->Read(file.LocalFileName);
    if (file.FileType == ftLWKX) {
        // A portable document is keyed by the master password alone (LMD); its root becomes the database's.
        ReadPortableHeader(file.LocalFileName, file.Hint, file.Comments);
        file.AuthType = atPasswordOnly;
        file.KDFType = kdfLMD;
        file.Key = PortableKey(password);
        auto database = std::make_unique<TPassFile>();
        ReadPortableFile(database.get(), database->Passwords, file.LocalFileName, file.Key);
        database->TrashCan.UpdateItemsCount();
        return database;
    }
    if (file.FileType != ftLWKD && file.FileType != ftLWKE)
        throw EInvalidFileFormat(LwTr("Invalid file format."));
    // One pass over the document: the key is made from the header as soon as it has been read, before the data
    // section that needs it (a container's member streams past and is never held whole).
    const std::unique_ptr<QIODevice> stream = OpenDocumentStream(file);
    auto database = std::make_unique<TPassFile>();
    loadWithKey(*database, *stream, [&](const TDocumentPart& header) {
        ReadHeaderValues(header, file);
        file.Key = MakeKey(password, externalKey, file);
        return file.Key;
    });
    followNewSalt(*database, file, password, externalKey);
    return database;
}

std::unique_ptr<TPassFile> OpenDatabaseImage(const QByteArray& image, TCurFile& file, const QString& password)
{
    file.FileType = ftLWKD;
    auto database = loadImage(image, [&](const TDocumentPart& header) {
        ReadHeaderValues(header, file);
        file.Key = MakeKey(password, nullptr, file);
        return file.Key;
    });
    followNewSalt(*database, file, password, nullptr);
    return database;
}

std::unique_ptr<TPassFile> OpenDatabaseImage(const QByteArray& image, const TKey256& key)
{
    return loadImage(image, [&](const TDocumentPart&) { return key; });
}

void SaveDatabase(const TPassFile& database, const TCurFile& file)
{
    SaveDatabase(database, file, {});
}

void SaveDatabase(const TPassFile& database, const TCurFile& file, const std::map<QString, QByteArray>& documents)
{
    refuseExpired(database);
    // Only a container has room for stored documents: they are never dropped silently.
    if (file.FileType != ftLWKE && !documents.empty())
        throw ELWException(LwTr("Cannot save file \"%1\". Error: %2")
                               .arg(file.LocalFileName, LwTr("The file is not a database container.")));
    if (file.FileType != ftLWKE) {
        TSafeFile out(file.LocalFileName);
        out.write([&](QIODevice& stream) {
            if (file.FileType == ftLWKX)
                WritePortableDevice(stream, database, database.Passwords,
                                    QFileInfo(file.LocalFileName).completeBaseName(), file.Key, true);
            else
                database.SaveToStream(stream, true, file.Key);
        });
        file.AsRead->Commit(out);
        return;
    }
    const bool exists = FileTypeOfFile(file.LocalFileName) == ftLWKE;
    TContainer::Update update(exists ? file.LocalFileName : QString(), file.LocalFileName, file.AsRead.get());
    for (const auto& [name, bytes] : documents)
        update.put(name, bytes);
    update.put(QString::fromLatin1(TContainer::DatabaseMember), containerDocument(database, file));
    update.commit();
}

void SaveDatabaseWithNewKey(const TPassFile& database, const TCurFile& oldFile, const TCurFile& newFile)
{
    if (newFile.FileType != ftLWKE || oldFile.FileType != ftLWKE) {
        SaveDatabase(database, newFile);
        return;
    }
    refuseExpired(database);
    // Before the documents are read under the old key: another key may have come meanwhile.
    oldFile.AsRead->Check(oldFile.LocalFileName);
    TContainer::Update update(oldFile.LocalFileName, newFile.LocalFileName, newFile.AsRead.get());
    RecodeDocumentsInto(update, oldFile, newFile);
    update.put(QString::fromLatin1(TContainer::DatabaseMember), containerDocument(database, newFile));
    update.commit();
}

void TakeHeaderValues(const TPassFile& database, TCurFile& file)
{
    file.AuthType = TAuthenticationType(database.AuthType);
    file.EncType = TEncryptionType(database.EncType);
    file.KDFType = TKDFType(database.KDFType);
    file.KDFSalt = database.FingerPrint;
    file.KDFIterations = database.KDFIterations > 0 ? database.KDFIterations : 4096;
    file.Comments = database.Comments;
    file.Hint = database.Hint;
    file.Offline = database.Offline();
}
