#pragma once

#include "FakeCloudService.h"

// HiDrive's API 2.1 under /hidrive/2.1 as the HiDrive adapter uses it: the home folder with its sub-folders
// ("Documents" and, once created, the application folder), folder creation by parent id and relative path, folder
// listings with the fields asked for, file content by id, uploads (POST refuses an existing name, PUT replaces),
// an entry's metadata, deleting. An upload's answer holds only the entry's id, name and path, as a minimal field
// set would, so the adapter must read the rest.
namespace testsupport {

class FakeHiDrive : public FakeCloudService
{
public:
    FakeHiDrive(HttpServer& server, OAuthMock& oauth);

    TCloudServiceSettings settings() const override;
    QString revisionOf(const FakeCloudFile& file) const override;

private:
    QJsonObject entryJson(const FakeCloudFile& file, const QString& fields) const;
    HttpResponse home(const HttpRequest& request) const;
    HttpResponse createFolder(const HttpRequest& request);
    HttpResponse listFolder(const HttpRequest& request);
    HttpResponse meta(const HttpRequest& request) const;
    HttpResponse upload(const HttpRequest& request);
    HttpResponse remove(const HttpRequest& request);
    static HttpResponse error(int status, const QString& message);
};

} // namespace testsupport
