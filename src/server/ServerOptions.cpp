/*
 * Builds the server client's options from the program's settings. It converts the answer time-out
 * to milliseconds and turns the hexadecimal transport key setting into a 256-bit key. Options it
 * does not set, such as the connect time-out, keep their defaults.
 */
#include "server/ServerOptions.h"

#include "crypto/BuiltInKeys.h"
#include "crypto/Wiping.h"
#include "settings/Settings.h"
#include <QRegularExpression>
#include <algorithm>

namespace {

// The key of the setting, or the built-in key when the setting is empty or not 64 hexadecimal digits.
TKey256 TransportKeyOf(const QString& AHex)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    if (!hex.match(AHex).hasMatch())
        return TransportKey();
    // The pattern admits exactly 64 hex digits, so fromHex yields 32 bytes for the copy into the
    // key.
    QByteArray bytes = QByteArray::fromHex(AHex.toLatin1());
    TKey256 key;
    std::copy_n(bytes.constData(), key.size(), reinterpret_cast<char*>(key.data()));
    // The decoded copy is wiped so the key's bytes do not stay behind in freed memory.
    WipeBytes(bytes);
    return key;
}

} // namespace

TServerOptions TServerOptions::FromSettings(const TSettings& ASettings)
{
    TServerOptions options;
    options.UseSSL = ASettings.UseSSL;
    options.ExtraCAFile = ASettings.ServerCAFile;
    // For example, a setting of 45 gives 45000 ms.
    options.AnswerTimeoutMs = ASettings.ServerAnswerTimeout * 1000;
    options.TransportKey = TransportKeyOf(ASettings.ServerTransportKey);
    options.ClientIdentifier = ASettings.ClientIdentifier();
    options.HostDescription = MachineHostName();
    return options;
}
