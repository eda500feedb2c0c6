#pragma once

#include "crypto/BuiltInKeys.h"
#include <QString>

class TSettings;

// What the server client needs to know besides the login: taken from the settings when the client is made, and
// again before each login (the user may change them in between).
struct TServerOptions
{
    bool UseSSL = false; // TLS 1.2 or later, the server's certificate and host name verified
    QString ExtraCAFile; // one PEM certificate trusted besides the system's; empty for none
    int ConnectTimeoutMs = 30000;
    int AnswerTimeoutMs = 30000;             // this long without a byte of the answer: the connection is closed
    TKey256 TransportKey = ::TransportKey(); // shared with the server; never logged
    QString ClientIdentifier;                // the login's token
    QString HostDescription;                 // the login's description: this machine's host name

    // From the program's settings: UseSSL, ServerCAFile, ServerAnswerTimeout, ServerTransportKey (the built-in key
    // when the setting is empty or not a valid key), the settings' client identifier and the machine's host name.
    static TServerOptions FromSettings(const TSettings& ASettings);
};
