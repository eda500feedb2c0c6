#include "formats/SyncSave.h"
#include "SyncFixture.h"
#include "crypto/LWException.h"
#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "formats/FileRecord.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using testsupport::DumpDatabase;

const QString Password = QStringLiteral("sync me");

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

    static TCurFile write(const TPassFile& database, const QString& path)
    {
        TCurFile file;
        file.DisplayFileName = file.LocalFileName = path;
        file.FileType = ftLWKD;
        TakeHeaderValues(database, file);
        file.Key = MakeKey(Password, nullptr, file);
        SaveDatabase(database, file);
        return file;
    }

    static std::unique_ptr<TPassFile> open(TCurFile& file)
    {
        TCurFile opened;
        opened.DisplayFileName = opened.LocalFileName = file.LocalFileName;
        auto database = OpenDatabase(opened, Password, nullptr);
        file = opened;
        return database;
    }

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
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\n");
    }

    void saveBoth() { SaveDatabasePair(*leftOpen, leftFile, *rightOpen, rightFile); }
};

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

TEST_F(SyncSaveTest, AFirstFileRestoredAfterAFailureCanBeSavedAgain)
{
    changeBehindOurBack(rightFile.LocalFileName);
    EXPECT_THROW(saveBoth(), EFileChanged);
    // The left file holds its old bytes again and its record knows them.
    EXPECT_NO_THROW(SaveDatabase(*leftOpen, leftFile));
}

} // namespace
