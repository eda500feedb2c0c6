#pragma once

#include "FakeRedirectingService.h"

// Microsoft Graph's drive requests as the OneDrive adapter sends them. The user's documents folder (special/
// documents) holds the application folder once made; its children and the application folder's come in pages of
// PageSize items linked by "@odata.nextLink". Item contents are redirections to the storage host. Simple uploads to
// a path honour If-Match and the conflict behaviour "fail".
namespace testsupport {

class FakeOneDrive : public FakeRedirectingService
{
public:
    FakeOneDrive(HttpServer& server, OAuthMock& oauth);

    static constexpr const char* DocumentsId = "DOCS!1";

    // The folder named "lockwell" in any letter case inside the documents folder, or "" while there is none.
    QString appFolderId() const override;
    FakeCloudFile& putAppFile(const QString& name, const QByteArray& content) override;
    // Something else in the documents folder, beside (and before) the application folder.
    FakeCloudFile& putDocument(const QString& name, bool folder);

private:
    QJsonObject itemJson(const FakeCloudFile& file) const;
    HttpResponse page(const HttpRequest& request, const QString& parent);
    HttpResponse createFolder(const HttpRequest& request);
    HttpResponse getItem(const HttpRequest& request);
    HttpResponse putContent(const HttpRequest& request);
    HttpResponse deleteItem(const HttpRequest& request);
};

} // namespace testsupport
