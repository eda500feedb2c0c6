#include "FakeBox.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace testsupport {

namespace {

const QString Api = QStringLiteral("/box/2.0");
const QString Upload = QStringLiteral("/box-upload/api/2.0/files/");
constexpr int MaxPage = 2;

struct FormPart
{
    QByteArray Disposition;
    QByteArray Body;
};

// The parts of a multipart/form-data body, by their form field name.
QMap<QByteArray, FormPart> FormParts(const HttpRequest& request)
{
    QMap<QByteArray, FormPart> parts;
    const QByteArray type = request.header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return parts;
    const QByteArray delimiter = "--" + type.mid(at + 9);
    // The file part is binary: parts are found by their delimiter, never by lines.
    qsizetype from = request.Body.indexOf(delimiter);
    while (from >= 0) {
        from += delimiter.size();
        if (request.Body.mid(from, 2) == "--")
            break;
        from += 2; // CRLF after the delimiter
        const qsizetype next = request.Body.indexOf("\r\n" + delimiter, from);
        if (next < 0)
            break;
        const QByteArray part = request.Body.mid(from, next - from);
        const qsizetype headersEnd = part.indexOf("\r\n\r\n");
        if (headersEnd < 0)
            break;
        FormPart formPart;
        for (const QByteArray& line : part.left(headersEnd).split('\n'))
            if (line.toLower().startsWith("content-disposition:"))
                formPart.Disposition = line.mid(20).trimmed();
        formPart.Body = part.mid(headersEnd + 4);
        const qsizetype nameAt = formPart.Disposition.indexOf("name=\"");
        if (nameAt >= 0) {
            const qsizetype nameEnd = formPart.Disposition.indexOf('"', nameAt + 6);
            parts.insert(formPart.Disposition.mid(nameAt + 6, nameEnd - nameAt - 6), formPart);
        }
        from = next + 2;
    }
    return parts;
}

QString FileNameOf(const QByteArray& disposition)
{
    const qsizetype at = disposition.indexOf("filename=\"");
    if (at < 0)
        return QString();
    QByteArray name;
    for (qsizetype i = at + 10; i < disposition.size() && disposition[i] != '"'; ++i) {
        if (disposition[i] == '\\' && i + 1 < disposition.size())
            ++i;
        name += disposition[i];
    }
    return QString::fromUtf8(name);
}

} // namespace

FakeBox::FakeBox(HttpServer& server, OAuthMock& oauth) : FakeCloudService(server, oauth, u"9100"_qs)
{
    server.route("GET", Api + u"/users/me"_qs, guarded([](const HttpRequest&) {
                     return HttpResponse::json({{u"type"_qs, u"user"_qs}, {u"id"_qs, u"33"_qs}});
                 }));
    server.route("GET", Api + u"/folders/*"_qs, guarded([this](const HttpRequest& r) {
                     return r.Path == Api + u"/folders/0"_qs ? root() : folderItems(r);
                 }));
    server.route("POST", Api + u"/folders"_qs, guarded([this](const HttpRequest& r) { return createFolder(r); }));
    server.route("GET", Api + u"/files/*"_qs, guarded([this](const HttpRequest& r) { return fileRequest(r); }));
    server.route("DELETE", Api + u"/files/*"_qs, guarded([this](const HttpRequest& r) { return fileRequest(r); }));
    server.route("POST", Upload + u"*"_qs, guarded([this](const HttpRequest& r) { return upload(r); }));
}

TCloudServiceSettings FakeBox::settings() const
{
    TCloudServiceSettings s = oauthSettings();
    s.ApiUrl = FServer.url(u"/box"_qs);
    s.ContentUrl = FServer.url(u"/box-upload"_qs);
    return s;
}

QString FakeBox::revisionOf(const FakeCloudFile& file) const
{
    return QString::number(file.Version - 1);
}

QJsonObject FakeBox::fileJson(const FakeCloudFile& file) const
{
    return {{u"type"_qs, file.IsFolder ? u"folder"_qs : u"file"_qs},
            {u"id"_qs, file.Id},
            {u"etag"_qs, revisionOf(file)},
            {u"sequence_id"_qs, revisionOf(file)},
            {u"name"_qs, file.Name},
            {u"size"_qs, file.Bytes.size()},
            {u"created_at"_qs, file.Created.toOffsetFromUtc(-8 * 3600).toString(Qt::ISODate)},
            {u"modified_at"_qs, file.Modified.toOffsetFromUtc(-8 * 3600).toString(Qt::ISODate)},
            {u"parent"_qs, QJsonObject{{u"type"_qs, u"folder"_qs}, {u"id"_qs, files.appFolderId()}}}};
}

QJsonObject FakeBox::appFolderJson() const
{
    return {{u"type"_qs, u"folder"_qs},
            {u"id"_qs, files.appFolderId()},
            {u"sequence_id"_qs, u"0"_qs},
            {u"etag"_qs, u"0"_qs},
            {u"name"_qs, files.appFolderName()}};
}

HttpResponse FakeBox::root() const
{
    QJsonArray entries{QJsonObject{
        {u"type"_qs, u"folder"_qs}, {u"id"_qs, u"9000"_qs}, {u"etag"_qs, u"0"_qs}, {u"name"_qs, u"Archive"_qs}}};
    if (files.hasAppFolder() && !hideAppFolderFromRoot)
        entries.append(appFolderJson());
    return HttpResponse::json(
        {{u"type"_qs, u"folder"_qs},
         {u"id"_qs, u"0"_qs},
         {u"name"_qs, u"All Files"_qs},
         {u"item_collection"_qs, QJsonObject{{u"total_count"_qs, entries.size() + (hideAppFolderFromRoot ? 1 : 0)},
                                             {u"entries"_qs, entries},
                                             {u"offset"_qs, 0},
                                             {u"limit"_qs, 100}}}});
}

HttpResponse FakeBox::createFolder(const HttpRequest& request)
{
    const QJsonObject body = request.json();
    if (body.value(u"parent"_qs).toObject().value(u"id"_qs).toString() != u"0"_qs)
        return error(404, u"not_found"_qs, u"Not Found"_qs);
    // Box compares names without regard to letter case.
    if (files.hasAppFolder() &&
        body.value(u"name"_qs).toString().compare(files.appFolderName(), Qt::CaseInsensitive) == 0)
        return error(409, u"item_name_in_use"_qs, u"Item with the same name already exists"_qs,
                     {{u"conflicts"_qs, QJsonArray{appFolderJson()}}});
    files.createAppFolder(body.value(u"name"_qs).toString());
    return HttpResponse::json(appFolderJson(), 201);
}

HttpResponse FakeBox::folderItems(const HttpRequest& request)
{
    if (request.Path != Api + u"/folders/"_qs + files.appFolderId() + u"/items"_qs || !files.hasAppFolder())
        return error(404, u"not_found"_qs, u"Not Found"_qs);
    const int offset = request.Query.queryItemValue(u"offset"_qs).toInt();
    const int limit = std::min(MaxPage, request.Query.queryItemValue(u"limit"_qs).toInt());
    QJsonArray entries;
    for (qsizetype i = offset; i < files.files().size() && i < offset + limit; ++i)
        entries.append(fileJson(files.files().at(i)));
    HttpResponse response = HttpResponse::json({{u"total_count"_qs, files.files().size()},
                                                {u"entries"_qs, entries},
                                                {u"offset"_qs, offset},
                                                {u"limit"_qs, limit}});
    if (offset + limit >= files.files().size())
        listingAnswered();
    return response;
}

HttpResponse FakeBox::fileRequest(const HttpRequest& request)
{
    const QString rest = request.Path.mid(Api.size() + 7); // after "/files/"
    const QString id = rest.section(u'/', 0, 0);
    if (!files.byId(id))
        return error(404, u"not_found"_qs, u"Not Found"_qs);
    if (request.Method == "DELETE" && rest == id) {
        files.remove(id);
        return HttpResponse::status(204);
    }
    if (request.Method == "GET" && rest == id + u"/content"_qs)
        return redirectToStorage(id);
    return error(404, u"not_found"_qs, u"Not Found"_qs);
}

HttpResponse FakeBox::upload(const HttpRequest& request)
{
    const QMap<QByteArray, FormPart> parts = FormParts(request);
    if (!parts.contains("attributes") || !parts.contains("file"))
        return error(400, u"bad_request"_qs, u"The attributes and the file part are required"_qs);
    if (request.Body.indexOf("name=\"attributes\"") > request.Body.indexOf("name=\"file\""))
        return error(400, u"metadata_after_file_contents"_qs, u"Attributes must come before the file"_qs);
    lastUploadAttributes = QJsonDocument::fromJson(parts["attributes"].Body).object();
    lastUploadFileName = FileNameOf(parts["file"].Disposition);
    const QString name = lastUploadAttributes.value(u"name"_qs).toString();
    const QString rest = request.Path.mid(Upload.size());

    const FakeCloudFile* target = nullptr;
    if (rest == u"content"_qs) {
        if (lastUploadAttributes.value(u"parent"_qs).toObject().value(u"id"_qs).toString() != files.appFolderId())
            return error(404, u"not_found"_qs, u"Not Found"_qs);
        if (const FakeCloudFile* clash = files.byName(name))
            return error(409, u"item_name_in_use"_qs, u"Item with the same name already exists"_qs,
                         {{u"conflicts"_qs, fileJson(*clash)}});
    } else {
        target = files.byId(rest.section(u'/', 0, 0));
        if (!target || rest.section(u'/', 1) != u"content"_qs)
            return error(404, u"not_found"_qs, u"Not Found"_qs);
        const QByteArray ifMatch = request.header("If-Match");
        if (!ifMatch.isEmpty() && ifMatch != revisionOf(*target).toUtf8())
            return error(412, u"precondition_failed"_qs,
                         u"The resource has been modified. Please retrieve the resource again and retry"_qs);
        if (!name.isEmpty() && name != target->Name)
            return error(400, u"bad_request"_qs, u"Renaming is not exercised here"_qs);
    }
    if (takeDroppedUpload()) {
        HttpResponse dropped = HttpResponse::status(201, "partial");
        dropped.CutAfter = 0;
        return dropped;
    }
    const FakeCloudFile& stored = files.put(target ? target->Name : name, parts["file"].Body);
    return HttpResponse::json({{u"total_count"_qs, 1}, {u"entries"_qs, QJsonArray{fileJson(stored)}}}, 201);
}

HttpResponse FakeBox::error(int status, const QString& code, const QString& message, const QJsonObject& context)
{
    QJsonObject body{{u"type"_qs, u"error"_qs},
                     {u"status"_qs, status},
                     {u"code"_qs, code},
                     {u"message"_qs, message},
                     {u"request_id"_qs, u"abcdef123456"_qs}};
    if (!context.isEmpty())
        body.insert(u"context_info"_qs, context);
    return HttpResponse::json(body, status);
}

} // namespace testsupport
