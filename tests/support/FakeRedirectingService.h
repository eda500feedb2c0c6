#pragma once

#include "FakeCloudService.h"

#include <functional>

// What the OneDrive, Box and HiDrive stand-ins add to a service: a storage host of another origin that content
// requests are redirected to (as the services hand out short-lived download addresses there), and a change of
// another client slipped in right after a listing of the application folder, between an adapter's check of the
// revision and its upload.
namespace testsupport {

class FakeRedirectingService : public FakeCloudService
{
public:
    FakeRedirectingService(HttpServer& server, OAuthMock& oauth);

    const HttpServer& storageHost() const { return FStorage; }
    // Runs once, right after the next listing of the application folder has been answered.
    std::function<void()> afterNextListing;

protected:
    // The redirection of a content request to the file's address on the storage host.
    HttpResponse redirectToStorage(const FakeCloudFile& file) const;
    // Each stand-in calls this once its listing of the application folder is answered.
    void listingAnswered();
    // The file of that Id in that folder, or none.
    FakeCloudFile* child(const QString& parent, const QString& id);
    // The files and folders in that folder (trashed ones left out), in the order they were made.
    QList<const FakeCloudFile*> children(const QString& parent) const;
    void remove(const QString& id);

private:
    HttpServer FStorage;
};

} // namespace testsupport
