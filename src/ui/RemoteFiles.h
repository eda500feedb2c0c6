#pragma once

#include "formats/CurFile.h"
#include "settings/FileLocation.h"
#include "storage/RemoteJob.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <algorithm>

// One file of a remote location as its service reports it.
struct TRemoteFileItem
{
    QString Name;
    qint64 Size = 0;
    QDateTime Modified;
    // A server's description of a database (shown instead of size and time when not empty).
    QString Attributes;
};

// The files of a remote folder's entries, as a page lists them (folders left out, an unknown size as 0).
inline QVector<TRemoteFileItem> RemoteFileItems(const QList<TRemoteItem>& entries)
{
    QVector<TRemoteFileItem> files;
    for (const TRemoteItem& item : entries) {
        if (!item.IsFolder)
            files.append({item.Name, std::max<qint64>(item.Size, 0), item.Modified, QString()});
    }
    return files;
}

// What a remote page of the file browser stands on: one location (an FTP server, a cloud store, the Lockwell
// Server) that can be signed in to and off, listed, and asked to delete a file. Each kind of location has one
// implementation; the page itself stays the same for all of them.
class IRemoteFiles
{
public:
    virtual ~IRemoteFiles() = default;

    virtual TFileLocation Location() const = 0;
    // Whether the location's own files are listed by name through the browser's filter (a server's database list
    // is not).
    virtual bool Filtered() const { return true; }
    // Whether new files can be written there and files deleted.
    virtual bool Writable() const { return true; }

    // Whether a connection made by this program is open.
    virtual bool SignedIn() const = 0;
    // Makes sure a connection exists, asking the user where needed; true when signed in. Failures have been
    // reported to the user.
    virtual bool SignIn() = 0;
    // Closes the connection and forgets the stored password or tokens.
    virtual void SignOff() = 0;

    // The files of the location's folder (folders are left out). Raises ELWException when the location cannot be
    // listed.
    virtual QVector<TRemoteFileItem> List() = 0;
    // Deletes a listed file; false when the service refused. Raises ELWException for a transfer error.
    virtual bool Delete(const TRemoteFileItem& item) = 0;

    // The description of the listed file `name` for opening, with the addresses of its location and the local
    // copy in the location's cache folder.
    virtual TCurFile FileObject(const QString& name) const = 0;
};
