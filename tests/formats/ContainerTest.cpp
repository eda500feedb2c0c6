/*
 * Tests TContainer, an archive of named members starting with "PK". An Update takes a source path
 * and a target path, gathers puts, removes and a source filter, and writes on commit. memberNames
 * and readMember read back the result. A failed commit must leave the previous file and no
 * temporary, and input that is no archive raises EInvalidFileFormat.
 */
#include "formats/Container.h"

#include "crypto/LWException.h"
#include "model/SafeFile.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

// Returns an empty array when the file cannot be opened.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(Container, WritesReadsReplacesAndRemovesMembers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("db.lwke");
    {
        // Source and target are the same path, which does not exist yet. The inner scope ends the
        // Update before reading.
        TContainer::Update update(path, path);
        update.put(TContainer::DatabaseMember, "<passwordfile/>");
        update.put("0123456789abcdef0123456789abcdef", QByteArray(100000, 'x'));
        update.commit();
    }
    EXPECT_TRUE(fileBytes(path).startsWith("PK"));
    EXPECT_EQ(TContainer::memberNames(path).size(), 2);
    EXPECT_EQ(*TContainer::readMember(path, "0123456789abcdef0123456789abcdef"), QByteArray(100000, 'x'));
    // A member that is absent reads as an empty optional.
    EXPECT_FALSE(TContainer::readMember(path, "missing").has_value());
    // Members are stored, not compressed: the file is at least as large as its content.
    EXPECT_GT(fileBytes(path).size(), 100000);

    {
        TContainer::Update update(path, path);
        update.put(TContainer::DatabaseMember, "<passwordfile a=\"1\"/>");
        update.remove("0123456789abcdef0123456789abcdef");
        // A member with empty content is still listed.
        update.put(TContainer::OfflineMember, "");
        update.commit();
    }
    QStringList names = TContainer::memberNames(path);
    names.sort();
    EXPECT_EQ(names, QStringList({".offline", "_database.lwkd"}));
    EXPECT_EQ(*TContainer::readMember(path, TContainer::DatabaseMember), "<passwordfile a=\"1\"/>");
    // Only the archive remains in the directory after commit.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left behind";
}

TEST(Container, FilterDropsSourceMembersAndCopiesToANewFile)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("a.lwke");
    const QString target = dir.filePath("b.lwke");
    {
        TContainer::Update update(source, source);
        update.put("keep", "1");
        update.put("drop", "2");
        update.commit();
    }
    TContainer::Update update(source, target);
    // The filter sees each source member's name, and false keeps that member out of the target.
    update.filterSource([](const QString& name) { return name != "drop"; });
    update.put("new", "3");
    update.commit();
    QStringList names = TContainer::memberNames(target);
    names.sort();
    EXPECT_EQ(names, QStringList({"keep", "new"}));
    // Writing to a different target leaves the source unchanged.
    EXPECT_EQ(TContainer::memberNames(source).size(), 2) << "the source stays as it was";
}

TEST(Container, FailedWriteLeavesThePreviousArchive)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("db.lwke");
    {
        TContainer::Update update(path, path);
        update.put(TContainer::DatabaseMember, "old");
        update.commit();
    }
    const QByteArray before = fileBytes(path);
    // A file size limit makes the write fail part-way, even for root.
    const testsupport::FileSizeLimit limit(4096);
    TContainer::Update update(path, path);
    update.put(TContainer::DatabaseMember, QByteArray(64 * 1024, 'n'));
    try {
        update.commit();
        ADD_FAILURE() << "the write must fail";
    } catch (const ELWException& e) {
        // The system's reason, in the words every save uses (a full disk reads "The disk is full.").
        EXPECT_EQ(e.message(),
                  QStringLiteral("Cannot save file \"%1\". Error: %2").arg(path, TSafeFile::reasonText(EFBIG)));
    }
    // The archive's bytes must be identical to those before the failed commit.
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"db.lwke"}) << "no temporary is left";
}

TEST(Container, RefusesWhatIsNoArchive)
{
    QTemporaryDir dir;
    struct Case
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "<passwordfile/>"},
        {"signature only", "PK\x03\x04"},
        {"truncated directory", QByteArray("PK\x05\x06", 4) + QByteArray(10, '\xff')},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        // Both listing and reading must refuse every case.
        EXPECT_THROW(TContainer::memberNames(path), EInvalidFileFormat) << c.name;
        EXPECT_THROW(TContainer::readMember(path, TContainer::DatabaseMember), EInvalidFileFormat) << c.name;
    }
}
