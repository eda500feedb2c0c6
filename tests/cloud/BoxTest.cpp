/*
 * Checks the Box adapter's handling of the application folder and its two upload forms against a
 * fake Box service. Each test gets, through ServiceTest, a fresh fake, local server, token store
 * and signed-out adapter, and fake() exposes the FakeBox switches and records. The folder tests
 * show that a listing makes the folder at the root once, or takes its id from the service's
 * refusal when the root listing leaves it out. The upload tests show that a new file goes up as
 * one multipart request into that folder, while a known file becomes a new version of the same
 * item, guarded by the downloaded revision.
 */
#include "CloudFixture.h"
#include "FakeBox.h"

using namespace cloudtest;
using testsupport::FakeBox;

namespace {

class BoxTest : public ServiceTest<FakeBox>
{
protected:
    BoxTest() : ServiceTest("Box", TFileLocation::flBoxNet) {}

    // Counts the fake's folder entries that carry the application folder's name; after any number
    // of listings the right answer is 1, so a second creation shows up as 2.
    int appFolders() const
    {
        int count = 0;
        for (const auto& file : Fake->Files)
            count += file.Folder && file.Name == QLatin1String("Lockwell") ? 1 : 0;
        return count;
    }
};

TEST_F(BoxTest, MissingApplicationFolderIsCreatedAtTheRoot)
{
    signIn();
    const TRemoteJobPtr job = Store->getDriveInfo();
    ASSERT_TRUE(wait(job)) << job->errorText().toStdString();
    // A folder made just now is empty, so the listing gives no items.
    EXPECT_TRUE(job->items().isEmpty());
    ASSERT_FALSE(fake().appFolderId().isEmpty());
    // Exactly one folder creation went out, and its parent id is "0", the id the Box API gives the
    // root folder.
    const auto creations = Server.requestsTo(Fake->apiPath(QStringLiteral("/2.0/folders")));
    ASSERT_EQ(creations.size(), 1);
    EXPECT_EQ(creations[0].json().value(QStringLiteral("parent")).toObject().value(QStringLiteral("id")).toString(),
              QStringLiteral("0"));
    // A second listing must find the folder it made instead of making another, which appFolders()
    // would count as 2.
    ASSERT_TRUE(wait(Store->getDriveInfo()));
    EXPECT_EQ(appFolders(), 1);
}

// The root's item_collection holds only its first items; the service's refusal to make the folder a second time
// names the one there is.
TEST_F(BoxTest, ApplicationFolderBeyondTheRootsFirstItemsIsTakenFromTheRefusal)
{
    fake().putAppFile(QStringLiteral("Home.lwd"), "home");
    // The fake leaves the folder out of the root's item list, so the adapter's creation attempt is
    // refused, and the file inside is only found if the folder id is read from that refusal.
    fake().hideAppFolderFromRoot = true;
    signIn();
    const TRemoteJobPtr job = Store->getDriveInfo();
    ASSERT_TRUE(wait(job)) << job->errorText().toStdString();
    ASSERT_EQ(job->items().size(), 1);
    EXPECT_EQ(job->items()[0].Name, QStringLiteral("Home.lwd"));
    EXPECT_EQ(appFolders(), 1);
}

TEST_F(BoxTest, NewFileIsAMultipartUploadIntoTheApplicationFolder)
{
    signIn();
    // The quote and backslash must survive the JSON attributes of the multipart body, and the
    // content holds boundary-like lines, blank lines and a NUL byte, so the body cannot depend on
    // text handling or on a boundary the content never contains.
    const QString name = QStringLiteral("Our \"best\" \\ file.lwd");
    const QByteArray content("--lockwell-\r\n\r\n--AaB03x\r\nbytes\0end", 37);
    writeLocal(local(QStringLiteral("new.lwd")), content);
    const TRemoteJobPtr job = Store->upload(local(QStringLiteral("new.lwd")), name, {});
    ASSERT_TRUE(wait(job)) << job->errorText().toStdString();
    ASSERT_NE(fake().appFile(name), nullptr);
    EXPECT_EQ(fake().appFile(name)->Content, content);
    // The fake records both the multipart file name and the attributes JSON; both must give the
    // name back unchanged, and the parent must be the application folder.
    EXPECT_EQ(fake().lastUploadFileName, name);
    EXPECT_EQ(fake().lastUploadAttributes.value(QStringLiteral("name")).toString(), name);
    EXPECT_EQ(
        fake().lastUploadAttributes.value(QStringLiteral("parent")).toObject().value(QStringLiteral("id")).toString(),
        fake().appFolderId());
    // One request to the content host's upload path means the upload was not split or retried.
    EXPECT_EQ(Server.requestsTo(Fake->contentPath(QStringLiteral("/api/2.0/files/content"))).size(), 1);
}

TEST_F(BoxTest, ExistingFileGetsANewVersionOfTheSameItem)
{
    const QString id = fake().putAppFile(QStringLiteral("Home.lwd"), "version 1").Id;
    signIn();
    const TRemoteJobPtr download = Store->download(QStringLiteral("Home.lwd"), local(QStringLiteral("Home.lwd")));
    ASSERT_TRUE(wait(download)) << download->errorText().toStdString();
    writeLocal(local(QStringLiteral("Home.lwd")), "version 2");
    const TRemoteJobPtr job =
        Store->upload(local(QStringLiteral("Home.lwd")), QStringLiteral("Home.lwd"), download->stamp());
    ASSERT_TRUE(wait(job)) << job->errorText().toStdString();

    // The new version goes to the item's own content path, with if-match set to the downloaded
    // revision, so the service can refuse it if another save came in between.
    const auto versions = Server.requestsTo(Fake->contentPath(QStringLiteral("/api/2.0/files/%1/content").arg(id)));
    ASSERT_EQ(versions.size(), 1);
    EXPECT_EQ(versions[0].header("if-match"), download->stamp().Revision.toUtf8());
    // A new version keeps its place: no parent is named.
    EXPECT_FALSE(fake().lastUploadAttributes.contains(QStringLiteral("parent")));
    // The answer names the same item id, and the store's list still holds one entry, replaced and
    // not added.
    ASSERT_EQ(job->items().size(), 1);
    EXPECT_EQ(job->items()[0].Id, id);
    EXPECT_EQ(Store->driveItems().size(), 1);
}

} // namespace
