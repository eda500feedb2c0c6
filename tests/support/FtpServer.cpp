/*
 * Starts a vsftpd child on loopback for one test. start first checks for root and certificates. It
 * then writes, in the temporary folder, a Berkeley DB user file through db_load, a PAM service in
 * /etc/pam.d naming that file, and a vsftpd config. Finally it forks and execs vsftpd and polls
 * the port until it accepts. kill ends the server and its session processes, found by walking
 * /proc parent links, and the destructor also removes the PAM service. readFile, writeFile and
 * fileNames work directly on the served folder on disk.
 */
#include "FtpServer.h"

#include "TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QMultiHash>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

QString VsftpdPath()
{
    // The sbin folders are searched as well, besides PATH.
    return QStandardPaths::findExecutable(u"vsftpd"_qs, {u"/usr/sbin"_qs, u"/sbin"_qs, u"/usr/bin"_qs});
}

// Fails on an open error or a short write; permissions are set only when some are given.
bool WriteText(const QString& path, const QByteArray& text, QFileDevice::Permissions permissions = {})
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return false;
    file.close();
    return permissions ? file.setPermissions(permissions) : true;
}

// Binding to port 0 lets the kernel pick a free loopback port, read back with getsockname. The
// socket is closed again so that vsftpd can bind that port. Returns 0 when bind fails.
int FreePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// A plain connect probe, true once something listens on the port.
bool Accepts(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(port));
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// Every process below `root`, from the parent links in /proc.
QList<qint64> Descendants(qint64 root)
{
    QMultiHash<qint64, qint64> children;
    for (const QString& entry : QDir(u"/proc"_qs).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        QFile stat(u"/proc/%1/stat"_qs.arg(entry));
        if (!isPid || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, so read after its closing parenthesis.
        const QByteArray text = stat.readAll();
        // For example, "42 (a b) S 1 …" becomes "S 1 …" after the ") ", so fields[1] is the parent
        // pid 1.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.insert(fields[1].toLongLong(), pid);
    }
    QList<qint64> found;
    QList<qint64> pending{root};
    // pending works as a stack; each child found is pushed as well, so grandchildren and deeper
    // processes are collected too.
    while (!pending.isEmpty()) {
        for (const qint64 child : children.values(pending.takeLast())) {
            found.append(child);
            pending.append(child);
        }
    }
    return found;
}

constexpr QLatin1StringView PamServicePrefix("lockwell-ftp-test-");

// The PAM services of test processes that were killed before they could remove theirs.
void RemoveStalePamServices()
{
    const QDir pam(u"/etc/pam.d"_qs);
    for (const QString& name : pam.entryList({PamServicePrefix + u'*'}, QDir::Files)) {
        // Names read as prefix, pid, "-", serial. Signal 0 only probes the pid; ESRCH means no
        // such process, so the file goes, while any other error keeps it.
        const qint64 owner = name.mid(PamServicePrefix.size()).section(u'-', 0, 0).toLongLong();
        if (owner > 0 && ::kill(pid_t(owner), 0) != 0 && errno == ESRCH)
            QFile::remove(pam.filePath(name));
    }
}

} // namespace

QString FtpServer::unavailableReason()
{
    if (VsftpdPath().isEmpty())
        return u"vsftpd is not installed (scripts/install-deps installs it)"_qs;
    if (QStandardPaths::findExecutable(u"db_load"_qs).isEmpty())
        return u"db_load (package db-util) is not installed (scripts/install-deps installs it)"_qs;
    return {};
}

QString FtpServer::caFile()
{
    return TestCertificates().Dir.filePath(u"ca.pem"_qs);
}

FtpServer::FtpServer(const Options& options)
{
    // Failure paths that set no message get a generic one, so startError is empty only when start
    // returned true.
    if (!start(options) && FStartError.isEmpty())
        FStartError = u"the FTP server did not start"_qs;
}

FtpServer::~FtpServer()
{
    // kill returns at once when no server process is running.
    kill();
    if (!FPamService.isEmpty())
        QFile::remove(u"/etc/pam.d/"_qs + FPamService);
}

QString FtpServer::folder() const
{
    return FDir.filePath(u"files"_qs);
}

bool FtpServer::start(const Options& options)
{
    if (geteuid() != 0) {
        FStartError =
            u"the test FTP server runs as root (vsftpd maps its user to the \"ftp\" account and checks the login "
            "through a PAM service of the test)"_qs;
        return false;
    }
    if (options.Mode != Tls::None && !TestCertificates().Error.isEmpty()) {
        FStartError = TestCertificates().Error;
        return false;
    }
    const QString base = FDir.path();
    // Others get read and traverse rights on the base folder, which holds the served folder that
    // vsftpd's sessions use as local root.
    QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadOther | QFileDevice::ExeOther);
    QDir(base).mkpath(u"files"_qs);
    QDir(base).mkpath(u"empty"_qs);
    QFile::setPermissions(folder(), QFileDevice::Permissions(0x7777));

    // The user lives in a Berkeley DB file that pam_userdb reads: a checker run through pam_exec would be a child of
    // vsftpd's session process, whose exit that process takes for the end of its FTP child, and it would hang.
    QProcess load;
    // With -T, db_load reads alternating key and value lines, here the user name and then its
    // password. pam_userdb is given the path without ".db" because it appends that suffix itself.
    load.start(u"db_load"_qs, {u"-T"_qs, u"-t"_qs, u"hash"_qs, base + u"/users.db"_qs});
    load.write(QByteArray(User) + '\n' + Password + '\n');
    load.closeWriteChannel();
    if (!load.waitForFinished(30000) || load.exitCode() != 0) {
        FStartError = u"db_load failed: "_qs + QString::fromLocal8Bit(load.readAllStandardError());
        return false;
    }
    RemoveStalePamServices();
    static int serial = 0;
    // The pid keeps names apart across test processes and is what RemoveStalePamServices reads
    // back; serial keeps them apart within one process.
    FPamService = PamServicePrefix + u"%1-%2"_qs.arg(getpid()).arg(++serial);
    if (!WriteText(u"/etc/pam.d/"_qs + FPamService,
                   "auth required pam_userdb.so db=" + QFile::encodeName(base + u"/users"_qs) +
                       "\naccount required pam_permit.so\nsession required pam_permit.so\n")) {
        FStartError = u"cannot write the PAM service in /etc/pam.d"_qs;
        return false;
    }

    FPort = FreePort();
    // background=NO keeps vsftpd as the forked child, so FPid and waitpid track it. guest_enable
    // maps the login to the ftp account, and chroot_local_user keeps it inside local_root.
    // delay_failed_login=0 keeps failed-login tests from waiting.
    QByteArray config = "listen=YES\nlisten_ipv6=NO\nbackground=NO\nlisten_address=127.0.0.1\n"
                        "anonymous_enable=NO\nlocal_enable=YES\nwrite_enable=YES\nlocal_umask=022\n"
                        "guest_enable=YES\nguest_username=ftp\nvirtual_use_local_privs=YES\n"
                        "chroot_local_user=YES\nallow_writeable_chroot=YES\nuserlist_enable=NO\n"
                        "connect_from_port_20=NO\nuse_localtime=NO\ndelay_failed_login=0\n"
                        "seccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\nxferlog_enable=NO\n";
    config += "listen_port=" + QByteArray::number(FPort) + '\n';
    config += "pam_service_name=" + FPamService.toUtf8() + '\n';
    config += "local_root=" + QFile::encodeName(folder()) + '\n';
    config += "secure_chroot_dir=" + QFile::encodeName(base + u"/empty"_qs) + '\n';
    if (options.MaxRate > 0)
        config += "local_max_rate=" + QByteArray::number(options.MaxRate) + '\n';
    if (options.Mode != Tls::None) {
        // Picks right.pem/right.key or wrong.pem/wrong.key from the test certificate folder.
        const QString name = options.WrongHostCertificate ? u"wrong"_qs : u"right"_qs;
        const QDir certificates(TestCertificates().Dir.path());
        config += "ssl_enable=YES\nallow_anon_ssl=NO\nforce_local_logins_ssl=YES\nforce_local_data_ssl=YES\n"
                  "ssl_tlsv1=YES\nssl_sslv2=NO\nssl_sslv3=NO\nrequire_ssl_reuse=YES\nssl_ciphers=HIGH\n";
        config += "rsa_cert_file=" + QFile::encodeName(certificates.filePath(name + u".pem"_qs)) + '\n';
        config += "rsa_private_key_file=" + QFile::encodeName(certificates.filePath(name + u".key"_qs)) + '\n';
        // Without implicit_ssl, ssl_enable with forced TLS logins gives the explicit mode, where
        // the client must switch to TLS before the login.
        if (options.Mode == Tls::Implicit)
            config += "implicit_ssl=YES\n";
    }
    const QString configFile = base + u"/vsftpd.conf"_qs;
    const QString logFile = base + u"/vsftpd.log"_qs;
    WriteText(configFile, config, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // The paths are encoded before fork, so the child only uses byte arrays that are already
    // prepared.
    const QByteArray program = QFile::encodeName(VsftpdPath());
    const QByteArray configArgument = QFile::encodeName(configFile);
    const QByteArray logPath = QFile::encodeName(logFile);
    const pid_t pid = fork();
    if (pid == 0) {
        // The child sends stderr and stdout into the log, which start reads if vsftpd exits early;
        // exit code 127 marks a failed exec.
        FILE* log = std::freopen(logPath.constData(), "w", stderr);
        if (log)
            dup2(fileno(log), STDOUT_FILENO);
        execl(program.constData(), program.constData(), configArgument.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    FPid = pid;
    // Polls up to 200 times, 25 ms apart, for about five seconds. Each round also reaps the child
    // without blocking; if it has exited, its log becomes the start error.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (Accepts(FPort))
            return true;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            FPid = 0;
            QFile log(logFile);
            log.open(QIODevice::ReadOnly);
            FStartError = u"vsftpd stopped at once: "_qs + QString::fromLocal8Bit(log.readAll());
            return false;
        }
        QThread::msleep(25);
    }
    FStartError = u"vsftpd did not listen on port %1"_qs.arg(FPort);
    return false;
}

void FtpServer::kill()
{
    // The descendants are killed before the server itself. waitpid then reaps the server, and FPid
    // 0 makes any later call return at once.
    if (FPid <= 0)
        return;
    // vsftpd makes each session the leader of a session of its own, so the sessions are found by ancestry.
    for (const qint64 pid : Descendants(FPid))
        ::kill(pid_t(pid), SIGKILL);
    ::kill(pid_t(FPid), SIGKILL);
    waitpid(pid_t(FPid), nullptr, 0);
    FPid = 0;
}

QByteArray FtpServer::readFile(const QString& name) const
{
    QFile file(QDir(folder()).filePath(name));
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void FtpServer::writeFile(const QString& name, const QByteArray& bytes) const
{
    WriteText(QDir(folder()).filePath(name), bytes);
}

QStringList FtpServer::fileNames() const
{
    // Hidden names are included, so dot-files written through FTP show up as well.
    return QDir(folder()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace testsupport
