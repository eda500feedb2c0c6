// The window's way to and from the cloud stores, against stand-ins of their services on 127.0.0.1 with the test
// playing the user's browser: the sign-in from the browser's page, a database opened from its row, changed and
// saved back, and what happens when the sign-in is not completed, another device changed the file, or the store
// cannot be reached.
#include "FakeBox.h"
#include "FakeDropbox.h"
#include "FakeGoogleDrive.h"
#include "FakeHiDrive.h"
#include "FakeOneDrive.h"
#include "FilesFixture.h"
#include "settings/CloudServiceSettings.h"
#include "storage/CloudStores.h"
#include "storage/CloudTokenStore.h"
#include "ui/CloudStorage.h"
#include "ui/RemoteFilesPage.h"
#include "ui/frmCloudBrowser.h"
#include "ui/frmProgress.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

using testsupport::FakeCloudService;
using testsupport::HttpServer;
using testsupport::OAuthMock;

namespace {

constexpr TFileLocation Dropbox = TFileLocation::flDropbox;

// A cloud store and the stand-in of its service.
struct CloudCase
{
    const char* name;
    TFileLocation location;
    std::unique_ptr<FakeCloudService> (*makeFake)(HttpServer&, OAuthMock&);
};

template <class TFake> std::unique_ptr<FakeCloudService> makeFake(HttpServer& server, OAuthMock& oauth)
{
    return std::make_unique<TFake>(server, oauth);
}

const CloudCase DropboxCase = {"Dropbox", Dropbox, makeFake<testsupport::FakeDropbox>};

// The desktop's URL opener, played by the OAuth mock's browser.
class ScriptedBrowser : public IUrlOpener
{
public:
    bool openUrl(const QString& address) override
    {
        opened << address;
        return play && play(QUrl(address));
    }

    std::function<bool(const QUrl&)> play;
    QStringList opened;
};

// A window whose store of `service` is the stand-in on 127.0.0.1 holding the database Family.lwkd, with the test
// playing the user's browser.
class CloudWindowTest : public FilesTest
{
protected:
    void setUpService(const CloudCase& service)
    {
        location = service.location;
        server = std::make_unique<HttpServer>();
        ASSERT_TRUE(server->isListening());
        oauth = std::make_unique<OAuthMock>(*server);
        fake = service.makeFake(*server, *oauth);
        settings->BackuponOpen = false;
        settings->CloudService(location) = fake->settings();
        fake->putAppFile(QStringLiteral("Family.lwkd"), bytesOf(makeDatabase(QStringLiteral("Family.lwkd"))));
        browser = &scriptedBrowser;
        // The real adapters, listening for the browser's return on any free port.
        cloudStores = [](TFileLocation location, const TCloudEnvironment& environment) {
            TCloudEnvironment anyPort = environment;
            anyPort.AnyReturnPort = true;
            return CreateCloudStore(location, anyPort);
        };
    }

    // Answers the next sign-in window: the browser comes back with `answer`; with `cancel` the user presses Cancel
    // instead of waiting for it.
    void answerSignIn(OAuthMock::Answer answer, bool cancel = false)
    {
        scriptedBrowser.play = oauth->browser(answer);
        dialogs.dialogHandlers.push_back([this, cancel](QDialog& dialog) {
            auto& wait = dynamic_cast<TfrmCloudBrowser&>(dialog);
            EXPECT_EQ(wait.windowTitle(), QStringLiteral("Cloud Authentication"));
            EXPECT_GT(depth.value(), 0);
            if (cancel)
                wait.btnCancel->click();
            EXPECT_TRUE(QTest::qWaitFor([&wait] { return wait.Outcome() != TCloudSignInOutcome::Waiting; }, 30000))
                << "the sign-in did not end";
            return wait.result();
        });
    }

    // The store's tokens in clouds.dat.
    TCloudTokens storedTokens() const
    {
        return TCloudTokenStore(settings->SettingsFolder()).load(CloudSection(location));
    }

    // The description the store's page makes for `name`.
    TCurFile storeFile(const QString& name) const
    {
        TCurFile file;
        file.DisplayFileName = AddressPrefix(location) + name;
        file.LocalFileName = QDir(settings->CacheFolderPath(location)).filePath(name);
        file.RemoteFileName = name;
        file.Location = location;
        return file;
    }

    QString messages() const { return messageTexts().join(QLatin1Char('\n')); }

    // Signs in from the store's page and opens Family.lwkd from its row, logged in.
    TMainView& openFromStore()
    {
        makeForm(&opener);
        showPage(LocationPage(location));
        TRemoteFilesPage& page = *files().RemotePages.value(LocationPage(location));
        EXPECT_TRUE(page.NotConnectedShown());
        answerSignIn(OAuthMock::Answer::Approve);
        page.btnSignInNow->click();
        EXPECT_FALSE(page.NotConnectedShown()) << messages().toStdString();
        files().cbFilter->setCurrentIndex(ffAllFiles);
        EXPECT_EQ(rowsOf(page.List), QStringList{QStringLiteral("Family.lwkd")});
        EXPECT_TRUE(chooseRow(QStringLiteral("Family.lwkd")));
        files().btnOpen->click();
        if (!form->CurrentView)
            throw std::runtime_error("no tab: " + messages().toStdString());
        TMainView& view = *form->CurrentView;
        login(view, Password);
        if (!view.WorkingFile)
            throw std::runtime_error("not logged in: " + messages().toStdString());
        return view;
    }

    // The bytes of the store's file `name` (none when it has no such file).
    QByteArray storeContent(const QString& name)
    {
        const testsupport::FakeCloudFile* file = fake->appFile(name);
        return file ? file->Content : QByteArray();
    }

    // The store's copy of `name`, opened with the master password.
    std::unique_ptr<TPassFile> storeDatabase(const QString& name)
    {
        TCurFile file =
            localFile(uitest::writeFileBytes(home.filePath(QStringLiteral("from-store.lwkd")), storeContent(name)));
        return TDatabaseFileOpener().OpenDatabase(file, Password, nullptr);
    }

    // The database in the local copy of `view`.
    static std::unique_ptr<TPassFile> localCopy(const TMainView& view)
    {
        TCurFile local = view.CurFile;
        return TDatabaseFileOpener().OpenDatabase(local, Password, nullptr);
    }

    void changeAndSave(TMainView& view, const QString& id, bool saved)
    {
        view.WorkingFile->Passwords[0]->ID = id;
        view.SetModified(true);
        EXPECT_EQ(view.SaveFileObject(), saved);
    }

    std::unique_ptr<HttpServer> server;
    std::unique_ptr<OAuthMock> oauth;
    std::unique_ptr<FakeCloudService> fake;
    ScriptedBrowser scriptedBrowser;
    TFileLocation location = Dropbox;
};

// The window against each store's stand-in.
class CloudRoundTripTest : public CloudWindowTest, public ::testing::WithParamInterface<CloudCase>
{
protected:
    void SetUp() override
    {
        CloudWindowTest::SetUp();
        setUpService(GetParam());
    }
};

// The window against Dropbox's stand-in, for what all stores share.
class CloudTransferTest : public CloudWindowTest
{
protected:
    void SetUp() override
    {
        CloudWindowTest::SetUp();
        setUpService(DropboxCase);
    }
};

// The whole round: signed in from the page through the browser, the database is fetched into its local copy,
// opened, changed and saved, and the store then holds the change; signing off forgets the tokens.
TEST_P(CloudRoundTripTest, SignInOpenChangeSaveReachesTheStore)
{
    TMainView& view = openFromStore();
    EXPECT_EQ(dialogs.dialogNames, QStringList{QStringLiteral("frmCloudBrowser")});
    EXPECT_EQ(oauth->authorizeProblem(), QString());
    EXPECT_EQ(scriptedBrowser.opened.size(), 1);
    EXPECT_FALSE(storedTokens().isEmpty());
    EXPECT_EQ(view.CurFile.DisplayFileName, AddressPrefix(location) + QStringLiteral("Family.lwkd"));
    EXPECT_EQ(view.CurFile.LocalFileName, storeFile(QStringLiteral("Family.lwkd")).LocalFileName);

    changeAndSave(view, QStringLiteral("Changed in the cloud"), true);
    EXPECT_EQ(messages(), QString());
    const std::unique_ptr<TPassFile> saved = storeDatabase(QStringLiteral("Family.lwkd"));
    ASSERT_EQ(saved->Passwords.Count(), 1);
    EXPECT_EQ(saved->Passwords[0]->ID, QStringLiteral("Changed in the cloud"));
    // A second save replaces the revision the first one stored, without asking again.
    changeAndSave(view, QStringLiteral("Changed twice"), true);
    EXPECT_EQ(storeDatabase(QStringLiteral("Family.lwkd"))->Passwords[0]->ID, QStringLiteral("Changed twice"));
    EXPECT_EQ(dialogs.dialogNames.size(), 1);

    form->TabControl1->setCurrentIndex(0);
    showPage(LocationPage(location));
    files().acServerLogoff->trigger();
    EXPECT_TRUE(storedTokens().isEmpty());
    EXPECT_TRUE(files().RemotePages.value(LocationPage(location))->NotConnectedShown());
    EXPECT_FALSE(form->Clouds->SignedIn(location));
}

// The next run uses the tokens the sign-in stored; an access token that ran out is refreshed without a window.
TEST_F(CloudTransferTest, StoredTokensOfTheLastRunServeWithoutASignIn)
{
    openFromStore();
    form.reset();
    dialogs.dialogNames.clear();
    oauth->expireAccessToken();
    makeForm(&opener);
    form->ScratchFile = storeFile(QStringLiteral("Family.lwkd"));
    form->OpenFileObject(form->ScratchFile);
    EXPECT_NE(form->CurrentView, nullptr) << messages().toStdString();
    EXPECT_EQ(dialogs.dialogNames, QStringList());
    EXPECT_EQ(oauth->refreshes(), 1);
    EXPECT_TRUE(form->Clouds->SignedIn(Dropbox));
}

// A sign-in the user cancels or refuses in the browser, or one whose browser cannot be opened, opens nothing and
// stores no tokens.
TEST_F(CloudTransferTest, SignInNotCompletedOpensNothingAndStoresNoTokens)
{
    const QString noAccess = QStringLiteral("Could not access the remote file \"Dropbox://Family.lwkd\"");
    const struct
    {
        const char* name;
        OAuthMock::Answer answer;
        bool cancel;
        bool browserOpens;
        QStringList messages;
    } cases[] = {
        {"cancelled", OAuthMock::Answer::Ignore, true, true, {noAccess}},
        {"refused",
         OAuthMock::Answer::Refuse,
         false,
         true,
         {QStringLiteral("Access to the cloud storage denied."), noAccess}},
        {"no browser",
         OAuthMock::Answer::Approve,
         false,
         false,
         {noAccess + QStringLiteral("\r\nThe web browser could not be opened for the sign-in.")}},
    };
    for (const auto& c : cases) {
        dialogs.messages.clear();
        dialogs.dialogNames.clear();
        dialogs.dialogHandlers.clear();
        makeForm(&opener);
        answerSignIn(c.answer, c.cancel);
        if (!c.browserOpens)
            scriptedBrowser.play = [](const QUrl&) { return false; };
        form->ScratchFile = storeFile(QStringLiteral("Family.lwkd"));
        form->OpenFileObject(form->ScratchFile);
        // A browser that cannot be opened ends the sign-in before the wait window shows.
        EXPECT_EQ(dialogs.dialogNames.size(), c.browserOpens ? 1 : 0) << c.name;
        EXPECT_EQ(form->CurrentView, nullptr) << c.name;
        EXPECT_EQ(form->databaseTabCount(), 0) << c.name;
        EXPECT_EQ(messageTexts(), c.messages) << c.name;
        EXPECT_TRUE(storedTokens().isEmpty()) << c.name;
        EXPECT_FALSE(form->Clouds->SignedIn(Dropbox)) << c.name;
        EXPECT_FALSE(QFileInfo::exists(form->ScratchFile.LocalFileName)) << c.name;
        EXPECT_EQ(depth.value(), 0) << c.name;
    }
}

// Another device saved the database after it was opened here: the save keeps the local copy, leaves the store's
// file as the other device wrote it, and tells the user why.
TEST_P(CloudRoundTripTest, ChangeByAnotherDeviceIsNotOverwritten)
{
    TMainView& view = openFromStore();
    const QByteArray otherDevice = storeContent(QStringLiteral("Family.lwkd")) + "another device";
    fake->changeFile(*fake->appFile(QStringLiteral("Family.lwkd")), otherDevice);
    changeAndSave(view, QStringLiteral("Changed here"), false);
    EXPECT_EQ(storeContent(QStringLiteral("Family.lwkd")), otherDevice);
    ASSERT_EQ(messageTexts().size(), 1);
    const QStringList lines = messageTexts()[0].split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2) << messages().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Failed to upload \"%1Family.lwkd\"").arg(AddressPrefix(location)));
    EXPECT_EQ(lines[1], QStringLiteral("The file \"Family.lwkd\" was changed in the cloud store by another device "
                                       "since it was opened here. It was left as it is there; your changes are kept "
                                       "in the local copy."));
    EXPECT_EQ(localCopy(view)->Passwords[0]->ID, QStringLiteral("Changed here"));
}

// The store cannot be reached when the database is saved: the local copy is saved and the user is told.
TEST_F(CloudTransferTest, UnreachableStoreOnSaveKeepsTheLocalCopy)
{
    TMainView& view = openFromStore();
    fake.reset();
    oauth.reset();
    server.reset();
    changeAndSave(view, QStringLiteral("Changed offline"), false);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Failed to upload \"Dropbox://Family.lwkd\"\r\nCould not "
                                                         "connect to the cloud service. Please check your Internet "
                                                         "connection.")});
    EXPECT_EQ(localCopy(view)->Passwords[0]->ID, QStringLiteral("Changed offline"));
    EXPECT_EQ(depth.value(), 0);
}

// The connection breaks while the database is fetched: the user is told, no tab opens, and the local copy of an
// earlier fetch stays as it was.
TEST_F(CloudTransferTest, BrokenDownloadKeepsThePreviousLocalCopy)
{
    makeForm(&opener);
    answerSignIn(OAuthMock::Answer::Approve);
    ASSERT_TRUE(form->Clouds->CheckCloud(Dropbox, true)) << messages().toStdString();
    form->ScratchFile = storeFile(QStringLiteral("Family.lwkd"));
    uitest::writeFileBytes(form->ScratchFile.LocalFileName, "the copy fetched before");
    fake->CutDownloadsAfter = 100;
    form->OpenFileObject(form->ScratchFile);
    EXPECT_EQ(form->CurrentView, nullptr);
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(
        messageTexts()[0].startsWith(QStringLiteral("Could not access the remote file \"Dropbox://Family.lwkd\"\r\n")))
        << messages().toStdString();
    EXPECT_EQ(bytesOf(form->ScratchFile.LocalFileName), QByteArray("the copy fetched before"));
    EXPECT_FALSE(form->Clouds->progressWindow().isVisible());
}

// A new database made on the cloud page goes into the store, and a row deleted there leaves it.
TEST_F(CloudTransferTest, NewAndDeleteOnTheCloudPageChangeTheStore)
{
    makeForm(&opener);
    showPage(fpDropbox);
    answerSignIn(OAuthMock::Answer::Approve);
    files().acServerLogin->trigger();
    TRemoteFilesPage& page = *files().RemotePages.value(fpDropbox);
    ASSERT_FALSE(page.NotConnectedShown()) << messages().toStdString();
    answerNewFile(QStringLiteral("Travel"));
    files().acNew->trigger();
    EXPECT_EQ(messages(), QString());
    EXPECT_NE(fake->appFile(QStringLiteral("Travel.lwke")), nullptr);
    EXPECT_EQ(rowsOf(page.List), QStringList{QStringLiteral("Travel.lwke")});
    EXPECT_NE(storeDatabase(QStringLiteral("Travel.lwke")), nullptr);

    ASSERT_TRUE(chooseRow(QStringLiteral("Travel.lwke")));
    dialogs.answers.push_back(mrYes);
    files().acDelete->trigger();
    EXPECT_EQ(fake->appFile(QStringLiteral("Travel.lwke")), nullptr);
    EXPECT_EQ(rowsOf(page.List), QStringList());
    EXPECT_NE(fake->appFile(QStringLiteral("Family.lwkd")), nullptr);
}

// Every cloud store has its page with the same commands; signed off, each offers to sign in.
TEST_F(CloudTransferTest, EveryCloudStoreHasAPageWithTheSameCommands)
{
    makeForm(&opener);
    for (int page : {fpDropbox, fpGDrive, fpSkyDrive, fpBoxNet, fpHiDrive}) {
        ASSERT_TRUE(files().HasPage(page)) << page;
        EXPECT_FALSE(form->navigationItem(page)->isHidden()) << page;
        showPage(page);
        EXPECT_TRUE(files().RemotePages.value(page)->NotConnectedShown()) << page;
        EXPECT_TRUE(files().acServerLogin->isVisible()) << page;
        EXPECT_FALSE(files().acServerLogoff->isVisible()) << page;
        const TFileLocation location = PageLocation(page);
        EXPECT_EQ(files().CurrentLocation(), location) << page;
        EXPECT_EQ(form->Clouds->Storage(location)->location(), location) << page;
        EXPECT_EQ(files().RemotePages.value(page)->Source().FileObject(QStringLiteral("a.lwke")).DisplayFileName,
                  AddressPrefix(location) + QStringLiteral("a.lwke"))
            << page;
    }
    EXPECT_EQ(form->Clouds->Storage(TFileLocation::flInternet), nullptr);
    EXPECT_EQ(messages(), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Stores, CloudRoundTripTest,
    ::testing::Values(DropboxCase,
                      CloudCase{"GoogleDrive", TFileLocation::flGoogleDrive, makeFake<testsupport::FakeGoogleDrive>},
                      CloudCase{"OneDrive", TFileLocation::flOneDrive, makeFake<testsupport::FakeOneDrive>},
                      CloudCase{"Box", TFileLocation::flBoxNet, makeFake<testsupport::FakeBox>},
                      CloudCase{"HiDrive", TFileLocation::flHiDrive, makeFake<testsupport::FakeHiDrive>}),
    [](const ::testing::TestParamInfo<CloudCase>& info) { return info.param.name; });

} // namespace
