#pragma once

#include "settings/FileLocation.h"
#include "storage/CloudStore.h"
#include "storage/CloudTokenStore.h"
#include "ui/CloudStoreFactory.h"
#include "ui/RemoteFiles.h"
#include "ui/TransferProgress.h"

#include <QHash>
#include <QObject>
#include <array>
#include <memory>

class IDialogSeam;
class IUrlOpener;
class QWidget;
class TSettings;
class TfrmProgress;

// The program's five cloud stores and what the main window does with them: one adapter per store, made at start-up
// with the tokens of the last run; making sure a store is signed in (testing and refreshing the tokens, and signing
// in through the system's browser while a small window waits); fetching a database into its local copy and
// returning it; listing, deleting and signing off for the file browser. Every file fetched is remembered with the
// revision the store gave it, and an upload replaces the store's file only while it is still that revision.
class TCloudStorage : public QObject
{
    Q_OBJECT
public:
    // `urlOpener` shows the stores' sign-in pages (null: no browser can be opened); `window` is the main window the
    // progress window is laid over. `factory` makes the adapters (the real services' by default).
    TCloudStorage(TSettings& settings, IDialogSeam& dialogs, IUrlOpener* urlOpener, QWidget* window,
                  TCloudStoreFactory factory = {});
    ~TCloudStorage() override;

    TSettings& settings() const { return FSettings; }

    // The adapter of a cloud location, or null for any other location.
    ICloudStore* Storage(TFileLocation location) const;
    ICloudStore* LWDropBox;
    ICloudStore* LWGoogleDrive;
    ICloudStore* LWSkyDrive;
    ICloudStore* LWBoxNet;
    ICloudStore* LWHiDrive;

    // Whether the store counts as signed in (its state is above 0).
    bool SignedIn(TFileLocation location) const;
    // Makes sure the store is signed in: its tokens are tested when not known to work, refreshed when refused, and
    // with `canAuth` the user signs in through the browser when neither helped. False when not signed in (a refused
    // sign-in has been shown). Raises ELWException "Could not connect to the cloud service. ..." when the service
    // could not be reached.
    bool CheckCloud(TFileLocation location, bool canAuth);

    // Fetches `fileName` from the store's application folder into its local copy in the location's cache folder;
    // the previous local copy stays when that fails. False on any failure; lastError() says why (empty after a
    // cancel).
    bool DownloadFromCloud(TFileLocation location, const QString& fileName, bool canAuth, bool silent);
    // Sends the local file `fileName` (a full path) into the application folder under its file name. The store's
    // file is replaced only while it is the revision last fetched (a file never fetched only when there is none);
    // otherwise it stays as it is and lastError() says so.
    bool UploadToCloud(TFileLocation location, const QString& fileName, bool silent);
    // Why the last transfer failed, for the caller's message; empty after a success or a cancel.
    const QString& lastError() const { return FLastError; }

    // The files of the application folder, read again. Raises ELWException when they cannot be read.
    QVector<TRemoteFileItem> List(TFileLocation location);
    // Deletes a file of the application folder; false when the service refused. Raises ELWException when the service
    // could not be reached.
    bool Delete(TFileLocation location, const QString& fileName);
    // Forgets the store's tokens, in clouds.dat as well; the next use signs in again.
    void SignOff(TFileLocation location);

    TfrmProgress& progressWindow() { return FProgress.progressWindow(); }

private:
    // The store of a transfer, checked as CheckCloud does; null when it is not signed in, with the reason in
    // lastError() when the service could not be reached.
    ICloudStore* signedInStore(TFileLocation location, bool canAuth);
    // The sign-in through the browser, with the wait window; true when access was granted.
    bool signInThroughBrowser(ICloudStore& store);
    // Runs a check's job; true when it succeeded, false when the service refused, and raises when the service
    // could not be reached.
    static bool checkStep(const TRemoteJobPtr& job);
    // The position of a cloud location in FStores and FFetched; -1 for any other location.
    static int indexOf(TFileLocation location);

    TSettings& FSettings;
    IDialogSeam& FDialogs;
    IUrlOpener* FUrlOpener;
    TCloudTokenStore FTokens;
    std::array<std::unique_ptr<ICloudStore>, CloudLocations.size()> FStores;
    TTransferProgress FProgress;
    // The stamps of the files fetched or stored, by file name, one table per store (in the order of FStores).
    std::array<QHash<QString, TRemoteStamp>, CloudLocations.size()> FFetched;
    QString FLastError;
};
