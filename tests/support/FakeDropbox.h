#pragma once

#include "FakeCloudService.h"

// Dropbox's v2 API as an application-folder application sees it: the application folder is the root of every path.
namespace testsupport {

class FakeDropbox : public FakeCloudService
{
public:
    FakeDropbox(HttpServer& server, OAuthMock& oauth);

    QString appFolderId() const override { return QString(); }

private:
    QJsonObject metadata(const FakeCloudFile& file, bool tagged = true) const;
    FakeCloudFile* lookup(const QString& path);
    HttpResponse listFrom(int offset);
    HttpResponse upload(const HttpRequest& request);
    static HttpResponse pathError(const QString& summary, int status = 409);
};

} // namespace testsupport
