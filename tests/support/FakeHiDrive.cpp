#include "FakeHiDrive.h"

#include <QCryptographicHash>
#include <QJsonArray>

namespace testsupport {

namespace {

const QString Api = QStringLiteral("/hidrive/2.1");
const QString HomeId = QStringLiteral("b1489258310.1");
const QString HomePath = QStringLiteral("/users/tester");

// The requested fields without their "members." prefix.
QString MemberFields(const QString& fields)
{
    QStringList own;
    for (const QString& field : fields.split(u','))
        if (field.startsWith(u"members."_qs))
            own.append(field.mid(8));
    return own.join(u',');
}

} // namespace

FakeHiDrive::FakeHiDrive(HttpServer& server, OAuthMock& oauth) : FakeCloudService(server, oauth, u"b1489258310."_qs)
{
    server.route("GET", Api + u"/user/me"_qs, guarded([](const HttpRequest&) {
                     return HttpResponse::json({{u"id"_qs, u"tester"_qs}});
                 }));
    server.route("GET", Api + u"/dir/home"_qs, guarded([this](const HttpRequest& r) { return home(r); }));
    server.route("POST", Api + u"/dir"_qs, guarded([this](const HttpRequest& r) { return createFolder(r); }));
    server.route("GET", Api + u"/dir"_qs, guarded([this](const HttpRequest& r) { return listFolder(r); }));
    server.route("GET", Api + u"/meta"_qs, guarded([this](const HttpRequest& r) { return meta(r); }));
    server.route("GET", Api + u"/file"_qs, guarded([this](const HttpRequest& r) {
                     return download(files.byId(r.Query.queryItemValue(u"pid"_qs, QUrl::FullyDecoded)));
                 }));
    server.route("POST", Api + u"/file"_qs, guarded([this](const HttpRequest& r) { return upload(r); }));
    server.route("PUT", Api + u"/file"_qs, guarded([this](const HttpRequest& r) { return upload(r); }));
    server.route("DELETE", Api + u"/file"_qs, guarded([this](const HttpRequest& r) { return remove(r); }));
}

TCloudServiceSettings FakeHiDrive::settings() const
{
    TCloudServiceSettings s = oauthSettings();
    s.ApiUrl = FServer.url(u"/hidrive"_qs);
    s.ContentUrl = s.ApiUrl;
    return s;
}

QString FakeHiDrive::revisionOf(const FakeCloudFile& file) const
{
    return QString::fromLatin1(
        QCryptographicHash::hash(file.Bytes + QByteArray::number(file.Version), QCryptographicHash::Sha1).toHex());
}

QJsonObject FakeHiDrive::entryJson(const FakeCloudFile& file, const QString& fields) const
{
    const QJsonObject all{{u"id"_qs, file.Id},
                          {u"name"_qs, file.Name},
                          {u"path"_qs, HomePath + u'/' + files.appFolderName() + u'/' + file.Name},
                          {u"type"_qs, file.IsFolder ? u"dir"_qs : u"file"_qs},
                          {u"size"_qs, file.Bytes.size()},
                          {u"ctime"_qs, file.Created.toSecsSinceEpoch()},
                          {u"mtime"_qs, file.Modified.toSecsSinceEpoch()},
                          {u"chash"_qs, revisionOf(file)}};
    QJsonObject entry;
    for (const QString& field : fields.split(u','))
        if (all.contains(field))
            entry.insert(field, all.value(field));
    return entry;
}

HttpResponse FakeHiDrive::home(const HttpRequest& request) const
{
    QJsonArray members{QJsonObject{{u"id"_qs, u"b1489258310.7"_qs}, {u"name"_qs, u"Documents"_qs}}};
    if (files.hasAppFolder())
        members.append(QJsonObject{{u"id"_qs, files.appFolderId()}, {u"name"_qs, files.appFolderName()}});
    // Only what was asked for: a lookup without member ids finds no folder to list.
    const QString fields = MemberFields(request.Query.queryItemValue(u"fields"_qs, QUrl::FullyDecoded));
    QJsonArray shown;
    for (const QJsonValue& member : members) {
        QJsonObject entry;
        for (const QString& field : fields.split(u','))
            if (member.toObject().contains(field))
                entry.insert(field, member.toObject().value(field));
        shown.append(entry);
    }
    return HttpResponse::json({{u"id"_qs, HomeId}, {u"path"_qs, HomePath}, {u"members"_qs, shown}});
}

HttpResponse FakeHiDrive::createFolder(const HttpRequest& request)
{
    if (request.Query.queryItemValue(u"pid"_qs, QUrl::FullyDecoded) != HomeId)
        return error(404, u"Not Found"_qs);
    const QString name = request.Query.queryItemValue(u"path"_qs, QUrl::FullyDecoded);
    if (files.hasAppFolder() && name.compare(files.appFolderName(), Qt::CaseInsensitive) == 0)
        return error(409, u"Conflict"_qs);
    files.createAppFolder(name);
    return HttpResponse::json({{u"id"_qs, files.appFolderId()},
                               {u"name"_qs, name},
                               {u"path"_qs, HomePath + u'/' + name},
                               {u"type"_qs, u"dir"_qs}},
                              201);
}

HttpResponse FakeHiDrive::listFolder(const HttpRequest& request)
{
    if (!files.hasAppFolder() || request.Query.queryItemValue(u"pid"_qs, QUrl::FullyDecoded) != files.appFolderId())
        return error(404, u"Not Found"_qs);
    const QString fields = MemberFields(request.Query.queryItemValue(u"fields"_qs, QUrl::FullyDecoded));
    QJsonArray members;
    for (const FakeCloudFile& file : files.files())
        members.append(entryJson(file, fields));
    HttpResponse response = HttpResponse::json({{u"id"_qs, files.appFolderId()}, {u"members"_qs, members}});
    listingAnswered();
    return response;
}

HttpResponse FakeHiDrive::meta(const HttpRequest& request) const
{
    const FakeCloudFile* file = files.byId(request.Query.queryItemValue(u"pid"_qs, QUrl::FullyDecoded));
    if (!file)
        return error(404, u"Not Found"_qs);
    return HttpResponse::json(entryJson(*file, request.Query.queryItemValue(u"fields"_qs, QUrl::FullyDecoded)));
}

HttpResponse FakeHiDrive::upload(const HttpRequest& request)
{
    if (request.Query.queryItemValue(u"dir_id"_qs, QUrl::FullyDecoded) != files.appFolderId())
        return error(404, u"Not Found"_qs);
    const QString name = request.Query.queryItemValue(u"name"_qs, QUrl::FullyDecoded);
    const bool exists = files.byName(name) != nullptr;
    if (request.Method == "POST" && exists)
        return error(409, u"File exists"_qs);
    if (takeDroppedUpload()) {
        HttpResponse dropped = HttpResponse::status(200, "partial");
        dropped.CutAfter = 0;
        return dropped;
    }
    const FakeCloudFile& stored = files.put(name, request.Body);
    return HttpResponse::json(entryJson(stored, u"id,name,path"_qs), exists ? 200 : 201);
}

HttpResponse FakeHiDrive::remove(const HttpRequest& request)
{
    if (!files.remove(request.Query.queryItemValue(u"pid"_qs, QUrl::FullyDecoded)))
        return error(404, u"Not Found"_qs);
    return HttpResponse::status(204);
}

HttpResponse FakeHiDrive::error(int status, const QString& message)
{
    return HttpResponse::json({{u"code"_qs, QString::number(status)}, {u"msg"_qs, message}}, status);
}

} // namespace testsupport
