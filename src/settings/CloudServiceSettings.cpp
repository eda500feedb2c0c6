#include "settings/CloudServiceSettings.h"

QString CloudSection(TFileLocation location)
{
    switch (location) {
    case TFileLocation::flDropbox:
        return QStringLiteral("Dropbox");
    case TFileLocation::flGoogleDrive:
        return QStringLiteral("GDrive");
    case TFileLocation::flOneDrive:
        return QStringLiteral("OneDrive4B");
    case TFileLocation::flBoxNet:
        return QStringLiteral("Box");
    case TFileLocation::flHiDrive:
        return QStringLiteral("HiDrive");
    default:
        return QString();
    }
}

TCloudServiceSettings DefaultCloudServiceSettings(TFileLocation location)
{
    TCloudServiceSettings s;
    switch (location) {
    case TFileLocation::flDropbox:
        s.ApiUrl = QStringLiteral("https://api.dropboxapi.com");
        s.ContentUrl = QStringLiteral("https://content.dropboxapi.com");
        s.AuthorizeUrl = QStringLiteral("https://www.dropbox.com/oauth2/authorize");
        s.TokenUrl = QStringLiteral("https://api.dropboxapi.com/oauth2/token");
        break;
    case TFileLocation::flGoogleDrive:
        s.ApiUrl = QStringLiteral("https://www.googleapis.com");
        s.ContentUrl = QStringLiteral("https://www.googleapis.com");
        s.AuthorizeUrl = QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth");
        s.TokenUrl = QStringLiteral("https://oauth2.googleapis.com/token");
        break;
    case TFileLocation::flOneDrive:
        s.ApiUrl = QStringLiteral("https://graph.microsoft.com/v1.0");
        s.ContentUrl = QStringLiteral("https://graph.microsoft.com/v1.0");
        s.AuthorizeUrl = QStringLiteral("https://login.microsoftonline.com/common/oauth2/v2.0/authorize");
        s.TokenUrl = QStringLiteral("https://login.microsoftonline.com/common/oauth2/v2.0/token");
        break;
    case TFileLocation::flBoxNet:
        s.ApiUrl = QStringLiteral("https://api.box.com");
        s.ContentUrl = QStringLiteral("https://upload.box.com");
        s.AuthorizeUrl = QStringLiteral("https://account.box.com/api/oauth2/authorize");
        s.TokenUrl = QStringLiteral("https://api.box.com/oauth2/token");
        break;
    case TFileLocation::flHiDrive:
        s.ApiUrl = QStringLiteral("https://api.hidrive.strato.com");
        s.ContentUrl = QStringLiteral("https://api.hidrive.strato.com");
        s.AuthorizeUrl = QStringLiteral("https://my.hidrive.com/client/authorize");
        s.TokenUrl = QStringLiteral("https://my.hidrive.com/oauth2/token");
        break;
    default:
        break;
    }
    return s;
}
