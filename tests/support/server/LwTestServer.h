#pragma once

#include "crypto/Keys.h"
#include "server/CSDataPacket.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TPassFile;

// A Lockwell Server of the tests' own on 127.0.0.1, on a thread of its own, speaking the packet protocol: logins
// (with two-factor codes and activation), the database list, downloads, every per-entry request applied to its
// copy of the database, locks per user, documents, and categories. It records every packet it receives so that
// tests can check requests byte for byte, and can be told to misbehave.
namespace testsupport {

class LwTestServer
{
public:
    // A database image (unencrypted document) of a database, and a database read from one.
    static QByteArray imageOf(const TPassFile& AFile);
    static std::unique_ptr<TPassFile> openImage(const QByteArray& AImage);

    struct Options
    {
        bool Tls = false;                  // TLS with a certificate signed by caFile()
        bool WrongHostCertificate = false; // the certificate names another host than 127.0.0.1
        bool IPv6 = false;                 // listen on ::1 instead of 127.0.0.1
    };

    // What the server does with its next answer (or with the next answer to one request code).
    enum class Misbehaviour {
        None,
        Truncate,          // sends the first half of the answer, then nothing
        HugeLength,        // the magic followed by a length of 0x7FFFFFF0 and a few bytes
        GarbageAfterMagic, // the magic, a plausible length, then bytes that are not a packet
        DecompressionBomb, // a compressed answer that inflates far beyond any sensible size
        Silence,           // no answer at all
        Disconnect,        // closes the connection instead of answering
        BytesBeforeMagic,  // eight stray bytes before an otherwise correct answer
    };

    // A packet as the server received it: its raw bytes, and what they decoded to.
    struct Received
    {
        QByteArray Raw;
        TCSDataPacket Packet;
    };

    LwTestServer();
    explicit LwTestServer(const Options& AOptions);
    ~LwTestServer();
    LwTestServer(const LwTestServer&) = delete;
    LwTestServer& operator=(const LwTestServer&) = delete;

    // Empty when the server listens; otherwise why not.
    QString startError() const;
    int port() const;
    // The certificate authority to trust (PEM), shared with the tests' FTP server.
    static QString caFile();
    // The transport key both sides use unless a test sets another.
    void setTransportKey(const TKey256& AKey);

    // ---- accounts
    void addUser(const QString& AUser, const QString& APassword);
    // The user's login is answered 21 (with `ATrustData` as data, e.g. "true", "false" or anything) until the
    // login brings `ACode`.
    void requireCode(const QString& AUser, const QString& ACode, const QByteArray& ATrustData = "true");
    // The user's login is answered 22 with the image and secret until the login brings `ACode`; afterwards the
    // user logs in with that code as for requireCode.
    void requireActivation(const QString& AUser, const QByteArray& AQrImage, const QString& ASecret,
                           const QString& ACode);

    // ---- databases (images as TPassFile::SaveToStream writes them, unencrypted)
    void putDatabase(const QString& AName, const QByteArray& AImage, const QString& AAttributes = {});
    // The database as it stands now, with every change the server applied.
    QByteArray database(const QString& AName) const;
    // The document stored for an entry (fingerprint) of a database.
    void putDocument(const QString& AName, const QString& AFingerPrint, const QByteArray& ABytes);
    QByteArray document(const QString& AName, const QString& AFingerPrint) const;
    QStringList categories(const QString& AName) const;
    // Another user's lock on an entry; the server's own locks are taken by LockItem.
    void lockAs(const QString& AUser, const QString& AFingerPrint);
    QString lockHolder(const QString& AFingerPrint) const;

    // ---- answers
    // The next answer (to `ARequestCode`, or to any request when 0) misbehaves as told; once.
    void misbehave(Misbehaviour AWhat, quint32 ARequestCode = 0);
    // The next request with `ARequestCode` is answered with this result and blocks instead of being carried out.
    // The answer carries `AAnswerCode` as its command code (0: the request's own).
    void answerNext(quint32 ARequestCode, quint32 AResult, const QByteArray& AText = {}, const QByteArray& AData = {},
                    const QByteArray& AData2 = {}, quint32 AAnswerCode = 0);

    // ---- what arrived
    QList<Received> received() const;
    // The last packet received with that code (a default packet when none).
    Received lastReceived(quint32 ARequestCode) const;
    void clearReceived();
    // Waits (running the caller's events) until `ACount` packets have arrived or 5 s have passed.
    bool waitForReceived(qsizetype ACount) const;
    // Closes every open session from the server's side.
    void dropConnections();

private:
    class Impl;
    std::unique_ptr<Impl> F;
};

} // namespace testsupport
