#pragma once

#include "storage/CloudStoreBase.h"

// Box through its API v2. The application folder is the folder "Lockwell" at the root (folder 0), created there
// when missing. Uploads go to the upload host as a multipart form: a new file to files/content, a file already in
// the drive list to files/<id>/content as a new version of the same item, sent only while its etag is still the
// one the program knows (If-Match).
class TLWBoxNet : public TCloudStoreBase
{
    Q_OBJECT
public:
    explicit TLWBoxNet(const TCloudEnvironment& environment, QObject* parent = nullptr);

    // The loopback return port registered with the service.
    static constexpr quint16 ReturnPort = 25883;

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
    void createFolder(const TRemoteJobPtr& job, const TItemsHandler& done);
    // Reads the application folder's items page by page (offset and total_count).
    void listFolder(const TRemoteJobPtr& job, QList<TRemoteItem> items, const TItemsHandler& done);
    QUrl itemUrl(const TRemoteItem& item, const QString& tail = {}) const;
    static TRemoteItem itemOf(const QJsonObject& item);

    QString FFolderId;
};
