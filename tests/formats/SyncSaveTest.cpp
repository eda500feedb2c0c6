/*
 * Tests saving the two databases of a synchronisation together. SyncSaveTest writes two
 * password-protected files into a temporary folder and reopens them, so each TCurFile record
 * matches what is on disk. Appending a byte behind the records' back makes the next save throw
 * EFileChanged. SyncDocumentTest adds document entries whose bytes are stored in container files.
 * It checks that documents are carried into the other container, that nothing changes when either
 * save fails, that rows which cannot be carried are reported, and that a deleted entry's document
 * stays until the next check.
 */
#include "formats/SyncSave.h"
#include "DocumentBytes.h"
#include "SyncFixture.h"
#include "crypto/LWException.h"
#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "formats/FileRecord.h"
#include "formats/StoredDocuments.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using testsupport::DumpDatabase;

// The single password used to write and reopen every file.
const QString Password = QStringLiteral("sync me");

// Returns empty bytes when the file cannot be opened.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two database files on disk, opened as the window opens them, so that saves check the files' records.
class SyncSaveTest : public SyncFixture
{
protected:
    QTemporaryDir dir;
    TCurFile leftFile;
    TCurFile rightFile;
    std::unique_ptr<TPassFile> leftOpen;
    std::unique_ptr<TPassFile> rightOpen;

    // Header values are taken from the database before the key is made, and the key is made before
    // the save, since MakeKey is given the file record.
    static TCurFile write(const TPassFile& database, const QString& path, TFileType type = ftLWKD)
    {
        TCurFile file;
        file.DisplayFileName = file.LocalFileName = path;
        file.FileType = type;
        TakeHeaderValues(database, file);
        file.Key = MakeKey(Password, nullptr, file);
        SaveDatabase(database, file);
        return file;
    }

    // Opens the path with a fresh record and then replaces the caller's record with it, so later
    // saves compare against what was read from disk.
    static std::unique_ptr<TPassFile> open(TCurFile& file)
    {
        TCurFile opened;
        opened.DisplayFileName = opened.LocalFileName = file.LocalFileName;
        auto database = OpenDatabase(opened, Password, nullptr);
        file = opened;
        return database;
    }

    // Tests call SetUp again inside their loops. Clearing the trees first keeps entries from an
    // earlier pass out of the rewritten files.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        left.Passwords.Clear();
        right.Passwords.Clear();
        entry(left, QStringLiteral("Web"), QStringLiteral("LeftOnly"),
              QStringLiteral("00000000-0000-0000-0000-000000000001"));
        entry(right, QString(), QStringLiteral("RightOnly"), QStringLiteral("00000000-0000-0000-0000-000000000002"));
        leftFile = write(left, dir.filePath(QStringLiteral("left.lwkd")));
        rightFile = write(right, dir.filePath(QStringLiteral("right.lwkd")));
        leftOpen = open(leftFile);
        rightOpen = open(rightFile);
    }

    // Another program writes the file after it was opened here.
    static void changeBehindOurBack(const QString& path)
    {
        // One appended byte makes the file differ from what its record knows.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\n");
    }

    // Saves both opened databases through their records, with no documents of a run.
    void saveBoth() { SaveDatabasePair(*leftOpen, leftFile, *rightOpen, rightFile); }
};

// Document entries on both sides, their documents stored in the files.
class SyncDocumentTest : public SyncSaveTest
{
protected:
    // Hides the outer fp. The last group is "0000000001" followed by two digits, so fp(3) gives
    // "00000000-0000-0000-0000-000000000103".
    static QString fp(int n)
    {
        return QStringLiteral("00000000-0000-0000-0000-0000000001%1").arg(n, 2, 10, QChar(u'0'));
    }

    // Tags records the time offset, so two copies stamped at different times also differ in a
    // value.
    TInfo2Item& document(TPassFile& database, const QString& id, int n, double secondsAfterBase = 0)
    {
        TInfo2Item& item = entry(database, QStringLiteral("Papers"), id, fp(n), secondsAfterBase);
        item.SetInfoClass(icDocument);
        item.Tags = QStringLiteral("changed %1 s after").arg(secondsAfterBase);
        return item;
    }

    // Writes both databases (`leftType`, `rightType`), stores the documents `stored` names (entry fingerprint
    // number and side) and opens both files again.
    void writeBoth(TFileType leftType, TFileType rightType,
                   const std::vector<std::tuple<const TPassFile*, int, QByteArray>>& stored)
    {
        // ftLWKE files get the .lwke suffix and all others .lwkd.
        const auto name = [](const char* base, TFileType type) {
            return QString::fromLatin1(base) + (type == ftLWKE ? QStringLiteral(".lwke") : QStringLiteral(".lwkd"));
        };
        leftFile = write(left, dir.filePath(name("left", leftType)), leftType);
        rightFile = write(right, dir.filePath(name("right", rightType)), rightType);
        // Each document goes into its own side's file under the entry with that fingerprint, which
        // must exist in that database.
        for (const auto& [database, n, bytes] : stored)
            SaveDocumentBytes(database == &left ? leftFile : rightFile, *database->Passwords.FindByFinger(fp(n), true),
                              bytes);
        // Reopening after the documents are stored brings the records up to the files' final
        // bytes.
        leftOpen = open(leftFile);
        rightOpen = open(rightFile);
    }

    // Setting File lets the plan reach the stored documents of that file. FileName is the bare
    // name that report messages quote.
    TSyncSide fileSide(TPassFile& database, const TCurFile& file)
    {
        TSyncSide s = side(database, "");
        s.FileName = QFileInfo(file.LocalFileName).fileName();
        s.File = &file;
        return s;
    }

    TSyncReport synchronise(TSyncPlan& p)
    {
        // The run's documents are handed to the paired save, so carried document bytes are written
        // with both databases.
        return p.Apply([&] { SaveDatabasePair(*leftOpen, leftFile, *rightOpen, rightFile, p.Documents()); });
    }

    // The stored document of entry `n` in the file as it is on disk now.
    static QByteArray storedOnDisk(const TCurFile& file, int n)
    {
        // Works on a copy, because open replaces the record it is given, so the test's own record
        // stays as it is.
        TCurFile again = file;
        const auto database = open(again);
        const TInfo2Item* item = database->Passwords.FindByFinger(fp(n), true);
        // A distinct value makes an absent entry fail the comparison instead of matching empty
        // bytes.
        return item ? LoadDocumentBytes(again, *item) : QByteArray("no entry");
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        left.Passwords.Clear();
        right.Passwords.Clear();
        // Other modes on the right: a document copied without being encrypted again would not open there.
        right.EncType = etAES_CBC;
        // Contract exists on both sides, with the left 10 s newer. Notes is only on the left, Scan
        // only on the right, and Mail is a plain left-only entry.
        document(left, QStringLiteral("Contract"), 1, 10);
        document(right, QStringLiteral("Contract"), 1);
        document(left, QStringLiteral("Notes"), 2);
        document(right, QStringLiteral("Scan"), 3);
        entry(left, QString(), QStringLiteral("Mail"), fp(4));
    }
};

// Rows come in left tree order, then right-only rows. Only the right Contract is updated, and its
// report path uses backslashes.
TEST_F(SyncDocumentTest, AddedAndUpdatedDocumentsAreCarriedIntoTheOtherContainer)
{
    writeBoth(ftLWKE, ftLWKE,
              {{&left, 1, "contract, second version"},
               {&right, 1, "contract, first version"},
               {&left, 2, "notes"},
               {&right, 3, "scan"}});
    TSyncPlan p(fileSide(*leftOpen, leftFile), fileSide(*rightOpen, rightFile));
    p.Build();
    ASSERT_EQ(rowIds(p), (QStringList{"Contract", "Notes", "Mail", "Scan"}));
    const TSyncReport report = synchronise(p);
    EXPECT_EQ(report.Right.Updated, QStringList{QStringLiteral("\\Papers\\Contract")});
    EXPECT_FALSE(report.HasNotCarried());
    EXPECT_TRUE(p.Rows().empty());

    // After the run, both containers hold the newer Contract, the left's Notes, and the right's
    // Scan.
    for (const TCurFile* file : {&leftFile, &rightFile}) {
        SCOPED_TRACE(file->LocalFileName.toStdString());
        EXPECT_EQ(storedOnDisk(*file, 1), "contract, second version");
        EXPECT_EQ(storedOnDisk(*file, 2), "notes");
        EXPECT_EQ(storedOnDisk(*file, 3), "scan");
    }
    // The files' records follow the paired save, and a later save keeps the carried documents.
    EXPECT_NO_THROW(saveBoth());
    // The Notes document carried into the right container is still there after an ordinary paired
    // save.
    EXPECT_EQ(storedOnDisk(rightFile, 2), "notes");
}

// Each pass changes one file behind its record. The right file is the second one saved, so both
// the first save failing and the second save failing are tried.
TEST_F(SyncDocumentTest, WhenEitherSaveFailsNeitherContainerChanges)
{
    for (const bool secondFails : {true, false}) {
        SCOPED_TRACE(secondFails ? "the second save fails" : "the first save fails");
        SetUp();
        writeBoth(
            ftLWKE, ftLWKE,
            {{&left, 1, "contract, second version"}, {&right, 1, "contract, first version"}, {&right, 3, "scan"}});
        // The first file written takes a document the second one sends, and must give it back.
        TSyncPlan p(fileSide(*leftOpen, leftFile), fileSide(*rightOpen, rightFile));
        p.Build();
        changeBehindOurBack(secondFails ? rightFile.LocalFileName : leftFile.LocalFileName);
        const QByteArray leftBytes = bytesOf(leftFile.LocalFileName);
        const QByteArray rightBytes = bytesOf(rightFile.LocalFileName);

        EXPECT_THROW(synchronise(p), EFileChanged);
        EXPECT_EQ(bytesOf(leftFile.LocalFileName), leftBytes);
        EXPECT_EQ(bytesOf(rightFile.LocalFileName), rightBytes);
        // After the failure, the plan holds no documents for the left file any more.
        EXPECT_TRUE(p.Documents().For(leftFile.LocalFileName).empty()) << "the run's documents are dropped";
    }
}

// Documents live in containers only: a document row that has no container on either end is left as it is and
// reported, while the other rows are carried out.
TEST_F(SyncDocumentTest, ADocumentWithoutAContainerOnBothSidesIsNotCarried)
{
    // When one side is no .lwke container, document rows going into it or coming out of it are
    // reported per side as not carried. When both are containers but nothing was stored, the
    // missing document is reported. In each case Mail is still added to the right, and the right
    // database ends with its Contract and Scan plus Mail.
    struct Case
    {
        const char* name;
        TFileType leftType, rightType;
        QStringList notCarriedLeft, notCarriedRight;
    };
    const QString missing = QStringLiteral("The document is missing from \"%1\".");
    const Case cases[] = {
        {"into a native document",
         ftLWKE,
         ftLWKD,
         {"\\Papers\\Scan: \"right.lwkd\" is no database container and holds no document."},
         {"\\Papers\\Contract: \"right.lwkd\" is no database container, which documents need.",
          "\\Papers\\Notes: \"right.lwkd\" is no database container, which documents need."}},
        {"out of a native document",
         ftLWKD,
         ftLWKE,
         {"\\Papers\\Scan: \"left.lwkd\" is no database container, which documents need."},
         {"\\Papers\\Contract: \"left.lwkd\" is no database container and holds no document.",
          "\\Papers\\Notes: \"left.lwkd\" is no database container and holds no document."}},
        {"a document never stored",
         ftLWKE,
         ftLWKE,
         {"\\Papers\\Scan: " + missing.arg(QStringLiteral("right.lwke"))},
         {"\\Papers\\Contract: " + missing.arg(QStringLiteral("left.lwke")),
          "\\Papers\\Notes: " + missing.arg(QStringLiteral("left.lwke"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        writeBoth(c.leftType, c.rightType, {});
        TSyncPlan p(fileSide(*leftOpen, leftFile), fileSide(*rightOpen, rightFile));
        p.Build();
        const TSyncReport report = synchronise(p);
        EXPECT_EQ(report.Left.NotCarried, c.notCarriedLeft);
        EXPECT_EQ(report.Right.NotCarried, c.notCarriedRight);
        EXPECT_EQ(report.Right.Added, QStringList{QStringLiteral("\\Mail")});
        EXPECT_TRUE(report.Text().contains(c.notCarriedRight.first()));
        // Rows that were not carried stay in the plan, while the carried Mail row is removed.
        EXPECT_EQ(rowIds(p), (QStringList{"Contract", "Notes", "Scan"})) << "the document rows stay";
        EXPECT_EQ(testsupport::CountEntries(*rightOpen), 3);
    }
}

// As the recycle bin's own deletion, a deleted entry's document stays in the container until the database is next
// checked on opening.
TEST_F(SyncDocumentTest, ADeletedDocumentEntryLeavesItsDocumentUntilTheNextCheck)
{
    // The right keeps only Notes' fingerprint in its trash, so Notes is proposed for Delete on the
    // left.
    right.Passwords.Clear();
    right.TrashCan.Add()->SetFingerPrint(fp(2));
    writeBoth(ftLWKE, ftLWKE, {{&left, 2, "notes"}});
    TSyncPlan p(fileSide(*leftOpen, leftFile), fileSide(*rightOpen, rightFile));
    p.Build();
    ASSERT_EQ(rowOf(p, QStringLiteral("Notes"))->Action, TSyncAction::Delete);
    const TSyncReport report = synchronise(p);
    ASSERT_EQ(report.Left.Deleted, QStringList{QStringLiteral("\\Papers\\Notes")});

    // The container member checked here is named by the fingerprint without its dashes.
    const QString member = fp(2).remove(u'-');
    EXPECT_TRUE(TContainer::memberNames(leftFile.LocalFileName).contains(member));
    TCurFile again = leftFile;
    const auto reopened = open(again);
    // Validating the reopened database is what removes the orphaned member from the container.
    ValidateDatabase(*reopened, again);
    EXPECT_FALSE(TContainer::memberNames(leftFile.LocalFileName).contains(member));
}

// One left-only and one right-only entry make two rows. After applying and saving both, each
// reopened file holds both entries.
TEST_F(SyncSaveTest, BothFilesTakeTheSynchronisedContent)
{
    TSyncPlan p(side(*leftOpen, "left"), side(*rightOpen, "right"));
    p.Build();
    ASSERT_EQ(p.Rows().size(), 2u);
    p.Apply([&] { saveBoth(); });
    TCurFile again = leftFile;
    const auto leftRead = open(again);
    again = rightFile;
    const auto rightRead = open(again);
    EXPECT_EQ(testsupport::CountEntries(*leftRead), 2);
    EXPECT_EQ(testsupport::CountEntries(*rightRead), 2);
    // The records follow the saves: the next save is not taken for a foreign change.
    EXPECT_NO_THROW(saveBoth());
}

// In both failure orders, both files keep their bytes and both in-memory databases keep their
// dumped content, so the applied actions are rolled back too.
TEST_F(SyncSaveTest, WhenEitherSaveFailsNeitherFileChanges)
{
    for (const bool secondFails : {true, false}) {
        SCOPED_TRACE(secondFails ? "the second save fails" : "the first save fails");
        SetUp();
        changeBehindOurBack(secondFails ? rightFile.LocalFileName : leftFile.LocalFileName);
        const QByteArray leftBytes = bytesOf(leftFile.LocalFileName);
        const QByteArray rightBytes = bytesOf(rightFile.LocalFileName);
        const QString leftBefore = DumpDatabase(*leftOpen);
        const QString rightBefore = DumpDatabase(*rightOpen);

        TSyncPlan p(side(*leftOpen, "left"), side(*rightOpen, "right"));
        p.Build();
        EXPECT_THROW(p.Apply([&] { saveBoth(); }), EFileChanged);
        EXPECT_EQ(bytesOf(leftFile.LocalFileName), leftBytes);
        EXPECT_EQ(bytesOf(rightFile.LocalFileName), rightBytes);
        EXPECT_EQ(DumpDatabase(*leftOpen), leftBefore);
        EXPECT_EQ(DumpDatabase(*rightOpen), rightBefore);
    }
}

// Without any plan, the pair save fails on the changed right file. The left file may already have
// been written, so it must hold its old bytes again with a record that matches them, and a plain
// save must then succeed.
TEST_F(SyncSaveTest, AFirstFileRestoredAfterAFailureCanBeSavedAgain)
{
    changeBehindOurBack(rightFile.LocalFileName);
    EXPECT_THROW(saveBoth(), EFileChanged);
    // The left file holds its old bytes again and its record knows them.
    EXPECT_NO_THROW(SaveDatabase(*leftOpen, leftFile));
}

} // namespace
