#pragma once

#include "storage/RemoteStore.h"
#include "ui/TransferProgress.h"

#include <QHash>
#include <QObject>
#include <memory>

class IDialogSeam;
class QWidget;
class TSettings;
class TfrmProgress;

// The program's one FTP connection and what the main window does with it: making sure it is signed in (asking the
// user when it may), fetching a database into its local copy and returning it. Transfers run on the store's worker
// thread; the window waits for them with its events running and the progress window showing the bytes moved.
// Every file fetched is remembered with its size and modification time on the server, and an upload replaces the
// server's file only while it is still the one fetched.
class TInternetServer : public QObject
{
    Q_OBJECT
public:
    TInternetServer(TSettings& settings, IDialogSeam& dialogs, QWidget* window,
                    std::unique_ptr<IRemoteStore> store = {});
    ~TInternetServer() override;

    // The connection the file browser lists, deletes and signs in and off through.
    IRemoteStore& store() const { return *FStore; }
    // 1 signed in, 0 nothing known to be open, -1 the last attempt failed or the user signed off.
    int Tag() const { return FStore->state(); }

    // Makes sure a signed-in connection exists; with `canAuth` it may show the login dialog. False when it could not
    // (a failed connection has shown its warning; a cancelled dialog shows nothing).
    bool CheckInternetServer(bool canAuth);
    // (Re)connects with exactly these values; on failure shows "Could not connect to %s:%d" with the reason.
    bool ConnectInternetServer(int protocol, const QString& server, int port, const QString& user,
                               const QString& password, const QString& path, bool passive);
    // Signs off: forgets the stored and the connection's password; the next check asks the user.
    void SignOff();

    // Fetches the remote file `fileName` into its local copy in the "Internet" cache folder; the previous local copy
    // stays when the transfer fails. A failed transfer other than a cancelled one is shown to the user.
    bool DownloadFromInternet(const QString& fileName, bool canAuth, bool silent);
    // Sends the local file `fileName` (a full path) under its file name, replacing the remote file only while it is
    // the one last fetched (or, for a file never fetched, while there is none). lastError() says why it failed.
    bool UploadToInternet(const QString& fileName, bool silent);
    // Why the last transfer failed, for the caller's message; empty after a success or a cancel.
    const QString& lastError() const { return FLastError; }

    // The progress window over the main window, made on first use.
    TfrmProgress& progressWindow() { return FProgress.progressWindow(); }

private:
    TInternetLogin storedLogin() const;

    TSettings& FSettings;
    IDialogSeam& FDialogs;
    std::unique_ptr<IRemoteStore> FStore;
    TTransferProgress FProgress;
    QHash<QString, TRemoteStamp> FFetched;
    QString FLastError;
};
