// The FTP page of the window's own file browser against a vsftpd of the test's own: signed in from the page, a
// database opened from its row, changed, saved, and read back from the server's folder.

#include "FilesFixture.h"
#include "FtpServer.h"
#include "model/Info2Item.h"
#include "ui/InternetServer.h"
#include "ui/RemoteFilesPage.h"

#include <QAction>
#include <QPushButton>

using testsupport::FtpServer;

TEST_F(FilesTest, AnFtpDatabaseOpensFromTheBrowserAndItsChangeReachesTheServer)
{
    // Skips when no test FTP server can run here; the reason is shown in the test output.
    const QString reason = FtpServer::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    FtpServer server(FtpServer::Options{FtpServer::Tls::Explicit});
    // An empty startError means the server came up and listens on port().
    ASSERT_EQ(server.startError(), QString());
    // The settings aim the window's own connection at the local server, with its user, password
    // and CA file. They are set before makeForm so the form is built with them.
    settings->BackuponOpen = false;
    settings->InternetProtocol = 2;
    settings->InternetHost = QStringLiteral("127.0.0.1");
    settings->InternetPort = server.port();
    settings->InternetUser = QString::fromLatin1(FtpServer::User);
    settings->InternetCAFile = FtpServer::caFile();
    settings->SetInternetPassword(QString::fromLatin1(FtpServer::Password));
    // One real database and one plain text file, so the filter and the delete both have something
    // to act on.
    server.writeFile(QStringLiteral("Family.lwkd"), bytesOf(makeDatabase(QStringLiteral("Family.lwkd"))));
    server.writeFile(QStringLiteral("notes.txt"), "not a database");
    makeForm(&opener);

    showPage(fpInternet);
    TRemoteFilesPage& page = *files().RemotePages.value(fpInternet);
    ASSERT_TRUE(page.NotConnectedShown());
    page.btnSignInNow->click();
    // On failure the collected message texts are printed, so a refused sign-in shows its reason.
    ASSERT_FALSE(page.NotConnectedShown()) << messageTexts().join(QLatin1Char('\n')).toStdString();
    // The default filter shows ".lwke" files only.
    EXPECT_EQ(rowsOf(page.List), QStringList());
    files().cbFilter->setCurrentIndex(ffAllFiles);
    EXPECT_EQ(rowsOf(page.List), (QStringList{"Family.lwkd", "notes.txt"}));

    ASSERT_TRUE(chooseRow(QStringLiteral("Family.lwkd")));
    files().btnOpen->click();
    // A null CurrentView means the open failed; the messages explain why.
    ASSERT_NE(form->CurrentView, nullptr) << messageTexts().join(QLatin1Char('\n')).toStdString();
    TMainView& view = *form->CurrentView;
    EXPECT_EQ(view.CurFile.DisplayFileName, QStringLiteral("ftp://127.0.0.1/Family.lwkd"));
    login(view, Password);
    ASSERT_NE(view.WorkingFile, nullptr);
    ASSERT_EQ(view.WorkingFile->Passwords.Count(), 1);
    view.WorkingFile->Passwords[0]->ID = QStringLiteral("Changed from the browser");
    // Marks the view changed before saving the renamed entry back to the server.
    view.SetModified(true);
    EXPECT_TRUE(view.SaveFileObject());
    EXPECT_EQ(messageTexts(), QStringList());

    // Copies the server's stored file to a local path and opens it, showing the change reached the
    // server's folder and not just the cache.
    TCurFile saved = localFile(home.filePath(QStringLiteral("from-server.lwkd")));
    ASSERT_TRUE(QFile::copy(QDir(server.folder()).filePath(QStringLiteral("Family.lwkd")), saved.LocalFileName));
    const std::unique_ptr<TPassFile> reread = opener.OpenDatabase(saved, Password, nullptr);
    ASSERT_EQ(reread->Passwords.Count(), 1);
    EXPECT_EQ(reread->Passwords[0]->ID, QStringLiteral("Changed from the browser"));

    // Deleting from the page removes the server's file; the open database stays.
    form->TabControl1->setCurrentIndex(0);
    ASSERT_TRUE(chooseRow(QStringLiteral("notes.txt")));
    // Answers the delete confirmation with Yes.
    dialogs.answers.push_back(mrYes);
    files().acDelete->trigger();
    EXPECT_EQ(server.fileNames(), QStringList{QStringLiteral("Family.lwkd")});
    EXPECT_EQ(rowsOf(page.List), QStringList{QStringLiteral("Family.lwkd")});
    // Deleting the open database is confirmed too, yet the server keeps the file and its row.
    ASSERT_TRUE(chooseRow(QStringLiteral("Family.lwkd")));
    dialogs.answers.push_back(mrYes);
    files().acDelete->trigger();
    EXPECT_EQ(server.fileNames(), QStringList{QStringLiteral("Family.lwkd")});
}
