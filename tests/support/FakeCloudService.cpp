#include "FakeCloudService.h"

namespace testsupport {

FakeCloudService::FakeCloudService(HttpServer& server, OAuthMock& oauth, const QString& idPrefix)
    : files(idPrefix), FServer(server), FOAuth(oauth)
{
    FStorage.route("GET", u"/content/*"_qs,
                   [this](const HttpRequest& r) { return download(files.byId(r.Path.mid(9))); });
}

HttpResponse FakeCloudService::redirectToStorage(const QString& id) const
{
    HttpResponse response = HttpResponse::status(302);
    response.Headers.append({"Location", FStorage.url(u"/content/"_qs + id).toUtf8()});
    return response;
}

HttpServer::Handler FakeCloudService::guarded(HttpServer::Handler handler) const
{
    return [this, handler](const HttpRequest& request) {
        return FOAuth.authorized(request) ? handler(request) : OAuthMock::unauthorized();
    };
}

HttpResponse FakeCloudService::download(const FakeCloudFile* file)
{
    if (!file)
        return HttpResponse::status(404);
    HttpResponse response = HttpResponse::bytes(file->Bytes);
    response.CutAfter = std::exchange(cutNextDownloadAfter, -1);
    return response;
}

void FakeCloudService::listingAnswered()
{
    if (const std::function<void()> change = std::exchange(afterNextListing, nullptr))
        change();
}

bool FakeCloudService::takeDroppedUpload()
{
    return std::exchange(dropNextUpload, false);
}

TCloudServiceSettings FakeCloudService::oauthSettings() const
{
    TCloudServiceSettings s;
    s.AppKey = QString::fromLatin1(OAuthMock::ClientId);
    s.AppSecret = QString::fromLatin1(OAuthMock::ClientSecret);
    s.AuthorizeUrl = FOAuth.authorizeUrl();
    s.TokenUrl = FOAuth.tokenUrl();
    return s;
}

} // namespace testsupport
