#pragma once

#include "FakeCloudService.h"

// Microsoft Graph's drive requests that the OneDrive adapter sends, under /graph/v1.0. The documents folder holds
// a folder "Work" and, once created, the application folder; its children come in pages of one item, linked by
// "@odata.nextLink". Item contents are fetched through a redirection to the storage host.
namespace testsupport {

class FakeOneDrive : public FakeCloudService
{
public:
    FakeOneDrive(HttpServer& server, OAuthMock& oauth);

    TCloudServiceSettings settings() const override;
    QString revisionOf(const FakeCloudFile& file) const override;

private:
    QJsonObject itemJson(const FakeCloudFile& file) const;
    QJsonObject appFolderJson() const;
    HttpResponse documentsPage(const HttpRequest& request) const;
    HttpResponse createAppFolder(const HttpRequest& request);
    HttpResponse getItem(const HttpRequest& request);
    HttpResponse putContent(const HttpRequest& request);
    HttpResponse deleteItem(const HttpRequest& request);
    static HttpResponse error(int status, const QString& code, const QString& message);
};

} // namespace testsupport
