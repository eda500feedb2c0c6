#pragma once

#include "addon/AddonHost.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QSet>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <functional>

namespace addontest {

// Runs the event loop until `done` holds or a generous limit passes (only against a hang; nothing is timed).
inline bool waitUntil(const std::function<bool()>& done, int limitMs = 10000)
{
    QDeadlineTimer deadline(limitMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// The built program, for the tests that start it.
inline QString programPath()
{
    return QStringLiteral(LOCKWELL_BINARY_DIR "/src/lockwell");
}

// A port on 127.0.0.1 that nothing listens on right now (0 when none could be had).
inline quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// The program around the service: one database, a state, and a record of what the service asked for.
class TFakeHost : public IAddonHost
{
public:
    TPassFile database;
    TAddonState state = TAddonState::Ready;
    QSet<QString> paired;
    bool allowPairing = true;
    QStringList pairingQuestions;
    int activations = 0;
    QStringList posted;
    QString loadText;
    QStringList loadCandidates;
    // Runs while the pairing question is open, as the user would take a while to answer.
    std::function<void()> whileAsking;

    TAddonState addonState() const override { return state; }
    TPassFile* openDatabase() const override
    {
        return state == TAddonState::Ready ? const_cast<TPassFile*>(&database) : nullptr;
    }
    void activateSelf() override { ++activations; }
    void startPostWebForm(const QString& text) override { posted << text; }
    void startLoadWebForm(const QString& text, const QStringList& candidates) override
    {
        loadText = text;
        loadCandidates = candidates;
    }
    bool isOriginPaired(const QString& origin) const override { return paired.contains(origin); }
    bool askToPair(const QString& origin) override
    {
        pairingQuestions << origin;
        if (whileAsking)
            whileAsking();
        if (allowPairing)
            paired.insert(origin);
        return allowPairing;
    }
};

// An entry at the end of `items` with the given values.
inline TInfo2Item* addEntry(TInfo2Items& items, const QString& id, const QString& login, const QString& password,
                            const QString& url)
{
    TInfo2Item* entry = items.Add();
    entry->ID = id;
    entry->SetLogin(login);
    entry->SetPass(password);
    entry->SetURL(url);
    return entry;
}

inline const QString ExtensionOrigin = QStringLiteral("chrome-extension://abcdefghijklmnop");

// A real WebSocket client on 127.0.0.1 that records every text it receives.
class TClient
{
public:
    explicit TClient(const QString& origin = ExtensionOrigin) : socket(origin)
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) { received << text; });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
    }

    bool open(quint16 port)
    {
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(port)));
        return waitUntil([this] { return socket.state() == QAbstractSocket::ConnectedState || closed; }) &&
               socket.state() == QAbstractSocket::ConnectedState;
    }

    // Sends `text` and returns the first message it gets back. A state request follows it: messages on one
    // connection are handled in order, so when the state comes first the request was not answered (empty result).
    QString ask(const QString& text)
    {
        received.clear();
        socket.sendTextMessage(text);
        socket.sendTextMessage(QStringLiteral("{\"cmd\":\"checkState\"}"));
        waitUntil([this] {
            return closed || std::any_of(received.begin(), received.end(),
                                         [](const QString& t) { return t.contains(u"\"checkState\",\"state\""); });
        });
        return received.isEmpty() || received.front().startsWith(u"{\"cmd\":\"checkState\",\"state\"")
                   ? QString()
                   : received.front();
    }

    QWebSocket socket;
    QStringList received;
    bool closed = false;
};

// Sends a raw opening request and returns the status line of the answer.
inline QByteArray rawHandshake(quint16 port, const QByteArray& headers)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    waitUntil([&socket] { return socket.state() == QAbstractSocket::ConnectedState; });
    socket.write("GET / HTTP/1.1\r\n" + headers +
                 "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                 "Sec-WebSocket-Version: 13\r\n\r\n");
    QByteArray answer;
    waitUntil([&] {
        answer += socket.readAll();
        return answer.contains("\r\n") || socket.state() == QAbstractSocket::UnconnectedState;
    });
    return answer.left(answer.indexOf("\r\n"));
}

} // namespace addontest
