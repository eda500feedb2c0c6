/*
 * Answers the v2 routes for account, listing, download, upload and deletion, where only root-level
 * entries (empty Parent) are reachable and a path is "/" plus the name or "id:" plus the Id. Each
 * route passes the shared token check with this service's own expired-token answer; handlers
 * resolve paths with lookup, build JSON with metadata and report path failures as 409 through
 * pathError. Uploads and deletes change Files in place, so later listings and lookups see them at
 * once.
 */
#include "FakeDropbox.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace testsupport {

namespace {

QString timeText(const QDateTime& time)
{
    // Whole seconds in UTC with a trailing Z, no milliseconds.
    return time.toUTC().toString(Qt::ISODate);
}

} // namespace

FakeDropbox::FakeDropbox(HttpServer& server, OAuthMock& oauth) : FakeCloudService(server, oauth)
{
    // Every route first checks the bearer token, as the service does, and refuses in the service's words.
    const HttpResponse expired = HttpResponse::json(
        {{QStringLiteral("error_summary"), QStringLiteral("expired_access_token/")},
         {QStringLiteral("error"), QJsonObject{{QStringLiteral(".tag"), QStringLiteral("expired_access_token")}}}},
        401);
    // The local lambda shadows the member, so it reaches the member through this-> and hands every
    // route this service's 401 body instead of the common one.
    auto guarded = [this, expired](HttpServer::Handler handler) { return this->guarded(std::move(handler), expired); };
    server.route("POST", apiPath(QStringLiteral("/2/users/get_current_account")), guarded([](const HttpRequest&) {
                     return HttpResponse::json({{QStringLiteral("account_id"), QStringLiteral("dbid:AAH4f99T0taONIb")},
                                                {QStringLiteral("email"), QStringLiteral("user@example.invalid")}});
                 }));
    server.route("POST", apiPath(QStringLiteral("/2/files/list_folder")), guarded([this](const HttpRequest& request) {
                     // Only the root listing exists: any non-empty path is answered as not found.
                     if (!request.json().value(QLatin1String("path")).toString().isEmpty())
                         return pathError(QStringLiteral("path/not_found/"));
                     return listFrom(0);
                 }));
    server.route("POST", apiPath(QStringLiteral("/2/files/list_folder/continue")),
                 guarded([this](const HttpRequest& request) {
                     const QString cursor = request.json().value(QLatin1String("cursor")).toString();
                     // The cursor is "cursor-" plus the next offset, so the text after the first
                     // dash is the start index; a cursor without a dash reads as offset 0.
                     return listFrom(cursor.section(QLatin1Char('-'), 1).toInt());
                 }));
    server.route("POST", contentPath(QStringLiteral("/2/files/download")), guarded([this](const HttpRequest& request) {
                     const FakeCloudFile* file =
                         lookup(request.jsonHeader("Dropbox-API-Arg").value(QLatin1String("path")).toString());
                     if (!file)
                         return pathError(QStringLiteral("path/not_found/"));
                     HttpResponse response = contentAnswer(*file);
                     response.Headers.append(
                         {"Dropbox-API-Result", QJsonDocument(metadata(*file, false)).toJson(QJsonDocument::Compact)});
                     return response;
                 }));
    server.route("POST", contentPath(QStringLiteral("/2/files/upload")),
                 guarded([this](const HttpRequest& request) { return upload(request); }));
    server.route("POST", apiPath(QStringLiteral("/2/files/delete_v2")), guarded([this](const HttpRequest& request) {
                     FakeCloudFile* file = lookup(request.json().value(QLatin1String("path")).toString());
                     if (!file)
                         return pathError(QStringLiteral("path_lookup/not_found/"));
                     // The answer is built and the id copied before removeIf, because removing the
                     // entry destroys the object file points to.
                     const QJsonObject answer{{QStringLiteral("metadata"), metadata(*file)}};
                     const QString id = file->Id;
                     Files.removeIf([&id](const FakeCloudFile& f) { return f.Id == id; });
                     return HttpResponse::json(answer);
                 }));
}

QJsonObject FakeDropbox::metadata(const FakeCloudFile& file, bool tagged) const
{
    QJsonObject json{{QStringLiteral("name"), file.Name},
                     {QStringLiteral("id"), QStringLiteral("id:") + file.Id},
                     {QStringLiteral("path_lower"), QLatin1Char('/') + file.Name.toLower()},
                     {QStringLiteral("path_display"), QLatin1Char('/') + file.Name}};
    // Listing entries carry the .tag; the download header and the upload answer pass false.
    if (tagged)
        json.insert(QStringLiteral(".tag"), file.Folder ? QStringLiteral("folder") : QStringLiteral("file"));
    // Folders carry only name, id and the two paths.
    if (!file.Folder) {
        json.insert(QStringLiteral("client_modified"), timeText(file.Created));
        json.insert(QStringLiteral("server_modified"), timeText(file.Modified));
        json.insert(QStringLiteral("rev"), file.Revision);
        json.insert(QStringLiteral("size"), file.Content.size());
        json.insert(QStringLiteral("is_downloadable"), true);
    }
    return json;
}

FakeCloudFile* FakeDropbox::lookup(const QString& path)
{
    // "id:id7" drops three characters and finds Id "id7"; other paths match a root entry by name
    // regardless of letter case, and the trashed flag is not consulted.
    if (path.startsWith(QLatin1String("id:")))
        return byId(path.mid(3));
    for (FakeCloudFile& file : Files) {
        if (file.Parent.isEmpty() && path.compare(QLatin1Char('/') + file.Name, Qt::CaseInsensitive) == 0)
            return &file;
    }
    return nullptr;
}

HttpResponse FakeDropbox::listFrom(int offset)
{
    QJsonArray entries;
    int index = 0;
    for (const FakeCloudFile& file : Files) {
        if (!file.Parent.isEmpty())
            continue;
        // The index counts root entries only: with PageSize 2 and five of them, offset 0 returns
        // entries 0 and 1 with cursor-2 and has_more true, and offset 4 returns entry 4 with
        // cursor-6 and has_more false.
        if (index >= offset && index < offset + PageSize)
            entries.append(metadata(file));
        ++index;
    }
    const bool more = offset + PageSize < index;
    return HttpResponse::json({{QStringLiteral("entries"), entries},
                               {QStringLiteral("cursor"), QStringLiteral("cursor-%1").arg(offset + PageSize)},
                               {QStringLiteral("has_more"), more}});
}

HttpResponse FakeDropbox::upload(const HttpRequest& request)
{
    // Dropped before any argument is checked, so even a malformed upload loses its connection.
    if (DropUploads)
        return HttpResponse::dropped();
    const QJsonObject arg = request.jsonHeader("Dropbox-API-Arg");
    const QString path = arg.value(QLatin1String("path")).toString();
    const QJsonValue mode = arg.value(QLatin1String("mode"));
    if (request.header("content-type") != "application/octet-stream")
        return HttpResponse::status(400, "Bad HTTP \"Content-Type\" header");
    FakeCloudFile* file = lookup(path);
    // An update must name the file's current revision; a missing file or any other revision is a
    // conflict.
    if (mode.isObject() && mode.toObject().value(QLatin1String(".tag")).toString() == QLatin1String("update")) {
        if (!file || file->Revision != mode.toObject().value(QLatin1String("update")).toString())
            return pathError(QStringLiteral("path/conflict/file/"));
    } else if (mode.toString() == QLatin1String("add")) {
        // In add mode an existing file is refused only when autorename is false or absent.
        if (file && arg.value(QLatin1String("autorename")).toBool() == false)
            return pathError(QStringLiteral("path/conflict/file/"));
    } else {
        return HttpResponse::status(400, "unexpected mode");
    }
    if (file)
        changeFile(*file, request.Body);
    else
        file = &add(path.mid(1), QString(), request.Body, false);
    return HttpResponse::json(metadata(*file, false));
}

HttpResponse FakeDropbox::pathError(const QString& summary, int status)
{
    return HttpResponse::json(
        {{QStringLiteral("error_summary"), summary},
         {QStringLiteral("error"), QJsonObject{{QStringLiteral(".tag"), QStringLiteral("path")}}}},
        status);
}

} // namespace testsupport
