#pragma once

#include <QString>
#include <QtGlobal>

// How one call of the server client ended.
enum class TServerStatus {
    Ok,             // the server answered with result 0 (or a notification was sent)
    Refused,        // the server answered with another result (Result); nothing was changed on the server
    NotConnected,   // no open session; nothing was sent
    ConnectFailed,  // the connection (or its TLS handshake) could not be made
    LoginRefused,   // the server refused the login; Result 21 or 22 ask for a two-factor code
    Cancelled,      // the user cancelled the pending request; the connection was closed; nothing counts as done
    TimedOut,       // no answer within the answer time-out; the connection was closed; nothing counts as done
    ConnectionLost, // the server closed the connection, or sent a malformed packet (then closed by us)
    Busy,           // another request is still pending; nothing was sent
    Abandoned,      // ended without a message (an empty or short document answer)
};

// The outcome of a call: whether it succeeded, the server's result code, and the message for the user.
struct TServerOutcome
{
    TServerStatus Status = TServerStatus::Ok;
    quint32 Result = 0; // the answer's result code (0 when no answer came)
    QString Message;    // what to tell the user, translated; empty when nothing is to be shown

    bool ok() const { return Status == TServerStatus::Ok; }
    // Ended without anything to show (cancelled by the user, or abandoned silently).
    bool silent() const { return Message.isEmpty(); }
};
