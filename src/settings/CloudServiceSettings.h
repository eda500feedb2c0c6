#pragma once

#include "settings/FileLocation.h"

#include <QString>
#include <array>

// The cloud stores, in the order of their locations.
inline constexpr std::array<TFileLocation, 5> CloudLocations = {TFileLocation::flDropbox, TFileLocation::flGoogleDrive,
                                                                TFileLocation::flOneDrive, TFileLocation::flBoxNet,
                                                                TFileLocation::flHiDrive};

inline constexpr bool IsCloudLocation(TFileLocation location)
{
    return location >= TFileLocation::flDropbox && location <= TFileLocation::flHiDrive;
}

// What a deployment configures for one cloud service. The application key and secret are the ones the deployment
// registered with the service; they are empty until configured, since they belong to a deployment and not to the
// program. The addresses default to the real service and can point elsewhere (a test server, a proxy of the
// service). Each address is a base without a trailing "/".
struct TCloudServiceSettings
{
    QString AppKey;       // the OAuth client identifier
    QString AppSecret;    // the OAuth client secret (public clients of a service may go without one)
    QString ApiUrl;       // base of the metadata calls (listing, folders, deleting, account)
    QString ContentUrl;   // base of the transfers (downloads and uploads)
    QString AuthorizeUrl; // the page the browser shows for the user's consent
    QString TokenUrl;     // where codes and refresh tokens are exchanged for access tokens

    bool operator==(const TCloudServiceSettings&) const = default;
};

// The section of a cloud location in settings.cfg and in clouds.dat ("Dropbox", "GDrive", "OneDrive4B", "Box",
// "HiDrive"); empty for a location that is not a cloud store.
QString CloudSection(TFileLocation location);

// The real service's addresses with no application key or secret; all empty for a location that is not a cloud store.
TCloudServiceSettings DefaultCloudServiceSettings(TFileLocation location);
