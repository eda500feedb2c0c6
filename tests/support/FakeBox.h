#pragma once

#include "FakeCloudService.h"

// Box API v2 as the Box adapter uses it: the API under /box (users/me, folders, folder items in pages of at most
// two, file content by a redirect, deleting) and the upload host under /box-upload (multipart uploads of new files
// and of new versions). The root holds a folder "Archive" and, once created, the application folder; with
// hideAppFolderFromRoot the root's first page of items leaves it out, as a root with many items does.
namespace testsupport {

class FakeBox : public FakeCloudService
{
public:
    FakeBox(HttpServer& server, OAuthMock& oauth);

    TCloudServiceSettings settings() const override;
    QString revisionOf(const FakeCloudFile& file) const override;

    bool hideAppFolderFromRoot = false;
    // The parts of the last upload: the "attributes" JSON and the file part's filename.
    QJsonObject lastUploadAttributes;
    QString lastUploadFileName;

private:
    QJsonObject fileJson(const FakeCloudFile& file) const;
    QJsonObject appFolderJson() const;
    HttpResponse root() const;
    HttpResponse createFolder(const HttpRequest& request);
    HttpResponse folderItems(const HttpRequest& request);
    HttpResponse fileRequest(const HttpRequest& request);
    HttpResponse upload(const HttpRequest& request);
    static HttpResponse error(int status, const QString& code, const QString& message, const QJsonObject& context = {});
};

} // namespace testsupport
