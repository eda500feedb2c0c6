/*
 * Runs the shared ServiceTest fixture against FakeGoogleDrive to check what the Google Drive
 * adapter sends and keeps. It covers the authorisation query at sign-in, the search-then-create of
 * the application folder, which listed entries are dropped, the download request, and where a new
 * upload lands. Each test signs in first, starts a job on Store, waits for it, and then inspects
 * the requests Server recorded or the files fake() holds.
 */
#include "CloudFixture.h"
#include "FakeGoogleDrive.h"

using namespace cloudtest;
using testsupport::FakeGoogleDrive;

namespace {

class GoogleDriveTest : public ServiceTest<FakeGoogleDrive>
{
protected:
    GoogleDriveTest() : ServiceTest("GoogleDrive", TFileLocation::flGoogleDrive) {}
};

TEST_F(GoogleDriveTest, SignInAsksForDriveAccessAndARefreshToken)
{
    signIn();
    const QUrlQuery query(OAuth.lastAuthorizeUrl());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded),
              QStringLiteral("https://www.googleapis.com/auth/drive https://www.googleapis.com/auth/drive.file"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("access_type")), QStringLiteral("offline"));
    EXPECT_GE(query.queryItemValue(QStringLiteral("state")).size(), 22);
}

TEST_F(GoogleDriveTest, MissingApplicationFolderIsCreatedAtTheRoot)
{
    ASSERT_EQ(fake().appFolderId(), QString());
    signIn();
    const TRemoteJobPtr job = Store->getDriveInfo();
    ASSERT_TRUE(wait(job)) << job->errorText().toStdString();
    EXPECT_TRUE(job->items().isEmpty());
    EXPECT_FALSE(fake().appFolderId().isEmpty());
    EXPECT_EQ(Server.requestsTo(fake().apiPath(QStringLiteral("/drive/v3/files"))).size(), 2); // search, create

    // Found the next time, not made twice.
    ASSERT_TRUE(wait(Store->getDriveInfo()));
    // Folders are counted over every stored file after a second listing. A count of one shows that
    // the second call found the folder the first call made instead of making another.
    int folders = 0;
    for (const auto& file : fake().Files)
        folders += file.Folder ? 1 : 0;
    EXPECT_EQ(folders, 1);
}

TEST_F(GoogleDriveTest, TrashedItemsAndOtherFoldersAreLeftOut)
{
    fake().putAppFile(QStringLiteral("Home.lwd"), "home");
    fake().putTrashedAppFile(QStringLiteral("Deleted.lwd"), "gone");
    // A trashed folder of the same name at the root is not the application folder.
    auto& trashedFolder = fake().Files.emplace_back();
    trashedFolder.Id = QStringLiteral("trashedFolder");
    trashedFolder.Name = QStringLiteral("Lockwell");
    trashedFolder.Folder = true;
    trashedFolder.Trashed = true;
    signIn();
    const TRemoteJobPtr job = Store->getDriveInfo();
    ASSERT_TRUE(wait(job)) << job->errorText().toStdString();
    ASSERT_EQ(job->items().size(), 1);
    EXPECT_EQ(job->items()[0].Name, QStringLiteral("Home.lwd"));
    EXPECT_EQ(job->items()[0].Created, fake().appFile(QStringLiteral("Home.lwd"))->Created);
    // findItem gives null for the trashed file, so it is kept out of the store's own lookups as
    // well as out of the returned items.
    EXPECT_EQ(Store->findItem(QStringLiteral("Deleted.lwd")), nullptr);
}

TEST_F(GoogleDriveTest, DownloadAsksForTheMediaOfTheFile)
{
    const QString id = fake().putAppFile(QStringLiteral("Home.lwd"), "home").Id;
    signIn();
    ASSERT_TRUE(wait(Store->download(QStringLiteral("Home.lwd"), local(QStringLiteral("Home.lwd")))));
    const auto requests = Server.requestsTo(fake().apiPath(QStringLiteral("/drive/v3/files/") + id));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].Query.queryItemValue(QStringLiteral("alt")), QStringLiteral("media"));
    EXPECT_TRUE(requests[0].header("authorization").startsWith("Bearer "));
}

TEST_F(GoogleDriveTest, NewFileGoesIntoTheApplicationFolder)
{
    signIn();
    ASSERT_TRUE(wait(Store->getDriveInfo()));
    // The content opens like a multipart boundary line followed by a blank line. The explicit size
    // of 34 also takes in the literal's terminating zero byte. The upload must carry all these
    // bytes unchanged for the comparison below to pass.
    writeLocal(local(QStringLiteral("New.lwd")), QByteArray("--lockwell-boundary-like\r\n\r\nbytes", 34));
    ASSERT_TRUE(wait(Store->upload(local(QStringLiteral("New.lwd")), QStringLiteral("New.lwd"), {})));
    const auto* remote = fake().appFile(QStringLiteral("New.lwd"));
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->Parent, fake().appFolderId());
    EXPECT_EQ(remote->Content, readLocal(local(QStringLiteral("New.lwd"))));
}

} // namespace
