// Auto-complete through the real XTest backend: a virtual X server of the test's own, a sign-in window in one
// child process, and the typist in another, which pastes through the X clipboard and presses the keys.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Waits for a condition for at most `limitMs`; a bound against a hung child, not a measured time.
template <class F> bool waitFor(F condition, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limitMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

class XServer
{
public:
    // Starts Xvfb on the first display number that is not taken; false (with the reason) when none starts.
    bool start(QString& reason)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            reason = QStringLiteral("Xvfb is not installed (scripts/install-deps installs it)");
            return false;
        }
        for (int number = 64; number < 128; ++number) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            if (QFile::exists(socket) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            FProcess.start(xvfb, {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                                  QStringLiteral("800x600x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (FProcess.waitForStarted(5000) &&
                waitFor([&] { return QFile::exists(socket) || FProcess.state() == QProcess::NotRunning; }, 10000) &&
                FProcess.state() == QProcess::Running) {
                display = QStringLiteral(":%1").arg(number);
                return true;
            }
            FProcess.kill();
            FProcess.waitForFinished(2000);
            reason = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(FProcess.readAllStandardError());
        }
        if (reason.isEmpty())
            reason = QStringLiteral("no free display number between :64 and :127");
        return false;
    }

    ~XServer()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.terminate();
            if (!FProcess.waitForFinished(5000))
                FProcess.kill();
            FProcess.waitForFinished(2000);
        }
    }

    QString display;

private:
    QProcess FProcess;
};

QString probePath()
{
    return QStringLiteral(LOCKWELL_BINARY_DIR "/tests/autotype_probe");
}

void runOn(QProcess& process, const QString& display, const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(probePath(), args);
}

// The value after `key ` on the line that starts with it, decoded from hex.
QString field(const QByteArray& output, const char* key)
{
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith(QByteArray(key) + ' '))
            return QString::fromUtf8(QByteArray::fromHex(line.mid(qstrlen(key) + 1).trimmed()));
    }
    return QStringLiteral("<no %1 line>").arg(QLatin1String(key));
}

TEST(AutoTypeXServer, DefaultSequenceFillsASignInWindow)
{
    XServer server;
    QString reason;
    if (!server.start(reason))
        GTEST_SKIP() << "No X server could be started for the auto-complete test: " << reason.toStdString();

    QProcess target;
    runOn(target, server.display, {QStringLiteral("target")});
    ASSERT_TRUE(target.waitForStarted(10000));
    QByteArray targetOutput;
    ASSERT_TRUE(waitFor(
        [&] {
            target.waitForReadyRead(50);
            targetOutput += target.readAllStandardOutput();
            return targetOutput.contains('\n') || target.state() == QProcess::NotRunning;
        },
        20000))
        << "the sign-in window did not report ready";
    const QList<QByteArray> ready = targetOutput.trimmed().split(' ');
    ASSERT_EQ(ready.value(0), QByteArray("ready")) << targetOutput.constData();

    const QString login = QStringLiteral("alice@example.org");
    const QString password = QStringLiteral("Tr0ub 4dor&3 <TAB> \u00fc");
    QProcess typist;
    runOn(typist, server.display,
          {QStringLiteral("type"), QString::fromLatin1(ready.value(1)), QString::fromLatin1(ready.value(2)), login,
           password});
    ASSERT_TRUE(typist.waitForFinished(30000));
    const QByteArray typed = typist.readAllStandardOutput();
    EXPECT_TRUE(typed.contains("result 0")) << typed.constData() << typist.readAllStandardError().constData();
    // Afterwards the clipboard holds a blank, not the password that was pasted last.
    EXPECT_EQ(field(typed, "clipboard"), QStringLiteral(" "));

    ASSERT_TRUE(target.waitForFinished(20000)) << "the password box never received Return";
    targetOutput += target.readAllStandardOutput();
    EXPECT_EQ(field(targetOutput, "user"), login);
    EXPECT_EQ(field(targetOutput, "password"), password);
}

} // namespace

#include "autotype/AutoTypeEngine.h"
#include "platform/XTestInputEvents.h"

namespace {

// The GUI tests run offscreen: no X11 window can be identified, so nothing may be typed anywhere.
TEST(AutoTypeXServer, WithoutAnX11DisplayNothingIsTyped)
{
    XTestInputEvents input;
    EXPECT_NE(input.availability(), taInputAvailable);
    EXPECT_FALSE(input.windowAt(QPoint(10, 10)).isValid());
}

} // namespace
