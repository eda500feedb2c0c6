#pragma once

#include "ui/RemoteFiles.h"

#include <functional>

class IRemoteStore;
class TSettings;

// The FTP server as a remote page sees it: the store's connection state, its listing and deletion, and the
// addresses of the server's files. Signing in goes through the main window's check of the Internet server, which
// may show the login dialog.
class TFtpRemoteFiles : public IRemoteFiles
{
public:
    using TCheckServer = std::function<bool()>;
    // Every argument outlives this object.
    TFtpRemoteFiles(IRemoteStore& store, TSettings& settings, TCheckServer checkServer);

    TFileLocation Location() const override { return TFileLocation::flInternet; }
    bool SignedIn() const override;
    // Starts again from "no connection known" and closes an open one, so that the check connects afresh (asking
    // the user when nothing usable is stored).
    bool SignIn() override;
    // Closes the connection and forgets the password, the stored one included.
    void SignOff() override;
    QVector<TRemoteFileItem> List() override;
    // False when the server refused; the row then stays.
    bool Delete(const TRemoteFileItem& item) override;
    TCurFile FileObject(const QString& name) const override;

private:
    IRemoteStore& FStore;
    TSettings& FSettings;
    TCheckServer FCheckServer;
};

// The address of the file `name` in the FTP folder `path` of `host`: "ftp://host/path/name" (no empty path
// segment when the path is empty).
QString InternetAddress(const QString& host, const QString& path, const QString& name);
