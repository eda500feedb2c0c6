/*
 * Checks how TServerOptions::FromSettings turns settings into connection options. The answer
 * timeout is converted from seconds to milliseconds, so 45 becomes 45000. The connect timeout is
 * expected to be 30000 whatever the settings hold. The client identifier and the host name are
 * passed through. A second test decides when a configured transport key replaces the built-in one.
 */
#include "crypto/BuiltInKeys.h"
#include "server/ServerOptions.h"
#include "settings/Settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ServerOptionsTest, TakenFromTheSettings)
{
    QTemporaryDir home;
    TSettings settings(home.path());
    settings.UseSSL = true;
    settings.ServerCAFile = QStringLiteral("/etc/lockwell/server-ca.pem");
    settings.ServerAnswerTimeout = 45;
    const TServerOptions options = TServerOptions::FromSettings(settings);
    EXPECT_TRUE(options.UseSSL);
    EXPECT_EQ(options.ExtraCAFile, QStringLiteral("/etc/lockwell/server-ca.pem"));
    EXPECT_EQ(options.AnswerTimeoutMs, 45000);
    EXPECT_EQ(options.ConnectTimeoutMs, 30000);
    EXPECT_EQ(options.ClientIdentifier, settings.ClientIdentifier());
    EXPECT_EQ(options.HostDescription, MachineHostName());
}

// Only exactly 64 hex digits, in either case, become the key. An empty string, non-hex text, one
// byte short or one byte extra all fall back to the built-in TransportKey. The bytes 0xA0+i differ
// from one another, so a wrong byte order would fail.
TEST(ServerOptionsTest, TheTransportKeyIsTheBuiltInOneUnlessTheSettingHoldsAKey)
{
    TKey256 configured;
    for (std::size_t i = 0; i < configured.size(); ++i)
        configured.bytes[i] = quint8(0xA0 + i);
    const QString configuredHex = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(configured.data()), qsizetype(configured.size())).toHex());
    struct Case
    {
        QString Setting;
        const TKey256* Key;
    };
    const Case cases[] = {
        {QString(), &TransportKey()},
        {QStringLiteral("not a key"), &TransportKey()},
        {configuredHex.left(62), &TransportKey()},
        {configuredHex + QStringLiteral("00"), &TransportKey()},
        {configuredHex, &configured},
        {configuredHex.toUpper(), &configured},
    };
    QTemporaryDir home;
    TSettings settings(home.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Setting.toStdString());
        settings.ServerTransportKey = c.Setting;
        EXPECT_TRUE(TServerOptions::FromSettings(settings).TransportKey == *c.Key);
    }
}

} // namespace
