/*
 * Runs the add-on WebSocket service. Raw TCP connections from the loopback listener are held until
 * their whole opening request head has arrived. CheckHandshake then checks the head, and only an
 * accepted connection is handed to the QWebSocketServer. Each resulting WebSocket becomes a
 * Connection record holding its origin and a paired flag. Origins that are not paired yet queue
 * for the host's pairing question, which is asked one origin at a time from the event loop.
 * Messages from paired connections go to TAddonCommands, and the reply goes to the sender or to
 * every connection.
 */
#include "addon/AddonService.h"

#include "addon/HandshakeCheck.h"
#include "addon/OrderedJsonObject.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

TAddonService::TAddonService(IAddonHost& host, QObject* parent)
    : QObject(parent), FHost(host), FCommands(host), FListener(new QTcpServer(this)),
      FSockets(new QWebSocketServer(QStringLiteral("Lockwell"), QWebSocketServer::NonSecureMode, this))
{
    connect(FListener, &QTcpServer::newConnection, this, &TAddonService::acceptTcp);
    connect(FSockets, &QWebSocketServer::newConnection, this, &TAddonService::acceptWebSocket);
}

TAddonService::~TAddonService()
{
    // Abort drops each socket at once, without a closing handshake, as the service goes away.
    for (const Connection& connection : std::as_const(FConnections))
        if (connection.socket)
            connection.socket->abort();
}

bool TAddonService::Listen(quint16 port)
{
    // Listening on QHostAddress::LocalHost only keeps the port out of reach of other machines. A
    // port of 0 lets the system choose one, which Port() reports afterwards.
    return FListener->listen(QHostAddress::LocalHost, port);
}

quint16 TAddonService::Port() const
{
    // This value feeds the Host header check, so after Listen(0) the check expects the chosen
    // port.
    return FListener->serverPort();
}

bool TAddonService::IsListening() const
{
    return FListener->isListening();
}

void TAddonService::acceptTcp()
{
    // Every pending connection is taken in one call, since one newConnection signal can stand for
    // several.
    while (QTcpSocket* socket = FListener->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { checkOpeningRequest(socket); });
        // A socket that never became a WebSocket goes when it closes; one that did goes with its WebSocket.
        connect(socket, &QTcpSocket::disconnected, this, [socket] {
            if (!qobject_cast<QWebSocket*>(socket->parent()))
                socket->deleteLater();
        });
        // A request that never completes does not hold its socket.
        QTimer::singleShot(HandshakeTimeoutMs, socket, [socket] {
            // Only checkOpeningRequest sets this property, once it sees a complete head. A socket
            // still without it when the timer fires is aborted. A socket that was refused or
            // handed over keeps the property and is left alone.
            if (socket->property("lwHandshakeDone").isNull())
                socket->abort();
        });
    }
}

void TAddonService::checkOpeningRequest(QTcpSocket* socket)
{
    // Once the head has been handled, this socket's data is no longer read here.
    if (!socket->property("lwHandshakeDone").isNull())
        return;
    // peek leaves the bytes in the socket, so the WebSocket server can read the whole request
    // itself after the handover.
    const QByteArray head = socket->peek(MaxHandshakeSize);
    const qsizetype end = head.indexOf("\r\n\r\n");
    // Without the empty line yet, this waits for more data. Once MaxHandshakeSize bytes have
    // arrived without one, the socket is aborted.
    if (end < 0) {
        if (head.size() >= MaxHandshakeSize)
            socket->abort();
        return;
    }
    // The socket is marked done and cut from readyRead before the check. That way neither a
    // refusal nor a handover runs this code again for the same socket.
    socket->setProperty("lwHandshakeDone", true);
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    if (!CheckHandshake(head.left(end), Port()).accepted) {
        // A refused request gets a bare 403, and the connection closes after it is written. The
        // disconnected handler then deletes the socket.
        socket->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    FSockets->handleConnection(socket);
}

void TAddonService::acceptWebSocket()
{
    while (QWebSocket* socket = FSockets->nextPendingConnection()) {
        // The service takes ownership here, and dropConnection deletes the socket when it
        // disconnects.
        socket->setParent(this);
        adoptTcpSocket(socket);
        // Both limits equal MaxMessageSize, so a single frame can carry a whole message.
        socket->setMaxAllowedIncomingMessageSize(quint64(MaxMessageSize));
        socket->setMaxAllowedIncomingFrameSize(quint64(MaxMessageSize));
        const QString origin = socket->origin();
        // An origin refused earlier in this run is closed at once with a policy code. It is
        // neither listed nor asked about again.
        if (FRefusedOrigins.contains(origin)) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            socket->deleteLater();
            continue;
        }
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString& text) { textReceived(socket, text); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { dropConnection(socket); });
        // The paired flag is taken from the host at connect time. It changes later only through
        // askNextPairing.
        const bool paired = FHost.isOriginPaired(origin);
        FConnections.append({socket, origin, paired});
        // An origin that is already waiting is not queued again, so several connections from one
        // add-on lead to one question.
        if (!paired && !FPairingQueue.contains(origin)) {
            FPairingQueue.append(origin);
            // Asked from the event loop, not from inside the server's signal.
            QTimer::singleShot(0, this, &TAddonService::askNextPairing);
        }
    }
}

void TAddonService::askNextPairing()
{
    // FAsking prevents a second question while askToPair runs its own event loop. A call refused
    // this way returns, and the outer call reschedules the queue once the answer is in.
    if (FAsking || FPairingQueue.isEmpty())
        return;
    const QString origin = FPairingQueue.takeFirst();
    // The question is skipped when every connection of that origin has gone or become paired in
    // the meantime.
    const bool waiting = std::any_of(FConnections.begin(), FConnections.end(), [&origin](const Connection& c) {
        return c.socket && c.origin == origin && !c.paired;
    });
    if (waiting) {
        FAsking = true;
        const bool allowed = FHost.askToPair(origin);
        FAsking = false;
        if (!allowed)
            FRefusedOrigins.insert(origin);
        // This runs over a copy because closing a socket can remove its record. connectionOf then
        // finds the live record so the flag is set in FConnections itself.
        for (const Connection& connection : QList<Connection>(FConnections)) {
            if (!connection.socket || connection.origin != origin)
                continue;
            if (allowed)
                connectionOf(connection.socket)->paired = true;
            else
                connection.socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
        }
    }
    // Each remaining origin is asked on a later turn of the event loop, scheduled again from here.
    if (!FPairingQueue.isEmpty())
        QTimer::singleShot(0, this, &TAddonService::askNextPairing);
}

void TAddonService::adoptTcpSocket(QWebSocket* socket)
{
    // The WebSocket does not delete the connection it was upgraded from, which is still the listener's child: it
    // becomes the WebSocket's, so that it lives exactly as long.
    for (QObject* child : FListener->children()) {
        // The raw socket is found by the peer address and port, which the WebSocket shares with
        // the connection it was upgraded from.
        auto* tcp = qobject_cast<QTcpSocket*>(child);
        if (tcp && tcp->peerPort() == socket->peerPort() && tcp->peerAddress() == socket->peerAddress()) {
            tcp->setParent(socket);
            return;
        }
    }
}

TAddonService::Connection* TAddonService::connectionOf(const QWebSocket* socket)
{
    for (Connection& connection : FConnections)
        if (connection.socket == socket)
            return &connection;
    return nullptr;
}

void TAddonService::dropConnection(QWebSocket* socket)
{
    // Records whose socket pointer has already gone null are removed too, so the list keeps no
    // dead records.
    FConnections.removeIf([socket](const Connection& c) { return !c.socket || c.socket == socket; });
    // deleteLater is used because this runs from the socket's own disconnected signal.
    socket->deleteLater();
}

void TAddonService::textReceived(QWebSocket* socket, const QString& text)
{
    const Connection* connection = connectionOf(socket);
    // A socket without a record, one already dropped, is ignored.
    if (!connection)
        return;
    if (!connection->paired) {
        // Until the user allows the add-on it learns the state and nothing else.
        TOrderedJsonObject request;
        // Only a well-formed object whose "cmd" is exactly the string "checkState" gets an answer.
        // Anything else from an unpaired add-on is dropped without reply.
        if (request.Parse(text) && request.Value(QStringLiteral("cmd")) == QJsonValue(QStringLiteral("checkState")))
            socket->sendTextMessage(TAddonCommands::StateMessage(FHost.addonState()));
        return;
    }
    // If the socket is deleted while Handle runs, the QPointer reads null and no reply is sent to
    // it.
    const QPointer<QWebSocket> asking(socket);
    const TAddonReply reply = FCommands.Handle(text);
    if (reply.kind == TAddonReply::ToSender && asking)
        asking->sendTextMessage(reply.text);
    else if (reply.kind == TAddonReply::ToAll)
        broadcast(reply.text, false);
}

void TAddonService::broadcast(const QString& text, bool pairedOnly)
{
    // A copy: a connection that closes while it is sent to leaves the list, and the others still get the text.
    for (const Connection& connection : QList<Connection>(FConnections))
        if (connection.socket && connection.socket->isValid() && (connection.paired || !pairedOnly))
            connection.socket->sendTextMessage(text);
}

void TAddonService::NotifyAddonState()
{
    broadcast(TAddonCommands::StateMessage(FHost.addonState()), false);
}

void TAddonService::SendToPaired(const QString& text)
{
    // An empty text is not sent to anyone.
    if (!text.isEmpty())
        broadcast(text, true);
}
