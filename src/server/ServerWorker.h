#pragma once

#include "server/CSDataPacket.h"
#include "server/PacketReader.h"
#include "server/ServerOptions.h"
#include "server/ServerOutcome.h"
#include <QObject>
#include <QTimer>
#include <atomic>
#include <functional>

class QSslSocket;

// What the worker reports for one call: its status, the message for the user, and for a request with an answer
// the decoded answer.
struct TWorkerResult
{
    TServerStatus Status = TServerStatus::Ok;
    QString Message;
    TCSDataPacket Answer;
};

// The socket side of the server client, living on the client's worker thread: connects (plain or TLS), writes
// serialized requests, cuts answers out of the incoming bytes and decodes them, and keeps the time-outs. Each
// call carries an id; its result goes to the report function, called on the worker thread.
class TServerWorker : public QObject
{
    Q_OBJECT
public:
    using TReport = std::function<void(quint64 AId, TWorkerResult AResult)>;

    explicit TServerWorker(TReport AReport);
    ~TServerWorker() override;

    // Safe from any thread.
    bool IsConnected() const { return FConnected; }

    // Worker thread only (posted by the client).
    void Connect(quint64 AId, const QString& AHost, int APort, const TServerOptions& AOptions);
    // Serializes and writes APacket (Finalized afterwards); with AExpectAnswer waits for one answer, else reports
    // as soon as the bytes are handed to the socket.
    void Send(quint64 AId, TCSDataPacket& APacket, bool AExpectAnswer);
    // Closes the connection; a pending call ends without a report (its caller has moved on).
    void Disconnect();

private:
    void EnsureSocket();
    void CloseSocket();
    void Finish(TServerStatus AStatus, const QString& AMessage, TCSDataPacket AAnswer = {});
    // Closes the connection and ends the open call, if any, with AStatus and AMessage.
    void Fail(TServerStatus AStatus, const QString& AMessage);
    void OnConnected();
    void OnReadyRead();
    void OnDisconnected();
    void OnError();
    void OnTimeout();

    TReport FReport;
    QSslSocket* FSocket = nullptr;
    QTimer FTimer;
    TPacketReader FReader;
    TKey256 FKey;
    int FAnswerTimeoutMs = 30000;
    std::atomic_bool FConnected = false;
    enum class TWaiting { Nothing, Connection, Answer } FWaiting = TWaiting::Nothing;
    quint64 FId = 0;
    bool FCallOpen = false; // a call has started and not yet been reported
};
