#pragma once

#include "FakeCloudService.h"

// Google Drive's v3 API: folders are files of the folder type, a file lists its parents, deleted files stay in the
// trash (and in search results unless the search leaves them out).
namespace testsupport {

class FakeGoogleDrive : public FakeCloudService
{
public:
    FakeGoogleDrive(HttpServer& server, OAuthMock& oauth);

    static constexpr const char* FolderType = "application/vnd.google-apps.folder";

    // The folder "Lockwell" at the root, or "" while there is none.
    QString appFolderId() const override;
    FakeCloudFile& putAppFile(const QString& name, const QByteArray& content) override;
    // A file in the trash beside the application folder's files.
    FakeCloudFile& putTrashedAppFile(const QString& name, const QByteArray& content);

private:
    QJsonObject resource(const FakeCloudFile& file) const;
    HttpResponse search(const HttpRequest& request);
    HttpResponse create(const HttpRequest& request);
    HttpResponse fileRequest(const HttpRequest& request);
    HttpResponse uploadNew(const HttpRequest& request);
    HttpResponse uploadUpdate(const HttpRequest& request);
    bool matches(const FakeCloudFile& file, const QString& query) const;
    FakeCloudFile& addFolder();
};

} // namespace testsupport
