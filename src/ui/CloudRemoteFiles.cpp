/*
 * Forwards each remote-page request for one cloud location to the shared TCloudStorage, and builds
 * the file object for a name in that store.
 */
#include "ui/CloudRemoteFiles.h"

#include "settings/Settings.h"
#include "ui/CloudStorage.h"

TCloudRemoteFiles::TCloudRemoteFiles(TCloudStorage& clouds, TFileLocation location)
    : FClouds(clouds), FLocation(location)
{
}

bool TCloudRemoteFiles::SignedIn() const
{
    return FClouds.SignedIn(FLocation);
}

bool TCloudRemoteFiles::SignIn()
{
    return FClouds.CheckCloud(FLocation, true);
}

void TCloudRemoteFiles::SignOff()
{
    FClouds.SignOff(FLocation);
}

QVector<TRemoteFileItem> TCloudRemoteFiles::List()
{
    return FClouds.List(FLocation);
}

bool TCloudRemoteFiles::Delete(const TRemoteFileItem& item)
{
    return FClouds.Delete(FLocation, item.Name);
}

TCurFile TCloudRemoteFiles::FileObject(const QString& name) const
{
    TCurFile file;
    // The address joins the location's prefix and the name; the settings derive the local copy's
    // path from that address.
    file.DisplayFileName = AddressPrefix(FLocation) + name;
    file.LocalFileName = FClouds.settings().LocalCopyPath(file.DisplayFileName);
    file.RemoteFileName = name;
    file.Location = FLocation;
    return file;
}
