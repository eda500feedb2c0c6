// The Lockwell Server through the window against the tests' own server on 127.0.0.1: signed in from the browser's
// server page, a database opened from its row, entries changed through the editor, and what the server holds
// afterwards; two-factor sign-in, locks held by someone else, refusals, and "Refresh".

#include "FilesFixture.h"
#include "LwTestServer.h"
#include "server/ServerClient.h"
#include "server/ServerCodes.h"
#include "ui/LWServerConnection.h"
#include "ui/RemoteFilesPage.h"
#include "ui/ViewCommands.h"
#include "ui/frmNewModPassword.h"
#include "ui/frmServerLogin.h"
#include "ui/frmTwoFactorActivate.h"
#include "ui/frmTwoFactorCode.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>

using testsupport::LwTestServer;

namespace {

// These constants name the user the test server knows and the one database it holds; the tests
// look up the row, the server's copy and the login packet by them.
const QString User = QStringLiteral("alice");
const QString Database = QStringLiteral("Family.lwkd");

// Produces valid PNG bytes from a filled 21 by 21 monochrome image, so the activation dialog gets
// an image it can decode.
QByteArray pngImage()
{
    QImage image(21, 21, QImage::Format_Mono);
    image.fill(1);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

class ServerWindowTest : public FilesTest
{
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        // An empty startError means the server is listening. Without it, every test below would
        // fail at sign-in, so the test stops here instead.
        ASSERT_EQ(server.startError(), QString());
        settings->BackuponOpen = false;
        settings->ServerHost = QStringLiteral("127.0.0.1");
        // Pointing the settings at the test server's port sends every sign-in in these tests
        // there.
        settings->ServerPort = server.port();
        settings->ServerUser = User;
        // The user gets the fixture's Password, which answerLogin types by default.
        server.addUser(User, Password);
        // The server starts with one database holding a single entry with ID Mail, stored with
        // read and write rights.
        TPassFile database;
        database.FingerPrint = NewFingerPrint();
        database.Passwords.Add()->ID = QStringLiteral("Mail");
        server.putDatabase(Database, LwTestServer::imageOf(database), QStringLiteral("read, write"));
        makeForm(&opener);
    }

    // Assumes the form has created a remote page for fpLWServer, because the value is dereferenced
    // unchecked.
    TRemoteFilesPage& page() { return *files().RemotePages.value(fpLWServer); }
    TLWServerConnection& connection() { return *form->csNetwork2; }

    // Answers the next login dialog with the password and "Sign in".
    void answerLogin(const QString& password = Password)
    {
        // Clicking Sign in runs the real sign-in. The handler reports the dialog's result after
        // that click, so a failed sign-in gives a result that is not Accepted.
        dialogs.dialogHandlers.push_back([password](QDialog& d) {
            auto& login = dynamic_cast<TfrmServerLogin&>(d);
            login.edtPassword->setText(password);
            login.FButtonOK->click();
            return login.result();
        });
    }

    void signInFromThePage()
    {
        showPage(fpLWServer);
        // Before the click the page shows its not-connected state, and after the click it must
        // not. On failure, the collected messages are printed to explain why.
        ASSERT_TRUE(page().NotConnectedShown());
        answerLogin();
        page().btnSignInNow->click();
        ASSERT_FALSE(page().NotConnectedShown()) << messageTexts().join(QLatin1Char('\n')).toStdString();
    }

    TMainView& openFromThePage()
    {
        signInFromThePage();
        // Choosing the database row and pressing Open must create a view. Callers use the returned
        // reference, so any messages are printed when CurrentView stays null.
        EXPECT_TRUE(chooseRow(Database));
        files().btnOpen->click();
        EXPECT_NE(form->CurrentView, nullptr) << messageTexts().join(QLatin1Char('\n')).toStdString();
        return *form->CurrentView;
    }

    // Edits `entry` in the editor, typing `description`.
    bool editDescription(TMainView& view, TInfo2Item& entry, const QString& description)
    {
        // The handler fills edtDescription and accepts. Whether the editor opened at all is read
        // from dialogNames growing, so an edit that never shows the editor returns false.
        dialogs.dialogHandlers.push_back([description](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("edtDescription"))->setText(description);
            d.accept();
            return d.result();
        });
        const qsizetype before = dialogs.dialogNames.size();
        view.Commands().EditItem(&entry);
        return dialogs.dialogNames.size() > before;
    }

    // The server's copy of the database.
    std::unique_ptr<TPassFile> serversCopy() { return LwTestServer::openImage(server.database(Database)); }

    LwTestServer server;
};

TEST_F(ServerWindowTest, ADatabaseOpensFromTheServerPageAndAnEditReachesTheServer)
{
    TMainView& view = openFromThePage();
    EXPECT_EQ(rowsOf(page().List), QStringList{Database});
    EXPECT_EQ(view.CurFile.Location, TFileLocation::flLWServer);
    EXPECT_EQ(view.CurFile.DisplayFileName, QStringLiteral("lwsv://127.0.0.1/") + Database);
    // No login of its own: the key came from the server password.
    ASSERT_NE(view.WorkingFile, nullptr);
    EXPECT_FALSE(view.isLoginShowing());
    ASSERT_EQ(view.WorkingFile->Passwords.Count(), 1);
    TInfo2Item& entry = *view.WorkingFile->Passwords[0];

    // A successful edit leaves no messages and no unconfirmed mark on the entry.
    ASSERT_TRUE(editDescription(view, entry, QStringLiteral("Mail at home")));
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(entry.ID, QStringLiteral("Mail at home"));
    EXPECT_FALSE(connection().IsUnconfirmed(Database, entry));
    // Locked while edited, unlocked afterwards.
    EXPECT_EQ(server.lastReceived(servercode::LockItem).Packet.lpData2, entry.FingerPrint().toUtf8());
    EXPECT_EQ(server.lastReceived(servercode::UnlockItem).Packet.lpData2, entry.FingerPrint().toUtf8());
    // An empty lock holder means the lock was released.
    EXPECT_EQ(server.lockHolder(entry.FingerPrint()), QString());
    const std::unique_ptr<TPassFile> copy = serversCopy();
    ASSERT_EQ(copy->Passwords.Count(), 1);
    EXPECT_EQ(copy->Passwords[0]->ID, QStringLiteral("Mail at home"));
}

TEST_F(ServerWindowTest, AnotherUsersLockBlocksTheEdit)
{
    TMainView& view = openFromThePage();
    ASSERT_NE(view.WorkingFile, nullptr);
    TInfo2Item& entry = *view.WorkingFile->Passwords[0];
    // Because the lock is taken under another name before the edit starts, the editor never opens
    // and editDescription returns false.
    server.lockAs(QStringLiteral("bob"), entry.FingerPrint());
    EXPECT_FALSE(editDescription(view, entry, QStringLiteral("Mine now")));
    // The lock's own message, with the server's reason on its second line.
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Cannot access the item in exclusive mode.\r\nLocked by bob")});
    // Nothing changed locally or on the server, and the other user's lock stays in place.
    EXPECT_EQ(entry.ID, QStringLiteral("Mail"));
    EXPECT_EQ(server.lockHolder(entry.FingerPrint()), QStringLiteral("bob"));
    EXPECT_EQ(serversCopy()->Passwords[0]->ID, QStringLiteral("Mail"));
}

// The server refuses the update: the entry keeps what the user typed, is marked as not confirmed, and the user is
// told why; the server's copy is unchanged. The next update the server takes clears the mark.
TEST_F(ServerWindowTest, ARefusedUpdateKeepsTheEntryMarkedAndTellsTheUser)
{
    TMainView& view = openFromThePage();
    ASSERT_NE(view.WorkingFile, nullptr);
    TInfo2Item& entry = *view.WorkingFile->Passwords[0];
    // The server answers only the next UpdateItem with this code; the expected message below shows
    // how the client reports it.
    server.answerNext(servercode::UpdateItem, 4);
    ASSERT_TRUE(editDescription(view, entry, QStringLiteral("Refused")));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Error updating item on server.\r\nAccess denied.")});
    EXPECT_EQ(entry.ID, QStringLiteral("Refused"));
    EXPECT_TRUE(connection().IsUnconfirmed(Database, entry));
    EXPECT_EQ(serversCopy()->Passwords[0]->ID, QStringLiteral("Mail"));
    // The lock is released even after a refused update.
    EXPECT_EQ(server.lockHolder(entry.FingerPrint()), QString());

    // The server answers this second update normally, which clears the mark and updates the
    // server's copy.
    ASSERT_TRUE(editDescription(view, entry, QStringLiteral("Taken")));
    EXPECT_FALSE(connection().IsUnconfirmed(Database, entry));
    EXPECT_EQ(serversCopy()->Passwords[0]->ID, QStringLiteral("Taken"));
}

// The answer never comes: after the time-out the user is told, and the change counts as not confirmed.
TEST_F(ServerWindowTest, AnUnansweredUpdateIsNotCountedAsSaved)
{
    // A ServerAnswerTimeout of 1 keeps the wait for the missing answer short.
    settings->ServerAnswerTimeout = 1;
    TMainView& view = openFromThePage();
    ASSERT_NE(view.WorkingFile, nullptr);
    TInfo2Item& entry = *view.WorkingFile->Passwords[0];
    // With Silence set, the server answers no UpdateItem, while the check of its copy below shows
    // it still applied the change.
    server.misbehave(LwTestServer::Misbehaviour::Silence, servercode::UpdateItem);
    ASSERT_TRUE(editDescription(view, entry, QStringLiteral("Unanswered")));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Error updating item on server.\r\n")));
    EXPECT_TRUE(connection().IsUnconfirmed(Database, entry));
    // The server did carry it out; only its answer is missing, which is why the entry stays marked.
    EXPECT_EQ(serversCopy()->Passwords[0]->ID, QStringLiteral("Unanswered"));
}

TEST_F(ServerWindowTest, RefreshWhileDisconnectedSaysSoAndRefreshConnectedReloads)
{
    TMainView& view = openFromThePage();
    ASSERT_NE(view.WorkingFile, nullptr);
    // Refresh must be enabled for a database opened from the server.
    QAction* refresh = view.action(QStringLiteral("acRefresh"));
    ASSERT_TRUE(refresh->isEnabled());
    // Someone else changed the database on the server.
    TPassFile changed;
    // The replacement image keeps the view's fingerprint and holds two entries. Reloading must
    // pick up both entries without any message.
    changed.FingerPrint = view.WorkingFile->FingerPrint;
    changed.Passwords.Add()->ID = QStringLiteral("Added elsewhere");
    changed.Passwords.Add()->ID = QStringLiteral("Mail");
    server.putDatabase(Database, LwTestServer::imageOf(changed));
    refresh->trigger();
    EXPECT_EQ(messageTexts(), QStringList());
    EXPECT_EQ(view.WorkingFile->Passwords.Count(), 2);

    // Signing off through the client directly leaves the view open. Refresh then only reports the
    // lost connection and keeps the two entries.
    connection().client().SignOff();
    refresh->trigger();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Not connected to server.")});
    EXPECT_EQ(view.WorkingFile->Passwords.Count(), 2);
}

TEST_F(ServerWindowTest, TheCodeDialogOffersTrustOnlyWhenTheServerDoes)
{
    const struct
    {
        QByteArray data;
        bool offered;
    } cases[] = {{"true", true}, {"false", false}, {"0", false}, {"maybe", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data.toStdString());
        // Each case signs off, requires a code and clears the recorded packets, so lastReceived
        // below sees only this case's login.
        connection().SignOff();
        server.requireCode(User, QStringLiteral("246810"), c.data);
        server.clearReceived();
        dialogs.dialogHandlers.push_back([](QDialog& d) {
            auto& login = dynamic_cast<TfrmServerLogin&>(d);
            login.edtPassword->setText(Password);
            login.FButtonOK->click();
            return login.result();
        });
        dialogs.dialogHandlers.push_back([&c](QDialog& d) {
            auto& code = dynamic_cast<TfrmTwoFactorCode&>(d);
            // The dialog is shown so that isVisible on the checkbox reflects whether it was
            // offered.
            code.show();
            EXPECT_EQ(code.chkTrustThisDevice->isVisible(), c.offered);
            EXPECT_TRUE(code.lblPrompt->text().startsWith(QStringLiteral("Unable to login to server! Error: ")));
            code.edtCode->setText(QStringLiteral("246810"));
            code.chkTrustThisDevice->setChecked(true);
            code.accept();
            return code.result();
        });
        // CheckLWServer shows the login dialog and then the code dialog. A successful run sets Tag
        // to 1.
        EXPECT_TRUE(connection().CheckLWServer(true, QString()));
        EXPECT_EQ(connection().Tag(), 1);
        const QByteArray json = server.lastReceived(servercode::Login).Packet.lpText;
        EXPECT_TRUE(json.contains("\"code\":\"246810\"")) << json.toStdString();
        EXPECT_TRUE(json.contains(c.offered ? "\"trust\":\"-1\"" : "\"trust\":\"0\"")) << json.toStdString();
    }
    EXPECT_EQ(messageTexts(), QStringList());
}

TEST_F(ServerWindowTest, ActivationShowsTheImageAndSignsInWithTheCodeWithoutTrust)
{
    // The server demands activation, sending the image and the secret and expecting the
    // confirmation code.
    server.requireActivation(User, pngImage(), QStringLiteral("JBFHX9CSUMMI2IFV"), QStringLiteral("135790"));
    answerLogin();
    dialogs.dialogHandlers.push_back([](QDialog& d) {
        auto& activate = dynamic_cast<TfrmTwoFactorActivate&>(d);
        EXPECT_TRUE(activate.hasImage());
        EXPECT_EQ(activate.edtSecret->text(), QStringLiteral("JBFHX9CSUMMI2IFV"));
        activate.edtConfirmCode->setText(QStringLiteral("135790"));
        activate.accept();
        return activate.result();
    });
    showPage(fpLWServer);
    page().btnSignInNow->click();
    EXPECT_FALSE(page().NotConnectedShown());
    // Exactly two dialogs appear, login and then activation, and no separate code dialog.
    EXPECT_EQ(dialogs.dialogNames, (QStringList{"frmServerLogin", "frmTwoFactorActivate"}));
    const QByteArray json = server.lastReceived(servercode::Login).Packet.lpText;
    // The code and trust "0" are matched as one string, which pins both their order and the
    // absence of trust.
    EXPECT_TRUE(json.contains("\"code\":\"135790\",\"trust\":\"0\"")) << json.toStdString();
    EXPECT_EQ(messageTexts(), QStringList());
}

TEST_F(ServerWindowTest, SigningOffEmptiesThePageAndForgetsThePassword)
{
    signInFromThePage();
    EXPECT_EQ(rowsOf(page().List), QStringList{Database});
    // Logging off empties the list, sets Tag to -1 and clears the kept password, so the next
    // sign-in shows the login dialog again.
    files().acServerLogoff->trigger();
    EXPECT_TRUE(page().NotConnectedShown());
    EXPECT_EQ(page().List->count(), 0);
    EXPECT_EQ(connection().Tag(), -1);
    EXPECT_EQ(connection().serverPassword(), QString());
    // The next sign-in asks again.
    answerLogin();
    page().btnSignInNow->click();
    EXPECT_FALSE(page().NotConnectedShown());
    EXPECT_EQ(dialogs.dialogNames, (QStringList{"frmServerLogin", "frmServerLogin"}));
}

TEST_F(ServerWindowTest, AWrongPasswordKeepsTheLoginOpenAndACancelEndsQuietly)
{
    showPage(fpLWServer);
    // The wrong password fails inside the dialog and leaves it not accepted. The handler then
    // returns Rejected, like a cancel, so exactly one failure message remains.
    dialogs.dialogHandlers.push_back([](QDialog& d) {
        auto& login = dynamic_cast<TfrmServerLogin&>(d);
        login.edtPassword->setText(QStringLiteral("wrong"));
        login.FButtonOK->click();
        EXPECT_TRUE(login.result() != QDialog::Accepted);
        return int(QDialog::Rejected);
    });
    page().btnSignInNow->click();
    EXPECT_TRUE(page().NotConnectedShown());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("Could not connect to 127.0.0.1:%1\r\nUnable to login to server! Error: ").arg(server.port())))
        << dialogs.messages[0].text.toStdString();
}

// The import hands its entries to the server, which keeps them; a refusal is a plain false (the import reports it).
TEST_F(ServerWindowTest, ImportedEntriesGoToTheServer)
{
    TMainView& view = openFromThePage();
    ASSERT_NE(view.WorkingFile, nullptr);
    TPassFile imported;
    imported.Passwords.Add()->ID = QStringLiteral("Bank");
    imported.Passwords.Add()->ID = QStringLiteral("Shop");
    // The import callable takes entries and a pointer (null here) and returns whether the server
    // accepted them.
    const TServerImport import = form->serverImport();
    ASSERT_TRUE(import(imported.Passwords, nullptr));
    QStringList names;
    const std::unique_ptr<TPassFile> copy = serversCopy();
    for (int i = 0; i < copy->Passwords.Count(); ++i)
        names << copy->Passwords[i]->ID;
    // The order of the server's entries is not pinned by this test, so names are sorted before
    // comparing.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Bank", "Mail", "Shop"}));
    // With the next MakeImport refused, the call returns false and shows no message itself.
    server.answerNext(servercode::MakeImport, 4);
    EXPECT_FALSE(import(imported.Passwords, nullptr));
    EXPECT_EQ(messageTexts(), QStringList());
}
