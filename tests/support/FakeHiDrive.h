#pragma once

#include "FakeRedirectingService.h"

// HiDrive's API 2.1 as the HiDrive adapter uses it: the home folder with its sub-folders, folder creation by parent
// id and relative path, folder listings with the fields asked for, file content by id (served directly), uploads
// (POST refuses an existing name, PUT replaces), an entry's metadata, deleting. The revision is the entry's content
// hash "chash"; times are whole seconds. An upload's answer holds only id, name and path, as a minimal field set
// would.
namespace testsupport {

class FakeHiDrive : public FakeRedirectingService
{
public:
    FakeHiDrive(HttpServer& server, OAuthMock& oauth);

    static constexpr const char* HomeId = "b1489258310.1";

    // The folder named "lockwell" in any letter case in the home folder, or "" while there is none.
    QString appFolderId() const override;
    FakeCloudFile& putAppFile(const QString& name, const QByteArray& content) override;
    // A sub-folder of the home folder beside (and before) the application folder.
    FakeCloudFile& putHomeFolder(const QString& name);

private:
    QJsonObject entryJson(const FakeCloudFile& file, const QStringList& fields) const;
    HttpResponse home(const HttpRequest& request) const;
    HttpResponse createFolder(const HttpRequest& request);
    HttpResponse listFolder(const HttpRequest& request);
    HttpResponse meta(const HttpRequest& request);
    HttpResponse download(const HttpRequest& request);
    HttpResponse upload(const HttpRequest& request);
    HttpResponse remove(const HttpRequest& request);
};

} // namespace testsupport
