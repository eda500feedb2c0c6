#pragma once

#include "storage/CloudStoreBase.h"

// HiDrive through its API 2.1. The application folder is the member "Lockwell" (letter case ignored) of the user's
// home folder, created there when missing. The revision of a file is its content hash (chash), or its modification
// time where the service gives no hash. The service has no conditional write: the base's check of the revision just
// before the upload is what keeps another device's save; a new file is stored only while no file of that name
// exists (the service refuses with 409).
class TLWHiDrive : public TCloudStoreBase
{
    Q_OBJECT
public:
    explicit TLWHiDrive(const TCloudEnvironment& environment, QObject* parent = nullptr);

    // The loopback return port registered with the service.
    static constexpr quint16 ReturnPort = 10098;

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
    void createFolder(const TRemoteJobPtr& job, const QString& homeId, const TItemsHandler& done);
    void listFolder(const TRemoteJobPtr& job, const TItemsHandler& done);
    // Reads the stored file's entry the way the listing reports it, so that its revision compares equal there.
    void readItem(const TRemoteJobPtr& job, const QString& id, const std::function<void(const TRemoteItem&)>& done);
    static TRemoteItem itemOf(const QJsonObject& item);

    QString FFolderId;
};
