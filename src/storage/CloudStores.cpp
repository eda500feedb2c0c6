#include "storage/CloudStores.h"

#include "storage/LWDropbox.h"
#include "storage/LWGoogleDrive.h"

std::unique_ptr<ICloudStore> CreateCloudStore(TFileLocation location, const TCloudEnvironment& environment,
                                              QObject* parent)
{
    switch (location) {
    case TFileLocation::flDropbox:
        return std::make_unique<TLWDropbox>(environment, parent);
    case TFileLocation::flGoogleDrive:
        return std::make_unique<TLWGoogleDrive>(environment, parent);
    default:
        return nullptr;
    }
}
