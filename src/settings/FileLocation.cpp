/*
 * Interprets database addresses. The location comes from a fixed table of service prefixes
 * searched anywhere in the text, then from the Internet schemes, and otherwise it is the local
 * system. ExpandAddress turns local addresses into absolute, clean paths. LocalCopyPath places a
 * remote database's working copy in the folder named by LocationCacheFolder. AddressPrefix and
 * LocationName give the same location back as a prefix or as a display name.
 */
#include "settings/FileLocation.h"

#include "crypto/LWException.h"

#include <QDir>
#include <array>

namespace {

// One entry of the prefix table: the prefix text as UTF-16 and the location it names.
struct TPrefix
{
    const char16_t* text;
    TFileLocation location;
};

// In the order they are tested: "Dropbox://" before "Box://", since every Dropbox address also holds "box://".
constexpr std::array<TPrefix, 6> ServicePrefixes = {{
    {u"lwsv://", TFileLocation::flLWServer},
    {u"Dropbox://", TFileLocation::flDropbox},
    {u"GDrive://", TFileLocation::flGoogleDrive},
    {u"OneDrive://", TFileLocation::flOneDrive},
    {u"Box://", TFileLocation::flBoxNet},
    {u"HiDrive://", TFileLocation::flHiDrive},
}};

constexpr std::array<const char16_t*, 4> InternetPrefixes = {u"http://", u"https://", u"ftp://", u"sftp://"};

bool containsIgnoringCase(const QString& address, const char16_t* prefix)
{
    return address.contains(QStringView(prefix), Qt::CaseInsensitive);
}

constexpr qsizetype MaxCopyNameLength = 1024;

} // namespace

bool IsInternetAddress(const QString& address)
{
    for (const char16_t* prefix : InternetPrefixes) {
        if (containsIgnoringCase(address, prefix))
            return true;
    }
    return false;
}

TFileLocation LocationOfAddress(const QString& address)
{
    for (const TPrefix& prefix : ServicePrefixes) {
        if (containsIgnoringCase(address, prefix.text))
            return prefix.location;
    }
    return IsInternetAddress(address) ? TFileLocation::flInternet : TFileLocation::flLocal;
}

bool IsRemoteAddress(const QString& address)
{
    return LocationOfAddress(address) != TFileLocation::flLocal;
}

QString ExpandAddress(const QString& address, const QString& homeFolder)
{
    if (IsRemoteAddress(address))
        return address;
    if (address.isEmpty() || address.contains(QChar(0)))
        return QString();
    QString path = address;
    // "~" gives homeFolder plus "/" (cleanPath then drops the trailing slash) and "~/a" gives
    // homeFolder + "/a"; "~name" stays a relative name.
    if (!homeFolder.isEmpty() && (path == u"~" || path.startsWith(u"~/")))
        path = homeFolder + u'/' + path.mid(2);
    // Joined by hand: QDir would take a name that starts with ':' for a resource path.
    if (!path.startsWith(u'/'))
        path = QDir::currentPath() + u'/' + path;
    path = QDir::cleanPath(path);
    // Above the root there is only the root.
    while (path.startsWith(u"/../"))
        path.remove(0, 3);
    if (path == u"/..")
        path = QStringLiteral("/");
    return path;
}

QString AddressPrefix(TFileLocation location)
{
    // flInternet has no entry in the table, so it gets an empty prefix, as flLocal and flUSB do.
    for (const TPrefix& prefix : ServicePrefixes)
        if (prefix.location == location)
            return QString::fromUtf16(prefix.text);
    return QString();
}

QString LocationCacheFolder(TFileLocation location)
{
    // No default case: a value outside the enumeration falls through to the empty text below.
    switch (location) {
    case TFileLocation::flInternet:
        return QStringLiteral("Internet");
    case TFileLocation::flLWServer:
        return QStringLiteral("Network");
    case TFileLocation::flDropbox:
        return QStringLiteral("Dropbox");
    case TFileLocation::flGoogleDrive:
        return QStringLiteral("GoogleDrive");
    case TFileLocation::flOneDrive:
        return QStringLiteral("OneDrive");
    case TFileLocation::flBoxNet:
        return QStringLiteral("Box");
    case TFileLocation::flHiDrive:
        return QStringLiteral("HiDrive");
    case TFileLocation::flLocal:
    case TFileLocation::flUSB:
        break;
    }
    return QString();
}

QString LocalCopyPath(const QString& address, const QString& documentsFolder)
{
    if (address.contains(QChar(0)))
        return QString();
    // The cache folder follows the same reading of the address as LocationOfAddress, so that an address carrying
    // two prefixes keeps its copy in the folder of the location it is opened from.
    const QString cacheFolder = LocationCacheFolder(LocationOfAddress(address));
    // flLocal and flUSB have no cache folder, so a local address is its own working copy.
    if (cacheFolder.isEmpty())
        return address;

    const qsizetype slash = address.lastIndexOf(u'/');
    const QString name = address.mid(slash + 1, MaxCopyNameLength);
    if (name.isEmpty() || name == u"." || name == u"..")
        return QString();
    QString folder = documentsFolder;
    // An empty documentsFolder leaves a relative result such as "Dropbox/vault.lwd".
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder + cacheFolder + u'/' + name;
}

QString LocationName(TFileLocation location)
{
    // No default case: a value outside the enumeration falls through to the empty text below.
    switch (location) {
    case TFileLocation::flLocal:
        return LwTr("Local System");
    case TFileLocation::flUSB:
        return LwTr("USB Storage Device");
    case TFileLocation::flInternet:
        return LwTr("Internet Server");
    case TFileLocation::flLWServer:
        return LwTr("Lockwell Server");
    case TFileLocation::flDropbox:
        return QStringLiteral("Dropbox");
    case TFileLocation::flGoogleDrive:
        return QStringLiteral("Google Drive");
    case TFileLocation::flOneDrive:
        return QStringLiteral("Microsoft OneDrive");
    case TFileLocation::flBoxNet:
        return QStringLiteral("Box");
    case TFileLocation::flHiDrive:
        return QStringLiteral("HiDrive");
    }
    return QString();
}
