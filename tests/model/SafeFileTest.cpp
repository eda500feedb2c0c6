// Replacing files safely: temporaries, modes, links, read-only files, refused writes.
#include "model/SafeFile.h"
#include "crypto/LWException.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A missing file and an empty file both read as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT macros need a void function. A failure here returns from this helper only, and the test
// goes on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

mode_t modeOf(const QString& path)
{
    struct stat st;
    // Keeps the permission bits together with the setuid, setgid and sticky bits, and drops the
    // file-type bits. A failed stat gives mode_t(-1), which no expected mode equals.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

void save(const QString& path, const QByteArray& bytes)
{
    TSafeFile file(path);
    // A short write throws with the device's error text. Content is written first and commit
    // follows, the order every test here relies on.
    file.write([&](QIODevice& device) {
        if (device.write(bytes) != bytes.size())
            throw ELWException(device.errorString());
    });
    file.commit();
}

// The id of a process that has ended (and been reaped).
qint64 endedProcessId()
{
    // The child exits at once and is reaped by waitpid, so its id no longer names a running
    // process.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

QStringList filesIn(const QTemporaryDir& dir)
{
    // Hidden and system entries are included, so stray temporaries or links are counted too;
    // directories are not.
    QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden);
    names.sort();
    return names;
}

} // namespace

TEST(SafeFile, NewFilesAreForTheOwnerAndExistingOnesKeepTheirMode)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("db.lwkd");
    save(path, "one");
    EXPECT_EQ(fileBytes(path), "one");
    // A new file gets mode 0600. After chmod to 0640, the next save keeps 0640 and leaves no
    // temporary behind.
    EXPECT_EQ(modeOf(path), mode_t(0600));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    save(path, "two");
    EXPECT_EQ(fileBytes(path), "two");
    EXPECT_EQ(modeOf(path), mode_t(0640));
    EXPECT_EQ(filesIn(dir), QStringList{"db.lwkd"});
}

TEST(SafeFile, WritesThroughASymbolicLink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString real = dir.filePath("real/db.lwke");
    writeBytes(real, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    const QString link = dir.filePath("link.lwke");
    ASSERT_TRUE(QFile::link(real, link));

    // Saving through the link replaces the target's content and mode-preserves it, while the link
    // itself stays a link. No extra file appears next to the target.
    save(link, "new");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(real), "new");
    EXPECT_EQ(modeOf(real), mode_t(0640));
    EXPECT_EQ(QDir(dir.filePath("real")).entryList(QDir::Files), QStringList{"db.lwke"});

    // The same for a finished file moved into place.
    const QString partial = dir.filePath("real/db.lwke.part");
    writeBytes(partial, "copied");
    QString error;
    // ReplaceFile moves a finished file onto the link's target with the same outcome: the link
    // survives and the target keeps 0640.
    EXPECT_TRUE(ReplaceFile(partial, link, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(real), "copied");
    EXPECT_EQ(modeOf(real), mode_t(0640));
}

TEST(SafeFile, ReadOnlyFilesAreRefusedBeforeAnythingIsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("db.lwke");
    writeBytes(path, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    try {
        save(path, "new");
        ADD_FAILURE() << "a read-only file must not be replaced";
    } catch (const ELWException& e) {
        // The message quotes the path and the read-only reason. The file keeps its content and
        // mode, and no temporary is left.
        EXPECT_EQ(e.message(), QStringLiteral("Cannot save file \"%1\". Error: The file is read-only.").arg(path));
    }
    EXPECT_EQ(fileBytes(path), "old");
    EXPECT_EQ(modeOf(path), mode_t(0444));
    EXPECT_EQ(filesIn(dir), QStringList{"db.lwke"});
}

TEST(SafeFile, TemporariesAreExclusiveUnpredictableAndRemovedWhenStale)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("db.lwke");
    // The fixed name an earlier version used cannot block a save any more.
    ASSERT_TRUE(QDir().mkpath(path + ".tmp-" + QString::number(::getpid()) + "/blocked"));
    {
        TSafeFile first(path), second(path);
        // Each temporary name is the path, then ".tmp-", the process id, a dot and six letters or
        // digits. Two objects for the same path therefore get different names.
        EXPECT_NE(first.temporaryPath(), second.temporaryPath());
        const QRegularExpression pattern(
            QStringLiteral("^%1\\.tmp-%2\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(path)).arg(::getpid()));
        EXPECT_TRUE(pattern.match(first.temporaryPath()).hasMatch()) << first.temporaryPath().toStdString();
    }
    // The blocking directory is not a file and is not listed. The check shows that the two
    // uncommitted objects left no files behind.
    EXPECT_EQ(filesIn(dir), QStringList()) << "temporaries of abandoned saves are removed";

    const QString dead = QString::number(endedProcessId());
    const QString alive = QString::number(::getppid());
    const QStringList stale = {"db.lwke.tmp-" + dead, "db.lwke.tmp-" + dead + ".a1B2c3",
                               "db.lwke.tmp-" + dead + ".a1B2c3.x9Y8z7"};
    const QStringList kept = {"db.lwke.tmp-" + alive + ".a1B2c3", "db.lwke.tmp-" + dead + ".notours",
                              "other.lwke.tmp-" + dead};
    for (const QString& name : stale + kept)
        writeBytes(dir.filePath(name), "left over");
    // The save removes this path's temporaries from an ended process, whether they have no suffix
    // or one or two six-character suffixes. It keeps those of a live process (the parent), those
    // whose suffix is not six letters or digits, and those of another file.
    save(path, "content");
    QStringList expected = kept + QStringList{"db.lwke"};
    expected.sort();
    EXPECT_EQ(filesIn(dir), expected);
}

TEST(SafeFile, AWriteTheDiskRefusesFailsTheSaveWithItsReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("db.lwkd");
    writeBytes(path, "old");
    {
        const testsupport::FileSizeLimit limit(1024);
        try {
            // The 1024-byte size limit makes the 8192-byte write fail. The message joins the path
            // with reasonText(EFBIG), and the old content stays.
            save(path, QByteArray(8192, 'x'));
            ADD_FAILURE() << "the write must fail";
        } catch (const ELWException& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Cannot save file \"%1\". Error: %2").arg(path, TSafeFile::reasonText(EFBIG)));
        }
    }
    EXPECT_EQ(fileBytes(path), "old");
    EXPECT_EQ(filesIn(dir), QStringList{"db.lwkd"});
    // Both ENOSPC and EDQUOT map to the same disk-full text.
    EXPECT_EQ(TSafeFile::reasonText(ENOSPC), QStringLiteral("The disk is full."));
    EXPECT_EQ(TSafeFile::reasonText(EDQUOT), QStringLiteral("The disk is full."));
}
