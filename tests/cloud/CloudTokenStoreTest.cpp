/*
 * Tests TCloudTokenStore and TCloudTokens without any service, each in its own temporary folder.
 * One file holds a section per service; saving empty tokens clears one section and leaves the
 * others. A rewrite brings the file and its key file back to owner-only permissions. A token file
 * read with another installation's key yields none of the stored tokens. Token endpoint answers in
 * JSON become tokens, keeping the earlier refresh token when an answer leaves it out.
 */
#include "storage/CloudTokenStore.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Builds tokens with a fixed expiry, so a save and load round trip can be compared exactly.
TCloudTokens tokens(const QString& access, const QString& refresh)
{
    TCloudTokens t;
    t.setAccessToken(access);
    t.setRefreshToken(refresh);
    t.Expires = QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC);
    return t;
}

unsigned modeOf(const QString& path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(CloudTokenStoreTest, SectionsAreKeptApart)
{
    QTemporaryDir dir;
    TCloudTokenStore store(dir.path());
    ASSERT_TRUE(store.save(QStringLiteral("Dropbox"), tokens(QStringLiteral("a1"), QStringLiteral("r1"))));
    ASSERT_TRUE(store.save(QStringLiteral("GDrive"), tokens(QStringLiteral("a2"), QStringLiteral("r2"))));
    // Saving empty tokens is how one section is cleared; the GDrive section must survive it.
    ASSERT_TRUE(store.save(QStringLiteral("Dropbox"), TCloudTokens()));

    EXPECT_TRUE(store.load(QStringLiteral("Dropbox")).isEmpty());
    // A new store on the same folder reads from disk, not from the first store's memory.
    const TCloudTokens google = TCloudTokenStore(dir.path()).load(QStringLiteral("GDrive"));
    EXPECT_EQ(google.accessToken(), QStringLiteral("a2"));
    EXPECT_EQ(google.refreshToken(), QStringLiteral("r2"));
    EXPECT_EQ(google.Expires, QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC));
}

TEST(CloudTokenStoreTest, RewrittenFileStaysOwnerOnly)
{
    QTemporaryDir dir;
    TCloudTokenStore store(dir.path());
    ASSERT_TRUE(store.save(QStringLiteral("Box"), tokens(QStringLiteral("a"), QStringLiteral("r"))));
    // Loosens the file to 0644; the next save must bring it and the key file back to 0600.
    ASSERT_EQ(::chmod(QFile::encodeName(store.fileName()).constData(), 0644), 0);
    ASSERT_TRUE(store.save(QStringLiteral("Box"), tokens(QStringLiteral("b"), QStringLiteral("s"))));
    EXPECT_EQ(modeOf(store.fileName()), 0600u);
    EXPECT_EQ(modeOf(store.keyFileName()), 0600u);
}

// The file copied to another installation (another key) gives no tokens, and never garbage.
TEST(CloudTokenStoreTest, AnotherInstallationsFileGivesNothing)
{
    QTemporaryDir mine;
    QTemporaryDir theirs;
    TCloudTokenStore store(mine.path());
    ASSERT_TRUE(store.save(QStringLiteral("HiDrive"),
                           tokens(QStringLiteral("access-token-value"), QStringLiteral("refresh-token-value"))));
    TCloudTokenStore other(theirs.path());
    ASSERT_TRUE(other.save(QStringLiteral("Box"), tokens(QStringLiteral("x"), QStringLiteral("y"))));
    // Replaces the other installation's token file with this one's, while the other keeps its own
    // key file.
    ASSERT_TRUE(QFile::remove(other.fileName()));
    ASSERT_TRUE(QFile::copy(store.fileName(), other.fileName()));
    const TCloudTokens read = other.load(QStringLiteral("HiDrive"));
    // Under the wrong key, the stored tokens must not come back.
    EXPECT_NE(read.accessToken(), QStringLiteral("access-token-value"));
    EXPECT_NE(read.refreshToken(), QStringLiteral("refresh-token-value"));
}

TEST(CloudTokenStoreTest, TokenAnswers)
{
    const TCloudTokens previous = tokens(QStringLiteral("old"), QStringLiteral("keep"));
    // A refresh answer without refresh_token keeps the previous one, and expires_in of 3600
    // seconds puts the expiry about an hour after now.
    const auto refreshed = TCloudTokens::fromTokenAnswer(
        {{QStringLiteral("access_token"), QStringLiteral("new")}, {QStringLiteral("expires_in"), 3600}}, previous);
    ASSERT_TRUE(refreshed);
    EXPECT_EQ(refreshed->accessToken(), QStringLiteral("new"));
    EXPECT_EQ(refreshed->refreshToken(), QStringLiteral("keep"));
    EXPECT_GT(refreshed->Expires, QDateTime::currentDateTimeUtc());
    // An error answer gives no tokens at all.
    EXPECT_FALSE(TCloudTokens::fromTokenAnswer({{QStringLiteral("error"), QStringLiteral("invalid_grant")}}));
}

} // namespace
