/*
 * Tests the add-on service end to end over real WebSocket connections on 127.0.0.1. It covers
 * state broadcasts, URL queries, form filling, requests that must go unanswered, malformed input,
 * the size limit, connection cleanup, the handshake's Host and Origin checks, and pairing of
 * unknown extensions. TFakeHost plays the program's part: it supplies the state and database and
 * records what the service hands over (loadText, posted, activations, pairingQuestions). The tests
 * read an empty client.ask() result as a request the service did not answer.
 */
#include "AddonTestSupport.h"

#include "addon/AddonCommands.h"
#include "addon/AddonService.h"
#include "model/InfoTypes.h"
#include "model/WebForm.h"
#include "settings/GlobalRoutines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <memory>

using namespace addontest;

namespace {

// Both inputs are empty, so the form only holds values after CompleteWebForm fills it.
const QString Form = QStringLiteral("<page><form><fields><input name=\"user\" type=\"text\"></input>"
                                    "<input name=\"pass\" type=\"password\"></input></fields></form></page>");

QString query(const QString& url)
{
    // The URL is pasted into the JSON unescaped, so callers pass text without quotes or
    // backslashes.
    return QStringLiteral("{\"cmd\":\"queryURL\",\"url\":\"%1\"}").arg(url);
}

QString load(const QString& url, const QString& extra = QString())
{
    // The form's quotes are escaped so the XML travels as a JSON string. extra goes in raw after
    // the url and must start with a comma, as the uuid arguments do. The trailing "x":10 is an
    // extra member that answers must echo.
    return QStringLiteral("{\"cmd\":\"loadWebForm\",\"url\":\"%1\"%2,\"xml\":\"%3\",\"x\":10}")
        .arg(url, extra, QString(Form).replace(u'"', QStringLiteral("\\\"")));
}

// A paired add-on connected to a service on a free port of 127.0.0.1, over a small database: two entries of
// bank.com (one in a folder), one hidden from add-ons, one of another site.
class AddonServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The order alice, folder with bob, hidden, other is the tree order that query answers and
        // load candidates are expected to follow.
        alice = addEntry(host.database.Passwords, "Bank", "alice", "secret-a", "bank.com/login");
        TInfo2Item* folder = host.database.Passwords.Add();
        folder->IsGroup = true;
        folder->ID = "Work";
        bob = addEntry(folder->SubItems(), "Bank 2", "bob", "secret-b", "bank.com/login");
        hidden = addEntry(host.database.Passwords, "Hidden", "carol", "secret-c", "bank.com/login");
        // The hidden entry shares alice's site, so any answer that includes "carol" would show
        // DoNotAddon being ignored.
        hidden->DoNotAddon = true;
        other = addEntry(host.database.Passwords, "Other", "dave", "secret-d", "other.org");
        other->URLs().Add(MakeSiteMask("https://other.org/start"));
        // Pre-pairing the origin the test client uses means no pairing question is asked in these
        // tests.
        host.paired.insert(ExtensionOrigin);
        service = std::make_unique<TAddonService>(host);
        // Port 0 lets the system choose a free port, which Port() reads back for the client.
        ASSERT_TRUE(service->Listen(0));
        ASSERT_TRUE(client.open(service->Port()));
    }

    QString filledWith(const TInfo2Item& entry) const
    {
        QString form = Form;
        // CompleteWebForm edits the text in place, so a copy of Form is filled.
        CompleteWebForm(entry, form);
        return form;
    }

    TFakeHost host;
    TInfo2Item* alice = nullptr;
    TInfo2Item* bob = nullptr;
    TInfo2Item* hidden = nullptr;
    TInfo2Item* other = nullptr;
    std::unique_ptr<TAddonService> service;
    TClient client;
};

// Only client sends the request, yet both connections must receive the same state answer in each
// round. The lists are cleared first so front() holds this round's reply.
TEST_F(AddonServiceTest, CheckStateFollowsTheDatabaseAndReachesEveryConnection)
{
    TClient second;
    ASSERT_TRUE(second.open(service->Port()));
    const struct
    {
        TAddonState state;
        const char* answer;
    } cases[] = {
        {TAddonState::Running, R"({"cmd":"checkState","state":"running"})"},
        {TAddonState::Locked, R"({"cmd":"checkState","state":"locked"})"},
        {TAddonState::Ready, R"({"cmd":"checkState","state":"ready"})"},
    };
    for (const auto& c : cases) {
        host.state = c.state;
        second.received.clear();
        client.received.clear();
        client.socket.sendTextMessage(R"({"cmd":"checkState"})");
        ASSERT_TRUE(waitUntil([&] { return !second.received.isEmpty() && !client.received.isEmpty(); }));
        EXPECT_EQ(client.received.front(), QString::fromLatin1(c.answer));
        EXPECT_EQ(second.received.front(), QString::fromLatin1(c.answer));
    }
}

TEST_F(AddonServiceTest, NotifyAddonStateBroadcastsUnasked)
{
    host.state = TAddonState::Locked;
    // The state is pushed without any request having been sent.
    service->NotifyAddonState();
    ASSERT_TRUE(waitUntil([&] { return !client.received.isEmpty(); }));
    EXPECT_EQ(client.received.front(), R"({"cmd":"checkState","state":"locked"})");
}

TEST_F(AddonServiceTest, QueryURLListsTheMatchingEntriesInTreeOrder)
{
    // hidden is left out and other does not match. bob, inside a folder, follows alice; "matches"
    // is a count written as a string, and each entry maps a fingerprint to a login.
    const QString answer = client.ask(query("https://www.bank.com/login"));
    EXPECT_EQ(answer, QStringLiteral(R"({"cmd":"queryURL","url":"https://www.bank.com/login","matches":"2",)"
                                     R"("entries":[{"%1":"alice"},{"%2":"bob"}]})")
                          .arg(alice->FingerPrint(), bob->FingerPrint()));
}

TEST_F(AddonServiceTest, QueryURLKeepsEveryMemberOfTheRequestInOrder)
{
    // The request's own members, including the unknown "tab", are kept in their order, and matches
    // and entries are appended after them.
    const QString answer = client.ask(R"({"url":"https://other.org/start/page","cmd":"queryURL","tab":7})");
    EXPECT_EQ(answer, QStringLiteral(R"({"url":"https://other.org/start/page","cmd":"queryURL","tab":7,)"
                                     R"("matches":"1","entries":[{"%1":"dave"}]})")
                          .arg(other->FingerPrint()));
}

TEST_F(AddonServiceTest, LoadWebFormFillsFromTheSingleMatch)
{
    const QString answer = client.ask(load("https://other.org/start/login"));
    // "xml" moves from its request position to the end, after "matches".
    QString expected = QStringLiteral(R"({"cmd":"loadWebForm","url":"https://other.org/start/login","x":10,)"
                                      R"("matches":"1","xml":)");
    // Encoding a one-element array gives the JSON-escaped string inside "[...]"; mid(1) and
    // chop(1) strip the brackets, leaving the quoted value.
    expected += QString(QJsonDocument(QJsonArray{filledWith(*other)}).toJson(QJsonDocument::Compact)).mid(1);
    expected.chop(1);
    EXPECT_EQ(answer, expected + u'}');
    EXPECT_TRUE(answer.contains(u"secret-d"));
}

TEST_F(AddonServiceTest, LoadWebFormWithAChosenEntryFillsFromThatEntry)
{
    // alice also matches, but the uuid picks bob, and nothing is handed to the program for the
    // user to choose.
    const QString answer =
        client.ask(load("https://bank.com/login", QStringLiteral(",\"uuid\":\"%1\"").arg(bob->FingerPrint())));
    EXPECT_TRUE(answer.contains(u"secret-b")) << answer.toStdString();
    EXPECT_FALSE(answer.contains(u"secret-a"));
    EXPECT_TRUE(host.loadText.isEmpty());
}

TEST_F(AddonServiceTest, LoadWebFormLeavesSeveralMatchesToTheUser)
{
    // alice and bob both match, so no answer goes back. The whole request text is handed to the
    // program along with both fingerprints in tree order, and hidden is not among them.
    const QString request = load("https://bank.com/login");
    EXPECT_EQ(client.ask(request), QString());
    EXPECT_EQ(host.loadText, request);
    EXPECT_EQ(host.loadCandidates, QStringList({alice->FingerPrint(), bob->FingerPrint()}));
}

TEST_F(AddonServiceTest, PostWebFormAndShowAreHandedToTheProgram)
{
    // Neither command is answered; the post text is recorded verbatim and one activation is
    // counted.
    const QString post = R"({"cmd":"postWebForm","url":"https://new.example/","title":"New","xml":""})";
    EXPECT_EQ(client.ask(post), QString());
    EXPECT_EQ(client.ask(R"({"cmd":"showLW"})"), QString());
    EXPECT_EQ(host.posted, QStringList{post});
    EXPECT_EQ(host.activations, 1);
}

// Every request below must go unanswered, and nothing must be left for the user.
TEST_F(AddonServiceTest, RefusedRequestsGetNoAnswer)
{
    const struct
    {
        const char* name;
        std::function<void(TFakeHost&, TInfo2Item&)> arrange;
        QString request;
    } cases[] = {
        {"no match", [](TFakeHost&, TInfo2Item&) {}, query("https://nobank.com/login")},
        {"no match (fill)", [](TFakeHost&, TInfo2Item&) {}, load("https://nobank.com/login")},
        {"look-alike host", [](TFakeHost&, TInfo2Item&) {}, query("https://other.org.evil.net/start/x")},
        {"host in the path", [](TFakeHost&, TInfo2Item&) {}, load("https://evil.net/other.org/start/x")},
        {"locked", [](TFakeHost& h, TInfo2Item&) { h.state = TAddonState::Locked; }, query("https://other.org")},
        {"no database", [](TFakeHost& h, TInfo2Item&) { h.state = TAddonState::Running; }, load("https://other.org")},
        {"listing refused",
         [](TFakeHost& h, TInfo2Item&) {
             h.database.AccessPolicy = true;
             h.database.AccessRights &= ~quint32(arAddonList);
         },
         query("https://other.org")},
        {"filling refused",
         [](TFakeHost& h, TInfo2Item&) {
             h.database.AccessPolicy = true;
             h.database.AccessRights &= ~quint32(arAddonFill);
         },
         load("https://other.org")},
        {"entry not readable", [](TFakeHost&, TInfo2Item& e) { e.AccessDenyFlag = arRead; }, load("https://other.org")},
        {"entry not usable", [](TFakeHost&, TInfo2Item& e) { e.AccessDenyFlag = arUse; }, query("https://other.org")},
        {"ignored site (mask)", [](TFakeHost& h, TInfo2Item&) { h.database.SitesToIgnore.Add("*://other.org/*"); },
         query("https://other.org/")},
        {"ignored site (address)",
         [](TFakeHost& h, TInfo2Item&) { h.database.SitesToIgnore.Add("http://www.other.org"); },
         load("https://other.org")},
        {"hidden entry chosen", [](TFakeHost&, TInfo2Item&) {},
         load("https://bank.com/login", QStringLiteral(",\"uuid\":\"%1\"").arg(hidden->FingerPrint()))},
        {"chosen entry of another site", [](TFakeHost&, TInfo2Item&) {},
         load("https://bank.com/login", QStringLiteral(",\"uuid\":\"%1\"").arg(other->FingerPrint()))},
        {"blank url", [](TFakeHost&, TInfo2Item&) {}, query("  ")},
        {"url not a text", [](TFakeHost&, TInfo2Item&) {}, R"({"cmd":"queryURL","url":5})"},
    };
    // Each row starts from a reset: Ready state, no access policy, all rights, no ignored sites
    // and other fully readable. arrange then changes one thing, and other is the entry changed
    // because it is the only match for other.org.
    for (const auto& c : cases) {
        host.state = TAddonState::Ready;
        host.database.AccessPolicy = false;
        host.database.AccessRights = 0xFFFFFFFFu;
        host.database.SitesToIgnore.Clear();
        other->AccessDenyFlag = 0;
        c.arrange(host, *other);
        EXPECT_EQ(client.ask(c.request), QString()) << c.name;
        EXPECT_TRUE(host.loadText.isEmpty()) << c.name;
    }
}

TEST_F(AddonServiceTest, MalformedAndUnknownMessagesAreIgnored)
{
    // The texts cover wrong JSON, wrong types, a wrong-case or unknown cmd, a missing url, a lone
    // surrogate escape, deep nesting and bytes that are not UTF-8.
    QStringList texts = {"",
                         "null",
                         "[]",
                         "\"cmd\"",
                         "{",
                         "{}",
                         R"({"cmd":5})",
                         R"({"cmd":"QUERYURL","url":"x"})",
                         R"({"cmd":"deleteAll"})",
                         R"({"cmd":"queryURL"})",
                         "{\"cmd\":\"queryURL\",\"url\":\"\\ud800\"}",
                         QString(3000, u'{'),
                         QString::fromUtf8("\xff\xfe")};
    // Pads the list to 1000 truncated queries, each nesting between 0 and 49 "[".
    for (int i = 0; texts.size() < 1000; ++i)
        texts << QStringLiteral("{\"cmd\":\"queryURL\",\"url\":%1").arg(QString(i % 50, u'['));
    for (const QString& text : std::as_const(texts))
        client.socket.sendTextMessage(text);
    client.socket.sendBinaryMessage(QByteArray(R"({"cmd":"checkState"})"));
    // The connection must stay open through all of this, and none of the malformed texts or the
    // unknown command may produce a reply.
    EXPECT_EQ(client.ask(R"({"cmd":"unknown"})"), QString());
    ASSERT_FALSE(client.closed);
    EXPECT_EQ(client.received, QStringList{R"({"cmd":"checkState","state":"ready"})"});
}

TEST_F(AddonServiceTest, AnOversizedMessageClosesItsConnectionOnly)
{
    // One character over MaxMessageSize closes only that connection. A fresh connection is still
    // answered, and left(20) compares only the start of its reply.
    client.socket.sendTextMessage(QString(int(TAddonService::MaxMessageSize) + 1, u'x'));
    ASSERT_TRUE(waitUntil([&] { return client.closed; }));
    TClient next;
    ASSERT_TRUE(next.open(service->Port()));
    EXPECT_EQ(next.ask(query("https://other.org")).left(20), R"({"cmd":"queryURL","u)");
}

TEST(AddonConnections, ClosedConnectionsLeaveNothingBehind)
{
    TFakeHost host;
    host.paired.insert(ExtensionOrigin);
    TAddonService service(host);
    ASSERT_TRUE(service.Listen(0));
    for (int i = 0; i < 5; ++i) {
        TClient client;
        ASSERT_TRUE(client.open(service.Port()));
        // A handshake with a foreign Host is refused and each TClient is destroyed at the end of
        // its iteration. The wait then requires no counted connection and no leftover socket child
        // objects.
        rawHandshake(service.Port(), "Host: evil.example\r\n");
    }
    EXPECT_TRUE(waitUntil([&] {
        return service.ConnectionCount() == 0 && service.findChildren<QTcpSocket*>().isEmpty() &&
               service.findChildren<QWebSocket*>().isEmpty();
    })) << service.findChildren<QTcpSocket*>().size()
        << " sockets left";
}

TEST(AddonHandshake, OnlyExtensionsOfThisMachineAreAccepted)
{
    TFakeHost host;
    TAddonService service(host);
    ASSERT_TRUE(service.Listen(0));
    const QByteArray port = QByteArray::number(service.Port());
    const QByteArray ext = "Origin: chrome-extension://abcdefghijklmnop\r\n";
    const struct
    {
        const char* name;
        QByteArray headers;
        bool accepted;
    } cases[] = {
        {"extension", "Host: 127.0.0.1:" + port + "\r\n" + ext, true},
        {"localhost", "Host: localhost:" + port + "\r\n" + ext, true},
        {"firefox extension", "Host: 127.0.0.1:" + port + "\r\nOrigin: moz-extension://1234-abcd\r\n", true},
        {"rebound name", "Host: evil.example:" + port + "\r\n" + ext, false},
        {"host without port", "Host: 127.0.0.1\r\n" + ext, false},
        {"host prefix", "Host: 127.0.0.1.evil.example:" + port + "\r\n" + ext, false},
        {"two hosts", "Host: 127.0.0.1:" + port + "\r\nHost: evil.example\r\n" + ext, false},
        {"web page", "Host: 127.0.0.1:" + port + "\r\nOrigin: https://evil.example\r\n", false},
        {"plain http page", "Host: 127.0.0.1:" + port + "\r\nOrigin: http://127.0.0.1\r\n", false},
        {"null origin", "Host: 127.0.0.1:" + port + "\r\nOrigin: null\r\n", false},
        {"no origin", "Host: 127.0.0.1:" + port + "\r\n", false},
    };
    for (const auto& c : cases) {
        const QByteArray status = rawHandshake(service.Port(), c.headers);
        EXPECT_EQ(status.startsWith("HTTP/1.1 101"), c.accepted) << c.name << ": " << status.toStdString();
        if (!c.accepted) {
            EXPECT_EQ(status, "HTTP/1.1 403 Forbidden") << c.name;
        }
    }
}

TEST(AddonPairing, AnUnknownExtensionIsAnsweredOnlyAfterTheUserAllowsIt)
{
    // Runs once per answer, each time with a fresh host and service. The client is not pre-paired,
    // so opening it triggers exactly one question naming its origin.
    for (const bool allow : {true, false}) {
        TFakeHost host;
        host.allowPairing = allow;
        addEntry(host.database.Passwords, "Other", "dave", "pw", "other.org");
        TAddonService service(host);
        ASSERT_TRUE(service.Listen(0));
        TClient client;
        client.socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(service.Port())));
        ASSERT_TRUE(waitUntil([&] { return !host.pairingQuestions.isEmpty(); }));
        EXPECT_EQ(host.pairingQuestions, QStringList{ExtensionOrigin});
        if (allow) {
            // Once allowed, queries are answered and the origin is recorded as paired.
            EXPECT_TRUE(client.ask(query("https://other.org")).contains(u"dave"));
            EXPECT_TRUE(host.isOriginPaired(ExtensionOrigin));
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return client.closed; }));
        // Once refused, the connection is closed with the policy-violation code.
        EXPECT_EQ(client.socket.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
        // Refused once, the extension is not asked about again in this run.
        TClient again;
        again.socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(service.Port())));
        ASSERT_TRUE(waitUntil([&] { return again.closed; }));
        // A second connection from the refused origin is closed without a new question, and no
        // connection remains.
        EXPECT_EQ(host.pairingQuestions.size(), 1);
        EXPECT_EQ(service.ConnectionCount(), 0);
    }
}

TEST(AddonPairing, BeforeTheAnswerOnlyTheStateIsSent)
{
    TFakeHost host;
    addEntry(host.database.Passwords, "Other", "dave", "pw", "other.org");
    TAddonService service(host);
    ASSERT_TRUE(service.Listen(0));
    TClient client;
    QString answerWhileAsking;
    QStringList receivedWhileAsking;
    // whileAsking runs while the pairing question is open. Inside it a query gets no reply and
    // only the ready state arrives; after the question returns, the same query is answered.
    host.whileAsking = [&] {
        waitUntil([&] { return client.socket.state() == QAbstractSocket::ConnectedState; });
        answerWhileAsking = client.ask(query("https://other.org"));
        receivedWhileAsking = client.received;
    };
    ASSERT_TRUE(client.open(service.Port()));
    ASSERT_TRUE(waitUntil([&] { return !host.pairingQuestions.isEmpty(); }));
    EXPECT_EQ(answerWhileAsking, QString());
    EXPECT_EQ(receivedWhileAsking, QStringList{R"({"cmd":"checkState","state":"ready"})"});
    EXPECT_TRUE(client.ask(query("https://other.org")).contains(u"dave"));
}

TEST(AddonPairing, FilledFormsGoOnlyToAllowedAddons)
{
    TFakeHost host;
    host.paired.insert(ExtensionOrigin);
    TAddonService service(host);
    ASSERT_TRUE(service.Listen(0));
    TClient paired;
    ASSERT_TRUE(paired.open(service.Port()));
    TClient stranger(QStringLiteral("chrome-extension://zzzzzzzzzzzzzzzz"));
    // Sent while the stranger's pairing question is still open.
    host.whileAsking = [&] {
        service.SendToPaired(QStringLiteral("{\"xml\":\"filled\"}"));
        service.NotifyAddonState();
        waitUntil([&] { return paired.received.size() == 2 && !stranger.received.isEmpty(); });
    };
    stranger.socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(service.Port())));
    ASSERT_TRUE(waitUntil([&] { return !host.pairingQuestions.isEmpty(); }));
    EXPECT_EQ(paired.received, QStringList({"{\"xml\":\"filled\"}", R"({"cmd":"checkState","state":"ready"})"}));
    EXPECT_EQ(stranger.received, QStringList{R"({"cmd":"checkState","state":"ready"})"});
}

} // namespace
