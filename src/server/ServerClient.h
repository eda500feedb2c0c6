#pragma once

#include "crypto/SecureBytes.h"
#include "server/CSDataPacket.h"
#include "server/ServerOptions.h"
#include "server/ServerOutcome.h"
#include "server/ServerWorker.h"
#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <functional>
#include <optional>

class TIconItem;
class TInfo2Item;
class TInfo2Items;
class QEventLoop;

// The session with a Lockwell Server. Lives on the window thread; the socket and the packet work run on a worker
// thread of its own. Each call sends one request and waits for its answer in a local event loop, so the window
// stays drawn and responsive; exactly one request is pending at a time (a second call meanwhile returns Busy).
// cancel() ends the pending request at once: the connection is closed and nothing counts as done.
//
// Calls that name a database take `AName`: the database's file name on the server (the caller's choice: the
// current view's file name, or an explicit file name when the caller was given one).
//
// Entries passed in are read (and, where a change date is set, written) on the calling thread only.
class TServerClient : public QObject
{
    Q_OBJECT
public:
    explicit TServerClient(const TServerOptions& AOptions, QObject* AParent = nullptr);
    ~TServerClient() override;

    // Options take effect at the next login.
    void SetOptions(const TServerOptions& AOptions);
    const TServerOptions& Options() const { return FOptions; }

    // ---- session
    // Disconnects when connected, connects (30 s at most; IPv6 when AServer contains ':'), and logs in with the
    // user name, password and two-factor code; ATrustDevice asks the server to trust this computer. On success
    // the tag is 1. A refused login gives LoginRefused with "Unable to login to server! Error: %s"; with
    // LastServerResult() 21 the caller asks for a code (offering "Trust this computer" when TrustDeviceOffered())
    // and calls again; with 22 it shows ActivationImage() and ActivationSecret(), asks for the code and calls
    // again without trust. A failed connect gives ConnectFailed with "Error code: %s". Any failure leaves tag -1.
    // The password is kept in memory (never in the settings) for CheckLWServer.
    TServerOutcome ConnectToLWServer(const QString& AServer, int APort, const QString& AUsername,
                                     const QString& APassword, const QString& ACode, bool ATrustDevice);
    // Makes sure a session exists without asking the user: Ok at once when connected with tag 1, otherwise logs in
    // again to the given server with the password of the last login, no code, trusting the computer.
    TServerOutcome CheckLWServer(const QString& AServer, int APort, const QString& AUsername);
    // Signing off: forgets the password, tag -1, disconnects.
    void SignOff();

    // 1 logged in; 0 not logged in (start, or set by a caller before showing the login dialog); -1 the last attempt
    // failed or the user signed off.
    int Tag() const { return FTag; }
    void SetTag(int ATag);
    bool IsConnected() const;
    // Whether a password from an earlier login is kept.
    bool HasServerPassword() const { return !FServerPassword.isEmpty(); }

    // ---- the last answer
    bool ServerResult() const { return FServerResult; }
    quint32 LastServerResult() const { return FLastServerResult; }
    // The text for LastServerResult() from the table of result codes; empty for codes without one.
    QString LastServerResponse() const;
    // The text block of the last answer (for result 22 the secret key).
    const QString& LastServerText() const { return FLastServerText; }
    // From the last answer with result 21: may the code dialog offer "Trust this computer". Starts true.
    bool TrustDeviceOffered() const { return FTrustDeviceOffered; }
    // From the last answer with result 22: the QR code image (encoded image bytes) and the secret key.
    const QByteArray& ActivationImage() const { return FLastServerData; }
    const QString& ActivationSecret() const { return FLastServerText; }

    // ---- databases
    // The list of databases the user may open; on success ServerFiles() holds one "name=attributes" line each.
    TServerOutcome RefreshServer();
    const QStringList& ServerFiles() const { return FServerFiles; }
    // Downloads a database image into ServerStream(). Refused: "Unable to retrieve file from server! Server
    // reports: %s".
    TServerOutcome DownloadFromLWServer(const QString& AFileName);
    // The same download again; without a connection: NotConnected with result 1, "Not connected to server.".
    TServerOutcome RefreshFile(const QString& AName);
    const QByteArray& ServerStream() const { return FServerStream; }
    // Hands the image over to the caller and empties ServerStream().
    QByteArray TakeServerStream();

    // ---- per-entry requests; Refused carries the text of the result code (LockItem: "Cannot access the item in
    // exclusive mode." CR LF and the server's text). Creating and updating first set the entry's change date to
    // now (which raises its folders' change dates), and send an image of a database holding a copy of it.
    TServerOutcome UpdateItem(const QString& AName, TInfo2Item& AItem);
    TServerOutcome CreateItem(const QString& AName, const TInfo2Item* AParentItem, TInfo2Item& AItem);
    TServerOutcome CreateFolder(const QString& AName, const TInfo2Item* AParentItem, TInfo2Item& AItem);
    // Sends the folder's own values without its children.
    TServerOutcome UpdateFolder(const QString& AName, TInfo2Item& AItem);
    // Whether the database is on the server at all is the caller's question: for a local database it neither
    // locks nor sends anything.
    TServerOutcome LockItem(const QString& AName, const TInfo2Item& AItem);
    TServerOutcome UnlockItem(const QString& AName, const TInfo2Item& AItem);
    // AFileName is sent as given. The caller has asked the access policy first. Folders and entries have codes of
    // their own.
    TServerOutcome DeleteItem(const QString& AFileName, const TInfo2Item& AItem, const QString& AReasonDelete);
    TServerOutcome RenameFolder(const QString& AName, const TInfo2Item& AItem, const QString& ANewName);
    // ATarget null: the top level.
    TServerOutcome MoveItem(const QString& AName, const TInfo2Item& AItem, const TInfo2Item* ATarget);
    // Copies of all entries of ACollection, into AParentItem (null: the top level).
    TServerOutcome MakeImport(const QString& AName, const TInfo2Items& ACollection, const TInfo2Item* AParentItem);
    TServerOutcome DeleteImage(const QString& AName, const TIconItem& AIconItem);
    TServerOutcome AddCategory(const QString& AName, const QString& ACategory);
    TServerOutcome DeleteCategory(const QString& AName, const QString& ACategory);
    TServerOutcome ClearCategories(const QString& AName);
    // A notification: sent without waiting for an answer.
    TServerOutcome AccessItem(const QString& AName, const TInfo2Item& AItem);
    TServerOutcome CreateDocument(const QString& AName, const TInfo2Item& AItem, const QByteArray& AData);
    // On success AData holds the document. An empty answer is Abandoned (no message).
    TServerOutcome LoadDocument(const QString& AName, const TInfo2Item& AItem, QByteArray& AData);

    // ---- waiting
    bool IsBusy() const { return FBusy; }
    // Ends the pending request (the connection is closed; its outcome is Cancelled). Does nothing when idle.
    void Cancel();

signals:
    // A request started (true) or ended (false): for a busy indicator with a Cancel button.
    void BusyChanged(bool ABusy);
    void TagChanged(int ATag);

private:
    // Runs one step on the worker thread and waits in a local event loop for its result (or Cancel).
    TWorkerResult Run(const std::function<void(TServerWorker&, quint64)>& AStart);
    void OnWorkerResult(quint64 AId, TWorkerResult AResult);
    void DisconnectNow();
    // Sends APacket and, unless AExpectAnswer is false, waits for the answer and handles it.
    TServerOutcome Exchange(TCSDataPacket&& APacket, bool AExpectAnswer = true);
    TServerOutcome Request(quint32 ACode, const QString& AName, const QByteArray& AData, const QByteArray& AData2);
    TServerOutcome ProcessDataPacket(quint32 ARequestCode, TCSDataPacket& AAnswer);

    TServerOptions FOptions;
    QThread FThread;
    TServerWorker* FWorker = nullptr;
    int FTag = 0;
    bool FBusy = false;
    quint64 FCallId = 0;
    std::optional<TWorkerResult> FResult; // of the call with id FCallId
    QEventLoop* FLoop = nullptr;
    SecureBytes FServerPassword;
    bool FServerResult = false;
    quint32 FLastServerResult = 0;
    QString FLastServerText;
    QByteArray FLastServerData;
    bool FTrustDeviceOffered = true;
    QStringList FServerFiles;
    QByteArray FServerStream;
    QByteArray* FBufferStream = nullptr; // where a document answer goes
};
