// What saving must never do: overwrite another process's change, replace a link or a read-only file, widen a
// file's mode, write over a file that is no container, empty an expired container, or write a file that does
// not open again.
#include "DocumentBytes.h"
#include "crypto/LWException.h"
#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "formats/KeyFile.h"
#include "formats/PortableWriter.h"
#include "formats/StoredDocuments.h"
#include "model/Clock.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "model/SafeFile.h"
#include "support/RecordingReporter.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

const QString Password = QStringLiteral("correct horse");

// Reads the whole file. A missing or unreadable file gives an empty array, so comparing it with
// bytes read earlier fails the expectation instead of throwing.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the permission bits, masked with 07777, which keeps the setuid, setgid and sticky bits
// as well. stat follows symlinks, so for a link this is the target's mode. Any stat failure
// returns mode_t(-1), which matches no mode the tests expect.
mode_t modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

// chmod follows symlinks, so calling this on a link path changes the target's mode.
void chmodPath(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// A new description of `path` for a database of the given kind, keyed by Password.
TCurFile describe(const TPassFile& database, const QString& path, TFileType type)
{
    // The header values are copied in from the database before MakeKey is called, because MakeKey
    // receives this filled description.
    TCurFile file;
    file.LocalFileName = path;
    file.FileType = type;
    TakeHeaderValues(database, file);
    file.Key = MakeKey(Password, nullptr, file);
    return file;
}

// One process's view of a database file: its description and the database it opened.
struct Session
{
    TCurFile file;
    std::unique_ptr<TPassFile> database;

    // Only the path is set beforehand. The rest of `file` is whatever OpenDatabase leaves there,
    // and AnEmptyFingerprintIsReplacedAndTheSavedFileOpens reads KDFSalt from it. Every later save
    // of this session goes through that same description.
    explicit Session(const QString& path, const QString& password = Password)
    {
        file.LocalFileName = path;
        database = OpenDatabase(file, password, nullptr);
    }
    // The new entry has only its ID set, which is enough for Find to locate it after a reopen.
    void addEntry(const QString& name) { database->Passwords.Add()->ID = name; }
    void save() { SaveDatabase(*database, file); }
};

class SaveSafety : public ::testing::TestWithParam<TFileType>
{
protected:
    // Both file names sit in the same per-test temporary directory. The extension follows the
    // parameter, so each test runs once on a native file and once on a container.
    QString path() const { return dir.filePath(GetParam() == ftLWKE ? "db.lwke" : "db.lwkd"); }

    // A database with one document entry (stored when the file is a container); returns the entry's fingerprint.
    QString create(const QString& at)
    {
        TPassFile database;
        // The fingerprint is set before describe, so the header values copied into the description
        // come from a database that already has one.
        database.FingerPrint = NewFingerPrint();
        TInfo2Item* document = database.Passwords.Add();
        document->ID = QStringLiteral("Contract");
        document->SetInfoClass(icDocument);
        const TCurFile file = describe(database, at, GetParam());
        SaveDatabase(database, file);
        // Document bytes are stored only after the database is written, and only for a container.
        if (GetParam() == ftLWKE)
            SaveDocumentBytes(file, *document, "the contract");
        return document->FingerPrint();
    }

    // Removed together with everything in it when the test object is destroyed.
    QTemporaryDir dir;
};

} // namespace

TEST_P(SaveSafety, AnotherWritersChangeIsNeverOverwritten)
{
    // Both sessions read the same bytes. After the second one saves, the first one's view is
    // stale, and its save must throw EFileChanged and leave the second session's bytes in place.
    create(path());
    Session first(path());
    Session second(path());
    second.addEntry(QStringLiteral("from the second"));
    second.save();
    const QByteArray afterSecond = fileBytes(path());

    first.addEntry(QStringLiteral("from the first"));
    EXPECT_THROW(first.save(), EFileChanged);
    EXPECT_EQ(fileBytes(path()), afterSecond);
    EXPECT_TRUE(first.database->Passwords.Find(QStringLiteral("from the first"))) << "the memory is kept";

    // The second process goes on saving: its own saves are no foreign change.
    second.addEntry(QStringLiteral("again"));
    // This save must not throw. A session's own earlier save does not count as a change by another
    // writer.
    second.save();
    if (GetParam() == ftLWKE) {
        TInfo2Item* document = second.database->Passwords.Find(QStringLiteral("Contract"));
        ASSERT_TRUE(document);
        SaveDocumentBytes(second.file, *document, "second version");
        // A document stored through this session's own description does not block its next save.
        second.save();
        // A change of a stored document alone is a change of the file too.
        Session third(path());
        TInfo2Item* same = third.database->Passwords.Find(QStringLiteral("Contract"));
        SaveDocumentBytes(third.file, *same, "third version");
        // The only change since second's last save is the document that third stored, yet it is
        // enough to refuse the save. The document keeps third's bytes.
        EXPECT_THROW(second.save(), EFileChanged);
        EXPECT_EQ(LoadDocumentBytes(third.file, *same), "third version");
    }
    Session reopened(path());
    EXPECT_TRUE(reopened.database->Passwords.Find(QStringLiteral("from the second")));
    EXPECT_FALSE(reopened.database->Passwords.Find(QStringLiteral("from the first")));
}

// Nothing is asserted explicitly. An EFileChanged thrown by any save fails the test, so the test
// passes only when a copy of the description sees the session's own save as known.
TEST_P(SaveSafety, CopiesOfADescriptionShareWhatWasRead)
{
    create(path());
    Session session(path());
    const TCurFile copy = session.file; // as the window keeps it while locked, or hands it to a dialog
    session.save();
    // The copy was taken before session.save(), yet it must accept the file as session just wrote
    // it. This is the sense in which copies share the record of what was read.
    SaveDatabase(*session.database, copy);
    // A save elsewhere (a backup) neither checks nor moves the record.
    TCurFile backup = copy;
    backup.LocalFileName = dir.filePath(GetParam() == ftLWKE ? "backup.lwke" : "backup.lwkd");
    SaveDatabase(*session.database, backup);
    // Would throw if the backup save to another path had moved the shared record to the backup's
    // bytes.
    session.save();
}

TEST_P(SaveSafety, ReadOnlyFilesAreRefused)
{
    create(path());
    Session session(path());
    // The file is made read-only only after the session has opened it, so opening succeeds and
    // only the save meets the read-only file.
    chmodPath(path(), 0444);
    const QByteArray before = fileBytes(path());
    session.addEntry(QStringLiteral("new"));
    EXPECT_THROW(session.save(), ELWException);
    EXPECT_EQ(fileBytes(path()), before);
    // A refused save must neither write the file nor reset its mode.
    EXPECT_EQ(modeOf(path()), mode_t(0444));
}

TEST_P(SaveSafety, SavingThroughALinkWritesItsTargetAndKeepsTheMode)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString real = dir.filePath(GetParam() == ftLWKE ? "real/db.lwke" : "real/db.lwkd");
    create(real);
    // The file is checked right after it is created, before any chmod.
    EXPECT_EQ(modeOf(real), mode_t(0600)) << "a new database is for its owner only";
    // A mode other than 0600 is set, so a save that rewrote the target with default permissions
    // would show up as a changed mode.
    chmodPath(real, 0640);
    ASSERT_TRUE(QFile::link(real, path()));

    Session session(path());
    session.addEntry(QStringLiteral("through the link"));
    session.save();
    // The link itself must survive the save, rather than being replaced by a regular file.
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(modeOf(real), mode_t(0640));
    Session reopened(real);
    EXPECT_TRUE(reopened.database->Passwords.Find(QStringLiteral("through the link")));
}

TEST_P(SaveSafety, AnEmptyFingerprintIsReplacedAndTheSavedFileOpens)
{
    TPassFile database;
    // The fingerprint is cleared while the KDF is PBKDF2 with 1000 iterations. The test then
    // expects opening to supply a fingerprint and to use it as the KDF salt.
    database.KDFType = kdfPBKDF2;
    database.KDFIterations = 1000;
    database.FingerPrint.clear();
    database.Passwords.Add()->ID = QStringLiteral("kept");
    SaveDatabase(database, describe(database, path(), GetParam()));

    Session session(path());
    EXPECT_FALSE(session.database->FingerPrint.isEmpty());
    EXPECT_EQ(session.file.KDFSalt, session.database->FingerPrint);
    session.save();
    Session reopened(path());
    // The fingerprint chosen when the file was opened is the one written by the next save, so it
    // stays the same from one open to the next.
    EXPECT_EQ(reopened.database->FingerPrint, session.database->FingerPrint);
    EXPECT_TRUE(reopened.database->Passwords.Find(QStringLiteral("kept")));
}

TEST_P(SaveSafety, AClearDocumentIsReportedAsSuch)
{
    TPassFile database;
    database.FingerPrint = NewFingerPrint();
    SaveDatabase(database, describe(database, path(), GetParam()));
    // A database saved through describe is encrypted and must not be flagged as opened
    // unencrypted.
    EXPECT_FALSE(Session(path()).database->OpenedUnencrypted);

    const QString clear = dir.filePath("clear.lwkd");
    database.SaveToFile(clear, false, TKey256());
    TCurFile file;
    file.LocalFileName = clear;
    // The file written by SaveToFile with `false` opens even with a wrong password. It must then
    // carry the OpenedUnencrypted flag so that the caller can tell.
    EXPECT_TRUE(OpenDatabase(file, QStringLiteral("any typo"), nullptr)->OpenedUnencrypted);
}

TEST_P(SaveSafety, AWriteTheDiskRefusesIsReportedWithItsReason)
{
    create(path());
    Session session(path());
    TInfo2Item* big = session.database->Passwords.Add();
    big->ID = QStringLiteral("big");
    // The comment is the fingerprint text repeated 20000 times. This is meant to make the saved
    // file larger than the limit set below, so the write hits the file-size limit.
    big->SetComment(QString::fromLatin1(NewFingerPrint().toLatin1().repeated(20000)));
    const QByteArray before = fileBytes(path());
    {
        // The limit is the current file size plus 4096 bytes. It is scoped so that the size checks
        // after the block run without it.
        const testsupport::FileSizeLimit limit(before.size() + 4096);
        try {
            session.save();
            ADD_FAILURE() << "the write must fail";
        } catch (const ELWException& e) {
            // The message must name the path and give the reason text for EFBIG. Any other
            // exception type escapes the try and fails the test.
            EXPECT_EQ(e.message(),
                      QStringLiteral("Cannot save file \"%1\". Error: %2").arg(path(), TSafeFile::reasonText(EFBIG)));
        }
    }
    EXPECT_EQ(fileBytes(path()), before);
    // Apart from an unchanged database, the directory must hold no other file, such as a partial
    // copy left by the failed write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(path()).fileName()});
}

INSTANTIATE_TEST_SUITE_P(NativeAndContainer, SaveSafety, ::testing::Values(ftLWKD, ftLWKE));

TEST(ExpiredDatabase, OpeningAndValidatingChangeNothingOnDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("db.lwke");
    // The clock is pinned at 46000.5, before the access limit 46010 set below, so the file is
    // created while access is still allowed.
    TClockOverride clock(46000.5);
    TPassFile database;
    database.FingerPrint = NewFingerPrint();
    database.AccessPolicy = true;
    database.AccessLimitDate = 46010;
    TInfo2Item* document = database.Passwords.Add();
    document->SetInfoClass(icDocument);
    const TCurFile created = describe(database, path, ftLWKE);
    SaveDatabase(database, created);
    SaveDocumentBytes(created, *document, "keep me");
    const QByteArray before = fileBytes(path);

    // 46020.5 is past the limit 46010, so AccessExpired() must be true after ApplyAccessRights.
    clock.Set(46020.5); // the limit date has passed
    TCurFile file;
    file.LocalFileName = path;
    std::unique_ptr<TPassFile> opened = OpenDatabase(file, Password, nullptr);
    opened->ApplyAccessRights();
    ASSERT_TRUE(opened->AccessExpired());
    // An expired database shows no entries in memory. The file on disk still holds the document
    // entry.
    EXPECT_EQ(opened->Passwords.Count(), 0);
    ValidateDatabase(*opened, file);
    // Saving this emptied view would lose the entries, so the save must be refused by policy.
    // Validation before it must not touch the file either.
    EXPECT_THROW(SaveDatabase(*opened, file), EPolicyException);
    EXPECT_EQ(fileBytes(path), before);
    // `document` belongs to the database that created the file. It is used here only to name the
    // stored member, which must still hold its bytes.
    EXPECT_EQ(LoadDocumentBytes(file, *document), "keep me");
}

TEST(StoredDocumentsSafety, AFileThatIsNoContainerIsNeverReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.txt");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone's notes");
    }
    TPassFile database;
    TInfo2Item* document = database.Passwords.Add();
    document->SetInfoClass(icDocument);
    const TCurFile file = describe(database, path, ftLWKE);
    // A plain text file at the container's path makes the save fail with EInvalidFileFormat, and
    // its contents stay as they were.
    EXPECT_THROW(SaveDocumentBytes(file, *document, "document"), EInvalidFileFormat);
    EXPECT_EQ(fileBytes(path), "someone's notes");

    // Where there is no file yet, the container is made (for its owner only).
    TCurFile fresh = file;
    fresh.LocalFileName = dir.filePath("new.lwke");
    SaveDocumentBytes(fresh, *document, "document");
    EXPECT_EQ(LoadDocumentBytes(fresh, *document), "document");
    // The newly created container gets mode 0600, checked on the same path that was just read
    // back.
    EXPECT_EQ(modeOf(fresh.LocalFileName), mode_t(0600));
}

TEST(NewFilesMode, KeyFilesAndClearExportsAreForTheirOwnerOnly)
{
    QTemporaryDir dir;
    RecordingReporter reporter;
    const QString keyFile = dir.filePath("db.kyf");
    ASSERT_TRUE(WriteKeyFile(keyFile, reporter));
    EXPECT_EQ(modeOf(keyFile), mode_t(0600));

    TPassFile database;
    database.Passwords.Add()->SetPass(QStringLiteral("plain secret"));
    const QString clear = dir.filePath("export.xml");
    // Writes a clear export with an empty password and `true`. The resulting file must still be
    // readable only by its owner.
    WritePortableFileWithPassword(database, database.Passwords, clear, QString(), true);
    EXPECT_EQ(modeOf(clear), mode_t(0600));
}

TEST(NewKey, StoredDocumentsMoveToTheNewKeyInTheSameReplacement)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString real = dir.filePath("real/db.lwke");
    const QString link = dir.filePath("db.lwke");
    {
        TPassFile database;
        database.FingerPrint = NewFingerPrint();
        TInfo2Item* document = database.Passwords.Add();
        document->ID = QStringLiteral("Contract");
        document->SetInfoClass(icDocument);
        // The database is created at the real path, inside the subdirectory. The link is made
        // afterwards and points to it.
        const TCurFile file = describe(database, real, ftLWKE);
        SaveDatabase(database, file);
        SaveDocumentBytes(file, *document, "the contract");
    }
    chmodPath(real, 0640);
    ASSERT_TRUE(QFile::link(real, link));

    Session session(link);
    TCurFile newFile = session.file;
    newFile.EncType = etAES_CBC;
    session.database->EncType = etAES_CBC;
    newFile.Key = MakeKey(QStringLiteral("new password"), nullptr, newFile);
    // Both the encryption mode and the password change. The stored document must move to the new
    // key in the same replacement of the file.
    SaveDatabaseWithNewKey(*session.database, session.file, newFile);

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(modeOf(real), mode_t(0640));
    // The real directory must hold only the database afterwards, with no temporary or backup file
    // left beside it.
    EXPECT_EQ(QDir(dir.filePath("real")).entryList(QDir::Files), QStringList{"db.lwke"});
    TCurFile reopened;
    reopened.LocalFileName = link;
    // The old password must now be refused. This shows the file was rewritten with the new key and
    // not merely added to.
    EXPECT_THROW(OpenDatabase(reopened, Password, nullptr), EInvalidPassword);
    std::unique_ptr<TPassFile> database = OpenDatabase(reopened, QStringLiteral("new password"), nullptr);
    const TInfo2Item* document = database->Passwords.Find(QStringLiteral("Contract"));
    ASSERT_TRUE(document);
    // The document is read through the reopened description, so it must be readable with the new
    // key alone.
    EXPECT_EQ(LoadDocumentBytes(reopened, *document), "the contract");

    // Like any save, it refuses a file another process changed.
    Session other(link, QStringLiteral("new password"));
    TInfo2Item* same = other.database->Passwords.Find(QStringLiteral("Contract"));
    SaveDocumentBytes(other.file, *same, "changed elsewhere");
    // other's stored document is a change that session has not read. The replacement is therefore
    // refused, as an ordinary save would be.
    EXPECT_THROW(SaveDatabaseWithNewKey(*session.database, session.file, newFile), EFileChanged);
}
