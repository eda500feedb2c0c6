#pragma once

#include <QByteArray>
#include <QString>

// The checks on an add-on's opening request, before it becomes a WebSocket connection. Only a browser extension on
// this machine may connect: the Host header must name the loopback address or "localhost" with the service's port
// (a web page that rebinds its own name to 127.0.0.1 sends its own name), and the Origin must be an extension's.
struct THandshakeCheck
{
    bool accepted = false;
    QString origin; // the Origin header of an accepted request
};

// The request head must be complete (up to the empty line); `port` is the port the service listens on.
THandshakeCheck CheckHandshake(const QByteArray& head, quint16 port);

// Whether the origin is a browser extension's: "chrome-extension://" or "moz-extension://" and an identifier.
bool IsExtensionOrigin(const QString& origin);
