#pragma once

#include "ui/RemoteFiles.h"

class TLWServerConnection;
class TSettings;

// The Lockwell Server as the browser's server page sees it: the session's state, the sign-in that may show the
// login dialog, the sign-off, and the server's list of the databases this user may open. Nothing is written or
// deleted there from the browser.
class TLWServerRemoteFiles : public IRemoteFiles
{
public:
    // Both outlive this object.
    TLWServerRemoteFiles(TLWServerConnection& server, const TSettings& settings);

    TFileLocation Location() const override { return TFileLocation::flLWServer; }
    bool Filtered() const override { return false; }
    bool Writable() const override { return false; }
    bool SignedIn() const override;
    bool SignIn() override;
    // Closes the session and forgets the password.
    void SignOff() override;
    QVector<TRemoteFileItem> List() override;
    bool Delete(const TRemoteFileItem&) override { return false; }
    TCurFile FileObject(const QString& name) const override;

private:
    TLWServerConnection& FServer;
    const TSettings& FSettings;
};

// The databases of the server's list: one per non-blank line, its name before the first "=", its attributes after.
QVector<TRemoteFileItem> AllowedFileItems(const QString& list);
