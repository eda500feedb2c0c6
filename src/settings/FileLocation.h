#pragma once

#include <QString>

// Where a database lives. The ordinal is what the settings file keeps (LastLocation).
enum class TFileLocation : int {
    flLocal = 0,
    flUSB = 1,
    flInternet = 2,
    flLWServer = 3,
    flDropbox = 4,
    flGoogleDrive = 5,
    flOneDrive = 6,
    flBoxNet = 7,
    flHiDrive = 8,
};
inline constexpr int FileLocationCount = 9;

inline constexpr bool IsValidFileLocation(int ordinal)
{
    return ordinal >= 0 && ordinal < FileLocationCount;
}

// These routines are the only code that interprets database addresses. A prefix counts wherever it stands in the
// address, ignoring letter case.

// The location an address names. flUSB is never derived from an address (the file browser chooses it).
TFileLocation LocationOfAddress(const QString& address);
// An address with "http://", "https://", "ftp://" or "sftp://".
bool IsInternetAddress(const QString& address);
// An Internet address or one with the prefix of the Lockwell Server or of a cloud store.
bool IsRemoteAddress(const QString& address);

// A remote address unchanged; anything else as an absolute, clean path relative to the current folder. A leading
// "~" (alone or followed by "/") stands for homeFolder when one is given. Empty or NUL-holding input gives an empty
// text, since such a path cannot name a file.
QString ExpandAddress(const QString& address, const QString& homeFolder = QString());

// The prefix of the addresses of a cloud store or the Lockwell Server ("Dropbox://", ...); empty for any other
// location.
QString AddressPrefix(TFileLocation location);

// The name of a location's cache folder inside the documents folder; empty for flLocal and flUSB.
QString LocationCacheFolder(TFileLocation location);

// The local working copy of a database: for a remote address, the location's cache folder inside documentsFolder
// joined with the address's last path segment (at most 1024 characters); for a local address the address itself.
// A remote address whose last segment is empty, "." or "..", or any address holding a NUL, gives an empty text:
// the result never points outside the cache folder.
QString LocalCopyPath(const QString& address, const QString& documentsFolder);

// The display name of a location: translated for the generic ones, brand names as they are. Empty for a value
// outside the enumeration.
QString LocationName(TFileLocation location);
