/*
 * Keeps an in-memory list of fake remote files, plus an application folder recorded as an id and a
 * name only, outside that list. Ids are FPrefix followed by a rising serial. put replaces the
 * bytes of the first file with the same exact name, raising its Version and Modified time, or
 * appends a new version 1. Each put or addFolder moves a clock forward by one minute. Lookups scan
 * the list in order and return the first match or null.
 */
#include "FakeCloudFiles.h"

namespace testsupport {

const QString& FakeCloudFiles::createAppFolder(const QString& name)
{
    FAppFolderId = newId();
    FAppFolderName = name;
    return FAppFolderId;
}

const FakeCloudFile* FakeCloudFiles::byName(const QString& name) const
{
    for (const FakeCloudFile& file : FFiles)
        if (file.Name == name)
            return &file;
    return nullptr;
}

const FakeCloudFile* FakeCloudFiles::byId(const QString& id) const
{
    for (const FakeCloudFile& file : FFiles)
        if (file.Id == id)
            return &file;
    return nullptr;
}

const FakeCloudFile& FakeCloudFiles::put(const QString& name, const QByteArray& bytes)
{
    // Each change gets a later time, whole seconds apart, as services that count in seconds report them.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1765000000 + ++FClock * 60, Qt::UTC);
    for (FakeCloudFile& file : FFiles) {
        if (file.Name == name) {
            file.Bytes = bytes;
            ++file.Version;
            file.Modified = now;
            return file;
        }
    }
    FFiles.append({newId(), name, bytes, 1, false, now, now});
    return FFiles.last();
}

const FakeCloudFile& FakeCloudFiles::addFolder(const QString& name)
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1765000000 + ++FClock * 60, Qt::UTC);
    FFiles.append({newId(), name, {}, 1, true, now, now});
    return FFiles.last();
}

bool FakeCloudFiles::remove(const QString& id)
{
    // True only when at least one entry with that id was removed.
    return FFiles.removeIf([&](const FakeCloudFile& file) { return file.Id == id; }) > 0;
}

QString FakeCloudFiles::newId()
{
    return FPrefix + QString::number(++FSerial);
}

} // namespace testsupport
