/*
 * Checks the HiDrive adapter against FakeHiDrive through the shared ServiceTest fixture. It covers
 * the scope asked for at sign-in, and creating the application folder under the home folder only
 * when no folder of that name exists in any letter case. It also covers uploads that create a file
 * first and replace it later. The helper folderCreations filters the recorded directory requests
 * down to the POSTs, so their count tells how often a folder was made.
 */
#include "CloudFixture.h"
#include "FakeHiDrive.h"
#include "storage/LWHiDrive.h"

using namespace cloudtest;
using testsupport::FakeHiDrive;

namespace {

class HiDriveTest : public ServiceTest<FakeHiDrive>
{
protected:
    HiDriveTest() : ServiceTest("HiDrive", TFileLocation::flHiDrive) {}
    QList<testsupport::HttpRequest> folderCreations() const
    {
        QList<testsupport::HttpRequest> posts;
        for (const auto& request : Server.requestsTo(Fake->apiPath(QStringLiteral("/2.1/dir"))))
            if (request.Method == "POST")
                posts.append(request);
        return posts;
    }
};

TEST_F(HiDriveTest, SignInReturnsToItsRegisteredPort)
{
    // The return port is pinned as a value, so changing it fails here before any sign-in.
    EXPECT_EQ(TLWHiDrive::ReturnPort, 10098);
    signIn();
    EXPECT_EQ(QUrlQuery(OAuth.lastAuthorizeUrl()).queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded),
              QStringLiteral("user,rw"));
}

TEST_F(HiDriveTest, MissingApplicationFolderIsCreatedInTheHomeFolder)
{
    fake().putHomeFolder(QStringLiteral("Documents"));
    signIn();
    const TRemoteJobPtr job = Store->getDriveInfo();
    ASSERT_TRUE(wait(job)) << job->errorText().toStdString();
    EXPECT_TRUE(job->items().isEmpty());
    ASSERT_FALSE(fake().appFolderId().isEmpty());
    const auto posts = folderCreations();
    ASSERT_EQ(posts.size(), 1);
    // The new folder is named by the pid of the home folder plus a path of just the folder name.
    // The second listing below must find this folder instead of posting again.
    EXPECT_EQ(posts[0].Query.queryItemValue(QStringLiteral("pid")), QLatin1String(FakeHiDrive::HomeId));
    EXPECT_EQ(posts[0].Query.queryItemValue(QStringLiteral("path")), QStringLiteral("Lockwell"));
    ASSERT_TRUE(wait(Store->getDriveInfo()));
    EXPECT_EQ(folderCreations().size(), 1);
}

TEST_F(HiDriveTest, ApplicationFolderIsFoundInAnyLetterCase)
{
    fake().putHomeFolder(QStringLiteral("Documents"));
    // The folder is stored as LockWell, so it only matches if names are compared without regard to
    // case. The empty folderCreations check then shows that no Lockwell folder was added beside
    // it.
    fake().putHomeFolder(QStringLiteral("LockWell"));
    fake().putAppFile(QStringLiteral("Home.lwd"), "home");
    signIn();
    const TRemoteJobPtr job = Store->getDriveInfo();
    ASSERT_TRUE(wait(job)) << job->errorText().toStdString();
    ASSERT_EQ(job->items().size(), 1);
    EXPECT_EQ(job->items()[0].Name, QStringLiteral("Home.lwd"));
    EXPECT_EQ(job->items()[0].Revision, fake().appFile(QStringLiteral("Home.lwd"))->Revision);
    EXPECT_TRUE(folderCreations().isEmpty());
}

TEST_F(HiDriveTest, NewFilesAreCreatedAndKnownOnesReplaced)
{
    signIn();
    // The name holds + and &, which would be read as a space and a separator if sent unescaped.
    // The decoded name and the dir_id of both uploads must come back exactly.
    writeLocal(local(QStringLiteral("a+b&c.lwd")), "first");
    const TRemoteJobPtr first = Store->upload(local(QStringLiteral("a+b&c.lwd")), QStringLiteral("a+b&c.lwd"), {});
    ASSERT_TRUE(wait(first)) << first->errorText().toStdString();
    // The answer of the upload holds no revision; the adapter reads the stored entry's.
    EXPECT_EQ(first->stamp().Revision, fake().appFile(QStringLiteral("a+b&c.lwd"))->Revision);
    writeLocal(local(QStringLiteral("a+b&c.lwd")), "second");
    const TRemoteJobPtr second =
        Store->upload(local(QStringLiteral("a+b&c.lwd")), QStringLiteral("a+b&c.lwd"), first->stamp());
    ASSERT_TRUE(wait(second)) << second->errorText().toStdString();
    EXPECT_EQ(fake().appFile(QStringLiteral("a+b&c.lwd"))->Content, "second");

    const auto uploads = Server.requestsTo(Fake->contentPath(QStringLiteral("/2.1/file")));
    ASSERT_EQ(uploads.size(), 2);
    // The first upload is a POST for the unknown name; the second is a PUT, once first's stamp is
    // passed in.
    EXPECT_EQ(uploads[0].Method, "POST");
    EXPECT_EQ(uploads[1].Method, "PUT");
    for (const auto& upload : uploads) {
        EXPECT_EQ(upload.Query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded), QStringLiteral("a+b&c.lwd"));
        EXPECT_EQ(upload.Query.queryItemValue(QStringLiteral("dir_id"), QUrl::FullyDecoded), fake().appFolderId());
    }
}

} // namespace
