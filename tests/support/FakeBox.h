#pragma once

#include "FakeRedirectingService.h"

// Box API v2 as the Box adapter uses it: the API (users/me, the root folder 0 with its item_collection, folder
// creation, folder items in pages of PageSize, file content as a redirection to the storage host, deleting) and the
// upload host (multipart uploads of new files and of new versions, If-Match against the etag). With
// hideAppFolderFromRoot the root's item_collection leaves the application folder out, as a root with more items than
// one page does.
namespace testsupport {

class FakeBox : public FakeRedirectingService
{
public:
    FakeBox(HttpServer& server, OAuthMock& oauth);

    // The folder "Lockwell" in the root, or "" while there is none.
    QString appFolderId() const override;
    FakeCloudFile& putAppFile(const QString& name, const QByteArray& content) override;

    bool hideAppFolderFromRoot = false;
    // The last upload's "attributes" part and the file part's filename.
    QJsonObject lastUploadAttributes;
    QString lastUploadFileName;

private:
    QJsonObject itemJson(const FakeCloudFile& file) const;
    HttpResponse root() const;
    HttpResponse createFolder(const HttpRequest& request);
    HttpResponse folderItems(const HttpRequest& request);
    HttpResponse fileRequest(const HttpRequest& request);
    HttpResponse upload(const HttpRequest& request);
};

} // namespace testsupport
