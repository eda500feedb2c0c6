/*
 * Keeps the file list and counters every service shares, builds the adapter's settings from the
 * test server's addresses, and wraps route handlers in the token check. The service constructors
 * register handlers that create entries with add, change them with changeFile and answer downloads
 * with contentAnswer, so ids and revisions all advance the one FSerial counter.
 */
#include "FakeCloudService.h"

#include <QTimeZone>

namespace testsupport {

FakeCloudService::FakeCloudService(HttpServer& server, OAuthMock& oauth) : FServer(server), FOAuth(oauth) {}

TCloudServiceSettings FakeCloudService::settings() const
{
    TCloudServiceSettings s;
    s.AppKey = QLatin1String(OAuthMock::ClientId);
    s.AppSecret = QLatin1String(OAuthMock::ClientSecret);
    // An empty path yields the bare /api and /content prefixes as full server addresses.
    s.ApiUrl = FServer.url(apiPath(QString()));
    s.ContentUrl = FServer.url(contentPath(QString()));
    s.AuthorizeUrl = FOAuth.authorizeUrl();
    s.TokenUrl = FOAuth.tokenUrl();
    return s;
}

HttpServer::Handler FakeCloudService::guarded(HttpServer::Handler handler, const HttpResponse& refusal) const
{
    // Captures this, so the service must outlive any route that can still call it; the token is
    // judged on each request, not when the route is registered.
    return [this, handler = std::move(handler), refusal](const HttpRequest& request) {
        return FOAuth.authorized(request) ? handler(request) : refusal;
    };
}

QString FakeCloudService::nextRevision()
{
    ++FSerial;
    return QStringLiteral("%1a%2").arg(FSerial).arg(FSerial * 7919, 0, 16);
}

FakeCloudFile& FakeCloudService::add(const QString& name, const QString& parent, const QByteArray& content, bool folder)
{
    FakeCloudFile file;
    // Id and revision each advance FSerial: on a fresh service the first entry gets id1, revision
    // "2a3dde" and creation second 2.
    file.Id = QStringLiteral("id%1").arg(++FSerial);
    file.Name = name;
    file.Parent = parent;
    file.Content = content;
    file.Folder = folder;
    file.Revision = nextRevision();
    file.Created = QDateTime(QDate(2026, 3, 1), QTime(8, 0, FSerial % 60), Qt::UTC);
    file.Modified = file.Created;
    // The reference points into Files and is valid only until Files next changes.
    Files.append(file);
    return Files.last();
}

FakeCloudFile& FakeCloudService::putAppFile(const QString& name, const QByteArray& content)
{
    if (FakeCloudFile* file = appFile(name)) {
        changeFile(*file, content);
        return *file;
    }
    return add(name, appFolderId(), content, false);
}

FakeCloudFile* FakeCloudService::appFile(const QString& name)
{
    for (FakeCloudFile& file : Files) {
        if (file.Name == name && file.Parent == appFolderId() && !file.Trashed && !file.Folder)
            return &file;
    }
    return nullptr;
}

FakeCloudFile* FakeCloudService::byId(const QString& id)
{
    for (FakeCloudFile& file : Files) {
        if (file.Id == id)
            return &file;
    }
    return nullptr;
}

void FakeCloudService::changeFile(FakeCloudFile& file, const QByteArray& content)
{
    file.Content = content;
    file.Revision = nextRevision();
    file.Modified = file.Modified.addSecs(60);
}

HttpResponse FakeCloudService::contentAnswer(const FakeCloudFile& file) const
{
    HttpResponse response = HttpResponse::bytes(file.Content);
    response.CutAfter = CutDownloadsAfter;
    return response;
}

} // namespace testsupport
