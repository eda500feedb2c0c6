#pragma once

#include "storage/RemoteJob.h"

#include <QObject>
#include <QString>

// How to reach an FTP server: what the Internet login dialog or the stored settings give.
struct TInternetLogin
{
    int Protocol = 0; // 0 plain FTP, 1 FTPS (TLS from the first byte), 2 FTPES (switched to TLS before the login)
    QString Host;
    int Port = 21;
    QString User;
    QString Password; // in the clear only for the moment of use; the store forgets it at sign-off
    QString Path;     // folder to change into after the login; empty keeps the server's start folder
    bool Passive = true;
    QString ExtraCAFile; // one certificate file trusted besides the system's; empty for none
};

// A server folder the program reads and writes databases in. Operations run one after another on a worker thread
// and never block the caller; each returns its job at once. Remote names are bare file names in the current folder
// (the login's Path).
class IRemoteStore : public QObject
{
    Q_OBJECT
public:
    // What the program knows of the connection: 1 signed in, 0 none known to be open (start; also after the server
    // closed it), -1 the last attempt failed or the user signed off (the next sign-in must ask the user).
    enum TState { stSignedIn = 1, stUnknown = 0, stFailed = -1 };

    using QObject::QObject;
    ~IRemoteStore() override = default;

    // Connects, logs in and changes to login.Path, replacing any connection open before.
    virtual TRemoteJobPtr signIn(const TInternetLogin& login) = 0;
    // Closes the connection and forgets the password; the state becomes stFailed.
    virtual void signOff() = 0;
    virtual int state() const = 0;
    // Sets the state without touching the connection (the browser's "Sign in" resets it to stUnknown first).
    virtual void setState(int state) = 0;

    // The entries of the current folder.
    virtual TRemoteJobPtr list() = 0;
    // Fetches remoteName into localPath. The bytes go to a temporary sibling first, so a failed or cancelled
    // download leaves the previous local file as it was.
    virtual TRemoteJobPtr download(const QString& remoteName, const QString& localPath) = 0;
    // Stores localPath as remoteName: the bytes go to a temporary remote name, which is renamed over remoteName only
    // when complete and only while remoteName still matches `expected` (TRemoteError::Conflict otherwise).
    virtual TRemoteJobPtr upload(const QString& localPath, const QString& remoteName, const TRemoteStamp& expected) = 0;
    // Deletes remoteName.
    virtual TRemoteJobPtr remove(const QString& remoteName) = 0;

signals:
    void stateChanged(int state);
};
