// The browser extension end to end: the program, started on a test database and logged in from standard input,
// Chromium (headless) with our extension, and a login page this test serves on 127.0.0.1. The page reports what the
// extension filled in by posting it back to the test; the program says which add-password prompt a posted login
// led to on its diagnostic output, which the test switches on.

#include "AddonTestSupport.h"
#include "model/Fingerprint.h"
#include "settings/Settings.h"
#include "support/DatabaseFileWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace addontest;

namespace {

const QString MasterPassword = QStringLiteral("e2e master password");
const QString UserName = QStringLiteral("alice");
const QString Password = QStringLiteral("S3cret-for-alice");
// The login the page submits after it was filled: another user, so it is offered as a new entry.
const QString NewUserName = QStringLiteral("bob");
const QString NewPassword = QStringLiteral("N3w-for-bob");
// The service address the extension is shipped with; the test's copy is pointed at the test's port.
const QByteArray ShippedServiceUrl = "ws://127.0.0.1:25109/";

QString extensionSourceFolder()
{
    return QDir::cleanPath(QStringLiteral(LOCKWELL_TEST_DATA_DIR "/../../addon/chromium"));
}

// The login page: filled by the extension, it posts the values it got to /filled, then submits a new login. Until it
// is filled it loads itself again, as the extension connects to the program a moment after the browser starts.
QByteArray loginPage()
{
    return QStringLiteral(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Test sign-in</title></head><body>
<form id="login" action="/signed-in" method="post">
  <input id="user" name="user" type="text"> <input id="pass" name="pass" type="password">
  <button type="submit">Sign in</button>
</form>
<script>
const form = document.getElementById('login');
const user = document.getElementById('user');
const pass = document.getElementById('pass');
let reported = false;
form.addEventListener('submit', (event) => event.preventDefault());
form.addEventListener('change', () => {
  if (reported || !user.value || !pass.value) return;
  reported = true;
  fetch('/filled', { method: 'POST', body: JSON.stringify({ user: user.value, password: pass.value }) })
    .then(() => { user.value = '%1'; pass.value = '%2'; form.requestSubmit(); });
});
setTimeout(() => { if (!reported) location.reload(); }, 1500);
</script></body></html>
)")
        .arg(NewUserName, NewPassword)
        .toUtf8();
}

// A small HTTP server on 127.0.0.1: GET /login gives the login page, POST /filled is recorded.
class TPageServer
{
public:
    TPageServer()
    {
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                socket->setParent(&server);
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { serve(socket); });
            }
        });
    }

    bool listen() { return server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return server.serverPort(); }
    QString url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path); }

    int pageRequests = 0;
    QStringList filled;

private:
    void serve(QTcpSocket* socket)
    {
        QByteArray& request = FPending[socket];
        request += socket->readAll();
        const qsizetype headEnd = request.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QByteArray head = request.left(headEnd);
        qsizetype length = 0;
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        if (request.size() < headEnd + 4 + length)
            return;
        const QByteArray body = request.mid(headEnd + 4, length);
        const QByteArray requestLine = head.left(head.indexOf("\r\n"));
        FPending.remove(socket);

        QByteArray answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n";
        if (requestLine.startsWith("GET /login ")) {
            ++pageRequests;
            const QByteArray page = loginPage();
            answer = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
                     "Content-Length: " +
                     QByteArray::number(page.size()) + "\r\n\r\n" + page;
        } else if (requestLine.startsWith("POST /filled ")) {
            filled << QString::fromUtf8(body);
            answer = "HTTP/1.1 204 No Content\r\n";
        }
        if (!answer.contains("\r\n\r\n"))
            answer += "\r\n";
        socket->write(answer);
        socket->disconnectFromHost();
    }

    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> FPending;
};

// The identifier Chromium gives an extension loaded from a folder: the first half of the SHA-256 of its path, each
// hexadecimal digit written as a letter from "a" to "p".
QString unpackedExtensionId(const QString& folder)
{
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256).left(16).toHex();
    QString id;
    for (const char digit : hash)
        id += QChar(u'a' + QByteArray(1, digit).toInt(nullptr, 16));
    return id;
}

// Copies the extension to `target`, its service address pointed at `port`. The shipped files stay as they are.
bool copyExtension(const QString& target, quint16 port, QString& problem)
{
    const QDir source(extensionSourceFolder());
    QDirIterator files(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString copy = target + QLatin1Char('/') + source.relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(copy).path()) || !QFile::copy(file, copy)) {
            problem = QStringLiteral("cannot copy %1").arg(file);
            return false;
        }
    }
    QFile messages(target + QStringLiteral("/lib/messages.js"));
    if (!messages.open(QIODevice::ReadOnly)) {
        problem = QStringLiteral("no lib/messages.js in the extension");
        return false;
    }
    QByteArray text = messages.readAll();
    messages.close();
    if (text.count(ShippedServiceUrl) != 1) {
        problem = QStringLiteral("lib/messages.js does not name %1 once").arg(QString::fromLatin1(ShippedServiceUrl));
        return false;
    }
    text.replace(ShippedServiceUrl, "ws://127.0.0.1:" + QByteArray::number(port) + "/");
    return messages.open(QIODevice::WriteOnly | QIODevice::Truncate) && messages.write(text) == text.size();
}

// A child process whose standard error is collected as it comes. It leads a process group of its own, which is
// ended as a whole: the browser's helper processes go on writing its profile for a moment after it has gone.
struct TChild
{
    TChild()
    {
        QObject::connect(&process, &QProcess::readyReadStandardError,
                         [this] { errors += QString::fromLocal8Bit(process.readAllStandardError()); });
        process.setChildProcessModifier([] { ::setpgid(0, 0); });
        QObject::connect(&process, &QProcess::started, [this] { group = process.processId(); });
    }
    ~TChild()
    {
        if (group <= 0)
            return;
        const auto gone = [this] { return ::kill(-pid_t(group), 0) != 0; };
        ::kill(-pid_t(group), SIGTERM);
        process.waitForFinished(5000);
        if (!waitUntil(gone, 5000))
            ::kill(-pid_t(group), SIGKILL);
        process.waitForFinished(5000);
        waitUntil(gone, 5000);
    }

    QProcess process;
    QString errors;
    qint64 group = 0;
};

class ExtensionEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (chromium.isEmpty())
            GTEST_SKIP() << "Chromium cannot start: no chromium program (scripts/install-deps installs it)";
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QFileInfo(programPath()).isExecutable()) << programPath().toStdString();
        ASSERT_TRUE(pages.listen());
        addonPort = freePort();
        ASSERT_NE(addonPort, 0);
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
    }

    // The database with the one entry for the login page, and the settings that allow the extension's origin.
    void prepareProgram(const QString& extensionOrigin)
    {
        TPassFile database;
        database.FingerPrint = NewFingerPrint();
        addEntry(database.Passwords, QStringLiteral("Test sign-in"), UserName, Password, pages.url("/login"));
        databasePath = testsupport::WriteDatabase(database, home.filePath(QStringLiteral("e2e.lwkd")), MasterPassword);

        TSettings settings(home.path());
        settings.AddonOrigins << extensionOrigin;
        QString error;
        ASSERT_TRUE(settings.SaveSettings(&error)) << error.toStdString();
    }

    void startProgram()
    {
        QProcessEnvironment env = environment;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("lockwell.addon.info=true"));
        program.process.setProcessEnvironment(env);
        program.process.start(programPath(),
                              {QStringLiteral("--open"), databasePath, QStringLiteral("--password-stdin"),
                               QStringLiteral("--addon-port"), QString::number(addonPort)});
        ASSERT_TRUE(program.process.waitForStarted()) << program.process.errorString().toStdString();
        program.process.write((MasterPassword + QLatin1Char('\n')).toUtf8());
        program.process.closeWriteChannel();
    }

    // One look at the program's state through the add-on service: its state message, empty while it does not answer.
    QString askState(const QString& origin)
    {
        TClient client(origin);
        if (!client.open(addonPort))
            return {};
        client.socket.sendTextMessage(QStringLiteral("{\"cmd\":\"checkState\"}"));
        waitUntil([&] { return !client.received.isEmpty() || client.closed; }, 2000);
        return client.received.value(0);
    }

    // Waits until the program says it is "ready" (logged in); false when it ended or never got there.
    bool programReady(const QString& origin)
    {
        const QString ready = QStringLiteral("{\"cmd\":\"checkState\",\"state\":\"ready\"}");
        bool isReady = false;
        waitUntil(
            [&] {
                isReady = askState(origin) == ready;
                if (!isReady) // a moment before the next look
                    waitUntil([] { return false; }, 200);
                return isReady || program.process.state() == QProcess::NotRunning;
            },
            20000);
        return isReady;
    }

    void startChromium(const QString& extensionFolder)
    {
        browser.process.setProcessEnvironment(environment);
        browser.process.start(chromium,
                              {QStringLiteral("--headless=new"), QStringLiteral("--no-sandbox"),
                               QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
                               QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                               QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                               QStringLiteral("--user-data-dir=") + home.filePath(QStringLiteral("chromium")),
                               QStringLiteral("--load-extension=") + extensionFolder, pages.url("/login")});
    }

    // Whether Chromium started and asked for the page; false when it could not start or ended first.
    bool chromiumLoadedPage()
    {
        if (!browser.process.waitForStarted())
            return false;
        waitUntil([&] { return pages.pageRequests > 0 || browser.process.state() == QProcess::NotRunning; }, 30000);
        return pages.pageRequests > 0;
    }

    QTemporaryDir home;
    QString chromium;
    QProcessEnvironment environment;
    TPageServer pages;
    quint16 addonPort = 0;
    QString databasePath;
    // Declared last so that both are ended before the folders they use go.
    TChild program;
    TChild browser;
};

} // namespace

TEST_F(ExtensionEndToEndTest, FillsTheLoginFormAndOffersToStoreTheSubmittedLogin)
{
    const QString extensionFolder = home.filePath(QStringLiteral("extension"));
    QString problem;
    ASSERT_TRUE(copyExtension(extensionFolder, addonPort, problem)) << problem.toStdString();
    const QString origin = QStringLiteral("chrome-extension://") + unpackedExtensionId(extensionFolder);
    ASSERT_NO_FATAL_FAILURE(prepareProgram(origin));

    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_TRUE(programReady(origin)) << "the program did not log in: " << program.errors.toStdString();

    startChromium(extensionFolder);
    if (!chromiumLoadedPage()) {
        if (browser.process.state() != QProcess::Running)
            GTEST_SKIP() << "Chromium cannot start here: " << browser.process.errorString().toStdString() << "\n"
                         << browser.errors.right(2000).toStdString();
        FAIL() << "Chromium runs but never asked for the login page";
    }

    // The page posts what was filled in.
    const QString expected = QStringLiteral("{\"user\":\"%1\",\"password\":\"%2\"}").arg(UserName, Password);
    EXPECT_TRUE(waitUntil([&] { return !pages.filled.isEmpty(); }, 30000))
        << "the page was not filled; the program said: " << program.errors.toStdString();
    ASSERT_FALSE(pages.filled.isEmpty());
    EXPECT_EQ(pages.filled.front(), expected);

    // The login the page then submits is offered for storing as a new entry of the page's site.
    const QString prompt = QStringLiteral("add-password prompt: new entry for 127.0.0.1:%1/login").arg(pages.port());
    EXPECT_TRUE(waitUntil([&] { return program.errors.contains(prompt); }, 20000))
        << "no add-password prompt; the program said: " << program.errors.toStdString();
}
