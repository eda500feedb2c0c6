/*
 * Runs one parameterized suite of cloud adapter tests against three fake services (OneDrive, Box
 * and HiDrive), each served by a local HttpServer, with an OAuthMock answering the sign-in. SetUp
 * builds the case's fake through its Make function. makeStore wires an adapter to the fake's
 * settings, a token store in a temporary folder and a counting browser. Each test drives an
 * adapter job, blocks on waitForFinished, and then checks the fake's files, the local files and
 * the stored tokens. Switches on the fake (an expired token, a cut download, a dropped upload,
 * afterNextListing) bring about each failure path.
 */
#include "FakeBox.h"
#include "FakeHiDrive.h"
#include "FakeOneDrive.h"
#include "storage/CloudStores.h"
#include "storage/CloudTokenStore.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// These texts are compared verbatim with errorText(), so any change to the adapter's wording must
// be made here too.
const QString Denied = QStringLiteral("Access to the cloud storage denied.");
const QString NoConnection =
    QStringLiteral("Could not connect to the cloud service. Please check your Internet connection.");

// One row per service, fed to ValuesIn; Name also becomes the suffix of each generated test's
// name.
struct CloudCase
{
    const char* Name;
    TFileLocation Location;
    // Called once per test in SetUp, so every test gets a fresh fake on the fixture's own server
    // and OAuth mock.
    std::function<std::unique_ptr<FakeCloudService>(HttpServer&, OAuthMock&)> Make;
    // How the service shows the application folder when a user made it by hand (letter case the adapter ignores
    // where the service's names do).
    QString AppFolderAsShown;
    // Whether the service itself refuses to replace a file whose revision changed (If-Match).
    bool RefusesStaleRevision;
};

// Gives all three fakes one function type, so a single Cases table can hold their factories.
template <class TFake> std::unique_ptr<FakeCloudService> Make(HttpServer& server, OAuthMock& oauth)
{
    return std::make_unique<TFake>(server, oauth);
}

// The three AppFolderAsShown values differ only in letter case. HiDrive's false
// RefusesStaleRevision makes the race test skip it.
const CloudCase Cases[] = {
    {"OneDrive", TFileLocation::flOneDrive, Make<FakeOneDrive>, u"LockWell"_qs, true},
    {"Box", TFileLocation::flBoxNet, Make<FakeBox>, u"Lockwell"_qs, true},
    {"HiDrive", TFileLocation::flHiDrive, Make<FakeHiDrive>, u"lockwell"_qs, false},
};

// Returns "<missing>" when the file cannot be opened, so a comparison fails with a readable value
// instead of matching an empty file.
QByteArray ReadLocal(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failed ASSERT here returns only from this helper; the calling test goes on to its next line.
void WriteLocal(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class CloudServiceTest : public ::testing::TestWithParam<CloudCase>
{
protected:
    // Members are already constructed when this runs, so the server and the folder are checked
    // before the fake is built on them.
    void SetUp() override
    {
        ASSERT_TRUE(FServer.isListening());
        ASSERT_TRUE(FFolder.isValid());
        FService = GetParam().Make(FServer, FOAuth);
        ASSERT_TRUE(FService->storageHost().isListening());
    }

    // An adapter on clouds.dat of the test's settings folder; its sign-in is answered by a browser that answers as
    // given.
    std::unique_ptr<ICloudStore> makeStore(OAuthMock::Answer answer = OAuthMock::Answer::Approve)
    {
        TCloudEnvironment env;
        env.Service = FService->settings();
        env.Tokens = &FTokens;
        const auto browser = FOAuth.browser(answer);
        // Each call is counted, so tests can prove that refreshing and reusing tokens never opens
        // a sign-in window. The lambda captures this, so an adapter must not outlive the fixture.
        env.OpenUrl = [this, browser](const QUrl& url) {
            ++FBrowserOpened;
            return browser(url);
        };
        env.AnyReturnPort = true;
        return CreateCloudStore(GetParam().Location, env);
    }

    // An adapter signed in through the browser, with its application folder in place.
    std::unique_ptr<ICloudStore> signedInStore()
    {
        auto store = makeStore();
        // EXPECT rather than ASSERT, since a helper returning a value cannot use ASSERT. The
        // folder is made by hand under the service's own spelling only when the sign-in did not
        // make one, so the adapter must find it despite the letter case.
        EXPECT_TRUE(store->signIn()->waitForFinished());
        if (!FService->files.hasAppFolder())
            FService->files.createAppFolder(GetParam().AppFolderAsShown);
        return store;
    }

    QString local(const QString& name) const { return FFolder.filePath(name); }
    FakeCloudFiles& files() { return FService->files; }

    // Declaration order matters: FOAuth is built on FServer and FTokens on FFolder's path, so
    // these members must stay below the ones they use.
    HttpServer FServer;
    OAuthMock FOAuth{FServer};
    std::unique_ptr<FakeCloudService> FService;
    QTemporaryDir FFolder;
    TCloudTokenStore FTokens{FFolder.path()};
    int FBrowserOpened = 0;
};

// Exactly one code exchange and one browser opening across two adapters show that the second
// adapter lives on the stored tokens alone.
TEST_P(CloudServiceTest, FirstSignInStoresTheTokens)
{
    auto store = makeStore();
    ASSERT_FALSE(store->loadTokens());
    TRemoteJobPtr job = store->signIn();
    ASSERT_TRUE(job->waitForFinished()) << job->errorText().toStdString();
    EXPECT_EQ(FOAuth.authorizeProblem(), QString());
    EXPECT_EQ(FOAuth.codeExchanges(), 1);
    EXPECT_EQ(store->state(), ICloudStore::stSignedIn);
    EXPECT_FALSE(FTokens.load(CloudSection(GetParam().Location)).isEmpty());

    // A later run uses the stored tokens without a sign-in.
    auto later = makeStore();
    ASSERT_TRUE(later->loadTokens());
    EXPECT_TRUE(later->testTokens()->waitForFinished());
    EXPECT_EQ(FBrowserOpened, 1);
}

TEST_P(CloudServiceTest, RefusedAccessStoresNoTokens)
{
    auto store = makeStore(OAuthMock::Answer::Refuse);
    TRemoteJobPtr job = store->signIn();
    EXPECT_FALSE(job->waitForFinished());
    EXPECT_EQ(job->error(), TRemoteError::Login);
    EXPECT_EQ(job->errorText(), Denied);
    EXPECT_EQ(store->state(), ICloudStore::stUnknown);
    EXPECT_FALSE(store->hasTokens());
    EXPECT_TRUE(FTokens.load(CloudSection(GetParam().Location)).isEmpty());
}

// The first adapter is thrown away but its tokens stay in FTokens. The second adapter's token test
// fails on the expired token, and refreshAccess then gets a new one with a single refresh.
TEST_P(CloudServiceTest, ExpiredAccessTokenIsRefreshedWithoutAWindow)
{
    signedInStore();
    FOAuth.expireAccessToken();

    auto store = makeStore();
    ASSERT_TRUE(store->loadTokens());
    EXPECT_EQ(store->testTokens()->waitForFinished(), false);
    TRemoteJobPtr refresh = store->refreshAccess();
    ASSERT_TRUE(refresh->waitForFinished()) << refresh->errorText().toStdString();
    EXPECT_EQ(store->state(), ICloudStore::stSignedIn);
    EXPECT_TRUE(store->getDriveInfo()->waitForFinished());
    EXPECT_EQ(FOAuth.refreshes(), 1);
    EXPECT_EQ(FBrowserOpened, 1); // the first sign-in's only
}

// The download meets the expired token itself, and the adapter refreshes once and repeats the
// request without the caller's help.
TEST_P(CloudServiceTest, RequestWithAnExpiredTokenRefreshesAndGoesThrough)
{
    auto store = signedInStore();
    files().put(u"Family.lwkd"_qs, "remote");
    FOAuth.expireAccessToken();
    TRemoteJobPtr job = store->download(u"Family.lwkd"_qs, local(u"Family.lwkd"_qs));
    ASSERT_TRUE(job->waitForFinished()) << job->errorText().toStdString();
    EXPECT_EQ(ReadLocal(local(u"Family.lwkd"_qs)), "remote");
    EXPECT_EQ(FOAuth.refreshes(), 1);
}

// After sign-in alone there is no folder. getDriveInfo must create "Lockwell" and report it empty,
// and a second read must reuse the same id rather than create another.
TEST_P(CloudServiceTest, MissingApplicationFolderIsCreatedEmpty)
{
    auto store = makeStore();
    ASSERT_TRUE(store->signIn()->waitForFinished());
    ASSERT_FALSE(files().hasAppFolder());
    TRemoteJobPtr job = store->getDriveInfo();
    ASSERT_TRUE(job->waitForFinished()) << job->errorText().toStdString();
    EXPECT_TRUE(files().hasAppFolder());
    EXPECT_EQ(files().appFolderName(), u"Lockwell"_qs);
    EXPECT_TRUE(job->items().isEmpty());
    EXPECT_EQ(store->state(), ICloudStore::stDriveRead);

    // Read again, the folder is found rather than made twice.
    const QString id = files().appFolderId();
    ASSERT_TRUE(store->getDriveInfo()->waitForFinished());
    EXPECT_EQ(files().appFolderId(), id);
}

// The odd name with a plus and a space checks name encoding in the listing. The expected order is
// the order of insertion. Size 12 is the length of "family bytes".
TEST_P(CloudServiceTest, ListsTheApplicationFolder)
{
    auto store = signedInStore();
    const QString folderId = files().appFolderId();
    const FakeCloudFile family = files().put(u"Family.lwkd"_qs, "family bytes");
    files().put(u"Work.lwkx"_qs, "work");
    files().addFolder(u"Old"_qs);
    files().put(u"a+b c.lwkd"_qs, "odd name");

    TRemoteJobPtr job = store->getDriveInfo();
    ASSERT_TRUE(job->waitForFinished()) << job->errorText().toStdString();
    EXPECT_EQ(files().appFolderId(), folderId); // found, not created
    QStringList names;
    for (const TRemoteItem& item : job->items())
        names.append(item.Name + (item.IsFolder ? u"/"_qs : QString()));
    EXPECT_EQ(names, (QStringList{u"Family.lwkd"_qs, u"Work.lwkx"_qs, u"Old/"_qs, u"a+b c.lwkd"_qs}));
    const TRemoteItem* item = store->findItem(u"Family.lwkd"_qs);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Id, family.Id);
    EXPECT_EQ(item->Size, 12);
    EXPECT_EQ(item->Modified, family.Modified);
    EXPECT_EQ(item->Created, family.Created);
    EXPECT_EQ(item->Revision, FService->revisionOf(family));
}

TEST_P(CloudServiceTest, DownloadsIntoTheLocalCopy)
{
    auto store = signedInStore();
    // 70000 varied bytes, computed from their index, so a dropped, doubled or shifted chunk would
    // change the comparison.
    QByteArray bytes(70000, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 31 + i / 7);
    const FakeCloudFile& remote = files().put(u"a+b c.lwkd"_qs, bytes);
    const QString revision = FService->revisionOf(remote);

    TRemoteJobPtr job = store->download(u"a+b c.lwkd"_qs, local(u"copy.lwkd"_qs));
    ASSERT_TRUE(job->waitForFinished()) << job->errorText().toStdString();
    EXPECT_EQ(ReadLocal(local(u"copy.lwkd"_qs)), bytes);
    EXPECT_EQ(job->stamp().Revision, revision);
    // A storage host of another origin never sees the access token.
    for (const HttpRequest& request : FService->storageHost().requests())
        EXPECT_TRUE(request.header("Authorization").isEmpty());
}

// A name absent from the listing fails as a Remote error before anything is written, so the local
// file keeps "local".
TEST_P(CloudServiceTest, NameNotInTheFolderIsNotDownloaded)
{
    auto store = signedInStore();
    WriteLocal(local(u"Family.lwkd"_qs), "local");
    TRemoteJobPtr job = store->download(u"Family.lwkd"_qs, local(u"Family.lwkd"_qs));
    EXPECT_FALSE(job->waitForFinished());
    EXPECT_EQ(job->error(), TRemoteError::Remote);
    EXPECT_EQ(ReadLocal(local(u"Family.lwkd"_qs)), "local");
}

// An empty TRemoteStamp means the name should be new. The stamp the job returns then has to serve
// as the base for the next save of that same file.
TEST_P(CloudServiceTest, UploadsANewFile)
{
    auto store = signedInStore();
    WriteLocal(local(u"a+b c.lwkd"_qs), "new database");
    TRemoteJobPtr job = store->upload(local(u"a+b c.lwkd"_qs), u"a+b c.lwkd"_qs, TRemoteStamp());
    ASSERT_TRUE(job->waitForFinished()) << job->errorText().toStdString();
    const FakeCloudFile* stored = files().byName(u"a+b c.lwkd"_qs);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Bytes, "new database");
    ASSERT_EQ(job->items().size(), 1);
    EXPECT_EQ(job->items().first().Id, stored->Id);
    EXPECT_EQ(job->stamp().Revision, FService->revisionOf(*stored));
    EXPECT_NE(store->findItem(u"a+b c.lwkd"_qs), nullptr);

    // The stamp it returned is good for the next save.
    WriteLocal(local(u"a+b c.lwkd"_qs), "second save");
    TRemoteJobPtr again = store->upload(local(u"a+b c.lwkd"_qs), u"a+b c.lwkd"_qs, job->stamp());
    ASSERT_TRUE(again->waitForFinished()) << again->errorText().toStdString();
    EXPECT_EQ(files().byName(u"a+b c.lwkd"_qs)->Bytes, "second save");
}

// Same Id and Version 2 show that the upload replaced the existing item instead of adding a second
// file under that name.
TEST_P(CloudServiceTest, UploadsANewVersionOfTheSameItem)
{
    auto store = signedInStore();
    const QString id = files().put(u"Family.lwkd"_qs, "version one").Id;
    TRemoteJobPtr download = store->download(u"Family.lwkd"_qs, local(u"Family.lwkd"_qs));
    ASSERT_TRUE(download->waitForFinished()) << download->errorText().toStdString();

    WriteLocal(local(u"Family.lwkd"_qs), "version two");
    TRemoteJobPtr job = store->upload(local(u"Family.lwkd"_qs), u"Family.lwkd"_qs, download->stamp());
    ASSERT_TRUE(job->waitForFinished()) << job->errorText().toStdString();
    ASSERT_EQ(files().files().size(), 1);
    const FakeCloudFile& stored = files().files().first();
    EXPECT_EQ(stored.Id, id);
    EXPECT_EQ(stored.Version, 2);
    EXPECT_EQ(stored.Bytes, "version two");
    EXPECT_EQ(job->stamp().Revision, FService->revisionOf(stored));
}

// The second put raises the file's version after the download, so the downloaded stamp is stale
// and the adapter must refuse before writing.
TEST_P(CloudServiceTest, FileChangedByAnotherClientIsNotOverwritten)
{
    auto store = signedInStore();
    files().put(u"Family.lwkd"_qs, "mine");
    TRemoteJobPtr download = store->download(u"Family.lwkd"_qs, local(u"Family.lwkd"_qs));
    ASSERT_TRUE(download->waitForFinished()) << download->errorText().toStdString();
    files().put(u"Family.lwkd"_qs, "another device's save");

    WriteLocal(local(u"Family.lwkd"_qs), "my change");
    TRemoteJobPtr job = store->upload(local(u"Family.lwkd"_qs), u"Family.lwkd"_qs, download->stamp());
    EXPECT_FALSE(job->waitForFinished());
    EXPECT_EQ(job->error(), TRemoteError::Conflict);
    EXPECT_EQ(files().byName(u"Family.lwkd"_qs)->Bytes, "another device's save");
    EXPECT_EQ(ReadLocal(local(u"Family.lwkd"_qs)), "my change");
}

// afterNextListing fires once the adapter's listing of the folder has been answered, so the
// adapter's own check passes and only the service's If-Match can refuse the write.
TEST_P(CloudServiceTest, ChangeJustBeforeTheUploadIsRefusedByTheService)
{
    if (!GetParam().RefusesStaleRevision)
        GTEST_SKIP() << "the service has no conditional write";
    auto store = signedInStore();
    files().put(u"Family.lwkd"_qs, "mine");
    TRemoteJobPtr download = store->download(u"Family.lwkd"_qs, local(u"Family.lwkd"_qs));
    ASSERT_TRUE(download->waitForFinished()) << download->errorText().toStdString();
    // The change lands after the adapter has checked the revision.
    FService->afterNextListing = [this] { files().put(u"Family.lwkd"_qs, "another device's save"); };

    WriteLocal(local(u"Family.lwkd"_qs), "my change");
    TRemoteJobPtr job = store->upload(local(u"Family.lwkd"_qs), u"Family.lwkd"_qs, download->stamp());
    EXPECT_FALSE(job->waitForFinished());
    EXPECT_EQ(job->error(), TRemoteError::Conflict);
    EXPECT_EQ(files().byName(u"Family.lwkd"_qs)->Bytes, "another device's save");
}

// With an empty stamp the adapter expects no file. The file appearing after its listing must still
// not be replaced, which Box enforces with a 409 on a clashing name.
TEST_P(CloudServiceTest, NewFileAppearingJustBeforeTheUploadIsNotReplaced)
{
    auto store = signedInStore();
    FService->afterNextListing = [this] { files().put(u"Family.lwkd"_qs, "another device's new file"); };
    WriteLocal(local(u"Family.lwkd"_qs), "my new file");
    TRemoteJobPtr job = store->upload(local(u"Family.lwkd"_qs), u"Family.lwkd"_qs, TRemoteStamp());
    EXPECT_FALSE(job->waitForFinished());
    EXPECT_EQ(job->error(), TRemoteError::Conflict);
    EXPECT_EQ(files().byName(u"Family.lwkd"_qs)->Bytes, "another device's new file");
}

TEST_P(CloudServiceTest, DeletesAFile)
{
    auto store = signedInStore();
    files().put(u"Family.lwkd"_qs, "family");
    files().put(u"Work.lwkd"_qs, "work");
    TRemoteJobPtr job = store->remove(u"Family.lwkd"_qs);
    ASSERT_TRUE(job->waitForFinished()) << job->errorText().toStdString();
    EXPECT_EQ(files().byName(u"Family.lwkd"_qs), nullptr);
    EXPECT_NE(files().byName(u"Work.lwkd"_qs), nullptr);
    EXPECT_EQ(store->findItem(u"Family.lwkd"_qs), nullptr);
    EXPECT_NE(store->findItem(u"Work.lwkd"_qs), nullptr);
}

TEST_P(CloudServiceTest, SignOffForgetsTheTokens)
{
    auto store = signedInStore();
    ASSERT_TRUE(store->getDriveInfo()->waitForFinished());
    store->signOff();
    EXPECT_EQ(store->state(), ICloudStore::stUnknown);
    EXPECT_FALSE(store->hasTokens());
    EXPECT_TRUE(store->driveItems().isEmpty());
    EXPECT_TRUE(FTokens.load(CloudSection(GetParam().Location)).isEmpty());
    EXPECT_FALSE(makeStore()->loadTokens());
}

// The fake cuts the transfer at 20000 of 50000 bytes. The local copy must keep its old bytes, and
// no partial or temporary Family* file may be left in the folder.
TEST_P(CloudServiceTest, BrokenDownloadLeavesTheLocalCopy)
{
    auto store = signedInStore();
    files().put(u"Family.lwkd"_qs, QByteArray(50000, 'r'));
    WriteLocal(local(u"Family.lwkd"_qs), "previous local copy");
    FService->cutNextDownloadAfter = 20000;
    TRemoteJobPtr job = store->download(u"Family.lwkd"_qs, local(u"Family.lwkd"_qs));
    EXPECT_FALSE(job->waitForFinished());
    EXPECT_EQ(job->error(), TRemoteError::Connection);
    EXPECT_EQ(job->errorText(), NoConnection);
    EXPECT_EQ(ReadLocal(local(u"Family.lwkd"_qs)), "previous local copy");
    EXPECT_EQ(QDir(FFolder.path()).entryList({u"Family*"_qs}, QDir::Files), QStringList{u"Family.lwkd"_qs});
}

// The upload is dropped before the fake stores anything. A retry with the same stamp then succeeds
// because the remote revision never moved.
TEST_P(CloudServiceTest, BrokenUploadLeavesBothCopies)
{
    auto store = signedInStore();
    files().put(u"Family.lwkd"_qs, "remote");
    TRemoteJobPtr download = store->download(u"Family.lwkd"_qs, local(u"Family.lwkd"_qs));
    ASSERT_TRUE(download->waitForFinished()) << download->errorText().toStdString();
    WriteLocal(local(u"Family.lwkd"_qs), "local change");
    FService->dropNextUpload = true;
    TRemoteJobPtr job = store->upload(local(u"Family.lwkd"_qs), u"Family.lwkd"_qs, download->stamp());
    EXPECT_FALSE(job->waitForFinished());
    EXPECT_EQ(job->error(), TRemoteError::Connection);
    EXPECT_EQ(job->errorText(), NoConnection);
    EXPECT_EQ(ReadLocal(local(u"Family.lwkd"_qs)), "local change");
    EXPECT_EQ(files().byName(u"Family.lwkd"_qs)->Bytes, "remote");

    // The next save goes through.
    TRemoteJobPtr retry = store->upload(local(u"Family.lwkd"_qs), u"Family.lwkd"_qs, download->stamp());
    ASSERT_TRUE(retry->waitForFinished()) << retry->errorText().toStdString();
    EXPECT_EQ(files().byName(u"Family.lwkd"_qs)->Bytes, "local change");
}

// Pointing both API and content URLs at the closed port makes every request fail to connect.
TEST_P(CloudServiceTest, ServiceOutOfReachIsAConnectionFailure)
{
    auto store = signedInStore();
    // A port that was free a moment ago: nothing answers there.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString address = u"http://127.0.0.1:%1"_qs.arg(probe.serverPort());
    probe.close();
    TCloudServiceSettings gone = FService->settings();
    gone.ApiUrl = address;
    gone.ContentUrl = address;
    store->setServiceSettings(gone);
    TRemoteJobPtr job = store->getDriveInfo();
    EXPECT_FALSE(job->waitForFinished());
    EXPECT_EQ(job->error(), TRemoteError::Connection);
    EXPECT_EQ(job->errorText(), NoConnection);
}

// The generator names each instance after the case, e.g. Stores/CloudServiceTest.DeletesAFile/Box.
INSTANTIATE_TEST_SUITE_P(Stores, CloudServiceTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<CloudCase>& info) { return info.param.Name; });

} // namespace
