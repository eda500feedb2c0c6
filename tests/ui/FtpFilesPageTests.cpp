// The FTP page of the file browser over a fake of the remote store->

#include "FakeRemoteStore.h"
#include "FilesFixture.h"
#include "ui/FtpRemoteFiles.h"
#include "ui/InternetServer.h"
#include "ui/RemoteFilesPage.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

// A browser of its own whose FTP page stands on a connection over the fake store; the window's own connection is
// not used.
class FtpFilesTest : public FilesTest
{
protected:
    // Five entries go into the fake store: two .lwke files whose extensions differ in case, a
    // .lwkd, a .bckd, and a folder named sub.lwke (last argument true). That gives the filters
    // something to separate.
    void SetUp() override
    {
        FilesTest::SetUp();
        settings->InternetHost = QStringLiteral("files.example");
        settings->InternetUser = QStringLiteral("alice");
        settings->InternetPath = QStringLiteral("/vault/");
        auto fake = std::make_unique<TFakeRemoteStore>();
        // store keeps a raw pointer, taken before the fake is moved into the server. It stays
        // valid while server owns the fake.
        store = fake.get();
        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6), Qt::UTC);
        store->addFile(QStringLiteral("zeta.lwke"), 2048, when);
        store->addFile(QStringLiteral("Alpha.LWKE"), 1024, when);
        store->addFile(QStringLiteral("beta.lwkd"), 1024, when);
        store->addFile(QStringLiteral("old.bckd"), 512, when);
        store->addFile(QStringLiteral("sub.lwke"), 0, when, true);
        settings->SetInternetPassword(QStringLiteral("secret"));
        makeForm(&opener);
        // The server needs the form, so makeForm comes first. The frame and its FTP page refer to
        // the server, so they are built after it.
        server = std::make_unique<TInternetServer>(*settings, dialogs, form.get(), std::move(fake));
        frame = std::make_unique<TfrmFiles>(*form);
        frame->AddRemotePage(fpInternet, std::make_unique<TFtpRemoteFiles>(*server, *settings));
        // Makes the FTP page the current one, so the tests see it without switching.
        frame->SetPage(fpInternet);
    }

    void TearDown() override
    {
        // The frame's page refers to the server, so the frame is released first, then the server,
        // then the base fixture's objects.
        frame.reset();
        server.reset();
        FilesTest::TearDown();
    }

    TRemoteFilesPage& page() { return *files().RemotePages.value(fpInternet); }

    // The login dialog is answered with Cancel.
    void cancelLogin()
    {
        // Queues a handler that rejects the next dialog, which here is the login dialog.
        dialogs.dialogHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); });
    }

    TFakeRemoteStore* store = nullptr;
    std::unique_ptr<TInternetServer> server;
};

TEST_F(FtpFilesTest, ASignedOffServerOffersToSignIn)
{
    TfrmFiles& f = files();
    EXPECT_TRUE(page().NotConnectedShown());
    EXPECT_EQ(page().lblLocation2->text(), QStringLiteral("FTP Server"));
    EXPECT_EQ(page().Label2->text(), QStringLiteral("Sign in to access files"));
    EXPECT_TRUE(f.acServerLogin->isVisible());
    EXPECT_FALSE(f.acServerLogoff->isVisible());
    EXPECT_FALSE(f.acNew->isEnabled());
    EXPECT_FALSE(f.acRefresh->isEnabled());
    // Nothing is listed before a sign-in.
    EXPECT_FALSE(store->calls.contains(QStringLiteral("list")));

    // Without a stored password the login dialog asks; cancelling it leaves the panel.
    settings->SetInternetPassword(QString());
    cancelLogin();
    page().btnSignInNow->click();
    EXPECT_EQ(dialogs.dialogNames, QStringList{QStringLiteral("frmInternetLogin")});
    EXPECT_FALSE(store->calls.contains(QStringLiteral("signIn")));
    EXPECT_TRUE(page().NotConnectedShown());
    EXPECT_TRUE(f.acServerLogin->isVisible());

    // With the stored password it connects without asking.
    settings->SetInternetPassword(QStringLiteral("secret"));
    page().btnSignInNow->click();
    // Still one dialog in total: the stored password lets the second sign-in connect without
    // asking.
    EXPECT_EQ(dialogs.dialogNames.size(), 1);
    EXPECT_TRUE(store->calls.contains(QStringLiteral("signIn")));
    EXPECT_FALSE(page().NotConnectedShown());
    EXPECT_FALSE(f.acServerLogin->isVisible());
    EXPECT_TRUE(f.acServerLogoff->isVisible());
    EXPECT_TRUE(f.acNew->isEnabled());
    // Only files pass, by name without regard to case, through the filter.
    EXPECT_EQ(rowsOf(page().List), (QStringList{"Alpha.LWKE", "zeta.lwke"}));
    // zeta.lwke is 2048 bytes: 2048 / 1024 = 2.00, shown as "2.00 KB".
    EXPECT_TRUE(page().List->item(1)->text().endsWith(QStringLiteral("Size: 2.00 KB")));
    f.cbFilter->setCurrentIndex(ffAllFiles);
    EXPECT_EQ(rowsOf(page().List), (QStringList{"Alpha.LWKE", "beta.lwkd", "old.bckd", "zeta.lwke"}));
}

TEST_F(FtpFilesTest, SignInStartsAfreshAndSignOffForgetsThePassword)
{
    page().btnSignInNow->click();
    EXPECT_EQ(rowsOf(page().List), (QStringList{"Alpha.LWKE", "zeta.lwke"}));

    files().acServerLogoff->trigger();
    // Signing off clears the stored password and leaves the store in the failed state, with the
    // list emptied.
    EXPECT_TRUE(settings->InternetPass.isEmpty());
    EXPECT_EQ(store->state(), IRemoteStore::stFailed);
    EXPECT_TRUE(page().NotConnectedShown());
    EXPECT_EQ(page().List->count(), 0);
    EXPECT_TRUE(files().acServerLogin->isEnabled());

    // With the password forgotten, signing in asks again.
    cancelLogin();
    files().acServerLogin->trigger();
    EXPECT_EQ(dialogs.dialogNames, QStringList{QStringLiteral("frmInternetLogin")});

    // Signing in while connected drops the connection and connects afresh.
    settings->SetInternetPassword(QStringLiteral("secret"));
    // Forces the store to signed in and clears its call log, so the next sign-in's calls can be
    // compared in order.
    store->setState(IRemoteStore::stSignedIn);
    store->calls.clear();
    files().acServerLoginExecute();
    EXPECT_EQ(store->calls, (QStringList{"signOff", "signIn", "list"}));
    EXPECT_FALSE(page().NotConnectedShown());
}

TEST_F(FtpFilesTest, RowsOpenAtTheServersAddressAndDeleteAsksFirst)
{
    page().btnSignInNow->click();
    TfrmFiles& f = files();
    ASSERT_TRUE(chooseRow(QStringLiteral("zeta.lwke")));
    // A remote row's name reaches the file box when it is opened.
    EXPECT_TRUE(f.edtFileName->text().isEmpty());
    f.btnOpen->click();
    EXPECT_EQ(f.edtFileName->text(), QStringLiteral("zeta.lwke"));
    // The display address joins the server host, the configured path and the file name. The local
    // copy goes to the internet cache folder under the same name.
    EXPECT_EQ(form->ScratchFile.DisplayFileName, QStringLiteral("ftp://files.example/vault/zeta.lwke"));
    EXPECT_EQ(form->ScratchFile.LocalFileName,
              QDir(settings->CacheFolderPath(TFileLocation::flInternet)).filePath(QStringLiteral("zeta.lwke")));
    EXPECT_EQ(form->ScratchFile.RemoteFileName, QStringLiteral("zeta.lwke"));
    EXPECT_EQ(form->ScratchFile.Location, TFileLocation::flInternet);
    // Clears messages so the count below covers only the two delete questions.
    dialogs.messages.clear();

    ASSERT_TRUE(chooseRow(QStringLiteral("Alpha.LWKE")));
    dialogs.answers.push_back(mrYes);
    f.acDelete->trigger();
    // The fake store records each removal with the file's name.
    EXPECT_TRUE(store->calls.contains(QStringLiteral("remove Alpha.LWKE")));
    EXPECT_EQ(rowsOf(page().List), QStringList{"zeta.lwke"});

    // A refusal leaves the row, without a message beyond the question.
    store->refuseDelete = QStringLiteral("zeta.lwke");
    ASSERT_TRUE(chooseRow(QStringLiteral("zeta.lwke")));
    dialogs.answers.push_back(mrYes);
    f.acDelete->trigger();
    EXPECT_EQ(rowsOf(page().List), QStringList{"zeta.lwke"});
    // Two messages, both of them delete questions. The refused removal adds no error and keeps its
    // row.
    EXPECT_EQ(dialogs.messages.size(), 2);
    // zeta.lwke is still listed, so a free name for it gets "(2)" before the extension.
    EXPECT_EQ(f.GetUniqueExists(TFileLocation::flInternet, QStringLiteral("zeta.lwke")),
              QStringLiteral("zeta(2).lwke"));
}

TEST_F(FtpFilesTest, NewDatabasesGetTheServersAddressAndNeverReplaceAListedOne)
{
    page().btnSignInNow->click();
    answerNewFile(QStringLiteral("Shared"), [](TfrmNewFile& dialog) {
        EXPECT_EQ(dialog.lblLocation->text(), QStringLiteral("Internet Server"));
        // On the server location the new-file dialog hides its folder label.
        EXPECT_FALSE(dialog.lblFolder->isVisibleTo(&dialog));
    });
    files().acNew->trigger();
    // The local copy is written in the server's cache folder before it goes up.
    EXPECT_TRUE(QFileInfo::exists(
        QDir(settings->CacheFolderPath(TFileLocation::flInternet)).filePath(QStringLiteral("Shared.lwke"))));

    dialogs.messages.clear();
    // "ZETA" clashes with the listed zeta.lwke despite the case difference. The clash is refused
    // before any local copy is written.
    answerNewFile(QStringLiteral("ZETA"));
    files().acNew->trigger();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("File \"ZETA.lwke\" already exists.")});
    EXPECT_FALSE(QFileInfo::exists(
        QDir(settings->CacheFolderPath(TFileLocation::flInternet)).filePath(QStringLiteral("ZETA.lwke"))));
}

TEST_F(FtpFilesTest, AListingThatFailsIsReportedAndLeavesTheListEmpty)
{
    page().btnSignInNow->click();
    ASSERT_EQ(page().List->count(), 2);
    // Makes the next listing fail with this text, which is then reported as the only message.
    store->listError = QStringLiteral("Connection lost");
    files().acRefresh->trigger();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Connection lost")});
    EXPECT_EQ(page().List->count(), 0);
    // The progress animation is hidden again after the failure.
    EXPECT_FALSE(files().aniProgress->isVisible());
}
