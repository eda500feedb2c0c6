/*
 * Runs the network side of the server client. Connect opens a plain or TLS socket, Send writes one
 * request serialized with the transport key, and socket signals and a single-shot timer end the
 * open call. FWaiting says which event may finish a call. FCallOpen makes sure each call is
 * reported at most once, either through Finish or through Fail, which also closes the socket. Each
 * report carries the call's id so the client can match it to its request.
 */
#include "server/ServerWorker.h"

#include "crypto/LWException.h"
#include "server/ServerCodes.h"
#include <QSslConfiguration>
#include <QSslSocket>

TServerWorker::TServerWorker(TReport AReport) : FReport(std::move(AReport)), FTimer(this)
{
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, &TServerWorker::OnTimeout);
}

TServerWorker::~TServerWorker()
{
    // abort closes at once and drops any bytes not yet written.
    if (FSocket)
        FSocket->abort();
}

void TServerWorker::EnsureSocket()
{
    if (FSocket)
        return;
    // Made here so that the socket belongs to the worker thread.
    FSocket = new QSslSocket(this);
    connect(FSocket, &QSslSocket::connected, this, [this] {
        // With TLS, connected fires before the handshake. Only a plain connection counts as made
        // here; for TLS the encrypted signal ends the connect.
        if (FSocket->mode() == QSslSocket::UnencryptedMode)
            OnConnected();
    });
    connect(FSocket, &QSslSocket::encrypted, this, &TServerWorker::OnConnected);
    connect(FSocket, &QSslSocket::readyRead, this, &TServerWorker::OnReadyRead);
    connect(FSocket, &QSslSocket::disconnected, this, &TServerWorker::OnDisconnected);
    connect(FSocket, &QSslSocket::errorOccurred, this, &TServerWorker::OnError);
}

void TServerWorker::Connect(quint64 AId, const QString& AHost, int APort, const TServerOptions& AOptions)
{
    EnsureSocket();
    // Clearing FCallOpen first means an earlier call still open ends without a report, and any
    // disconnect signal from the abort finds no call to report.
    Disconnect();
    FId = AId;
    FCallOpen = true;
    FWaiting = TWaiting::Connection;
    FKey = AOptions.TransportKey;
    FAnswerTimeoutMs = AOptions.AnswerTimeoutMs;
    // A colon in the host selects IPv6; any other host is connected over IPv4.
    const auto protocol = AHost.contains(u':') ? QAbstractSocket::IPv6Protocol : QAbstractSocket::IPv4Protocol;
    // The timer also covers the TLS handshake, since only encrypted ends the wait for a TLS
    // connect.
    FTimer.start(AOptions.ConnectTimeoutMs);
    if (!AOptions.UseSSL) {
        // The plain path replaces any TLS configuration set for an earlier connection.
        FSocket->setSslConfiguration(QSslConfiguration::defaultConfiguration());
        FSocket->connectToHost(AHost, quint16(APort), QIODevice::ReadWrite, protocol);
        return;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!AOptions.ExtraCAFile.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(AOptions.ExtraCAFile, QSsl::Pem);
        // An unreadable or certificate-less file ends the call before any connection is tried;
        // Finish stops the timer started above.
        if (extra.isEmpty()) {
            Finish(TServerStatus::ConnectFailed,
                   LwTr("The certificate file %1 could not be read.").arg(AOptions.ExtraCAFile));
            return;
        }
        configuration.addCaCertificates(extra);
    }
    FSocket->setSslConfiguration(configuration);
    FSocket->connectToHostEncrypted(AHost, quint16(APort), QIODevice::ReadWrite, protocol);
}

void TServerWorker::Send(quint64 AId, TCSDataPacket& APacket, bool AExpectAnswer)
{
    FId = AId;
    FCallOpen = true;
    if (!FConnected) {
        // The packet is finalized on this path too, so every Send finalizes its packet whether or
        // not anything is written.
        APacket.Finalize();
        Finish(TServerStatus::NotConnected, LwTr("Lockwell Server is not available. Please check your connection."));
        return;
    }
    const QByteArray bytes = APacket.SaveToStream(FKey);
    APacket.Finalize();
    // Bytes left from an earlier answer are dropped, so the reader starts on this request's
    // answer.
    FReader.Clear();
    // A short write ends the call as ConnectionLost, and Fail closes the socket.
    if (FSocket->write(bytes) != bytes.size()) {
        Fail(TServerStatus::ConnectionLost, LwTr("The connection to the server was lost."));
        return;
    }
    FSocket->flush();
    // For a notification the call is reported once the bytes are flushed. FWaiting stays Nothing,
    // so OnReadyRead discards anything the server sends afterwards.
    if (!AExpectAnswer) {
        Finish(TServerStatus::Ok, {});
        return;
    }
    FWaiting = TWaiting::Answer;
    // The timer is restarted on each partial read, so this bounds the silence between bytes rather
    // than the whole answer.
    FTimer.start(FAnswerTimeoutMs);
}

void TServerWorker::Disconnect()
{
    FCallOpen = false;
    CloseSocket();
}

void TServerWorker::CloseSocket()
{
    FWaiting = TWaiting::Nothing;
    FTimer.stop();
    FReader.Clear();
    FConnected = false;
    if (FSocket)
        FSocket->abort();
}

void TServerWorker::Finish(TServerStatus AStatus, const QString& AMessage, TCSDataPacket AAnswer)
{
    // A call already reported, or dropped by Disconnect, is not reported again.
    if (!FCallOpen)
        return;
    FCallOpen = false;
    FWaiting = TWaiting::Nothing;
    FTimer.stop();
    FReport(FId, TWorkerResult{AStatus, AMessage, std::move(AAnswer)});
}

void TServerWorker::Fail(TServerStatus AStatus, const QString& AMessage)
{
    // Whether to report is read before CloseSocket. Aborting may emit disconnected, which
    // re-enters Fail, and clearing FCallOpen first keeps that nested call silent.
    const bool open = FCallOpen;
    FCallOpen = false;
    CloseSocket(); // the socket's own disconnect signal then finds no call to end
    if (open)
        FReport(FId, TWorkerResult{AStatus, AMessage, {}});
}

void TServerWorker::OnConnected()
{
    // A connect signal that arrives when no connect is awaited is ignored and does not mark the
    // worker connected.
    if (FWaiting != TWaiting::Connection)
        return;
    FConnected = true;
    FSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    Finish(TServerStatus::Ok, {});
}

void TServerWorker::OnReadyRead()
{
    if (FWaiting != TWaiting::Answer) {
        FSocket->readAll(); // nothing was asked: stray bytes are not kept for the next answer
        return;
    }
    try {
        FReader.Feed(*FSocket);
        const std::optional<QByteArray> packet = FReader.Next();
        if (!packet) {
            // The time-out is for a server gone silent: a large answer still coming in keeps the wait alive.
            FTimer.start(FAnswerTimeoutMs);
            return;
        }
        TCSDataPacket answer;
        answer.LoadFromStream(QByteArrayView(*packet).sliced(8), FKey);
        // Only the first complete packet is decoded. Anything left in the reader is cleared by the
        // next Send.
        Finish(TServerStatus::Ok, {}, std::move(answer));
    } catch (const ELWException& e) {
        // The stream cannot be trusted past a malformed packet: the next answer could not be told apart.
        Fail(TServerStatus::ConnectionLost, LwTr("The connection to the server was closed: %1").arg(e.message()));
    }
}

void TServerWorker::OnDisconnected()
{
    // This is also reached when the server closes an idle connection; Fail then only resets the
    // state, because no call is open.
    Fail(TServerStatus::ConnectionLost, LwTr("The connection to the server was lost."));
}

void TServerWorker::OnError()
{
    // While connecting, every socket error ends the call as ConnectFailed, carrying the socket's
    // own error text.
    if (FWaiting == TWaiting::Connection) {
        Fail(TServerStatus::ConnectFailed, FillServerText(LwTr("Error code: %s"), FSocket->errorString()));
        return;
    }
    // After the connect, an error ends the call only when the socket is no longer connected;
    // otherwise the call keeps waiting.
    if (FSocket->state() != QAbstractSocket::ConnectedState)
        Fail(TServerStatus::ConnectionLost, LwTr("The connection to the server was lost."));
}

void TServerWorker::OnTimeout()
{
    // A time-out that arrives when FWaiting is Nothing does nothing.
    if (FWaiting == TWaiting::Connection)
        Fail(TServerStatus::ConnectFailed,
             FillServerText(LwTr("Error code: %s"), LwTr("The server did not respond in time.")));
    else if (FWaiting == TWaiting::Answer)
        Fail(TServerStatus::TimedOut, LwTr("The server did not answer in time. The connection was closed."));
}
