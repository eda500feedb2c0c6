#pragma once

#include "storage/CloudStoreBase.h"

// Google Drive through its v3 API. The application folder is the folder "Lockwell" at the root of the user's
// drive (created when missing); trashed items are left out. Downloads use alt=media; a new file is created with a
// multipart upload, an existing one gets its content replaced under its id. The revision is the file's head
// revision (the modification time where there is none).
class TLWGoogleDrive : public TCloudStoreBase
{
    Q_OBJECT
public:
    explicit TLWGoogleDrive(const TCloudEnvironment& environment, QObject* parent = nullptr);

    // The loopback return port registered with the service.
    static constexpr quint16 ReturnPort = 25889;
    // The MIME type of a Drive folder.
    static constexpr const char* FolderType = "application/vnd.google-apps.folder";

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
    void listFolder(const TRemoteJobPtr& job, const QString& folderId, QList<TRemoteItem> items,
                    const QString& pageToken, const TItemsHandler& done);
    void createFolder(const TRemoteJobPtr& job, const TItemsHandler& done);
    QString FFolderId;
};
