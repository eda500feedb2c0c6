#pragma once

#include "FakeCloudFiles.h"
#include "HttpServer.h"
#include "OAuthMock.h"
#include "settings/CloudServiceSettings.h"

// A cloud service on the test's HttpServer: its routes answer in the service's own requests and JSON shapes over
// the files in `files`, and refuse requests without the current access token of the OAuthMock. Tests break a
// transfer on purpose with the two failure switches.
namespace testsupport {

class FakeCloudService
{
public:
    FakeCloudService(HttpServer& server, OAuthMock& oauth, const QString& idPrefix);
    virtual ~FakeCloudService() = default;

    FakeCloudFiles files;
    // The next download sends this many bytes of the file and then drops the connection; -1 for none.
    qint64 cutNextDownloadAfter = -1;
    // The next upload is received but the connection drops before it is stored or answered.
    bool dropNextUpload = false;

    // The storage host that content requests are redirected to: another origin than the API's, reached without
    // the access token.
    const HttpServer& storageHost() const { return FStorage; }

    // Runs once right after the next listing of the application folder was answered: another client's change that
    // lands between the adapter's check of the revision and its upload.
    std::function<void()> afterNextListing;

    // Where an adapter finds this service (its keys and addresses).
    virtual TCloudServiceSettings settings() const = 0;
    // The service's revision mark of a file as its listing shows it.
    virtual QString revisionOf(const FakeCloudFile& file) const = 0;

protected:
    // The handler run only for requests with the current access token; others get the service's 401.
    HttpServer::Handler guarded(HttpServer::Handler handler) const;
    // The file's bytes, cut off when cutNextDownloadAfter says so; 404 for no file.
    HttpResponse download(const FakeCloudFile* file);
    // The service's redirection of a content request to the file's short-lived address on its storage host.
    HttpResponse redirectToStorage(const QString& id) const;
    // Called by each service's listing of the application folder once its answer is made.
    void listingAnswered();
    // Whether the upload at hand is to be dropped (and the switch reset).
    bool takeDroppedUpload();
    // The keys of the OAuthMock and its addresses.
    TCloudServiceSettings oauthSettings() const;

    HttpServer& FServer;
    OAuthMock& FOAuth;
    HttpServer FStorage;
};

} // namespace testsupport
