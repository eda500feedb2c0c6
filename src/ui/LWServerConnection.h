#pragma once

#include "crypto/SecureBytes.h"
#include "formats/SyncServer.h"
#include "ui/EntryEditContext.h"
#include "ui/ServerImport.h"
#include "ui/ServerOperations.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

class IDialogSeam;
class QTimer;
class QWidget;
class TPassFile;
class TServerClient;
class TSettings;
class TfrmProgress;
struct TCurFile;
struct TServerOutcome;

// The program's session with the Lockwell Server and what the main window does with it: signing in (asking the
// user for the login, a two-factor code or its activation where it may), the list of databases, downloading and
// opening a database, and telling the server of every change the user makes to a server database. Requests run on
// the client's worker thread; while one is pending the window keeps drawing and, once the wait is noticeable, the
// progress window offers Cancel.
//
// Every change the server refused or did not confirm is reported to the user here, with the server's reason; the
// entries concerned are remembered as unconfirmed until the server takes a later change of them or the database
// is downloaded again.
class TLWServerConnection : public QObject, public IServerOperations, public ISyncServer
{
    Q_OBJECT
public:
    // `currentName` gives the file name of the server database in the current view (empty on the Home tab).
    TLWServerConnection(TSettings& settings, IDialogSeam& dialogs, QWidget* window,
                        std::function<QString()> currentName);
    ~TLWServerConnection() override;

    TServerClient& client() const { return *FClient; }
    // 1 signed in, 0 not signed in, -1 the last attempt failed or the user signed off.
    int Tag() const;

    // The password of the last login, for this run only: the key of a server database is made from it.
    void setServerPassword(const QString& password);
    QString serverPassword() const;

    // Connects and logs in with exactly these values. A server that asks for a two-factor code or its activation
    // gets it from the user and the login runs again; a failure is shown as "Could not connect to %s:%d" with the
    // reason (nothing for a cancel). True when signed in.
    bool ConnectToLWServer(const QString& server, int port, const QString& user, const QString& password,
                           const QString& code, bool trustDevice);
    // Makes sure a session exists: without `canAuth` by logging in again with the stored values, with it by the
    // login dialog when nothing usable is known. False when there is none (a cancelled dialog shows nothing).
    bool CheckLWServer(bool canAuth, const QString& fileName);
    // The databases this user may open, one "name=attributes" line each. Raises ELWException when refused.
    QString RefreshServer();
    // Signing off: the session is closed and the password forgotten; the next sign-in asks the user.
    void SignOff();

    // Downloads the database `fileName` for opening (the image waits in the client). False when there is no session
    // or the user cancelled; a refusal raises ELWException with the server's reason.
    bool DownloadFromLWServer(const QString& fileName, bool canAuth, bool silent);
    // Opens the image downloaded last: the header into `file`, the key made from the server password; the access
    // rights are applied. Raises the reader's errors (a wrong password among them).
    std::unique_ptr<TPassFile> OpenDownloadedDatabase(TCurFile& file);
    // Downloads the database `name` again and returns its image. Without a session "Not connected to server." is
    // shown and the command ends silently (EAbort); a refusal raises ELWException.
    QByteArray RefreshFile(const QString& name);

    // Entries of the database `name` whose last change the server refused or did not confirm.
    bool IsUnconfirmed(const QString& name, const TInfo2Item& item) const;

    // The calls of the entry editor, the document dialog and the add-password prompt, for the current view's
    // database. Each refusal has been shown to the user.
    const TEntryServerCalls& entryCalls() const { return FEntryCalls; }
    // The import's hand-over for the current view's database; a refusal has been shown.
    TServerImport importCall();

    // IServerOperations: the view's commands on the current view's database.
    bool CreateFolder(TInfo2Item* parentFolder, TInfo2Item& folder) override;
    bool CreateItem(TInfo2Item* targetFolder, TInfo2Item& item, const QString& remoteFileName) override;
    bool MoveItem(TInfo2Item& item, TInfo2Item* targetFolder) override;
    bool DeleteItem(TInfo2Item& item, const QString& reason, const QString& fileName) override;
    bool AccessItem(TInfo2Item& item) override;
    bool UpdateFolder(TInfo2Item& folder) override;

    // ISyncServer: the same requests for a named database.
    bool CreateFolder(const QString& ADatabase, TInfo2Item* AParent, TInfo2Item& AFolder) override;
    bool CreateItem(const QString& ADatabase, TInfo2Item* AParent, TInfo2Item& AItem) override;
    bool UpdateItem(const QString& ADatabase, TInfo2Item& AItem) override;
    bool DeleteItem(const QString& ADatabase, TInfo2Item& AItem, const QString& AReason) override;

    // Ends the pending request (the progress window's Cancel).
    void cancel();
    // The progress window over the main window, made on first use.
    TfrmProgress& progressWindow();

private:
    // Runs `request` with `text` in the progress window (unless `silent`).
    TServerOutcome run(const QString& text, bool silent, const std::function<TServerOutcome()>& request);
    // A request on an entry or the session, with the progress window's general text.
    TServerOutcome wait(const std::function<TServerOutcome()>& request);
    // True for success; otherwise shows `failure` (when given) and the server's reason, and returns false.
    bool confirmed(const TServerOutcome& outcome, const char* failure = nullptr);
    // Tracks the confirmation of a change of `item` in the database `name`.
    bool changeConfirmed(const QString& name, const TInfo2Item& item, const TServerOutcome& outcome,
                         const char* failure);
    // The database name sent for a request: the file-name part of `fileName` when given, else the current view's.
    QString nameFor(const QString& fileName = QString()) const;
    void busyChanged(bool busy);

    TSettings& FSettings;
    IDialogSeam& FDialogs;
    QWidget* FWindow;
    std::function<QString()> FCurrentName;
    std::unique_ptr<TServerClient> FClient;
    SecureBytes FServerPassword;
    TEntryServerCalls FEntryCalls;
    QSet<QString> FUnconfirmed;
    QPointer<TfrmProgress> FProgress;
    QTimer* FProgressDelay;
    QString FProgressText;
    bool FProgressSilent = true;
};
