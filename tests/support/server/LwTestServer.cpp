/*
 * Runs a packet server for tests on a thread of its own. The public object's constructor moves
 * Impl onto that thread and blocks until Listen has bound a port. Each readable socket feeds its
 * own TPacketReader, and every complete packet is decoded with the transport key, recorded, and
 * answered either from a queued scripted answer or by Handle, which applies the request to an
 * in-memory Database. A queued Misbehaviour can then alter or withhold the answer, and Send queues
 * the bytes per socket for Pump to write as the socket drains. State the test thread also reads or
 * sets is guarded by FMutex; the per-connection tables are touched only on the server thread.
 */
#include "LwTestServer.h"

#include "TestCertificates.h"
#include "crypto/BuiltInKeys.h"
#include "crypto/CipherStreams.h"
#include "model/Compression.h"
#include "model/PassFile.h"
#include "server/PacketReader.h"
#include "server/PacketWords.h"
#include "server/ServerCodes.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <map>

namespace testsupport {

namespace {

using namespace servercode;

// One user's credentials and two-factor state: while QrImage is non-empty every login gets the
// activation result until it brings ActivationCode, which then becomes the Code later logins need.
struct Account
{
    QString Password;
    QString Code;         // required two-factor code; empty: none
    QByteArray TrustData; // the data of the answer 21
    QByteArray QrImage;   // activation pending while not empty
    QString Secret;
    QString ActivationCode;
};

// One served database: File takes every change, while Image is its serialized form, emptied by
// each request that may change File and written again only when a download or database() needs it.
struct Database
{
    std::unique_ptr<TPassFile> File;
    QByteArray Image; // the image of File, kept between changes as a server keeps its file
    QString Attributes;
    QHash<QString, QByteArray> Documents;
    QStringList Categories;
};

// An answer given once, in place of handling, to the first request with Code.
struct Scripted
{
    quint32 Code;
    TCSDataPacket Answer;
};

std::unique_ptr<TPassFile> ReadImage(const QByteArray& AImage)
{
    auto file = std::make_unique<TPassFile>();
    // QBuffer needs a non-const byte array, hence the copy; the image is read with the
    // empty-password key, the same one WriteImage writes with.
    QByteArray copy = AImage;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    file->LoadFromStream(buffer, EmptyPasswordKey());
    return file;
}

QByteArray WriteImage(const TPassFile& AFile)
{
    QByteArray image;
    QBuffer buffer(&image);
    buffer.open(QIODevice::WriteOnly);
    AFile.SaveToStream(buffer, false, EmptyPasswordKey());
    return image;
}

// Magic, length and flags as a packet begins; only the crafted misbehaving answers use it.
QByteArray Header(quint32 ALength, quint32 AFlags)
{
    QByteArray bytes;
    packetwords::Append(bytes, PacketMagic);
    packetwords::Append(bytes, ALength);
    packetwords::Append(bytes, AFlags);
    return bytes;
}

} // namespace

class LwTestServer::Impl : public QObject
{
public:
    // Starts with the key both sides use by default; setTransportKey replaces it under the mutex.
    explicit Impl(const Options& AOptions) : FOptions(AOptions) { FKey = TransportKey(); }

    // ---- on the server thread
    void Listen()
    {
        if (FOptions.Tls) {
            Certificates& certificates = TestCertificates();
            // Without certificates no listener is made: FServer stays null, the port stays 0, and
            // the message becomes the start error.
            if (!certificates.Error.isEmpty()) {
                FStartError = certificates.Error;
                return;
            }
            const QString name = FOptions.WrongHostCertificate ? QStringLiteral("wrong") : QStringLiteral("right");
            QFile keyFile(certificates.path(name + QStringLiteral(".key")));
            keyFile.open(QIODevice::ReadOnly);
            QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
            configuration.setLocalCertificateChain(
                QSslCertificate::fromPath(certificates.path(name + QStringLiteral(".pem"))));
            configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa));
            configuration.setProtocol(QSsl::TlsV1_2OrLater);
            // The server asks for no client certificate.
            configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
            auto* server = new QSslServer(this);
            server->setSslConfiguration(configuration);
            FServer = server;
        } else {
            FServer = new QTcpServer(this);
        }
        // The same signal serves both kinds of listener, so Accept does not need to know which one
        // it has.
        connect(FServer, &QTcpServer::pendingConnectionAvailable, this, &Impl::Accept);
        const QHostAddress address = FOptions.IPv6 ? QHostAddress::LocalHostIPv6 : QHostAddress::LocalHost;
        // Port 0 lets the system choose a free port, which is read back below; after a failed
        // listen it reads 0.
        if (!FServer->listen(address, 0))
            FStartError = FServer->errorString();
        FPort = FServer->serverPort();
    }

    void Accept()
    {
        while (QTcpSocket* socket = FServer->nextPendingConnection()) {
            // Parenting to Impl lets the destructor and dropConnections reach every socket on the
            // server thread.
            socket->setParent(this);
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            // Each connection has its own reader, kept alive by the lambda through a shared
            // pointer, so buffered partial packets never mix across sockets.
            auto reader = std::make_shared<TPacketReader>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, reader] { Read(socket, *reader); });
            connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { Pump(socket); });
            // Dropping the per-socket entries on disconnect keeps a later socket at the same
            // address from inheriting a login or queued bytes.
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                FUsers.remove(socket);
                FOutgoing.remove(socket);
                FSent.remove(socket);
                socket->deleteLater();
            });
        }
    }

    void Read(QTcpSocket* ASocket, TPacketReader& AReader)
    {
        // Feed takes what has arrived, and Next returns complete packets one at a time, so several
        // packets in one read are all handled while a partial one waits for the next readyRead.
        AReader.Feed(*ASocket);
        try {
            while (std::optional<QByteArray> packet = AReader.Next()) {
                Received received;
                received.Raw = *packet;
                // Held while decoding and handling, because the key, accounts, databases, scripts
                // and tricks are shared with the test thread; it is released before Answer, which
                // uses only server-thread state and a copied key.
                QMutexLocker lock(&FMutex);
                // Raw keeps every byte for exact checks, while the decoder is given the packet
                // from its ninth byte on.
                received.Packet.LoadFromStream(QByteArrayView(*packet).sliced(8), FKey);
                FReceived.append(received);
                TCSDataPacket request = received.Packet;
                // Recorded but never answered; continue ends the iteration, and the locker's
                // destructor releases the mutex.
                if (request.dwRequestType == AccessItem)
                    continue; // a notification: no answer
                TCSDataPacket answer;
                answer.dwRequestType = request.dwRequestType;
                // A scripted answer stands in for handling, so the request is not applied at all.
                if (!TakeScripted(request.dwRequestType, answer))
                    Handle(ASocket, request, answer);
                // Taken for scripted and handled answers alike, one trick per answer.
                const Misbehaviour trick = TakeTrick(request.dwRequestType);
                const TKey256 key = FKey;
                lock.unlock();
                Answer(ASocket, answer, trick, key);
            }
        } catch (const std::exception&) {
            ASocket->abort();
        }
    }

    bool TakeScripted(quint32 ACode, TCSDataPacket& AAnswer)
    {
        // Searches in the order answerNext queued them, so two scripts for one code answer two
        // requests in turn.
        for (qsizetype i = 0; i < FScripted.size(); ++i) {
            if (FScripted[i].Code == ACode) {
                AAnswer = FScripted.takeAt(i).Answer;
                return true;
            }
        }
        return false;
    }

    Misbehaviour TakeTrick(quint32 ACode)
    {
        for (qsizetype i = 0; i < FTricks.size(); ++i) {
            // Code 0 matches any request and the first match wins, so a wildcard queued earlier
            // goes before a code-specific trick queued later.
            if (FTricks[i].second == 0 || FTricks[i].second == ACode)
                return FTricks.takeAt(i).first;
        }
        return Misbehaviour::None;
    }

    void Answer(QTcpSocket* ASocket, const TCSDataPacket& AAnswer, Misbehaviour ATrick, const TKey256& AKey)
    {
        const QByteArray bytes = AAnswer.SaveToStream(AKey);
        switch (ATrick) {
        case Misbehaviour::None:
            Send(ASocket, bytes);
            break;
        case Misbehaviour::Truncate:
            // A 100-byte answer sends its first 50 bytes and nothing more.
            Send(ASocket, bytes.left(bytes.size() / 2));
            break;
        case Misbehaviour::HugeLength:
            // The header claims 0x7FFFFFF0 bytes, but only 16 follow.
            Send(ASocket, Header(0x7FFFFFF0u, PacketEncrypted) + QByteArray(16, '\x5A'));
            break;
        case Misbehaviour::GarbageAfterMagic:
            Send(ASocket, Header(60, PacketEncrypted) + QByteArray(48, '\xFF'));
            break;
        case Misbehaviour::DecompressionBomb: {
            // 64 MiB of zero bytes: a few dozen kilobytes on the wire.
            const QByteArray compressed = compression::zlibCompress(QByteArray(qsizetype(64) << 20, '\0'), 1);
            const QByteArray cipher = CipherBytesECB(compressed, AKey.data(), int(AKey.size()), true);
            Send(ASocket,
                 Header(quint32(PacketHeaderSize + cipher.size()), PacketEncrypted | PacketCompressed) + cipher);
            break;
        }
        case Misbehaviour::Silence:
            break;
        case Misbehaviour::Disconnect:
            // Aborting drops the connection at once, discarding bytes still queued in the socket.
            ASocket->abort();
            return;
        case Misbehaviour::BytesBeforeMagic:
            Send(ASocket, QByteArray::fromHex("0102030405060708") + bytes);
            break;
        }
    }

    // Hands the bytes to the socket a megabyte at a time as it drains, so that a large answer is not copied whole
    // into the socket's own buffer first.
    void Send(QTcpSocket* ASocket, const QByteArray& ABytes)
    {
        FOutgoing[ASocket].append(ABytes);
        Pump(ASocket);
    }

    // Runs on Send and on each bytesWritten. It writes up to a megabyte at a time while the socket
    // holds less than a megabyte unsent, and FSent records how far into the front array it has
    // got. A 2.5 MiB answer goes out as 1, 1 and 0.5 MiB, after which the array is dropped and the
    // offset reset to 0.
    void Pump(QTcpSocket* ASocket)
    {
        constexpr qsizetype Piece = qsizetype(1) << 20;
        const auto found = FOutgoing.find(ASocket);
        if (found == FOutgoing.end())
            return;
        QList<QByteArray>& queue = *found;
        while (!queue.isEmpty() && ASocket->bytesToWrite() < Piece) {
            QByteArray& front = queue.front();
            qsizetype& sent = FSent[ASocket];
            const qsizetype n = std::min(Piece, front.size() - sent);
            ASocket->write(front.constData() + sent, n);
            sent += n;
            if (sent == front.size()) {
                queue.removeFirst();
                sent = 0;
            }
        }
    }

    void Refuse(TCSDataPacket& AAnswer, quint32 AResult, const QString& AText)
    {
        AAnswer.dwResult = AResult;
        AAnswer.lpText = AText.toUtf8();
    }

    void HandleLogin(QTcpSocket* ASocket, const TCSDataPacket& ARequest, TCSDataPacket& AAnswer)
    {
        // The user name is the data text and the password the second data text; a two-factor code,
        // if any, is the "code" member of the JSON in the text field.
        const QString user = ARequest.DataText();
        const auto account = FAccounts.find(user);
        if (account == FAccounts.end() || account->Password != ARequest.Data2Text())
            return Refuse(AAnswer, 4, QStringLiteral("Wrong user name or password"));
        const QJsonObject login = QJsonDocument::fromJson(ARequest.lpText).object();
        const QString code = login.value(QStringLiteral("code")).toString();
        // A pending activation is answered with the QR image and secret until the activation code
        // arrives; that code then ends activation and becomes the account's required code.
        if (!account->QrImage.isEmpty()) {
            if (code.isEmpty() || code != account->ActivationCode) {
                Refuse(AAnswer, ResultActivate, QStringLiteral("Activation required"));
                AAnswer.lpData = account->QrImage;
                AAnswer.lpData2 = account->Secret.toUtf8();
                return;
            }
            account->QrImage.clear();
            account->Code = account->ActivationCode;
        } else if (!account->Code.isEmpty() && code != account->Code) {
            Refuse(AAnswer, ResultCodeRequired, QStringLiteral("Enter the code from your authenticator app"));
            AAnswer.lpData = account->TrustData;
            return;
        }
        // Only a full success binds the connection to the user; the answer keeps its default
        // result.
        FUsers.insert(ASocket, user);
    }

    Database* Find(const TCSDataPacket& ARequest, TCSDataPacket& AAnswer)
    {
        // Databases are found by the request's text; std::map keeps them sorted, so the server
        // list comes in name order.
        const auto found = FDatabases.find(ARequest.Text());
        if (found == FDatabases.end()) {
            Refuse(AAnswer, 2, QStringLiteral("No such database"));
            return nullptr;
        }
        return &found->second;
    }

    // The entry named by a fingerprint, when no other user holds its lock.
    TInfo2Item* Entry(Database& ADb, const QByteArray& AFinger, const QString& AUser, TCSDataPacket& AAnswer)
    {
        TInfo2Item* item = ADb.File->FindItem(QString::fromUtf8(AFinger));
        if (!item) {
            Refuse(AAnswer, 2, QStringLiteral("No such entry"));
            return nullptr;
        }
        // Locks are keyed by fingerprint alone, across all databases, and a lock the same user
        // holds does not block.
        const QString holder = FLocks.value(item->FingerPrint());
        if (!holder.isEmpty() && holder != AUser) {
            Refuse(AAnswer, ResultLocked, QStringLiteral("Locked by %1").arg(holder));
            return nullptr;
        }
        return item;
    }

    // The list a new entry goes into: the folder named by the fingerprint, or the top level.
    TInfo2Items* Target(Database& ADb, const QByteArray& AFinger, TCSDataPacket& AAnswer)
    {
        if (AFinger.isEmpty())
            return &ADb.File->Passwords;
        TInfo2Item* folder = ADb.File->FindItem(QString::fromUtf8(AFinger));
        if (!folder) {
            Refuse(AAnswer, 2, QStringLiteral("No such folder"));
            return nullptr;
        }
        return &folder->SubItems();
    }

    void Handle(QTcpSocket* ASocket, const TCSDataPacket& ARequest, TCSDataPacket& AAnswer)
    {
        const quint32 code = ARequest.dwRequestType;
        if (code == Login)
            return HandleLogin(ASocket, ARequest, AAnswer);
        // Every request except a login needs a connection that has logged in.
        const QString user = FUsers.value(ASocket);
        if (user.isEmpty())
            return Refuse(AAnswer, ResultNotConnected, QStringLiteral("Not logged in"));
        if (code == RefreshServer) {
            QByteArray list;
            for (const auto& [name, db] : FDatabases)
                list += (name + u'=' + db.Attributes).toUtf8() + "\r\n";
            AAnswer.lpData = list;
            return;
        }
        Database* db = Find(ARequest, AAnswer);
        if (!db)
            return;
        const QByteArray& finger = ARequest.lpData2;
        // Every request but these two empties the cached image before anything else, even one that
        // is later refused or unknown, so the next download is written afresh from File.
        if (code != Download && code != LoadDocument)
            db->Image.clear();
        switch (code) {
        case Download:
            if (db->Image.isEmpty())
                db->Image = WriteImage(*db->File);
            AAnswer.lpData = db->Image;
            return;
        case UpdateItem:
        case UpdateFolder:
            if (TInfo2Item* item = Entry(*db, finger, user, AAnswer)) {
                // The request's data is a database image whose first top-level entry carries the
                // new values; UpdateItem assigns it whole, while UpdateFolder goes through
                // CopyPropsTo instead.
                const std::unique_ptr<TPassFile> image = ReadImage(ARequest.lpData);
                if (code == UpdateItem)
                    item->Assign(*image->Passwords.First());
                else
                    image->Passwords.First()->CopyPropsTo(*item);
            }
            return;
        case CreateItem:
        case CreateFolder:
        case MakeImport:
            if (TInfo2Items* target = Target(*db, finger, AAnswer)) {
                const std::unique_ptr<TPassFile> image = ReadImage(ARequest.lpData);
                // Every top-level entry of the sent image is added as a new entry to the target
                // list.
                for (const TInfo2Item* entry : image->Passwords)
                    target->Add()->Assign(*entry);
            }
            return;
        case LockItem:
            if (TInfo2Item* item = Entry(*db, finger, user, AAnswer))
                FLocks.insert(item->FingerPrint(), user);
            return;
        case UnlockItem:
            if (TInfo2Item* item = Entry(*db, finger, user, AAnswer))
                FLocks.remove(item->FingerPrint());
            return;
        case DeleteEntry:
        case DeleteFolder:
            if (TInfo2Item* item = Entry(*db, finger, user, AAnswer)) {
                // An entry deleted as a folder, or a folder deleted as an entry, is refused with
                // 6.
                if (item->IsGroup != (code == DeleteFolder))
                    return Refuse(AAnswer, 6, QStringLiteral("Entry and folder mixed up"));
                item->Collection()->Remove(item);
            }
            return;
        case RenameFolder:
            if (TInfo2Item* item = Entry(*db, finger, user, AAnswer))
                item->ID = ARequest.DataText();
            return;
        case MoveItem:
            if (TInfo2Item* item = Entry(*db, finger, user, AAnswer)) {
                // The destination fingerprint comes in the first data field; an empty one moves
                // the entry to the top level.
                if (TInfo2Items* target = Target(*db, ARequest.lpData, AAnswer))
                    item->MoveTo(*target);
            }
            return;
        case DeleteImage: {
            bool valid = false;
            // The icon is named by decimal text in the second data field; text that is not a
            // number, or an icon that is not there, is refused.
            const int index = db->File->IconItems.FindIcon(ARequest.lpData2.toUInt(&valid));
            if (!valid || index < 0)
                return Refuse(AAnswer, 2, QStringLiteral("No such icon"));
            db->File->IconItems.Delete(index);
            return;
        }
        case AddCategory:
            db->Categories.append(ARequest.DataText());
            return;
        case DeleteCategory:
            db->Categories.removeAll(ARequest.DataText());
            return;
        case ClearCategories:
            db->Categories.clear();
            return;
        case CreateDocument:
            // Keyed by the fingerprint text; a second upload for the same entry replaces the
            // first.
            db->Documents.insert(QString::fromUtf8(finger), ARequest.lpData);
            return;
        case LoadDocument: {
            const auto document = db->Documents.find(QString::fromUtf8(finger));
            if (document == db->Documents.end()) {
                // Unlike Refuse, this puts the message in the data field rather than the text.
                AAnswer.dwResult = 2;
                AAnswer.lpData = "No such document";
                return;
            }
            AAnswer.lpData = *document;
            return;
        }
        default:
            // Unknown codes are refused with 9, though the cached image has already been emptied.
            return Refuse(AAnswer, 9, QStringLiteral("Unknown request"));
        }
    }

    Options FOptions;
    QTcpServer* FServer = nullptr;
    // Set by Listen while the constructor blocks, and read by the test thread afterwards.
    QString FStartError;
    int FPort = 0;
    // Server thread only: the logged-in user of each connection, and what is still to be written to it.
    QHash<QTcpSocket*, QString> FUsers;
    QHash<QTcpSocket*, QList<QByteArray>> FOutgoing;
    QHash<QTcpSocket*, qsizetype> FSent; // of the first queued array

    // Shared with the test's thread.
    mutable QMutex FMutex;
    TKey256 FKey;
    QHash<QString, Account> FAccounts;
    std::map<QString, Database> FDatabases;
    QHash<QString, QString> FLocks; // fingerprint -> user
    QList<Received> FReceived;
    // What each queued trick does, and the request code it waits for (0: any).
    QList<std::pair<Misbehaviour, quint32>> FTricks;
    QList<Scripted> FScripted;

    QThread FThread;
};

// Lets tests build and read images in the same format the server serves.
QByteArray LwTestServer::imageOf(const TPassFile& AFile)
{
    return WriteImage(AFile);
}

std::unique_ptr<TPassFile> LwTestServer::openImage(const QByteArray& AImage)
{
    return ReadImage(AImage);
}

LwTestServer::LwTestServer() : LwTestServer(Options()) {}

LwTestServer::LwTestServer(const Options& AOptions) : F(std::make_unique<Impl>(AOptions))
{
    F->FThread.setObjectName(QStringLiteral("lwtestserver"));
    // Impl moves to the thread before it starts, so its slots and the sockets it parents run
    // there; the blocking call returns only after Listen has run, so port() and startError() are
    // ready.
    F->moveToThread(&F->FThread);
    F->FThread.start();
    QMetaObject::invokeMethod(
        F.get(), [impl = F.get()] { impl->Listen(); }, Qt::BlockingQueuedConnection);
}

LwTestServer::~LwTestServer()
{
    // Sockets and the listener are deleted on their own thread.
    QMetaObject::invokeMethod(
        F.get(),
        [impl = F.get()] {
            const QObjectList children = impl->children();
            qDeleteAll(children);
            impl->FServer = nullptr;
        },
        Qt::BlockingQueuedConnection);
    // Once its children are gone the thread is stopped and joined; Impl itself is destroyed
    // afterwards by the unique pointer, when no thread is running its events.
    F->FThread.quit();
    F->FThread.wait();
}

QString LwTestServer::startError() const
{
    return F->FStartError;
}

int LwTestServer::port() const
{
    return F->FPort;
}

QString LwTestServer::caFile()
{
    // Asks for the certificates, making them on first use, even for a server without TLS.
    return TestCertificates().path(QStringLiteral("ca.pem"));
}

void LwTestServer::setTransportKey(const TKey256& AKey)
{
    QMutexLocker lock(&F->FMutex);
    F->FKey = AKey;
}

void LwTestServer::addUser(const QString& AUser, const QString& APassword)
{
    QMutexLocker lock(&F->FMutex);
    // operator[] makes the account when it is absent and changes only the password, keeping any
    // codes set before.
    F->FAccounts[AUser].Password = APassword;
}

void LwTestServer::requireCode(const QString& AUser, const QString& ACode, const QByteArray& ATrustData)
{
    QMutexLocker lock(&F->FMutex);
    Account& account = F->FAccounts[AUser];
    account.Code = ACode;
    account.TrustData = ATrustData;
}

void LwTestServer::requireActivation(const QString& AUser, const QByteArray& AQrImage, const QString& ASecret,
                                     const QString& ACode)
{
    QMutexLocker lock(&F->FMutex);
    Account& account = F->FAccounts[AUser];
    account.QrImage = AQrImage;
    account.Secret = ASecret;
    account.ActivationCode = ACode;
}

void LwTestServer::putDatabase(const QString& AName, const QByteArray& AImage, const QString& AAttributes)
{
    // Reading and writing happen outside the lock; an existing database of that name gets the new
    // file, image and attributes but keeps its documents and categories.
    std::unique_ptr<TPassFile> file = ReadImage(AImage);
    // Written again from what was read, so that the image is the one database() and a download give.
    QByteArray image = WriteImage(*file);
    QMutexLocker lock(&F->FMutex);
    Database& db = F->FDatabases[AName];
    db.File = std::move(file);
    db.Image = std::move(image);
    db.Attributes = AAttributes;
}

QByteArray LwTestServer::database(const QString& AName) const
{
    QMutexLocker lock(&F->FMutex);
    const auto found = F->FDatabases.find(AName);
    if (found == F->FDatabases.end())
        return {};
    // The cached image when there is one, else a fresh image that is not stored.
    return found->second.Image.isEmpty() ? WriteImage(*found->second.File) : found->second.Image;
}

void LwTestServer::putDocument(const QString& AName, const QString& AFingerPrint, const QByteArray& ABytes)
{
    QMutexLocker lock(&F->FMutex);
    // Creates the named database entry when there is none yet.
    F->FDatabases[AName].Documents.insert(AFingerPrint, ABytes);
}

QByteArray LwTestServer::document(const QString& AName, const QString& AFingerPrint) const
{
    QMutexLocker lock(&F->FMutex);
    const auto found = F->FDatabases.find(AName);
    // Empty when either the database or the document is absent.
    return found == F->FDatabases.end() ? QByteArray() : found->second.Documents.value(AFingerPrint);
}

QStringList LwTestServer::categories(const QString& AName) const
{
    QMutexLocker lock(&F->FMutex);
    const auto found = F->FDatabases.find(AName);
    return found == F->FDatabases.end() ? QStringList() : found->second.Categories;
}

void LwTestServer::lockAs(const QString& AUser, const QString& AFingerPrint)
{
    QMutexLocker lock(&F->FMutex);
    // Entry then refuses that fingerprint to every other user with ResultLocked.
    F->FLocks.insert(AFingerPrint, AUser);
}

QString LwTestServer::lockHolder(const QString& AFingerPrint) const
{
    QMutexLocker lock(&F->FMutex);
    return F->FLocks.value(AFingerPrint);
}

void LwTestServer::misbehave(Misbehaviour AWhat, quint32 ARequestCode)
{
    QMutexLocker lock(&F->FMutex);
    F->FTricks.append({AWhat, ARequestCode});
}

void LwTestServer::answerNext(quint32 ARequestCode, quint32 AResult, const QByteArray& AText, const QByteArray& AData,
                              const QByteArray& AData2, quint32 AAnswerCode)
{
    TCSDataPacket answer;
    // Zero keeps the request's own code.
    answer.dwRequestType = AAnswerCode ? AAnswerCode : ARequestCode;
    answer.dwResult = AResult;
    answer.lpText = AText;
    answer.lpData = AData;
    answer.lpData2 = AData2;
    QMutexLocker lock(&F->FMutex);
    F->FScripted.append({ARequestCode, answer});
}

QList<LwTestServer::Received> LwTestServer::received() const
{
    QMutexLocker lock(&F->FMutex);
    return F->FReceived;
}

LwTestServer::Received LwTestServer::lastReceived(quint32 ARequestCode) const
{
    QMutexLocker lock(&F->FMutex);
    // Searched newest first.
    for (auto it = F->FReceived.crbegin(); it != F->FReceived.crend(); ++it) {
        if (it->Packet.dwRequestType == ARequestCode)
            return *it;
    }
    return {};
}

void LwTestServer::clearReceived()
{
    QMutexLocker lock(&F->FMutex);
    F->FReceived.clear();
}

bool LwTestServer::waitForReceived(qsizetype ACount) const
{
    const QDeadlineTimer deadline(5000);
    // Polls a locked copy, running the caller's events for up to 10 ms each round so that a client
    // on this thread can send, until the count is reached or 5 s pass.
    while (received().size() < ACount) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

void LwTestServer::dropConnections()
{
    // The sockets are aborted on their own thread, and the blocking call returns only after all of
    // them have been.
    QMetaObject::invokeMethod(
        F.get(),
        [impl = F.get()] {
            for (QTcpSocket* socket : impl->findChildren<QTcpSocket*>())
                socket->abort();
        },
        Qt::BlockingQueuedConnection);
}

} // namespace testsupport
