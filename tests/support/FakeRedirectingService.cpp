/*
 * Adds to FakeCloudService a second HttpServer as storage host, whose GET /storage/<id> serves a
 * file's content without any token. It also provides protected helpers the subclasses share.
 * redirectToStorage answers 302 with that address. children and child filter Files by parent and
 * trash state. listingAnswered runs the test's one-shot afterNextListing hook.
 */
#include "FakeRedirectingService.h"

namespace testsupport {

namespace {

const QString StoragePath = QStringLiteral("/storage/");

} // namespace

FakeRedirectingService::FakeRedirectingService(HttpServer& server, OAuthMock& oauth) : FakeCloudService(server, oauth)
{
    // The address itself is the authorization: no token is asked for.
    FStorage.route("GET", StoragePath + u"*"_qs, [this](const HttpRequest& request) {
        // Everything after /storage/ is taken as the file id; an unknown id gets 404.
        const FakeCloudFile* file = byId(request.Path.mid(StoragePath.size()));
        return file ? contentAnswer(*file) : HttpResponse::status(404);
    });
}

HttpResponse FakeRedirectingService::redirectToStorage(const FakeCloudFile& file) const
{
    HttpResponse response = HttpResponse::status(302);
    response.Headers.append({"Location", FStorage.url(StoragePath + file.Id).toUtf8()});
    return response;
}

void FakeRedirectingService::listingAnswered()
{
    // exchange clears the hook before it runs, so it fires only once, even if the change itself
    // leads to another listing.
    if (const std::function<void()> change = std::exchange(afterNextListing, nullptr))
        change();
}

FakeCloudFile* FakeRedirectingService::child(const QString& parent, const QString& id)
{
    FakeCloudFile* file = byId(id);
    return file && file->Parent == parent && !file->Trashed ? file : nullptr;
}

QList<const FakeCloudFile*> FakeRedirectingService::children(const QString& parent) const
{
    QList<const FakeCloudFile*> list;
    for (const FakeCloudFile& file : Files)
        if (file.Parent == parent && !file.Trashed)
            list.append(&file);
    return list;
}

void FakeRedirectingService::remove(const QString& id)
{
    Files.removeIf([&id](const FakeCloudFile& file) { return file.Id == id; });
}

} // namespace testsupport
