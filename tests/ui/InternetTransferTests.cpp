#include "FtpServer.h"
#include "LoginFixture.h"
#include "model/Info2Item.h"
#include "ui/InternetServer.h"
#include "ui/LoginFrame.h"
#include "ui/MainView.h"
#include "ui/frmInternetLogin.h"
#include "ui/frmProgress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using testsupport::FtpServer;

namespace {

// A window whose Internet settings point at a vsftpd of the test's own holding one database.
class InternetTransferTest : public LoginTest
{
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        const QString reason = FtpServer::unavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
        server = std::make_unique<FtpServer>(FtpServer::Options{FtpServer::Tls::Explicit});
        ASSERT_EQ(server->startError(), QString());
        settings->BackuponOpen = false;
        settings->InternetProtocol = 2;
        settings->InternetHost = u"127.0.0.1"_qs;
        settings->InternetPort = server->port();
        settings->InternetUser = QString::fromLatin1(FtpServer::User);
        settings->InternetCAFile = FtpServer::caFile();
        server->writeFile(u"Family.lwkd"_qs, logintest::bytesOf(makeDatabase(u"Family.lwkd"_qs)));
        makeForm(&opener);
    }

    // The description the file browser makes for a file of its FTP page.
    TCurFile ftpFile(const QString& name) const
    {
        TCurFile file;
        file.DisplayFileName =
            u"ftp://"_qs + settings->InternetHost + u"/"_qs + settings->InternetPath + u"/"_qs + name;
        file.LocalFileName = QDir(settings->CacheFolderPath(TFileLocation::flInternet)).filePath(name);
        file.RemoteFileName = name;
        file.Location = TFileLocation::flInternet;
        return file;
    }

    // Opens the FTP database through the window and logs in to it.
    TMainView& openFromServer()
    {
        form->ScratchFile = ftpFile(u"Family.lwkd"_qs);
        form->OpenFileObject(form->ScratchFile);
        EXPECT_NE(form->CurrentView, nullptr);
        if (!form->CurrentView)
            throw std::runtime_error("no tab");
        login(*form->CurrentView, logintest::Password);
        EXPECT_NE(form->CurrentView->WorkingFile, nullptr);
        return *form->CurrentView;
    }

    // The server's copy of the database, opened with the master password.
    std::unique_ptr<TPassFile> serverDatabase()
    {
        TCurFile file = localFile(home.filePath(u"from-server.lwkd"_qs));
        QFile::remove(file.LocalFileName);
        QFile::copy(QDir(server->folder()).filePath(u"Family.lwkd"_qs), file.LocalFileName);
        TDatabaseFileOpener reader;
        return reader.OpenDatabase(file, logintest::Password, nullptr);
    }

    // Answers the next login dialog: types `password` and presses Connect until the dialog closes or `attempts` are
    // used up.
    void answerLogin(const QStringList& passwords)
    {
        dialogs.dialogHandlers.push_back([passwords](QDialog& dialog) {
            auto& form = dynamic_cast<TfrmInternetLogin&>(dialog);
            for (const QString& password : passwords) {
                form.edtPassword->setText(password);
                form.FButtonOK->click();
                if (form.result() == QDialog::Accepted)
                    break;
            }
            return form.result();
        });
    }

    // Replaces the server by a plain one that sends 128 KB a second and holds a 4 MB "Big.lwkd".
    void serveSlowly()
    {
        server = std::make_unique<FtpServer>(FtpServer::Options{FtpServer::Tls::None, false, 128 * 1024});
        ASSERT_EQ(server->startError(), QString());
        settings->InternetProtocol = 0;
        settings->InternetPort = server->port();
        settings->SetInternetPassword(QString::fromLatin1(FtpServer::Password));
        server->writeFile(u"Big.lwkd"_qs, QByteArray(4 << 20, 'x'));
    }

    // Runs `action` once, when the progress window first shows bytes moved.
    void whenBytesShown(std::function<void()> action)
    {
        TfrmProgress& progress = form->IdFTP1->progressWindow();
        QObject::connect(progress.pbTransfer, &QProgressBar::valueChanged, &progress,
                         [&progress, action, done = false]() mutable {
                             if (!done && progress.pbTransfer->value() > 0) {
                                 done = true;
                                 action();
                             }
                         });
    }

    std::unique_ptr<FtpServer> server;
};

// The whole round: the database is fetched from the server into its local copy, opened, changed and saved, and the
// server then holds the change.
TEST_F(InternetTransferTest, OpenChangeSaveReachesTheServer)
{
    settings->SetInternetPassword(QString::fromLatin1(FtpServer::Password));
    TMainView& view = openFromServer();
    EXPECT_TRUE(
        QFileInfo::exists(QDir(settings->CacheFolderPath(TFileLocation::flInternet)).filePath(u"Family.lwkd"_qs)));
    ASSERT_EQ(view.WorkingFile->Passwords.Count(), 1);
    view.WorkingFile->Passwords[0]->ID = u"Changed on this device"_qs;
    view.SetModified(true);
    EXPECT_TRUE(view.SaveFileObject());
    EXPECT_EQ(messageTexts(), QStringList());

    const std::unique_ptr<TPassFile> saved = serverDatabase();
    ASSERT_EQ(saved->Passwords.Count(), 1);
    EXPECT_EQ(saved->Passwords[0]->ID, u"Changed on this device"_qs);
    EXPECT_EQ(server->fileNames(), QStringList{u"Family.lwkd"_qs});
    EXPECT_EQ(form->IdFTP1->Tag(), IRemoteStore::stSignedIn);
}

// Without a stored password the login dialog asks; a wrong password keeps it open with the server's reply.
TEST_F(InternetTransferTest, LoginDialogShowsTheServersReplyAndStaysOpen)
{
    answerLogin({u"wrong"_qs, QString::fromLatin1(FtpServer::Password)});
    openFromServer();
    EXPECT_EQ(dialogs.dialogNames, QStringList{u"frmInternetLogin"_qs});
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(messageTexts()[0], u"Could not connect to 127.0.0.1:%1\r\n530 Login incorrect."_qs.arg(server->port()));
    // The password is kept only in its protected form.
    EXPECT_EQ(settings->InternetPassword(), QString::fromLatin1(FtpServer::Password));
    EXPECT_NE(settings->InternetPass, QString::fromLatin1(FtpServer::Password));
}

TEST_F(InternetTransferTest, CancelledLoginOpensNothingAndSaysNothing)
{
    dialogs.dialogHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); });
    form->ScratchFile = ftpFile(u"Family.lwkd"_qs);
    form->OpenFileObject(form->ScratchFile);
    EXPECT_EQ(form->CurrentView, nullptr);
    EXPECT_EQ(messageTexts(), QStringList());
}

// After a failed connection the next check asks the user even though a password is stored.
TEST_F(InternetTransferTest, FailedConnectionMakesTheNextCheckAsk)
{
    settings->SetInternetPassword(u"stale password"_qs);
    EXPECT_FALSE(form->IdFTP1->CheckInternetServer(true));
    EXPECT_EQ(form->IdFTP1->Tag(), IRemoteStore::stFailed);
    answerLogin({QString::fromLatin1(FtpServer::Password)});
    EXPECT_TRUE(form->IdFTP1->CheckInternetServer(true));
    EXPECT_EQ(dialogs.dialogNames, QStringList{u"frmInternetLogin"_qs});
}

// Another device saved the database after it was opened here: the save keeps the local copy, leaves the server's
// file as the other device wrote it, and tells the user.
TEST_F(InternetTransferTest, ChangeByAnotherDeviceIsNotOverwritten)
{
    settings->SetInternetPassword(QString::fromLatin1(FtpServer::Password));
    TMainView& view = openFromServer();
    const QByteArray otherDevice = server->readFile(u"Family.lwkd"_qs) + "another device's save";
    server->writeFile(u"Family.lwkd"_qs, otherDevice);
    view.WorkingFile->Passwords[0]->ID = u"Changed here"_qs;
    view.SetModified(true);
    EXPECT_FALSE(view.SaveFileObject());
    EXPECT_EQ(server->readFile(u"Family.lwkd"_qs), otherDevice);
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts()[0].startsWith(u"Failed to upload \"ftp://127.0.0.1//Family.lwkd\"\r\n"_qs))
        << messageTexts()[0].toStdString();
    EXPECT_TRUE(messageTexts()[0].contains(u"changed on the server"_qs));
    TCurFile local = view.CurFile;
    const std::unique_ptr<TPassFile> kept = TDatabaseFileOpener().OpenDatabase(local, logintest::Password, nullptr);
    EXPECT_EQ(kept->Passwords[0]->ID, u"Changed here"_qs);
}

// The progress window shows the bytes moved and its Cancel button stops the transfer, leaving no tab.
TEST_F(InternetTransferTest, ProgressWindowCancelStopsTheDownload)
{
    serveSlowly();
    TfrmProgress& progress = form->IdFTP1->progressWindow();
    QString shownBytes;
    whenBytesShown([&] {
        shownBytes = progress.lblBytes->text();
        EXPECT_TRUE(progress.isVisible());
        progress.btnCancel->click();
    });
    form->ScratchFile = ftpFile(u"Big.lwkd"_qs);
    form->OpenFileObject(form->ScratchFile);
    EXPECT_TRUE(shownBytes.contains(u"of"_qs)) << shownBytes.toStdString();
    EXPECT_FALSE(progress.isVisible());
    EXPECT_EQ(form->CurrentView, nullptr);
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(form->ScratchFile.LocalFileName));
}

// The server goes away while the database is fetched: the user is told why, no tab opens, and the local copy from
// an earlier fetch stays as it was.
TEST_F(InternetTransferTest, DroppedConnectionKeepsThePreviousLocalCopy)
{
    serveSlowly();
    form->ScratchFile = ftpFile(u"Big.lwkd"_qs);
    QDir().mkpath(settings->CacheFolderPath(TFileLocation::flInternet));
    uitest::writeFileBytes(form->ScratchFile.LocalFileName, "the copy fetched before");
    whenBytesShown([this] { server->kill(); });
    form->OpenFileObject(form->ScratchFile);
    EXPECT_EQ(form->CurrentView, nullptr);
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts()[0].startsWith(u"Could not access the remote file \"Big.lwkd\"\r\n"_qs))
        << messageTexts()[0].toStdString();
    EXPECT_EQ(logintest::bytesOf(form->ScratchFile.LocalFileName), QByteArray("the copy fetched before"));
    EXPECT_EQ(form->IdFTP1->Tag(), IRemoteStore::stUnknown);
}

class InternetLoginDialogTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        makeForm();
    }
};

TEST_F(InternetLoginDialogTest, ProtocolChoiceProposesItsPort)
{
    settings->InternetPort = 2121;
    TfrmInternetLogin dialog(dialogs, *settings, *form->IdFTP1);
    EXPECT_EQ(dialog.edtPort->text(), u"2121"_qs);
    dialog.edtConnectionType->setCurrentIndex(1);
    EXPECT_EQ(dialog.edtPort->text(), u"990"_qs);
    dialog.edtConnectionType->setCurrentIndex(2);
    EXPECT_EQ(dialog.edtPort->text(), u"21"_qs);
    dialog.edtConnectionType->setCurrentIndex(0);
    EXPECT_EQ(dialog.edtPort->text(), u"21"_qs);
}

TEST_F(InternetLoginDialogTest, ConnectNeedsEveryFieldButThePath)
{
    TfrmInternetLogin dialog(dialogs, *settings, *form->IdFTP1);
    dialog.edtHost->setText(u"ftp.example.org"_qs);
    dialog.edtPort->setText(u"21"_qs);
    dialog.edtUserName->setText(u"me"_qs);
    EXPECT_FALSE(dialog.FButtonOK->isEnabled());
    dialog.edtPassword->setText(u"secret"_qs);
    EXPECT_TRUE(dialog.FButtonOK->isEnabled());
    dialog.edtPort->clear();
    EXPECT_FALSE(dialog.FButtonOK->isEnabled());
}

// A port that is not a number connects with the port stored before and is stored as 21.
TEST_F(InternetLoginDialogTest, PortThatIsNoNumberUsesThePreviousPort)
{
    settings->InternetPort = 1; // nothing listens there, so the attempt fails at once
    TfrmInternetLogin dialog(dialogs, *settings, *form->IdFTP1);
    dialog.edtHost->setText(u"127.0.0.1"_qs);
    dialog.edtPort->setText(u"twenty-one"_qs);
    dialog.edtUserName->setText(u"me"_qs);
    dialog.edtPassword->setText(u"secret"_qs);
    dialog.FButtonOK->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings->InternetPort, 21);
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts()[0].startsWith(u"Could not connect to 127.0.0.1:1\r\n"_qs))
        << messageTexts()[0].toStdString();
    EXPECT_TRUE(dialog.FButtonOK->isEnabled());
}

} // namespace
