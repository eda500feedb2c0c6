#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A vsftpd server of the test's own on 127.0.0.1, serving one temporary folder to one virtual user. It runs as root;
// the user is mapped to the "ftp" account the vsftpd package makes and kept inside the folder, and its password is
// checked by pam_userdb through a PAM service written for this server and removed again with it.
namespace testsupport {

class FtpServer
{
public:
    enum class Tls {
        None,     // plain FTP; a request to switch to TLS is refused
        Explicit, // plain connection switched to TLS before the login (required)
        Implicit, // TLS from the first byte
    };

    static constexpr const char* User = "lockwell";
    static constexpr const char* Password = "Fjord-Lantern-42";

    // Why a server cannot run here, or empty when it can.
    static QString unavailableReason();

    struct Options
    {
        Tls Mode = Tls::None;
        bool WrongHostCertificate = false; // the certificate names another host than 127.0.0.1
        qint64 MaxRate = 0;                // bytes per second per transfer; 0: no limit
    };
    explicit FtpServer(const Options& options);
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    // Empty when the server is up; otherwise what went wrong.
    const QString& startError() const { return FStartError; }
    int port() const { return FPort; }
    // The folder the user sees as its root.
    QString folder() const;
    // The certificate authority that signed the server's certificate (PEM), to be trusted by the client.
    static QString caFile();

    QByteArray readFile(const QString& name) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;
    // Names in the folder (hidden ones included).
    QStringList fileNames() const;

    // Kills the server and every session it serves, as a crash or a pulled cable would end them.
    void kill();

private:
    bool start(const Options& options);

    QTemporaryDir FDir;
    QString FPamService;
    qint64 FPid = 0;
    int FPort = 0;
    QString FStartError;
};

} // namespace testsupport
