/*
 * Runs one set of behaviour tests against every cloud adapter, each paired with its fake service,
 * as value-parameterized tests over Services. CloudFixture gives each test a temporary settings
 * folder, a local HTTP server, an OAuth mock, a token store and an adapter. Calling makeStore
 * again builds the adapter the next program run would have, sharing the same token file, and this
 * is how persistence is checked. The tests cover sign-in and token storage, refresh, paged
 * listing, download, upload and delete, conflicts found through stamps, and cancellation. Each one
 * checks the job's error code and text as well as what is left locally and remotely.
 */
#include "CloudFixture.h"
#include "FakeBox.h"
#include "FakeDropbox.h"
#include "FakeGoogleDrive.h"
#include "FakeHiDrive.h"
#include "FakeOneDrive.h"

#include <QDir>
#include <sys/stat.h>

using namespace cloudtest;
using testsupport::FakeCloudService;
using testsupport::HttpServer;
using testsupport::OAuthMock;

namespace {

// One entry per adapter; the instantiation at the end names each instance after its Name, so a
// failure reads like Stores/CloudStoreTest.DeleteRemovesTheFile/Box.
const ServiceCase Services[] = {
    caseOf<testsupport::FakeDropbox>("Dropbox", TFileLocation::flDropbox),
    caseOf<testsupport::FakeGoogleDrive>("GoogleDrive", TFileLocation::flGoogleDrive),
    caseOf<testsupport::FakeOneDrive>("OneDrive", TFileLocation::flOneDrive),
    caseOf<testsupport::FakeBox>("Box", TFileLocation::flBoxNet),
    caseOf<testsupport::FakeHiDrive>("HiDrive", TFileLocation::flHiDrive),
};

// The permission bits of a file (0600: its owner reads and writes it, nobody else anything).
unsigned modeOf(const QString& path)
{
    // The struct is value-initialized, so a failed stat leaves no stray bits in it.
    struct stat info
    {
    };
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type, so a regular file with mode 0100600 gives 0600. A missing file gives 0, which never
    // equals OwnerOnly.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}
constexpr unsigned OwnerOnly = 0600;

// Sorting makes comparisons independent of the order in which pages or the fake return items.
QStringList namesOf(const QList<TRemoteItem>& items)
{
    QStringList names;
    for (const TRemoteItem& item : items)
        names << item.Name;
    names.sort();
    return names;
}

// Builds the fixture from GetParam() in its constructor; the whole service setup happens before
// SetUp runs.
class CloudStoreTest : public ::testing::TestWithParam<ServiceCase>, public CloudFixture
{
protected:
    CloudStoreTest() : CloudFixture(GetParam()) {}

    // Stops at once if the temporary folder or the listening socket could not be made; otherwise
    // every later failure would point at the adapter.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        ASSERT_TRUE(Server.isListening());
    }

    // Signs in and downloads the remote file into the local copy; returns the stamp of what was downloaded.
    TRemoteStamp fetch(const QString& name, const QString& localPath)
    {
        signIn();
        const TRemoteJobPtr job = Store->download(name, localPath);
        EXPECT_TRUE(wait(job)) << job->errorText().toStdString();
        return job->stamp();
    }
};

TEST_P(CloudStoreTest, FirstSignInOpensTheBrowserAndKeepsTokensProtected)
{
    // Before the first sign-in, the token file holds nothing to load.
    EXPECT_FALSE(Store->loadTokens());
    signIn();
    EXPECT_EQ(BrowserOpened, 1);
    // The mock found nothing wrong in the authorize request, and exactly one code was exchanged
    // for tokens.
    EXPECT_EQ(OAuth.authorizeProblem(), QString());
    EXPECT_EQ(OAuth.codeExchanges(), 1);
    EXPECT_EQ(Store->state(), ICloudStore::stSignedIn);

    // The file holds the tokens only in protected form, and only its owner may read it (the key file too).
    const QByteArray bytes = tokenFile();
    // The file must name the service's section but hold neither token as plain text.
    EXPECT_TRUE(bytes.contains(CloudSection(Service.Location).toLatin1()));
    EXPECT_FALSE(bytes.contains(OAuth.accessToken().toLatin1()));
    EXPECT_FALSE(bytes.contains(OAuth.refreshToken().toLatin1()));
    EXPECT_EQ(modeOf(Tokens.fileName()), OwnerOnly);
    EXPECT_EQ(modeOf(Tokens.keyFileName()), OwnerOnly);

    // The next run uses them without a sign-in.
    auto next = makeStore();
    // The next run loads and tests the stored tokens and lists the drive, while the browser count
    // stays at the 1 from the first sign-in.
    ASSERT_TRUE(next->loadTokens());
    const TRemoteJobPtr test = next->testTokens();
    EXPECT_TRUE(wait(test)) << test->errorText().toStdString();
    EXPECT_TRUE(wait(next->getDriveInfo()));
    EXPECT_EQ(BrowserOpened, 1);

    // The access token travelled in the Authorization header only.
    for (const auto& request : Server.requests())
        EXPECT_FALSE(request.Query.toString().contains(OAuth.accessToken())) << request.Path.toStdString();
}

// A sign-in that does not end with the user's consent stores nothing: refused, answered with another sign-in's
// state (a forged return), or given up while the browser shows the consent page.
TEST_P(CloudStoreTest, SignInWithoutConsentStoresNothing)
{
    // One way a sign-in can end without consent, with the error code and user-facing text it must
    // produce.
    struct Case
    {
        OAuthMock::Answer Answer;
        TRemoteError Error;
        const char* Text;
    };
    for (const Case& c :
         {Case{OAuthMock::Answer::Refuse, TRemoteError::Login, "Access to the cloud storage denied."},
          Case{OAuthMock::Answer::WrongState, TRemoteError::Login, "Access to the cloud storage denied."},
          Case{OAuthMock::Answer::Ignore, TRemoteError::Cancelled, "The sign-in was cancelled."}}) {
        // Each case gets a fresh adapter whose browser gives that case's answer.
        Store = makeStore(c.Answer);
        const TRemoteJobPtr job = Store->signIn();
        // With Ignore, the browser never returns, so the sign-in would wait for ever. The cancel
        // is queued on the event loop so it arrives after the job has started waiting.
        if (c.Answer == OAuthMock::Answer::Ignore)
            QTimer::singleShot(0, job.get(), [job] { job->cancel(); });
        EXPECT_FALSE(wait(job));
        EXPECT_EQ(job->error(), c.Error) << c.Text;
        EXPECT_EQ(job->errorText(), QLatin1String(c.Text));
        EXPECT_EQ(Store->state(), ICloudStore::stUnknown);
        EXPECT_FALSE(Store->hasTokens());
    }
    // The browser opened once per case, 3 in all, yet no code was ever exchanged and no token file
    // was written.
    EXPECT_EQ(BrowserOpened, 3);
    EXPECT_EQ(OAuth.codeExchanges(), 0);
    EXPECT_FALSE(QFile::exists(Tokens.fileName()));
}

TEST_P(CloudStoreTest, SignInWithoutApplicationKeyNamesTheSetting)
{
    // Clears each key setting in turn on the same adapter and expects a Login error whose text
    // names the missing setting and the service's section.
    for (const char* setting : {"AppKey", "AppSecret"}) {
        TCloudServiceSettings settings = Fake->settings();
        (QLatin1String(setting) == QLatin1String("AppKey") ? settings.AppKey : settings.AppSecret).clear();
        Store->setServiceSettings(settings);
        const TRemoteJobPtr job = Store->signIn();
        EXPECT_FALSE(wait(job));
        EXPECT_EQ(job->error(), TRemoteError::Login);
        EXPECT_TRUE(job->errorText().contains(QLatin1String(setting))) << job->errorText().toStdString();
        EXPECT_TRUE(job->errorText().contains(CloudSection(Service.Location))) << job->errorText().toStdString();
    }
    // A missing key is caught before the browser is opened.
    EXPECT_EQ(BrowserOpened, 0);
}

TEST_P(CloudStoreTest, ExpiredAccessTokenIsRefreshedWithoutTheBrowser)
{
    signIn();
    // The mock now refuses the access token it issued, while the refresh token still works.
    OAuth.expireAccessToken();

    // The next run: the stored access token fails the test, the refresh token gets a new one.
    auto next = makeStore();
    ASSERT_TRUE(next->loadTokens());
    const TRemoteJobPtr test = next->testTokens();
    // testTokens only reports the refused token as a Login error and does not refresh on its own;
    // the explicit refreshAccess is the first refresh.
    EXPECT_FALSE(wait(test));
    EXPECT_EQ(test->error(), TRemoteError::Login);
    const TRemoteJobPtr refresh = next->refreshAccess();
    ASSERT_TRUE(wait(refresh)) << refresh->errorText().toStdString();
    EXPECT_EQ(next->state(), ICloudStore::stSignedIn);
    EXPECT_EQ(OAuth.refreshes(), 1);

    // A token that runs out between two calls is refreshed on the way, once.
    OAuth.expireAccessToken();
    const TRemoteJobPtr list = next->getDriveInfo();
    EXPECT_TRUE(wait(list)) << list->errorText().toStdString();
    EXPECT_EQ(OAuth.refreshes(), 2);
    EXPECT_EQ(BrowserOpened, 1);
    // The refreshed access token is saved, but only in protected form.
    EXPECT_FALSE(tokenFile().contains(OAuth.accessToken().toLatin1()));

    // The refreshed token was saved: a third run uses it as it stands.
    auto third = makeStore();
    ASSERT_TRUE(third->loadTokens());
    EXPECT_TRUE(wait(third->testTokens()));
}

TEST_P(CloudStoreTest, WithdrawnRefreshTokenEndsTheSignIn)
{
    signIn();
    // With both tokens dead, the listing's own refresh fails, so the job ends with Login and the
    // adapter falls back to stUnknown instead of staying signed in.
    OAuth.expireAccessToken();
    OAuth.revokeRefreshToken();
    const TRemoteJobPtr list = Store->getDriveInfo();
    EXPECT_FALSE(wait(list));
    EXPECT_EQ(list->error(), TRemoteError::Login);
    EXPECT_EQ(Store->state(), ICloudStore::stUnknown);
    // An explicit refresh fails the same way.
    const TRemoteJobPtr refresh = Store->refreshAccess();
    EXPECT_FALSE(wait(refresh));
    EXPECT_EQ(refresh->error(), TRemoteError::Login);
}

TEST_P(CloudStoreTest, DriveInfoListsTheApplicationFolderOverSeveralPages)
{
    // Three files with pages of two force the listing to follow a second page, which holds the
    // third file.
    Fake->putAppFile(QStringLiteral("Home.lwd"), "home bytes");
    Fake->putAppFile(QStringLiteral("Work.lwd"), "work");
    Fake->putAppFile(QStringLiteral("Old.lwd"), "o");
    Fake->PageSize = 2;
    signIn();
    const TRemoteJobPtr job = Store->getDriveInfo();
    ASSERT_TRUE(wait(job)) << job->errorText().toStdString();
    EXPECT_EQ(namesOf(job->items()), QStringList({"Home.lwd", "Old.lwd", "Work.lwd"}));
    EXPECT_EQ(namesOf(Store->driveItems()), namesOf(job->items()));
    EXPECT_EQ(Store->state(), ICloudStore::stDriveRead);
    const TRemoteItem* home = Store->findItem(QStringLiteral("Home.lwd"));
    ASSERT_NE(home, nullptr);
    // The size comes from the service's metadata: "home bytes" is 10 bytes.
    EXPECT_EQ(home->Size, 10);
    EXPECT_FALSE(home->IsFolder);
    EXPECT_FALSE(home->Id.isEmpty());
    EXPECT_EQ(home->Revision, Fake->appFile(QStringLiteral("Home.lwd"))->Revision);
    EXPECT_EQ(home->Modified, Fake->appFile(QStringLiteral("Home.lwd"))->Modified);
    // Name lookup is case-sensitive: "home.lwd" finds nothing.
    EXPECT_EQ(Store->findItem(QStringLiteral("home.lwd")), nullptr);
}

TEST_P(CloudStoreTest, DownloadWritesTheFileAndItsStamp)
{
    const QByteArray content(300000, 'x');
    const QString revision = Fake->putAppFile(QStringLiteral("Home.lwd"), content).Revision;
    signIn();
    const TRemoteJobPtr job = Store->download(QStringLiteral("Home.lwd"), local(QStringLiteral("Home.lwd")));
    qint64 lastDone = -1;
    // Records the last progress report; it must reach the full 300000 bytes.
    QObject::connect(job.get(), &TRemoteJob::progress, [&lastDone](qint64 done, qint64) { lastDone = done; });
    ASSERT_TRUE(wait(job)) << job->errorText().toStdString();
    EXPECT_EQ(readLocal(local(QStringLiteral("Home.lwd"))), content);
    EXPECT_EQ(job->stamp().Revision, revision);
    EXPECT_TRUE(job->stamp().exists());
    EXPECT_EQ(lastDone, content.size());
}

TEST_P(CloudStoreTest, DownloadOfAnUnknownNameFails)
{
    // A failed download must leave an existing local file as it was.
    writeLocal(local(QStringLiteral("Home.lwd")), "local copy");
    signIn();
    const TRemoteJobPtr job = Store->download(QStringLiteral("Home.lwd"), local(QStringLiteral("Home.lwd")));
    EXPECT_FALSE(wait(job));
    EXPECT_EQ(job->error(), TRemoteError::Remote);
    EXPECT_EQ(job->errorText(), QStringLiteral("Could not access the remote file \"Home.lwd\""));
    EXPECT_EQ(readLocal(local(QStringLiteral("Home.lwd"))), "local copy");
}

TEST_P(CloudStoreTest, BrokenDownloadLeavesTheLocalCopy)
{
    Fake->putAppFile(QStringLiteral("Home.lwd"), QByteArray(50000, 'n'));
    writeLocal(local(QStringLiteral("Home.lwd")), "local copy");
    // The fake breaks the connection after 20000 of the 50000 bytes. The local copy keeps its old
    // content, so the bytes received so far must never have gone into it directly.
    Fake->CutDownloadsAfter = 20000;
    signIn();
    const TRemoteJobPtr job = Store->download(QStringLiteral("Home.lwd"), local(QStringLiteral("Home.lwd")));
    EXPECT_FALSE(wait(job));
    EXPECT_EQ(job->error(), TRemoteError::Connection);
    EXPECT_EQ(job->errorText(),
              QStringLiteral("Could not connect to the cloud service. Please check your Internet connection."));
    EXPECT_EQ(readLocal(local(QStringLiteral("Home.lwd"))), "local copy");
    // No temporary file is left behind.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              QStringList({"Home.lwd", "clouds.dat", "clouds.key"}));
}

TEST_P(CloudStoreTest, UploadStoresANewFile)
{
    signIn();
    writeLocal(local(QStringLiteral("New.lwd")), "new database");
    // An empty stamp means no remote version is known, so the upload creates the file.
    const TRemoteJobPtr job = Store->upload(local(QStringLiteral("New.lwd")), QStringLiteral("New.lwd"), {});
    ASSERT_TRUE(wait(job)) << job->errorText().toStdString();
    const testsupport::FakeCloudFile* remote = Fake->appFile(QStringLiteral("New.lwd"));
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->Content, "new database");
    ASSERT_EQ(job->items().size(), 1);
    EXPECT_EQ(job->items()[0].Name, QStringLiteral("New.lwd"));
    // The upload's stamp carries the revision the service gave the new file.
    EXPECT_EQ(job->stamp().Revision, remote->Revision);
    EXPECT_NE(Store->findItem(QStringLiteral("New.lwd")), nullptr);
}

TEST_P(CloudStoreTest, UploadReplacesTheSameItemAsANewVersion)
{
    const QString id = Fake->putAppFile(QStringLiteral("Home.lwd"), "version 1").Id;
    const TRemoteStamp stamp = fetch(QStringLiteral("Home.lwd"), local(QStringLiteral("Home.lwd")));
    writeLocal(local(QStringLiteral("Home.lwd")), "version 2");
    const TRemoteJobPtr job = Store->upload(local(QStringLiteral("Home.lwd")), QStringLiteral("Home.lwd"), stamp);
    ASSERT_TRUE(wait(job)) << job->errorText().toStdString();
    const testsupport::FakeCloudFile* remote = Fake->appFile(QStringLiteral("Home.lwd"));
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->Content, "version 2");
    // Replacing keeps the item's id but gives it a new revision, and that revision is the one in
    // the job's stamp.
    EXPECT_EQ(remote->Id, id);
    EXPECT_NE(job->stamp().Revision, stamp.Revision);
    EXPECT_EQ(job->stamp().Revision, remote->Revision);

    // The stamp of the upload serves the next one.
    writeLocal(local(QStringLiteral("Home.lwd")), "version 3");
    EXPECT_TRUE(wait(Store->upload(local(QStringLiteral("Home.lwd")), QStringLiteral("Home.lwd"), job->stamp())));
    EXPECT_EQ(Fake->appFile(QStringLiteral("Home.lwd"))->Content, "version 3");
}

// Another device saved between this program's download and upload: its file stays, this one stays local.
TEST_P(CloudStoreTest, UploadNeverOverwritesAnotherDevicesChange)
{
    Fake->putAppFile(QStringLiteral("Home.lwd"), "version 1");
    const TRemoteStamp stamp = fetch(QStringLiteral("Home.lwd"), local(QStringLiteral("Home.lwd")));
    // The fake changes the file as another device would, giving it a new revision, so the
    // downloaded stamp is now out of date.
    Fake->changeFile(*Fake->appFile(QStringLiteral("Home.lwd")), "other device");
    writeLocal(local(QStringLiteral("Home.lwd")), "this device");
    const TRemoteJobPtr job = Store->upload(local(QStringLiteral("Home.lwd")), QStringLiteral("Home.lwd"), stamp);
    // The stale stamp must fail with Conflict, leaving the other device's content remotely and
    // this device's content locally.
    EXPECT_FALSE(wait(job));
    EXPECT_EQ(job->error(), TRemoteError::Conflict);
    EXPECT_EQ(Fake->appFile(QStringLiteral("Home.lwd"))->Content, "other device");
    EXPECT_EQ(readLocal(local(QStringLiteral("Home.lwd"))), "this device");

    // A file of that name that appeared since is not replaced by a new one either.
    writeLocal(local(QStringLiteral("Fresh.lwd")), "this device");
    // With an empty stamp, a file that already exists under that name is also a Conflict and is
    // not overwritten.
    Fake->putAppFile(QStringLiteral("Fresh.lwd"), "other device");
    const TRemoteJobPtr fresh = Store->upload(local(QStringLiteral("Fresh.lwd")), QStringLiteral("Fresh.lwd"), {});
    EXPECT_FALSE(wait(fresh));
    EXPECT_EQ(fresh->error(), TRemoteError::Conflict);
    EXPECT_EQ(Fake->appFile(QStringLiteral("Fresh.lwd"))->Content, "other device");
}

TEST_P(CloudStoreTest, LostUploadLeavesTheRemoteFile)
{
    Fake->putAppFile(QStringLiteral("Home.lwd"), "version 1");
    const TRemoteStamp stamp = fetch(QStringLiteral("Home.lwd"), local(QStringLiteral("Home.lwd")));
    writeLocal(local(QStringLiteral("Home.lwd")), "version 2");
    // The fake drops upload requests, so the job fails with Connection; the remote file stays at
    // version 1 and the local edit is kept.
    Fake->DropUploads = true;
    const TRemoteJobPtr job = Store->upload(local(QStringLiteral("Home.lwd")), QStringLiteral("Home.lwd"), stamp);
    EXPECT_FALSE(wait(job));
    EXPECT_EQ(job->error(), TRemoteError::Connection);
    EXPECT_EQ(Fake->appFile(QStringLiteral("Home.lwd"))->Content, "version 1");
    EXPECT_EQ(readLocal(local(QStringLiteral("Home.lwd"))), "version 2");
}

TEST_P(CloudStoreTest, UploadOfAMissingLocalFileFails)
{
    signIn();
    // A missing local file fails as LocalFile before anything is created remotely.
    const TRemoteJobPtr job = Store->upload(local(QStringLiteral("None.lwd")), QStringLiteral("None.lwd"), {});
    EXPECT_FALSE(wait(job));
    EXPECT_EQ(job->error(), TRemoteError::LocalFile);
    EXPECT_EQ(Fake->appFile(QStringLiteral("None.lwd")), nullptr);
}

TEST_P(CloudStoreTest, DeleteRemovesTheFile)
{
    Fake->putAppFile(QStringLiteral("Home.lwd"), "home");
    Fake->putAppFile(QStringLiteral("Work.lwd"), "work");
    signIn();
    // The listing fills driveItems, so the removal can be seen to take Home.lwd out of it as well.
    ASSERT_TRUE(wait(Store->getDriveInfo()));
    const TRemoteJobPtr job = Store->remove(QStringLiteral("Home.lwd"));
    ASSERT_TRUE(wait(job)) << job->errorText().toStdString();
    EXPECT_EQ(Fake->appFile(QStringLiteral("Home.lwd")), nullptr);
    EXPECT_NE(Fake->appFile(QStringLiteral("Work.lwd")), nullptr);
    EXPECT_EQ(namesOf(Store->driveItems()), QStringList({"Work.lwd"}));
}

TEST_P(CloudStoreTest, CancelStopsATransfer)
{
    Fake->putAppFile(QStringLiteral("Home.lwd"), "home");
    writeLocal(local(QStringLiteral("Home.lwd")), "local copy");
    signIn();
    const TRemoteJobPtr job = Store->download(QStringLiteral("Home.lwd"), local(QStringLiteral("Home.lwd")));
    // Cancelled right after it starts, the download ends as Cancelled and leaves the local copy
    // untouched.
    job->cancel();
    EXPECT_FALSE(wait(job));
    EXPECT_EQ(job->error(), TRemoteError::Cancelled);
    EXPECT_EQ(readLocal(local(QStringLiteral("Home.lwd"))), "local copy");
}

TEST_P(CloudStoreTest, SignOffForgetsTheTokens)
{
    signIn();
    const QString access = OAuth.accessToken();
    ASSERT_TRUE(wait(Store->getDriveInfo()));
    // Sign-off drops the tokens, the listing and the service's section of the token file; the file
    // itself stays owner-only.
    Store->signOff();
    EXPECT_EQ(Store->state(), ICloudStore::stUnknown);
    EXPECT_FALSE(Store->hasTokens());
    EXPECT_TRUE(Store->driveItems().isEmpty());
    EXPECT_FALSE(tokenFile().contains(CloudSection(Service.Location).toLatin1()));
    EXPECT_EQ(modeOf(Tokens.fileName()), OwnerOnly);
    // The next run finds no tokens, and testing the empty ones fails.
    auto next = makeStore();
    EXPECT_FALSE(next->loadTokens());
    EXPECT_FALSE(wait(next->testTokens()));
    EXPECT_FALSE(access.isEmpty());
}

// gtest takes the name generator's result as the instance name, so each Name must consist only of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stores, CloudStoreTest, ::testing::ValuesIn(Services),
                         [](const ::testing::TestParamInfo<ServiceCase>& info) { return info.param.Name; });

} // namespace
