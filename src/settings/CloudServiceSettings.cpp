/*
 * Supplies, for each cloud store location, the name of its settings section and the default
 * endpoint addresses of its service. Both come from one constant table searched by location.
 * Locations missing from the table get an empty section and settings without addresses.
 */
#include "settings/CloudServiceSettings.h"

namespace {

// Each store's section and the real service's addresses.
struct TServiceRow
{
    TFileLocation Location;
    const char* Section;
    const char* ApiUrl;
    const char* ContentUrl;
    const char* AuthorizeUrl;
    const char* TokenUrl;
};

// Each location appears once, and some services use the same address for API and content calls.
constexpr TServiceRow Services[] = {
    {TFileLocation::flDropbox, "Dropbox", "https://api.dropboxapi.com", "https://content.dropboxapi.com",
     "https://www.dropbox.com/oauth2/authorize", "https://api.dropboxapi.com/oauth2/token"},
    {TFileLocation::flGoogleDrive, "GDrive", "https://www.googleapis.com", "https://www.googleapis.com",
     "https://accounts.google.com/o/oauth2/v2/auth", "https://oauth2.googleapis.com/token"},
    {TFileLocation::flOneDrive, "OneDrive4B", "https://graph.microsoft.com/v1.0", "https://graph.microsoft.com/v1.0",
     "https://login.microsoftonline.com/common/oauth2/v2.0/authorize",
     "https://login.microsoftonline.com/common/oauth2/v2.0/token"},
    {TFileLocation::flBoxNet, "Box", "https://api.box.com", "https://upload.box.com",
     "https://account.box.com/api/oauth2/authorize", "https://api.box.com/oauth2/token"},
    {TFileLocation::flHiDrive, "HiDrive", "https://api.hidrive.strato.com", "https://api.hidrive.strato.com",
     "https://my.hidrive.com/client/authorize", "https://my.hidrive.com/oauth2/token"},
};

// This is a linear search that returns the first matching row; a location not in the table gives
// nullptr.
const TServiceRow* rowOf(TFileLocation location)
{
    for (const TServiceRow& row : Services) {
        if (row.Location == location)
            return &row;
    }
    return nullptr;
}

} // namespace

QString CloudSection(TFileLocation location)
{
    const TServiceRow* row = rowOf(location);
    // An unknown location gives an empty section name.
    return row ? QLatin1String(row->Section) : QString();
}

TCloudServiceSettings DefaultCloudServiceSettings(TFileLocation location)
{
    TCloudServiceSettings settings;
    // Only a known location fills the four addresses. Otherwise the settings come back
    // default-constructed.
    if (const TServiceRow* row = rowOf(location)) {
        settings.ApiUrl = QLatin1String(row->ApiUrl);
        settings.ContentUrl = QLatin1String(row->ContentUrl);
        settings.AuthorizeUrl = QLatin1String(row->AuthorizeUrl);
        settings.TokenUrl = QLatin1String(row->TokenUrl);
    }
    return settings;
}
