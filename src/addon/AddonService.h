#pragma once

#include "addon/AddonCommands.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

// The local WebSocket service the browser add-ons talk to. It listens on the loopback address only and runs on the
// main thread's event loop. Each opening request is checked before it becomes a connection (Host and Origin, see
// HandshakeCheck.h); a connection of an extension the user has not allowed yet gets nothing but the state until the
// user answers the pairing question. Messages are text frames of at most MaxMessageSize bytes; a larger one closes
// its connection.
class TAddonService : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 25109;
    static constexpr qint64 MaxMessageSize = 1024 * 1024;
    // An opening request larger than this, or slower than HandshakeTimeoutMs, is dropped.
    static constexpr qint64 MaxHandshakeSize = 8192;
    static constexpr int HandshakeTimeoutMs = 5000;

    explicit TAddonService(IAddonHost& host, QObject* parent = nullptr);
    ~TAddonService() override;

    // Starts listening on 127.0.0.1 at `port` (0: any free port); false when the port cannot be had.
    bool Listen(quint16 port = DefaultPort);
    quint16 Port() const;
    bool IsListening() const;

    // Sends the state message to every connection.
    void NotifyAddonState();
    // Sends a text to every connection of an allowed add-on (a form filled after the user chose an entry).
    void SendToPaired(const QString& text);

    int ConnectionCount() const { return int(FConnections.size()); }

private:
    struct Connection
    {
        QPointer<QWebSocket> socket;
        QString origin;
        bool paired = false;
    };

    void acceptTcp();
    void checkOpeningRequest(QTcpSocket* socket);
    void acceptWebSocket();
    void adoptTcpSocket(QWebSocket* socket);
    void textReceived(QWebSocket* socket, const QString& text);
    void dropConnection(QWebSocket* socket);
    Connection* connectionOf(const QWebSocket* socket);
    // Asks about the next origin waiting for pairing, one question at a time.
    void askNextPairing();
    void broadcast(const QString& text, bool pairedOnly);

    IAddonHost& FHost;
    TAddonCommands FCommands;
    QTcpServer* FListener;
    QWebSocketServer* FSockets;
    QList<Connection> FConnections;
    QStringList FPairingQueue;
    QSet<QString> FRefusedOrigins; // refused for this run, so that a reconnecting add-on does not ask again
    bool FAsking = false;
};
