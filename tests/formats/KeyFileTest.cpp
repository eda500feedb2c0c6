/*
 * Tests key files. A written file is 64 upper-case hex digits that read back as the same 32-byte
 * key, and reading accepts either case. Every malformed or missing file fails with one reported
 * message, and a failed write is reported and leaves no file behind.
 */
#include "formats/KeyFile.h"
#include "support/RecordingReporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A failure to open is only recorded as a test failure; the path is returned either way.
QString writeBytes(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Hex of the bytes 0 to 31 plus one extra digit, so left(64) is a valid key and left(63) is one
// digit short.
const QByteArray Digits = "000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1FF";

} // namespace

TEST(KeyFile, WrittenFileIsSixtyFourUpperHexDigitsAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.kyf");
    RecordingReporter reporter;
    ASSERT_TRUE(WriteKeyFile(path, reporter));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // Two hex digits per byte: 64 digits hold the 32-byte key.
    ASSERT_EQ(content.size(), 64);
    for (char c : content)
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << c;

    TKey256 key;
    ASSERT_TRUE(ReadKeyFile(path, key, reporter));
    // The key's bytes, printed as upper-case hex, must equal the file content digit for digit.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(key.data()), 32).toHex().toUpper(), content);
    EXPECT_TRUE(reporter.messages.isEmpty());

    // A second key file is a different key.
    ASSERT_TRUE(WriteKeyFile(path, reporter));
    TKey256 second;
    ASSERT_TRUE(ReadKeyFile(path, second, reporter));
    EXPECT_NE(key, second);
}

TEST(KeyFile, ReadsEitherCaseInOrder)
{
    QTemporaryDir dir;
    const QByteArray upper = Digits.left(64);
    RecordingReporter reporter;
    TKey256 fromUpper, fromLower;
    ASSERT_TRUE(ReadKeyFile(writeBytes(dir, "u.kyf", upper), fromUpper, reporter));
    ASSERT_TRUE(ReadKeyFile(writeBytes(dir, "l.kyf", upper.toLower()), fromLower, reporter));
    EXPECT_EQ(fromUpper, fromLower);
    // Digits holds the bytes 0 to 31 in order, so byte i must equal i.
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(fromUpper.bytes[i], i);
}

TEST(KeyFile, RefusesBadFilesWithTheirMessage)
{
    QTemporaryDir dir;
    QByteArray nonHex = Digits.left(64);
    // Index 37 becomes 'G', which is not a hex digit.
    nonHex[37] = 'G';
    QByteArray spaced = Digits.left(64);
    spaced[0] = ' ';
    struct Case
    {
        const char* what;
        QString path;
        const char* reason;
    } cases[] = {
        {"missing", dir.filePath("none.kyf"), "File not found"},
        {"folder", dir.path(), "File not found"},
        {"trailing line break", writeBytes(dir, "nl.kyf", Digits.left(64) + "\n"), "Incorrect file format"},
        {"short", writeBytes(dir, "short.kyf", Digits.left(63)), "Incorrect file format"},
        {"empty", writeBytes(dir, "empty.kyf", QByteArray()), "Incorrect file format"},
        {"non-hex character", writeBytes(dir, "g.kyf", nonHex), "Incorrect file format"},
        {"space", writeBytes(dir, "sp.kyf", spaced), "Incorrect file format"},
    };
    // Each case gets its own reporter, so exactly one message comes from that case alone.
    for (const Case& c : cases) {
        RecordingReporter reporter;
        std::unique_ptr<TKey256> key;
        EXPECT_FALSE(ReadKeyFile(c.path, key, reporter)) << c.what;
        ASSERT_TRUE(key) << "the key is handed over even when reading fails: " << c.what;
        EXPECT_TRUE(key->isZero()) << c.what;
        ASSERT_EQ(reporter.messages.size(), 1) << c.what;
        EXPECT_EQ(reporter.messages[0],
                  QStringLiteral("Cannot open file \"%1\". Error: %2").arg(c.path, QString::fromLatin1(c.reason)))
            << c.what;
    }
}

TEST(KeyFile, WriteFailureIsReportedAndLeavesNoFile)
{
    QTemporaryDir dir;
    // A regular file in place of the folder: nothing can be created below it, even by root.
    const QString blocker = writeBytes(dir, "blocker", "x");
    const QString path = blocker + "/key.kyf";
    RecordingReporter reporter;
    EXPECT_FALSE(WriteKeyFile(path, reporter));
    ASSERT_EQ(reporter.messages.size(), 1);
    EXPECT_TRUE(reporter.messages[0].startsWith(QStringLiteral("Cannot save file \"%1\". Error: ").arg(path)));
    // No partial file may remain at the path after the failure.
    EXPECT_FALSE(QFile::exists(path));
}
