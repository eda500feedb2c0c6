#pragma once

#include "storage/CloudStoreBase.h"

// Dropbox in application-folder mode: the service keeps the application's own folder, which is the root of every
// path the application sends. Its v2 API: list_folder (and continue), download, upload (mode "add" for a new
// file, "update" with the revision for an existing one, so the service itself refuses to overwrite a changed
// file), delete_v2.
class TLWDropbox : public TCloudStoreBase
{
    Q_OBJECT
public:
    explicit TLWDropbox(const TCloudEnvironment& environment, QObject* parent = nullptr);

    // The loopback return port registered with the service.
    static constexpr quint16 ReturnPort = 25880;

protected:
    TCloudSignInSetup signInSetup() const override;
    TCloudRequest tokenTestRequest() const override;
    void readDrive(const TRemoteJobPtr& job, const TItemsHandler& done) override;
    TCloudRequest downloadRequest(const TRemoteItem& item) const override;
    void storeFile(const TRemoteJobPtr& job, QIODevice* file, const QString& name,
                   const std::optional<TRemoteItem>& existing,
                   const std::function<void(const TRemoteItem&)>& done) override;
    TCloudRequest removeRequest(const TRemoteItem& item) const override;
    TRemoteError errorOf(const TCloudAnswer& answer) const override;

private:
    void readPage(const TRemoteJobPtr& job, const TCloudRequest& request, QList<TRemoteItem> items,
                  const TItemsHandler& done);
};
