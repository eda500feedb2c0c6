/*
 * Keeps attached documents in the database container. Each document is compressed with zlib,
 * enciphered under the database's key and mode, and stored as a member named after its entry.
 * Saving, deleting and validating go through a TContainer::Update, which is committed last.
 * Loading and recoding read single members, and RecodeDocumentsInto re-enciphers every member
 * under a new file's key and mode. ValidateDatabase drops members that no entry refers to.
 */
#include "formats/StoredDocuments.h"

#include "crypto/CipherStreams.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "formats/Container.h"
#include "model/Compression.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include <QFileInfo>
#include <QSet>

namespace {

// The database's mode decides the framing of its stored documents.
QByteArray cipher(const TCurFile& file, const QByteArray& input, bool encrypt)
{
    // CBC is used for etAES_CBC, and ECB for every other mode.
    const int keyLength = int(file.Key.size());
    return file.EncType == etAES_CBC ? CipherBytesCBC(input, file.Key.data(), keyLength, encrypt)
                                     : CipherBytesECB(input, file.Key.data(), keyLength, encrypt);
}

QByteArray encodeDocument(const TCurFile& file, const QByteArray& plain)
{
    // Compression comes before encipherment, and decodeDocument undoes the two steps in reverse
    // order.
    QByteArray wrapped = compression::zlibCompress(plain, 0);
    ScopedWipe wipeWrapped(wrapped);
    return cipher(file, wrapped, true);
}

QByteArray decodeDocument(const TCurFile& file, const QByteArray& stored)
{
    QByteArray wrapped = cipher(file, stored, false);
    ScopedWipe wipeWrapped(wrapped);
    // The decompression limit is derived from the size of the deciphered data.
    return compression::zlibDecompress(wrapped, compression::documentDecompressLimit(wrapped.size()));
}

bool isContainer(const QString& path)
{
    // Only an existing regular file whose type is ftLWKE counts as a container.
    return QFileInfo(path).isFile() && FileTypeOfFile(path) == ftLWKE;
}

void collectDocumentNames(const TInfo2Items& list, QSet<QString>& names)
{
    for (const TInfo2Item* item : list) {
        // Only document entries contribute names, but every item's children are searched, folders
        // included.
        if (item->InfoClass() == icDocument)
            names.insert(item->GetDocumentNameInDB());
        collectDocumentNames(item->SubItems(), names);
    }
}

} // namespace

void SaveDocument(const TCurFile& file, const TInfo2Item& entry, QIODevice& source)
{
    // A file that is there but no container is someone's data: it is never replaced by a new archive.
    const bool exists = QFileInfo::exists(file.LocalFileName);
    if (exists && !isContainer(file.LocalFileName))
        throw EInvalidFileFormat(LwTr("Cannot save file \"%1\". Error: %2")
                                     .arg(file.LocalFileName, LwTr("The file is not a database container.")));
    QByteArray plain = source.readAll();
    ScopedWipe wipePlain(plain);
    // When no file exists, the update starts without a source and writes a new container.
    TContainer::Update update(exists ? file.LocalFileName : QString(), file.LocalFileName, file.AsRead.get());
    // The member named after the entry is added or replaced.
    update.put(entry.GetDocumentNameInDB(), encodeDocument(file, plain));
    update.commit();
}

void LoadDocument(const TCurFile& file, const TInfo2Item& entry, QIODevice& target)
{
    const std::optional<QByteArray> stored = TContainer::readMember(file.LocalFileName, entry.GetDocumentNameInDB());
    // A missing member is reported as an invalid format.
    if (!stored)
        throw EInvalidFileFormat(LwTr("Invalid file format."));
    QByteArray plain = decodeDocument(file, *stored);
    ScopedWipe wipePlain(plain);
    // A short write to the target fails with the device's error text.
    if (target.write(plain) != plain.size())
        throw ELWException(target.errorString());
}

std::optional<QByteArray> RecodeDocument(const TCurFile& from, const TCurFile& to, const TInfo2Item& entry)
{
    const std::optional<QByteArray> stored = TContainer::readMember(from.LocalFileName, entry.GetDocumentNameInDB());
    // Unlike LoadDocument, a missing member here yields nullopt instead of an exception.
    if (!stored)
        return std::nullopt;
    QByteArray plain = decodeDocument(from, *stored);
    ScopedWipe wipePlain(plain);
    return encodeDocument(to, plain);
}

void DeleteDocument(const TCurFile& file, const TInfo2Item& entry)
{
    // Without a file there is nothing to remove from.
    if (!QFileInfo(file.LocalFileName).isFile())
        return;
    TContainer::Update update(file.LocalFileName, file.LocalFileName, file.AsRead.get());
    update.remove(entry.GetDocumentNameInDB());
    update.commit();
}

void RecodeDocumentsInto(TContainer::Update& update, const TCurFile& oldFile, const TCurFile& newFile)
{
    TContainer::readMembers(oldFile.LocalFileName, [&](const QString& name, const QByteArray& stored) {
        // The database member is not recoded here.
        if (name == QLatin1String(TContainer::DatabaseMember))
            return;
        // The offline marker is no stored document: it is not encrypted and moves over as it is.
        if (name == QLatin1String(TContainer::OfflineMember)) {
            update.put(name, stored);
            return;
        }
        QByteArray plain = decodeDocument(oldFile, stored);
        ScopedWipe wipePlain(plain);
        update.put(name, encodeDocument(newFile, plain));
    });
}

void RecodeDocuments(const TCurFile& oldFile, const TCurFile& newFile)
{
    // The new container starts without a source, so it holds only what RecodeDocumentsInto puts in
    // before the commit.
    TContainer::Update update(QString(), newFile.LocalFileName);
    RecodeDocumentsInto(update, oldFile, newFile);
    update.commit();
}

void ValidateDatabase(const TPassFile& database, const TCurFile& file)
{
    // An expired database was emptied in memory: every stored document would look orphaned.
    if (database.AccessExpired())
        return;
    const QString& fileName = file.LocalFileName;
    if (!isContainer(fileName))
        return;
    // The two fixed members start the set, so they are never counted as orphans.
    QSet<QString> keep{QString::fromLatin1(TContainer::DatabaseMember), QString::fromLatin1(TContainer::OfflineMember)};
    collectDocumentNames(database.Passwords, keep);
    // Entries in the recycle bin still count as referenced, so their documents are kept.
    collectDocumentNames(database.TrashCan, keep);
    const QStringList members = TContainer::memberNames(fileName);
    const bool orphans =
        std::any_of(members.begin(), members.end(), [&](const QString& n) { return !keep.contains(n); });
    // The container is rewritten only when at least one member is unreferenced.
    if (!orphans)
        return;
    TContainer::Update update(fileName, fileName, file.AsRead.get());
    // Only the members named in `keep` are copied from the source into the new container.
    update.filterSource([&](const QString& name) { return keep.contains(name); });
    update.commit();
}
