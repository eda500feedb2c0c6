/*
 * Tests how per-entry documents are stored as members of a container file. Documents can be saved,
 * replaced, loaded and deleted, and loading with a wrong key fails. Recoding copies every document
 * member to a new container under another key and mode, and leaves the old one alone. Validation
 * removes the member of an entry that was deleted, but keeps the members of entries in the trash,
 * the offline member and the database member. Any zip archive is recognised as a container, yet
 * fails to open when it has no database member.
 */
#include "formats/StoredDocuments.h"
#include "DocumentBytes.h"
#include "crypto/LWException.h"
#include "formats/Container.h"
#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Two descriptions of one path built with different passwords get different keys.
// SaveLoadReplaceDelete and RecodeMovesEveryDocumentToTheNewKeyAndMode rely on this for their
// wrong-key checks.
TCurFile containerFile(const QString& path, const QString& password, TEncryptionType mode)
{
    TCurFile file;
    file.LocalFileName = path;
    file.FileType = ftLWKE;
    file.EncType = mode;
    file.KDFType = kdfLMD;
    file.Key = MakeKey(password, nullptr, file);
    return file;
}

// Sorted so that comparisons do not depend on the order in which members appear in the archive.
QStringList sortedMembers(const QString& path)
{
    QStringList names = TContainer::memberNames(path);
    names.sort();
    return names;
}

class StoredDocuments : public ::testing::Test
{
protected:
    StoredDocuments()
    {
        // Each slot receives a document-class entry. The entries stay owned by database.Passwords,
        // and the array only points at them.
        for (TInfo2Item*& entry : entries) {
            entry = database.Passwords.Add();
            entry->SetInfoClass(icDocument);
        }
    }
    QTemporaryDir dir;
    TPassFile database;
    TInfo2Item* entries[3];
};

} // namespace

TEST_F(StoredDocuments, SaveLoadReplaceDelete)
{
    const TCurFile file = containerFile(dir.filePath("db.lwke"), "pw", etAES_CBC);
    SaveDocumentBytes(file, *entries[0], "first");
    // 1 << 20 is 1048576 bytes of 'z', a document well beyond a single small buffer.
    SaveDocumentBytes(file, *entries[1], QByteArray(1 << 20, 'z'));
    EXPECT_EQ(LoadDocumentBytes(file, *entries[0]), "first");
    EXPECT_EQ(LoadDocumentBytes(file, *entries[1]), QByteArray(1 << 20, 'z'));
    // indexOf gives 0 only when the stored member starts with the plaintext, and -1 when the
    // plaintext is absent. Either way, this checks that the plaintext is not stored at the
    // member's start.
    EXPECT_NE(TContainer::readMember(file.LocalFileName, entries[0]->GetDocumentNameInDB())->indexOf("first"), 0)
        << "stored encrypted";

    SaveDocumentBytes(file, *entries[0], "second version");
    EXPECT_EQ(LoadDocumentBytes(file, *entries[0]), "second version");
    // Replacing a document rewrites its member and does not add a second one. The count stays at
    // two.
    EXPECT_EQ(TContainer::memberNames(file.LocalFileName).size(), 2);

    DeleteDocument(file, *entries[0]);
    EXPECT_THROW(LoadDocumentBytes(file, *entries[0]), EInvalidFileFormat);
    EXPECT_EQ(LoadDocumentBytes(file, *entries[1]), QByteArray(1 << 20, 'z'));

    const TCurFile wrongKey = containerFile(file.LocalFileName, "other", etAES_CBC);
    // Same path, different password: reading must fail instead of returning wrong bytes.
    EXPECT_THROW(LoadDocumentBytes(wrongKey, *entries[1]), ELWException);
}

TEST_F(StoredDocuments, RecodeMovesEveryDocumentToTheNewKeyAndMode)
{
    const TCurFile oldFile = containerFile(dir.filePath("old.lwke"), "old", etAES_ECB);
    SaveDocumentBytes(oldFile, *entries[0], "alpha");
    // An empty document is stored too, to show that zero-length members survive the recode.
    SaveDocumentBytes(oldFile, *entries[1], QByteArray());
    SaveDatabase(database, oldFile);

    {
        // Source and target are the same path, so the offline member is added to the old container
        // in place.
        TContainer::Update update(oldFile.LocalFileName, oldFile.LocalFileName);
        update.put(TContainer::OfflineMember, "");
        update.commit();
    }

    const TCurFile newFile = containerFile(dir.filePath("new.lwke"), "new", etAES_CBC);
    RecodeDocuments(oldFile, newFile);
    QStringList expected{entries[0]->GetDocumentNameInDB(), entries[1]->GetDocumentNameInDB(),
                         QString::fromLatin1(TContainer::OfflineMember)};
    expected.sort();
    // The database member is missing from the new file. RecodeDocuments copies only the document
    // and offline members.
    EXPECT_EQ(sortedMembers(newFile.LocalFileName), expected) << "the caller writes the new database document";
    EXPECT_EQ(LoadDocumentBytes(newFile, *entries[0]), "alpha");
    EXPECT_EQ(LoadDocumentBytes(newFile, *entries[1]), QByteArray());
    const TCurFile oldKeyOnNewFile = containerFile(newFile.LocalFileName, "old", etAES_ECB);
    EXPECT_THROW(LoadDocumentBytes(oldKeyOnNewFile, *entries[0]), ELWException);
    EXPECT_EQ(LoadDocumentBytes(oldFile, *entries[0]), "alpha") << "the old container stays as it was";
}

TEST_F(StoredDocuments, ValidateDropsOrphansAndKeepsOfflineAndTheDatabase)
{
    const TCurFile file = containerFile(dir.filePath("db.lwke"), "pw", etAES_ECB);
    for (TInfo2Item* entry : entries)
        SaveDocumentBytes(file, *entry, entry->FingerPrint().toUtf8());
    SaveDatabase(database, file);
    {
        TContainer::Update update(file.LocalFileName, file.LocalFileName, file.AsRead.get());
        update.put(TContainer::OfflineMember, "");
        update.commit();
    }
    // One entry is deleted, one goes to the trash (its document stays).
    const QString orphan = entries[0]->GetDocumentNameInDB();
    database.Passwords.Delete(database.Passwords.IndexOf(entries[0]));
    entries[1]->MoveTo(database.TrashCan);

    // Validation runs with one entry deleted and one in the trash. Only the deleted entry's member
    // counts as an orphan.
    ValidateDatabase(database, file);
    const QStringList members = TContainer::memberNames(file.LocalFileName);
    EXPECT_FALSE(members.contains(orphan));
    EXPECT_TRUE(members.contains(entries[1]->GetDocumentNameInDB()));
    EXPECT_TRUE(members.contains(entries[2]->GetDocumentNameInDB()));
    EXPECT_TRUE(members.contains(TContainer::OfflineMember));
    EXPECT_TRUE(members.contains(TContainer::DatabaseMember));
    EXPECT_EQ(LoadDocumentBytes(file, *entries[2]), entries[2]->FingerPrint().toUtf8());
}

TEST(ContainerDatabase, AnyZipArchiveIsAContainerAndFailsWithoutTheDatabaseMember)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("photos.zip");
    // An empty source path makes a new archive that holds only the photo.
    TContainer::Update update(QString(), path);
    update.put("holiday.jpg", "not a database");
    update.commit();
    TCurFile file;
    file.LocalFileName = path;
    EXPECT_EQ(FileTypeOfFile(path), ftLWKE);
    // The zip is typed as a container from the file alone. Reading its header and opening it fail
    // with EInvalidFileFormat because the database member is missing.
    EXPECT_THROW(ReadFileHeader(file), EInvalidFileFormat);
    EXPECT_THROW(OpenDatabase(file, "pw", nullptr), EInvalidFileFormat);
}
