#pragma once

#include "settings/CloudServiceSettings.h"
#include "storage/RemoteJob.h"

#include <QObject>
#include <QUrl>
#include <functional>

class TCloudTokenStore;

// Opens an address in the system's browser; false when no browser could be started. Tests pass a function that
// plays the browser instead.
using TOpenUrl = std::function<bool(const QUrl& url)>;

// What an adapter is made with.
struct TCloudEnvironment
{
    TCloudServiceSettings Service;      // application key and secret, the service's addresses
    TCloudTokenStore* Tokens = nullptr; // clouds.dat, shared by the adapters; must outlive them
    TOpenUrl OpenUrl;                   // shows the service's sign-in page to the user
    // Tests: the sign-in waits on a free port instead of the one registered with the service.
    bool AnyReturnPort = false;
};

// One cloud store, reached through its web API. Every database of the store lives in its application folder
// "Lockwell". Operations return their job at once and never block: the requests run on the caller's event loop
// and the job's finished() reports the outcome (waitForFinished() waits in a local event loop; cancel() aborts).
// Jobs that fail carry TRemoteError::Connection with "Could not connect to the cloud service. Please check your
// Internet connection." when the service could not be reached, TRemoteError::Login when it refused the tokens,
// TRemoteError::Cancelled after cancel(), and the service's own message otherwise.
class ICloudStore : public QObject
{
    Q_OBJECT
public:
    // 1 signed in with tokens that worked; 0 unknown or signed off; 2 the drive information has just been read (the
    // tokens are tested again at the next check).
    enum TState { stUnknown = 0, stSignedIn = 1, stDriveRead = 2 };

    using QObject::QObject;
    ~ICloudStore() override = default;

    // The location this adapter serves (flDropbox ... flHiDrive); its section in clouds.dat is CloudSection() of it.
    virtual TFileLocation location() const = 0;

    virtual int state() const = 0;
    // Sets the state without touching the tokens (stateChanged() when it changes).
    virtual void setState(int state) = 0;

    // Replaces the keys and addresses (after the settings changed); takes effect with the next request.
    virtual void setServiceSettings(const TCloudServiceSettings& service) = 0;

    // Reads this store's tokens from clouds.dat; true when an access or refresh token was there.
    virtual bool loadTokens() = 0;
    // Whether an access or refresh token is held (a sign-in has happened and was not signed off).
    virtual bool hasTokens() const = 0;
    // Succeeds when the service accepts the held access token; no refresh is tried. Fails at once without tokens.
    virtual TRemoteJobPtr testTokens() = 0;
    // Obtains a new access token with the held refresh token and saves the tokens; fails (TRemoteError::Login) when
    // there is no refresh token or the service refuses it.
    virtual TRemoteJobPtr refreshAccess() = 0;
    // The sign-in: opens the service's consent page through the environment's TOpenUrl and waits on the store's
    // loopback return address (127.0.0.1) for the browser to come back (authorization code with PKCE; the state
    // parameter must match). Success: tokens saved, state 1. The user refused: TRemoteError::Login with "Access to
    // the cloud storage denied.", state 0. cancel(): TRemoteError::Cancelled. A missing application key or secret:
    // TRemoteError::Login naming the setting. Only success stores tokens.
    virtual TRemoteJobPtr signIn() = 0;

    // Finds the application folder (creating it when missing) and reads its items into the drive list; the job's
    // items() are the list. State 2 afterwards.
    virtual TRemoteJobPtr getDriveInfo() = 0;
    // The drive list of the last getDriveInfo(), kept up to date by uploads and deletions.
    virtual const QList<TRemoteItem>& driveItems() const = 0;
    // The item of exactly that name in the drive list, or none.
    virtual const TRemoteItem* findItem(const QString& name) const = 0;

    // Downloads the file of that name in the application folder to localPath (the drive list is read first when it
    // is empty). The bytes go to a temporary sibling that replaces localPath only when complete, so a failed or
    // cancelled download leaves the previous local file as it was. A name not in the list fails with
    // TRemoteError::Remote. stamp() of the job: the downloaded item's, to be passed to the next upload.
    virtual TRemoteJobPtr download(const QString& name, const QString& localPath) = 0;
    // Uploads localPath as remoteName into the application folder. The remote file is read again first: it must
    // still have expected's revision (or be absent when !expected.exists()); otherwise nothing is sent and the job
    // fails with TRemoteError::Conflict. items() of the job: the one stored item; stamp(): its stamp.
    virtual TRemoteJobPtr upload(const QString& localPath, const QString& remoteName, const TRemoteStamp& expected) = 0;
    // Deletes the file of that name from the application folder and the drive list.
    virtual TRemoteJobPtr remove(const QString& name) = 0;
    // Forgets the tokens, saves clouds.dat without them and empties the drive list; state 0.
    virtual void signOff() = 0;

signals:
    void stateChanged(int state);
    // The drive list was read again or changed by an upload or deletion.
    void driveChanged();
};

// "Could not connect to the cloud service. Please check your Internet connection." (translated): the outcome of
// every job that could not reach its service.
QString CloudConnectionText();

// The stamp an upload of item must find again.
TRemoteStamp CloudStampOf(const TRemoteItem& item);
