/*
 * Checks the OneDrive adapter against FakeOneDrive through the shared ServiceTest fixture. It
 * covers the scopes asked for at sign-in, and finding or creating the application folder among the
 * children of the Documents special folder. It also covers the path and conditions of uploads.
 * Request paths are built from Fake's apiPath and contentPath, and each test reads back the
 * requests recorded by Server.
 */
#include "CloudFixture.h"
#include "FakeOneDrive.h"

using namespace cloudtest;
using testsupport::FakeOneDrive;

namespace {

class OneDriveTest : public ServiceTest<FakeOneDrive>
{
protected:
    OneDriveTest() : ServiceTest("OneDrive", TFileLocation::flOneDrive) {}
    // The folder lookup and the folder creation both go to this one path. Its requests therefore
    // show the lookups as GETs, followed by a POST only when a folder had to be made.
    QString documentsChildren() const { return Fake->apiPath(QStringLiteral("/me/drive/special/documents/children")); }
};

TEST_F(OneDriveTest, SignInAsksForFilesAndARefreshToken)
{
    signIn();
    // The scope value is a space-separated list, so it is split on spaces. The test then holds
    // whatever order or extra scopes the adapter sends.
    const QStringList scopes =
        QUrlQuery(OAuth.lastAuthorizeUrl()).queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded).split(u' ');
    EXPECT_TRUE(scopes.contains(QStringLiteral("Files.ReadWrite")));
    EXPECT_TRUE(scopes.contains(QStringLiteral("offline_access")));
}

TEST_F(OneDriveTest, MissingApplicationFolderIsCreatedInTheDocumentsFolder)
{
    fake().putDocument(QStringLiteral("Work"), true);
    signIn();
    const TRemoteJobPtr job = Store->getDriveInfo();
    ASSERT_TRUE(wait(job)) << job->errorText().toStdString();
    EXPECT_TRUE(job->items().isEmpty());
    ASSERT_FALSE(fake().appFolderId().isEmpty());
    const auto posts = Server.requestsTo(documentsChildren());
    ASSERT_EQ(posts.size(), 2); // the lookup, the creation
    EXPECT_EQ(posts[1].Method, "POST");
    EXPECT_EQ(posts[1].json().value(QStringLiteral("name")).toString(), QStringLiteral("Lockwell"));
    // A folder that another device made meanwhile is not replaced.
    EXPECT_EQ(posts[1].json().value(QStringLiteral("@microsoft.graph.conflictBehavior")).toString(),
              QStringLiteral("fail"));

    ASSERT_TRUE(wait(Store->getDriveInfo()));
    int folders = 0;
    for (const auto& file : fake().Files)
        folders += file.Folder && file.Parent == QLatin1String(FakeOneDrive::DocumentsId) ? 1 : 0;
    EXPECT_EQ(folders, 2);
}

TEST_F(OneDriveTest, ApplicationFolderIsFoundInAnyLetterCaseOnALaterPage)
{
    fake().putDocument(QStringLiteral("Work"), true);
    fake().putDocument(QStringLiteral("lockwell"), false); // a file of that name is no folder
    fake().putDocument(QStringLiteral("LOCKWELL"), true);
    fake().putAppFile(QStringLiteral("Home.lwd"), "home");
    // A page size of one puts each child on its own page, so the adapter must follow later pages.
    // It must pass over the non-folder named lockwell and take the LOCKWELL folder. Getting only
    // GETs means nothing was created.
    fake().PageSize = 1;
    signIn();
    const TRemoteJobPtr job = Store->getDriveInfo();
    ASSERT_TRUE(wait(job)) << job->errorText().toStdString();
    ASSERT_EQ(job->items().size(), 1);
    EXPECT_EQ(job->items()[0].Name, QStringLiteral("Home.lwd"));
    for (const auto& request : Server.requestsTo(documentsChildren()))
        EXPECT_EQ(request.Method, "GET");
}

TEST_F(OneDriveTest, UploadsGoToThePathWithTheirCondition)
{
    signIn();
    // The name holds a plus, a space and a hash, and all of them must survive unchanged into the
    // item path compared below.
    writeLocal(local(QStringLiteral("a+b #1.lwd")), "first");
    const TRemoteJobPtr first = Store->upload(local(QStringLiteral("a+b #1.lwd")), QStringLiteral("a+b #1.lwd"), {});
    ASSERT_TRUE(wait(first)) << first->errorText().toStdString();
    writeLocal(local(QStringLiteral("a+b #1.lwd")), "second");
    const TRemoteJobPtr second =
        Store->upload(local(QStringLiteral("a+b #1.lwd")), QStringLiteral("a+b #1.lwd"), first->stamp());
    ASSERT_TRUE(wait(second)) << second->errorText().toStdString();
    EXPECT_EQ(fake().appFile(QStringLiteral("a+b #1.lwd"))->Content, "second");

    // Every PUT the server saw is gathered, whatever its path, so an upload sent elsewhere would
    // change the count of two.
    QList<testsupport::HttpRequest> puts;
    for (const auto& request : Server.requests())
        if (request.Method == "PUT")
            puts.append(request);
    ASSERT_EQ(puts.size(), 2);
    const QString path =
        Fake->contentPath(QStringLiteral("/me/drive/items/%1:/a+b #1.lwd:/content")).arg(fake().appFolderId());
    EXPECT_EQ(puts[0].Path, path);
    // A new file only while the name is free; a new version only while the eTag is the one known.
    EXPECT_EQ(puts[0].Query.queryItemValue(QStringLiteral("@microsoft.graph.conflictBehavior")),
              QStringLiteral("fail"));
    EXPECT_TRUE(puts[0].header("if-match").isEmpty());
    EXPECT_EQ(puts[1].Path, path);
    EXPECT_EQ(puts[1].header("if-match"), first->stamp().Revision.toUtf8());
}

} // namespace
