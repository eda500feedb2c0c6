#pragma once

#include "ui/RemoteFiles.h"

class TInternetServer;
class TSettings;

// The FTP server as a remote page sees it: the main window's connection (its state, its check that may show the
// login dialog, its sign-off), the listing and deletion of its folder, and the addresses of the server's files.
class TFtpRemoteFiles : public IRemoteFiles
{
public:
    // Both outlive this object.
    TFtpRemoteFiles(TInternetServer& server, const TSettings& settings);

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
    TInternetServer& FServer;
    const TSettings& FSettings;
};

// The address of the file `name` in the FTP folder `path` of `host`: "ftp://host/path/name" (no empty path
// segment when the path is empty).
QString InternetAddress(const QString& host, const QString& path, const QString& name);
