/*
 * Maps a file location to the cloud adapter that serves it and hands the caller sole ownership of
 * the newly made adapter.
 */
#include "storage/CloudStores.h"

#include "storage/LWBoxNet.h"
#include "storage/LWDropbox.h"
#include "storage/LWGoogleDrive.h"
#include "storage/LWHiDrive.h"
#include "storage/LWOneDrive4B.h"

std::unique_ptr<ICloudStore> CreateCloudStore(TFileLocation location, const TCloudEnvironment& environment,
                                              QObject* parent)
{
    switch (location) {
    case TFileLocation::flDropbox:
        return std::make_unique<TLWDropbox>(environment, parent);
    case TFileLocation::flGoogleDrive:
        return std::make_unique<TLWGoogleDrive>(environment, parent);
    case TFileLocation::flOneDrive:
        return std::make_unique<TLWOneDrive4B>(environment, parent);
    case TFileLocation::flBoxNet:
        return std::make_unique<TLWBoxNet>(environment, parent);
    case TFileLocation::flHiDrive:
        return std::make_unique<TLWHiDrive>(environment, parent);
    // Any other location gets a null pointer, which callers must check before use; each adapter
    // gets the same environment and Qt parent.
    default:
        return nullptr;
    }
}
