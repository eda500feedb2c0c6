#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The files of a test's cloud service: its application folder and what lies in it, with a version count per file
// that the service's routes turn into their own revision marks. Another client's change is made here directly.
namespace testsupport {

struct FakeCloudFile
{
    QString Id;
    QString Name;
    QByteArray Bytes;
    int Version = 1;
    bool IsFolder = false;
    QDateTime Created;
    QDateTime Modified;
};

class FakeCloudFiles
{
public:
    explicit FakeCloudFiles(const QString& idPrefix) : FPrefix(idPrefix) {}

    // The application folder: absent until created (by a test or the adapter). Its name as the service shows it
    // may differ in letter case from "Lockwell".
    bool hasAppFolder() const { return !FAppFolderId.isEmpty(); }
    const QString& appFolderId() const { return FAppFolderId; }
    const QString& appFolderName() const { return FAppFolderName; }
    const QString& createAppFolder(const QString& name = QStringLiteral("Lockwell"));

    const QList<FakeCloudFile>& files() const { return FFiles; }
    const FakeCloudFile* byName(const QString& name) const;
    const FakeCloudFile* byId(const QString& id) const;
    // Stores bytes as name: a new file, or a new version of the file of that name (same id, version + 1).
    const FakeCloudFile& put(const QString& name, const QByteArray& bytes);
    // A sub-folder of the application folder (listed, never downloaded).
    const FakeCloudFile& addFolder(const QString& name);
    bool remove(const QString& id);

    // A fresh identifier of this service's kind.
    QString newId();

private:
    QString FPrefix;
    QString FAppFolderId;
    QString FAppFolderName;
    QList<FakeCloudFile> FFiles;
    int FSerial = 0;
    int FClock = 0;
};

} // namespace testsupport
