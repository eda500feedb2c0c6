/*
 * Exercises TServerClient against the in-process LwTestServer set up by ServerTestFixture. Each
 * test logs in or opens the team database, makes one or more client calls, and then checks two
 * things: the outcome the client returns and the packets the server recorded. Server knobs such as
 * requireCode, answerNext, misbehave, lockAs and dropConnections shape only the answers that come
 * after them, so each must be set before the request it targets. Recorded packets are fetched by
 * request code with lastReceived, and their raw header words are read with packetwords::Read.
 */
#include "ServerTestFixture.h"

#include "SampleDatabase.h"
#include "server/PacketWords.h"
#include <QTimer>

using testsupport::LwTestServer;

namespace {

using Trick = LwTestServer::Misbehaviour;

// Gives the fingerprint of an entry as the UTF-8 bytes that requests carry in their second data
// block. A null entry gives an empty array, which is what a request that names no entry sends.
QByteArray Finger(const TInfo2Item* AItem)
{
    return AItem ? AItem->FingerPrint().toUtf8() : QByteArray();
}

class ServerClientTest : public ServerTestFixture
{
};

// Logs in as the fixture's default user. The expected JSON fixes the field order as token, code,
// trust, description. Without a code, "code" is empty and "trust" is "0".
TEST_F(ServerClientTest, LoginSendsTheJsonTheUserAndThePassword)
{
    const TServerOutcome outcome = Login();
    ASSERT_TRUE(outcome.ok()) << outcome.Message.toStdString();
    // Tag 1 marks a logged-in session. The refused and failed logins below leave it at -1.
    EXPECT_EQ(Client->Tag(), 1);
    EXPECT_TRUE(Client->IsConnected());
    const LwTestServer::Received login = Server->lastReceived(servercode::Login);
    EXPECT_EQ(login.Packet.lpText, QByteArray("{\"token\":\"0123456789abcdef0123456789abcdef01234567\",\"code\":\"\","
                                              "\"trust\":\"0\",\"description\":\"testhost\"}"));
    EXPECT_EQ(login.Packet.lpData, QByteArray("alice"));
    EXPECT_EQ(login.Packet.lpData2, QByteArray("alice-pw"));
    EXPECT_EQ(login.Packet.dwResult, 0u);
    // Header words: offset 0 holds the magic, offset 4 the length of the whole raw packet
    // including the header, and offset 8 the flags. A login is flagged encrypted only, not
    // compressed.
    EXPECT_EQ(packetwords::Read(login.Raw.constData()), PacketMagic);
    EXPECT_EQ(packetwords::Read(login.Raw.constData() + 4), quint32(login.Raw.size()));
    EXPECT_EQ(packetwords::Read(login.Raw.constData() + 8), PacketEncrypted);
}

// The quote inside the code must appear escaped as backslash-quote in the JSON. Trusting the
// computer is sent as "-1", not "1".
TEST_F(ServerClientTest, ACodeAndTrustGoIntoTheJsonEscaped)
{
    Server->requireCode(QStringLiteral("alice"), QStringLiteral("12\"34"));
    ASSERT_TRUE(Login(QStringLiteral("alice"), QStringLiteral("alice-pw"), QStringLiteral("12\"34"), true).ok());
    EXPECT_EQ(Server->lastReceived(servercode::Login).Packet.lpText,
              QByteArray("{\"token\":\"0123456789abcdef0123456789abcdef01234567\",\"code\":\"12\\\"34\","
                         "\"trust\":\"-1\",\"description\":\"testhost\"}"));
}

// A wrong password gives LoginRefused with result 4 and a message made of a fixed prefix plus the
// reason. The client must also drop the connection and reset the tag to -1.
TEST_F(ServerClientTest, ARefusedLoginClosesTheConnection)
{
    const TServerOutcome outcome = Login(QStringLiteral("alice"), QStringLiteral("wrong"));
    EXPECT_EQ(outcome.Status, TServerStatus::LoginRefused);
    EXPECT_EQ(outcome.Result, 4u);
    EXPECT_EQ(outcome.Message, QStringLiteral("Unable to login to server! Error: Wrong user name or password"));
    EXPECT_EQ(Client->Tag(), -1);
    EXPECT_FALSE(Client->IsConnected());
}

// The server answers the login with each alternate answer code in turn, and the client must still
// accept it as a successful login. SCOPED_TRACE labels any failure with the code in use.
TEST_F(ServerClientTest, OlderLoginAnswerCodesAreLoginAnswers)
{
    for (quint32 code : {servercode::LoginAnswerOld, servercode::LoginAnswerAlt}) {
        SCOPED_TRACE(code);
        Server->answerNext(servercode::Login, 0, {}, {}, {}, code);
        EXPECT_TRUE(Login().ok());
        EXPECT_EQ(Client->Tag(), 1);
    }
}

// Each case makes the server demand a code and attach Data to that refusal. The cases expect only
// "false", "FALSE" and "0" to withhold the trust offer. Anything else, including "maybe" or an
// empty block, keeps it. A second login with the code must then succeed.
TEST_F(ServerClientTest, TwoFactorCodeAndWhetherTrustIsOffered)
{
    struct Case
    {
        QByteArray Data;
        bool Offered;
    };
    for (const Case& c : {Case{"true", true}, Case{"false", false}, Case{"1", true}, Case{"0", false},
                          Case{"FALSE", false}, Case{"maybe", true}, Case{"", true}}) {
        SCOPED_TRACE(c.Data.toStdString());
        Server->requireCode(QStringLiteral("alice"), QStringLiteral("424242"), c.Data);
        const TServerOutcome first = Login();
        EXPECT_EQ(first.Status, TServerStatus::LoginRefused);
        // The outcome's status is LoginRefused, while the raw server result is kept apart in
        // LastServerResult.
        EXPECT_EQ(Client->LastServerResult(), servercode::ResultCodeRequired);
        EXPECT_EQ(first.Message,
                  QStringLiteral("Unable to login to server! Error: Enter the code from your authenticator app"));
        EXPECT_EQ(Client->TrustDeviceOffered(), c.Offered);
        EXPECT_TRUE(Client->LastServerResponse().isEmpty()); // 21 has no text of its own
        EXPECT_EQ(Client->Tag(), -1);

        const TServerOutcome second =
            Login(QStringLiteral("alice"), QStringLiteral("alice-pw"), QStringLiteral("424242"), true);
        EXPECT_TRUE(second.ok()) << second.Message.toStdString();
        EXPECT_EQ(Client->Tag(), 1);
    }
}

// The first login is refused with ResultActivate, and the client must keep the image and the
// secret exactly as the server sent them.
TEST_F(ServerClientTest, ActivationHandsOverTheImageAndTheSecret)
{
    // Arbitrary bytes, compared only for equality.
    const QByteArray qr = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
    Server->requireActivation(QStringLiteral("alice"), qr, QStringLiteral("JBFHX9CSUMMI2IFV"),
                              QStringLiteral("654321"));
    const TServerOutcome first = Login();
    EXPECT_EQ(first.Status, TServerStatus::LoginRefused);
    EXPECT_EQ(first.Result, servercode::ResultActivate);
    EXPECT_EQ(Client->ActivationImage(), qr);
    EXPECT_EQ(Client->ActivationSecret(), QStringLiteral("JBFHX9CSUMMI2IFV"));

    // Confirmed with the code from the app: logged in again with that code, without trusting the computer.
    EXPECT_TRUE(Login(QStringLiteral("alice"), QStringLiteral("alice-pw"), QStringLiteral("654321"), false).ok());
    // The confirming login must carry the code and trust "0" next to each other in the JSON.
    EXPECT_TRUE(Server->lastReceived(servercode::Login).Packet.lpText.contains("\"code\":\"654321\",\"trust\":\"0\""));
}

// Resetting the server before connecting leaves its port with no listener, so the connect fails.
// Only the "Error code: " prefix of the message is checked.
TEST_F(ServerClientTest, AFailedConnectionSaysWhy)
{
    const int port = Server->port();
    Server.reset();
    const TServerOutcome outcome = Client->ConnectToLWServer(QStringLiteral("127.0.0.1"), port, QStringLiteral("alice"),
                                                             QStringLiteral("alice-pw"), {}, false);
    EXPECT_EQ(outcome.Status, TServerStatus::ConnectFailed);
    EXPECT_TRUE(outcome.Message.startsWith(QStringLiteral("Error code: "))) << outcome.Message.toStdString();
    EXPECT_EQ(Client->Tag(), -1);
}

// Each database is listed as name=rights. "Other" comes before "Team" even though it was added
// after the fixture's database. The refresh request itself carries no text.
TEST_F(ServerClientTest, ListOfDatabases)
{
    Server->putDatabase(QStringLiteral("Other.lwkd"), LwTestServer::imageOf(TPassFile()), QStringLiteral("r"));
    ASSERT_TRUE(Login().ok());
    const TServerOutcome outcome = Client->RefreshServer();
    ASSERT_TRUE(outcome.ok()) << outcome.Message.toStdString();
    EXPECT_EQ(Client->ServerFiles(), QStringList({QStringLiteral("Other.lwkd=r"), QStringLiteral("Team.lwkd=rw")}));
    EXPECT_EQ(Server->lastReceived(servercode::RefreshServer).Packet.dwTextSize(), 0u);
}

// When the list is refused, the server's text becomes the message unchanged, with no prefix.
TEST_F(ServerClientTest, ARefusedListShowsTheServersText)
{
    ASSERT_TRUE(Login().ok());
    Server->answerNext(servercode::RefreshServer, 4, "No databases for you");
    const TServerOutcome outcome = Client->RefreshServer();
    EXPECT_EQ(outcome.Status, TServerStatus::Refused);
    EXPECT_EQ(outcome.Message, QStringLiteral("No databases for you"));
}

// The download request names the database in its text block. ServerStream holds the image until
// TakeServerStream moves it out, after which the stream is empty. Opening the image shows it is a
// usable database.
TEST_F(ServerClientTest, DownloadGivesTheDatabaseImage)
{
    ASSERT_TRUE(Login().ok());
    ASSERT_TRUE(Client->DownloadFromLWServer(QString::fromLatin1(Database)).ok());
    EXPECT_EQ(Server->lastReceived(servercode::Download).Packet.lpText, QByteArray(Database));
    EXPECT_EQ(Client->ServerStream(), Server->database(QString::fromLatin1(Database)));
    const QByteArray image = Client->TakeServerStream();
    EXPECT_TRUE(Client->ServerStream().isEmpty());
    const std::unique_ptr<TPassFile> local = LwTestServer::openImage(image);
    EXPECT_TRUE(ByName(local->Passwords, QStringLiteral("Account")));
}

// A missing database gives result 2 and a message made of a prefix plus the server's text.
// ServerResult is false afterwards.
TEST_F(ServerClientTest, ARefusedDownloadSaysWhatTheServerReports)
{
    ASSERT_TRUE(Login().ok());
    const TServerOutcome outcome = Client->DownloadFromLWServer(QStringLiteral("Missing.lwkd"));
    EXPECT_EQ(outcome.Status, TServerStatus::Refused);
    EXPECT_EQ(outcome.Result, 2u);
    EXPECT_EQ(outcome.Message, QStringLiteral("Unable to retrieve file from server! Server reports: No such database"));
    EXPECT_FALSE(Client->ServerResult());
}

// Without a connection, RefreshFile answers NotConnected with result 1 and sends nothing. After a
// login it downloads again, and the new image shows a change made through UpdateItem.
TEST_F(ServerClientTest, RefreshFileDownloadsAgainOrSaysNotConnected)
{
    const TServerOutcome offline = Client->RefreshFile(QString::fromLatin1(Database));
    EXPECT_EQ(offline.Status, TServerStatus::NotConnected);
    EXPECT_EQ(offline.Result, 1u);
    EXPECT_EQ(offline.Message, QStringLiteral("Not connected to server."));
    EXPECT_EQ(Client->LastServerResult(), 1u);
    EXPECT_TRUE(Server->received().isEmpty());

    OpenTeam();
    TInfo2Item* mail = ByName(Local->Passwords, QStringLiteral("Mail"));
    mail->ID = QStringLiteral("Mail renamed");
    ASSERT_TRUE(Client->UpdateItem(QString::fromLatin1(Database), *mail).ok());
    ASSERT_TRUE(Client->RefreshFile(QString::fromLatin1(Database)).ok());
    const std::unique_ptr<TPassFile> again = LwTestServer::openImage(Client->ServerStream());
    EXPECT_TRUE(ByName(again->Passwords, QStringLiteral("Mail renamed")));
}

// This NotConnected path has its own message, different from RefreshFile's, and the server still
// receives nothing.
TEST_F(ServerClientTest, RequestsWithoutAConnectionSendNothing)
{
    TInfo2Item item;
    const TServerOutcome outcome = Client->UnlockItem(QString::fromLatin1(Database), item);
    EXPECT_EQ(outcome.Status, TServerStatus::NotConnected);
    EXPECT_EQ(outcome.Message, QStringLiteral("Lockwell Server is not available. Please check your connection."));
    EXPECT_TRUE(Server->received().isEmpty());
}

// "bob" holds the lock, so LockItem is refused with ResultLocked and the holder is named after a
// CRLF. The update is refused as well: the server copy keeps the old name and bob keeps the lock.
TEST_F(ServerClientTest, AnEntryLockedByAnotherUser)
{
    OpenTeam();
    TInfo2Item* mail = LocalItem("Mail");
    Server->lockAs(QStringLiteral("bob"), mail->FingerPrint());

    const TServerOutcome lock = Client->LockItem(QString::fromLatin1(Database), *mail);
    EXPECT_EQ(lock.Status, TServerStatus::Refused);
    EXPECT_EQ(lock.Result, servercode::ResultLocked);
    EXPECT_EQ(lock.Message, QStringLiteral("Cannot access the item in exclusive mode.\r\nLocked by bob"));

    mail->ID = QStringLiteral("Changed meanwhile");
    const TServerOutcome update = Client->UpdateItem(QString::fromLatin1(Database), *mail);
    EXPECT_EQ(update.Status, TServerStatus::Refused);
    EXPECT_EQ(update.Message, QStringLiteral("Object was locked by different user. Please try again later."));
    // The refusal text is also stored in LastServerResponse.
    EXPECT_EQ(Client->LastServerResponse(), update.Message);
    EXPECT_FALSE(Client->ServerResult());
    EXPECT_TRUE(ByName(ServerCopy()->Passwords, QStringLiteral("Mail")));
    EXPECT_EQ(Server->lockHolder(mail->FingerPrint()), QStringLiteral("bob"));
}

// For result 12 the client has no text of its own. The outcome therefore shows the server's text,
// and LastServerResponse stays empty.
TEST_F(ServerClientTest, ResultCodesWithoutTextFallBackToTheServersText)
{
    OpenTeam();
    Server->answerNext(servercode::UnlockItem, 12, "Odd failure");
    const TServerOutcome outcome = Client->UnlockItem(QString::fromLatin1(Database), *LocalItem("Mail"));
    EXPECT_EQ(outcome.Status, TServerStatus::Refused);
    EXPECT_EQ(outcome.Result, 12u);
    EXPECT_EQ(outcome.Message, QStringLiteral("Odd failure"));
    EXPECT_TRUE(Client->LastServerResponse().isEmpty());
}

// The document goes up in the first data block with the entry's fingerprint in the second. Unlike
// the login, this packet is flagged both encrypted and compressed. Loading sends the database
// name, an empty first block and the fingerprint, and must return the same bytes.
TEST_F(ServerClientTest, DocumentsGoUpAndComeBack)
{
    OpenTeam();
    TInfo2Item* mail = LocalItem("Mail");
    const QByteArray pdf = QByteArray("%PDF-1.4 ") + QByteArray(100000, 'p');
    ASSERT_TRUE(Client->CreateDocument(QString::fromLatin1(Database), *mail, pdf).ok());
    EXPECT_EQ(Server->document(QString::fromLatin1(Database), mail->FingerPrint()), pdf);
    const LwTestServer::Received sent = Server->lastReceived(servercode::CreateDocument);
    EXPECT_EQ(sent.Packet.lpData, pdf);
    EXPECT_EQ(sent.Packet.lpData2, Finger(mail));
    EXPECT_EQ(packetwords::Read(sent.Raw.constData() + 8), PacketEncrypted | PacketCompressed);

    QByteArray loaded;
    ASSERT_TRUE(Client->LoadDocument(QString::fromLatin1(Database), *mail, loaded).ok());
    EXPECT_EQ(loaded, pdf);
    const LwTestServer::Received asked = Server->lastReceived(servercode::LoadDocument);
    EXPECT_EQ(asked.Packet.lpText, QByteArray(Database));
    EXPECT_EQ(asked.Packet.dwDataSize(), 0u);
    EXPECT_EQ(asked.Packet.lpData2, Finger(mail));
}

// A missing document is refused and the server's text is shown. An empty stored document ends as a
// silent Abandoned outcome, and the caller's buffer keeps its previous content "before".
TEST_F(ServerClientTest, DocumentAnswersThatBringNothing)
{
    OpenTeam();
    TInfo2Item* mail = LocalItem("Mail");
    QByteArray loaded = "before";

    const TServerOutcome missing = Client->LoadDocument(QString::fromLatin1(Database), *mail, loaded);
    EXPECT_EQ(missing.Status, TServerStatus::Refused);
    EXPECT_EQ(missing.Message, QStringLiteral("Unable to retrieve file from server! Server reports: No such document"));

    Server->putDocument(QString::fromLatin1(Database), mail->FingerPrint(), {});
    const TServerOutcome empty = Client->LoadDocument(QString::fromLatin1(Database), *mail, loaded);
    EXPECT_EQ(empty.Status, TServerStatus::Abandoned);
    EXPECT_TRUE(empty.silent());
    EXPECT_EQ(loaded, QByteArray("before"));
}

// AccessItem succeeds without waiting for an answer. The server's records are cleared first, so
// front() is the access packet, and the test waits until that packet has arrived.
TEST_F(ServerClientTest, AccessIsANotificationWithoutAnswer)
{
    OpenTeam();
    TInfo2Item* mail = LocalItem("Mail");
    Server->clearReceived();
    ASSERT_TRUE(Client->AccessItem(QString::fromLatin1(Database), *mail).ok());
    ASSERT_TRUE(Server->waitForReceived(1));
    const TCSDataPacket access = Server->received().front().Packet;
    EXPECT_EQ(access.dwRequestType, servercode::AccessItem);
    EXPECT_EQ(access.lpText, QByteArray(Database));
    EXPECT_EQ(access.dwDataSize(), 0u);
    EXPECT_EQ(access.lpData2, Finger(mail));
    // The next answer is still matched to its own request.
    EXPECT_TRUE(Client->LockItem(QString::fromLatin1(Database), *mail).ok());
}

// The server answers UnlockItem with the Download code. The client treats the mismatch as
// ConnectionLost, reports it loudly and disconnects.
TEST_F(ServerClientTest, AnAnswerToAnotherRequestClosesTheConnection)
{
    OpenTeam();
    Server->answerNext(servercode::UnlockItem, 0, {}, {}, {}, servercode::Download);
    const TServerOutcome outcome = Client->UnlockItem(QString::fromLatin1(Database), *LocalItem("Mail"));
    EXPECT_EQ(outcome.Status, TServerStatus::ConnectionLost);
    EXPECT_FALSE(outcome.silent());
    EXPECT_FALSE(Client->IsConnected());
}

// After the server drops its connections, the update fails loudly, the client shows it is
// disconnected, and the server copy stays unchanged.
TEST_F(ServerClientTest, ADroppedSessionIsNoticedAndLoggedInAgain)
{
    OpenTeam();
    Server->dropConnections();
    TInfo2Item* mail = LocalItem("Mail");
    mail->ID = QStringLiteral("Lost change");
    const TServerOutcome lost = Client->UpdateItem(QString::fromLatin1(Database), *mail);
    EXPECT_FALSE(lost.ok());
    EXPECT_FALSE(lost.silent());
    EXPECT_FALSE(Client->IsConnected());
    EXPECT_FALSE(ByName(ServerCopy()->Passwords, QStringLiteral("Lost change")));
    // The tag stays until a check finds the connection gone; the check logs in again with the kept password.
    EXPECT_EQ(Client->Tag(), 1);
    // CheckLWServer logs in again, and that login is expected to carry trust "-1". The same change
    // then goes through on the renewed session.
    ASSERT_TRUE(Client->CheckLWServer(QStringLiteral("127.0.0.1"), Server->port(), QStringLiteral("alice")).ok());
    EXPECT_TRUE(Server->lastReceived(servercode::Login).Packet.lpText.contains("\"trust\":\"-1\""));
    EXPECT_TRUE(Client->UpdateItem(QString::fromLatin1(Database), *mail).ok());
    EXPECT_TRUE(ByName(ServerCopy()->Passwords, QStringLiteral("Lost change")));
}

// SignOff resets the tag, disconnects and drops the kept password.
TEST_F(ServerClientTest, SigningOffForgetsThePassword)
{
    OpenTeam();
    Client->SignOff();
    EXPECT_EQ(Client->Tag(), -1);
    EXPECT_FALSE(Client->IsConnected());
    EXPECT_FALSE(Client->HasServerPassword());
}

// Name becomes the instance name. What is the misbehaviour applied to the UpdateItem answer.
// Status is the outcome the client must report.
struct BadPeerCase
{
    const char* Name;
    Trick What;
    TServerStatus Status;
};

class ServerBadPeerTest : public ServerTestFixture, public ::testing::WithParamInterface<BadPeerCase>
{
};

// Every bad peer must end as a non-silent failure. Nothing may count as saved, and the client must
// be disconnected and not busy. A fresh login and refresh must then work, showing the broken
// exchange left no state behind.
TEST_P(ServerBadPeerTest, EndsWithAMessageAndNothingCountsAsSaved)
{
    OpenTeam();
    TInfo2Item* mail = LocalItem("Mail");
    mail->ID = QStringLiteral("Not confirmed");
    Server->misbehave(GetParam().What, servercode::UpdateItem);
    const TServerOutcome outcome = Client->UpdateItem(QString::fromLatin1(Database), *mail);
    EXPECT_EQ(outcome.Status, GetParam().Status);
    EXPECT_FALSE(outcome.ok());
    EXPECT_FALSE(outcome.silent());
    EXPECT_FALSE(Client->ServerResult());
    EXPECT_FALSE(Client->IsConnected());
    EXPECT_FALSE(Client->IsBusy());
    // The session can be taken up again.
    ASSERT_TRUE(Login().ok());
    EXPECT_TRUE(Client->RefreshServer().ok());
}

// A truncated answer and silence are expected to time out. The oversized, garbled, decompression
// and disconnect cases must lose the connection. The name lambda gives each instance its Name.
INSTANTIATE_TEST_SUITE_P(
    Peers, ServerBadPeerTest,
    ::testing::Values(BadPeerCase{"Truncated", Trick::Truncate, TServerStatus::TimedOut},
                      BadPeerCase{"HugeLength", Trick::HugeLength, TServerStatus::ConnectionLost},
                      BadPeerCase{"GarbageAfterMagic", Trick::GarbageAfterMagic, TServerStatus::ConnectionLost},
                      BadPeerCase{"DecompressionBomb", Trick::DecompressionBomb, TServerStatus::ConnectionLost},
                      BadPeerCase{"Silence", Trick::Silence, TServerStatus::TimedOut},
                      BadPeerCase{"Disconnect", Trick::Disconnect, TServerStatus::ConnectionLost}),
    [](const auto& info) { return std::string(info.param.Name); });

// Stray bytes ahead of the magic must be skipped, so the lock still succeeds.
TEST_F(ServerClientTest, BytesBeforeTheMagicAreSkipped)
{
    OpenTeam();
    Server->misbehave(Trick::BytesBeforeMagic, servercode::LockItem);
    EXPECT_TRUE(Client->LockItem(QString::fromLatin1(Database), *LocalItem("Mail")).ok());
}

// The server stays silent on the update. The timer can only fire because UpdateItem keeps the
// event loop running while it waits. Cancel must give a silent Cancelled outcome and a disconnect,
// and a new login must work afterwards.
TEST_F(ServerClientTest, CancelEndsAPendingRequestCleanly)
{
    OpenTeam();
    Server->misbehave(Trick::Silence, servercode::UpdateItem);
    QTimer::singleShot(50, Client.get(), [this] { Client->Cancel(); });
    const TServerOutcome outcome = Client->UpdateItem(QString::fromLatin1(Database), *LocalItem("Mail"));
    EXPECT_EQ(outcome.Status, TServerStatus::Cancelled);
    EXPECT_TRUE(outcome.silent());
    EXPECT_FALSE(Client->IsConnected());
    EXPECT_FALSE(Client->IsBusy());
    ASSERT_TRUE(Login().ok());
    EXPECT_TRUE(Client->LockItem(QString::fromLatin1(Database), *LocalItem("Mail")).ok());
}

// While the update waits, the timer callback issues RefreshServer, which must return Busy at once,
// and then cancels. BusyChanged must report true once and false once, so the refused nested call
// does not toggle the busy state.
TEST_F(ServerClientTest, OneRequestAtATime)
{
    OpenTeam();
    Server->misbehave(Trick::Silence, servercode::UpdateItem);
    std::optional<TServerOutcome> second;
    // Capturing second by reference works because the timer fires inside UpdateItem, before this
    // test function returns.
    QTimer::singleShot(50, Client.get(), [this, &second] {
        second = Client->RefreshServer();
        Client->Cancel();
    });
    QList<bool> busy;
    QObject::connect(Client.get(), &TServerClient::BusyChanged, Client.get(), [&busy](bool b) { busy.append(b); });
    EXPECT_EQ(Client->UpdateItem(QString::fromLatin1(Database), *LocalItem("Mail")).Status, TServerStatus::Cancelled);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Status, TServerStatus::Busy);
    EXPECT_EQ(busy, QList<bool>({true, false}));
}

// Restarts the server on IPv6 and skips the test where no IPv6 loopback can be bound. The host is
// given as the literal "::1".
TEST_F(ServerClientTest, ConnectsOverIPv6WhenTheHostHasAColon)
{
    StartServer({.IPv6 = true});
    if (!Server->startError().isEmpty())
        GTEST_SKIP() << "no IPv6 loopback here";
    EXPECT_TRUE(Client
                    ->ConnectToLWServer(QStringLiteral("::1"), Server->port(), QStringLiteral("alice"),
                                        QStringLiteral("alice-pw"), {}, false)
                    .ok());
}

// ---- TLS

TEST_F(ServerClientTest, TlsWithTheServersCertificateVerified)
{
    // Restarts the server with TLS. The client trusts the test server's CA file through
    // ExtraCAFile, so verification succeeds and a request works afterwards.
    StartServer({.Tls = true});
    Options.UseSSL = true;
    Options.ExtraCAFile = LwTestServer::caFile();
    Client->SetOptions(Options);
    const TServerOutcome outcome = Login();
    ASSERT_TRUE(outcome.ok()) << outcome.Message.toStdString();
    EXPECT_TRUE(Client->RefreshServer().ok());
}

// Both cases must fail while connecting, before any packet reaches the server. The first trusts no
// CA; the second trusts the CA but gets a certificate made for another host name.
TEST_F(ServerClientTest, TlsRefusesAnUntrustedOrMisnamedCertificate)
{
    struct Case
    {
        const char* Name;
        bool WrongHost;
        bool TrustAuthority;
    };
    for (const Case& c : {Case{"unknown authority", false, false}, Case{"wrong host name", true, true}}) {
        SCOPED_TRACE(c.Name);
        StartServer({.Tls = true, .WrongHostCertificate = c.WrongHost});
        Options.UseSSL = true;
        Options.ExtraCAFile = c.TrustAuthority ? LwTestServer::caFile() : QString();
        Client->SetOptions(Options);
        const TServerOutcome outcome = Login();
        EXPECT_EQ(outcome.Status, TServerStatus::ConnectFailed);
        EXPECT_TRUE(outcome.Message.startsWith(QStringLiteral("Error code: "))) << outcome.Message.toStdString();
        EXPECT_TRUE(Server->received().isEmpty());
    }
}

// An unreadable CA file fails the connect, and the message names its path.
TEST_F(ServerClientTest, AnExtraCertificateFileThatCannotBeRead)
{
    Options.UseSSL = true;
    Options.ExtraCAFile = QStringLiteral("/nonexistent/ca.pem");
    Client->SetOptions(Options);
    const TServerOutcome outcome = Login();
    EXPECT_EQ(outcome.Status, TServerStatus::ConnectFailed);
    EXPECT_EQ(outcome.Message, QStringLiteral("The certificate file /nonexistent/ca.pem could not be read."));
}

// A transport key with every byte set to 7 differs from the one the server uses. The login ends as
// ConnectionLost and the tag stays -1.
TEST_F(ServerClientTest, TheTransportKeyMustMatch)
{
    TKey256 other;
    other.bytes.fill(7);
    Options.TransportKey = other;
    Client->SetOptions(Options);
    // The server cannot read the login and closes the connection.
    const TServerOutcome outcome = Login();
    EXPECT_EQ(outcome.Status, TServerStatus::ConnectionLost);
    EXPECT_EQ(Client->Tag(), -1);
}

} // namespace
