/*
 * Serves the 2.1 routes, where entries sit under a home folder with id Home and path HomePath and
 * are addressed by id (pid) rather than by path. Metadata, folder and listing routes lie under the
 * API path and content routes under the content path, each behind the common token check. Callers
 * choose the returned fields: entryJson builds every field of an entry and keeps only those asked
 * for. The application folder is a folder in home whose name matches regardless of case, made on
 * demand by putAppFile.
 */
#include "FakeHiDrive.h"

#include <QJsonArray>

namespace testsupport {

namespace {

const QString Home = QString::fromLatin1(FakeHiDrive::HomeId);
const QString HomePath = QStringLiteral("/users/tester");

HttpResponse error(int status, const QString& message)
{
    // The code goes out as a string beside the HTTP status of the same number.
    return HttpResponse::json({{u"code"_qs, QString::number(status)}, {u"msg"_qs, message}}, status);
}

QString queryValue(const HttpRequest& request, const QString& name)
{
    return request.Query.queryItemValue(name, QUrl::FullyDecoded);
}

// The asked-for fields of the members ("members.name" and so on) without their prefix.
QStringList memberFields(const HttpRequest& request)
{
    QStringList fields;
    // For fields "members.id,members.name,path" this yields id and name; fields without the prefix
    // are dropped.
    for (const QString& field : queryValue(request, u"fields"_qs).split(u','))
        if (field.startsWith(u"members."_qs))
            fields.append(field.mid(8));
    return fields;
}

} // namespace

FakeHiDrive::FakeHiDrive(HttpServer& server, OAuthMock& oauth) : FakeRedirectingService(server, oauth)
{
    server.route("GET", apiPath(u"/2.1/user/me"_qs), guarded([](const HttpRequest&) {
                     return HttpResponse::json({{u"id"_qs, u"tester"_qs}});
                 }));
    server.route("GET", apiPath(u"/2.1/dir/home"_qs), guarded([this](const HttpRequest& r) { return home(r); }));
    server.route("POST", apiPath(u"/2.1/dir"_qs), guarded([this](const HttpRequest& r) { return createFolder(r); }));
    server.route("GET", apiPath(u"/2.1/dir"_qs), guarded([this](const HttpRequest& r) { return listFolder(r); }));
    server.route("GET", apiPath(u"/2.1/meta"_qs), guarded([this](const HttpRequest& r) { return meta(r); }));
    server.route("DELETE", apiPath(u"/2.1/file"_qs), guarded([this](const HttpRequest& r) { return remove(r); }));
    server.route("GET", contentPath(u"/2.1/file"_qs), guarded([this](const HttpRequest& r) { return download(r); }));
    server.route("POST", contentPath(u"/2.1/file"_qs), guarded([this](const HttpRequest& r) { return upload(r); }));
    // POST and PUT share one handler, which tells them apart by method.
    server.route("PUT", contentPath(u"/2.1/file"_qs), guarded([this](const HttpRequest& r) { return upload(r); }));
}

QString FakeHiDrive::appFolderId() const
{
    for (const FakeCloudFile& file : Files)
        if (file.Folder && file.Parent == Home && file.Name.compare(u"lockwell"_qs, Qt::CaseInsensitive) == 0)
            return file.Id;
    return QString();
}

FakeCloudFile& FakeHiDrive::putAppFile(const QString& name, const QByteArray& content)
{
    if (appFolderId().isEmpty())
        add(u"Lockwell"_qs, Home, {}, true);
    return FakeCloudService::putAppFile(name, content);
}

FakeCloudFile& FakeHiDrive::putHomeFolder(const QString& name)
{
    return add(name, Home, {}, true);
}

QJsonObject FakeHiDrive::entryJson(const FakeCloudFile& file, const QStringList& fields) const
{
    QString parentPath = HomePath;
    // Only the direct parent's name is added: a file in the application folder gets HomePath, the
    // folder's name and its own name.
    for (const FakeCloudFile& parent : Files)
        if (parent.Id == file.Parent)
            parentPath += u'/' + parent.Name;
    const QJsonObject all{{u"id"_qs, file.Id},
                          {u"name"_qs, file.Name},
                          {u"path"_qs, parentPath + u'/' + file.Name},
                          {u"type"_qs, file.Folder ? u"dir"_qs : u"file"_qs},
                          {u"size"_qs, file.Content.size()},
                          {u"ctime"_qs, file.Created.toSecsSinceEpoch()},
                          {u"mtime"_qs, file.Modified.toSecsSinceEpoch()},
                          {u"chash"_qs, file.Revision}};
    QJsonObject entry;
    // Unknown or unrequested names are skipped, so an empty field list gives an empty object.
    for (const QString& field : fields)
        if (all.contains(field))
            entry.insert(field, all.value(field));
    return entry;
}

HttpResponse FakeHiDrive::home(const HttpRequest& request) const
{
    QJsonArray members;
    // Members are listed only for members=dir, and then only folders.
    if (queryValue(request, u"members"_qs) == u"dir"_qs)
        for (const FakeCloudFile* folder : children(Home))
            if (folder->Folder)
                members.append(entryJson(*folder, memberFields(request)));
    return HttpResponse::json({{u"id"_qs, Home}, {u"path"_qs, HomePath}, {u"members"_qs, members}});
}

HttpResponse FakeHiDrive::createFolder(const HttpRequest& request)
{
    const QString name = queryValue(request, u"path"_qs);
    // Here path is the new folder's bare name, and only home may receive new folders; anything
    // else is answered 404.
    if (queryValue(request, u"pid"_qs) != Home || name.isEmpty() || name.contains(u'/'))
        return error(404, u"Not Found"_qs);
    // A name already used in home, in any letter case, is a 409 conflict.
    for (const FakeCloudFile* file : children(Home))
        if (file->Name.compare(name, Qt::CaseInsensitive) == 0)
            return error(409, u"Conflict"_qs);
    return HttpResponse::json(entryJson(add(name, Home, {}, true), {u"id"_qs, u"name"_qs, u"path"_qs, u"type"_qs}),
                              201);
}

HttpResponse FakeHiDrive::listFolder(const HttpRequest& request)
{
    const QString id = queryValue(request, u"pid"_qs);
    const FakeCloudFile* folder = byId(id);
    if (!folder || !folder->Folder)
        return error(404, u"Not Found"_qs);
    QJsonArray members;
    // Members appear only for members=all; any other value gives an empty array.
    if (queryValue(request, u"members"_qs) == u"all"_qs)
        for (const FakeCloudFile* file : children(id))
            members.append(entryJson(*file, memberFields(request)));
    HttpResponse response = HttpResponse::json({{u"id"_qs, id}, {u"members"_qs, members}});
    // The answer is built first, so it holds the listing as it stood before listingAnswered is
    // called for the application folder.
    if (id == appFolderId())
        listingAnswered();
    return response;
}

HttpResponse FakeHiDrive::meta(const HttpRequest& request)
{
    const FakeCloudFile* file = byId(queryValue(request, u"pid"_qs));
    if (!file)
        return error(404, u"Not Found"_qs);
    // Here the fields carry no members. prefix and go to entryJson as they are.
    return HttpResponse::json(entryJson(*file, queryValue(request, u"fields"_qs).split(u',')));
}

HttpResponse FakeHiDrive::download(const HttpRequest& request)
{
    const FakeCloudFile* file = byId(queryValue(request, u"pid"_qs));
    if (!file || file->Folder)
        return error(404, u"Not Found"_qs);
    return contentAnswer(*file);
}

// POST creates and refuses a name in use; PUT creates or replaces.
HttpResponse FakeHiDrive::upload(const HttpRequest& request)
{
    const QString folder = queryValue(request, u"dir_id"_qs);
    const QString name = queryValue(request, u"name"_qs);
    // Uploads go only into the application folder; the isEmpty test keeps an empty dir_id from
    // matching the empty appFolderId while no such folder exists.
    if (folder.isEmpty() || folder != appFolderId() || name.isEmpty())
        return error(404, u"Not Found"_qs);
    FakeCloudFile* existing = appFile(name);
    // The name conflict is answered before DropUploads is consulted, so a POST onto an existing
    // file gets 409 even when uploads are dropped.
    if (existing && request.Method == "POST")
        return error(409, u"File exists"_qs);
    if (DropUploads)
        return HttpResponse::dropped();
    if (existing)
        changeFile(*existing, request.Body);
    else
        existing = &add(name, folder, request.Body, false);
    return HttpResponse::json(entryJson(*existing, {u"id"_qs, u"name"_qs, u"path"_qs}),
                              request.Method == "POST" ? 201 : 200);
}

HttpResponse FakeHiDrive::remove(const HttpRequest& request)
{
    const QString id = queryValue(request, u"pid"_qs);
    // An unknown id is answered 404 before the shared removal runs.
    if (!byId(id))
        return error(404, u"Not Found"_qs);
    FakeRedirectingService::remove(id);
    return HttpResponse::status(204);
}

} // namespace testsupport
