#pragma once

#include "ui/RemoteFiles.h"

class TCloudStorage;

// A cloud store as a remote page sees it: the main window's adapter for that store (its state, its check that may
// open the sign-in in the browser, its sign-off), the listing and deletion of the application folder, and the
// addresses of the store's files ("Dropbox://Family.lwkd", ...).
class TCloudRemoteFiles : public IRemoteFiles
{
public:
    // `clouds` outlives this object; `location` is one of flDropbox to flHiDrive.
    TCloudRemoteFiles(TCloudStorage& clouds, TFileLocation location);

    TFileLocation Location() const override { return FLocation; }
    bool SignedIn() const override;
    // Tests the stored tokens, refreshes them, and signs in through the browser when neither works.
    bool SignIn() override;
    // Forgets the tokens, the stored ones included; the next use signs in again.
    void SignOff() override;
    QVector<TRemoteFileItem> List() override;
    bool Delete(const TRemoteFileItem& item) override;
    TCurFile FileObject(const QString& name) const override;

private:
    TCloudStorage& FClouds;
    TFileLocation FLocation;
};
