#pragma once

#include "storage/CloudStoreBase.h"

// OneDrive through Microsoft Graph. The application folder is the folder "Lockwell" (letter case ignored) inside
// the user's documents folder (special/documents), created there when missing. Files are replaced with the simple
// upload to a path: an existing file only while its eTag is still the one the program knows (If-Match), a new one
// only while no file of that name has appeared meanwhile.
class TLWOneDrive4B : public TCloudStoreBase
{
    Q_OBJECT
public:
    explicit TLWOneDrive4B(const TCloudEnvironment& environment, QObject* parent = nullptr);

    // The loopback return port registered with the service (the identity platform accepts any port on a loopback
    // return address of a desktop application).
    static constexpr quint16 ReturnPort = 25882;

protected:
    TCloudSignInSetup signInSetup() const override;
    TCloudRequest tokenTestRequest() const override;
    void readDrive(const TRemoteJobPtr& job, const TItemsHandler& done) override;
    TCloudRequest downloadRequest(const TRemoteItem& item) const override;
    void storeFile(const TRemoteJobPtr& job, QIODevice* file, const QString& name,
                   const std::optional<TRemoteItem>& existing,
                   const std::function<void(const TRemoteItem&)>& done) override;
    TCloudRequest removeRequest(const TRemoteItem& item) const override;

private:
    // Reads a folder's children page by page (the service's "@odata.nextLink").
    void listChildren(const TRemoteJobPtr& job, const QUrl& url, QList<TRemoteItem> items, const TItemsHandler& done);
    void createFolder(const TRemoteJobPtr& job, const TItemsHandler& done);
    QUrl itemUrl(const QString& id, const QString& tail = {}) const;
    static TRemoteItem itemOf(const QJsonObject& item);

    QString FFolderId;
};
