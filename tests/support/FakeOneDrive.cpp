#include "FakeOneDrive.h"

#include <QJsonArray>

namespace testsupport {

namespace {

const QString Base = QStringLiteral("/graph/v1.0");
const QString Items = Base + QStringLiteral("/me/drive/items/");
const QString WorkFolderId = QStringLiteral("OD!work");

} // namespace

FakeOneDrive::FakeOneDrive(HttpServer& server, OAuthMock& oauth) : FakeCloudService(server, oauth, u"OD!"_qs)
{
    server.route("GET", Base + u"/me/drive"_qs, guarded([](const HttpRequest&) {
                     return HttpResponse::json({{u"id"_qs, u"b!drive"_qs}, {u"driveType"_qs, u"personal"_qs}});
                 }));
    server.route("GET", Base + u"/me/drive/special/documents/children"_qs,
                 guarded([this](const HttpRequest& r) { return documentsPage(r); }));
    server.route("POST", Base + u"/me/drive/special/documents/children"_qs,
                 guarded([this](const HttpRequest& r) { return createAppFolder(r); }));
    server.route("GET", Items + u"*"_qs, guarded([this](const HttpRequest& r) { return getItem(r); }));
    server.route("PUT", Items + u"*"_qs, guarded([this](const HttpRequest& r) { return putContent(r); }));
    server.route("DELETE", Items + u"*"_qs, guarded([this](const HttpRequest& r) { return deleteItem(r); }));
}

TCloudServiceSettings FakeOneDrive::settings() const
{
    TCloudServiceSettings s = oauthSettings();
    s.ApiUrl = FServer.url(Base);
    s.ContentUrl = s.ApiUrl;
    return s;
}

QString FakeOneDrive::revisionOf(const FakeCloudFile& file) const
{
    return u"\"{%1},%2\""_qs.arg(file.Id).arg(file.Version);
}

QJsonObject FakeOneDrive::itemJson(const FakeCloudFile& file) const
{
    QJsonObject item{
        {u"id"_qs, file.Id},
        {u"name"_qs, file.Name},
        {u"eTag"_qs, revisionOf(file)},
        {u"cTag"_qs, u"\"c:{%1},%2\""_qs.arg(file.Id).arg(file.Version)},
        {u"size"_qs, file.Bytes.size()},
        {u"createdDateTime"_qs, file.Created.toString(Qt::ISODate)},
        {u"lastModifiedDateTime"_qs, file.Modified.toString(Qt::ISODate)},
        {u"parentReference"_qs, QJsonObject{{u"driveId"_qs, u"b!drive"_qs}, {u"id"_qs, files.appFolderId()}}}};
    if (file.IsFolder)
        item.insert(u"folder"_qs, QJsonObject{{u"childCount"_qs, 0}});
    else
        item.insert(u"file"_qs, QJsonObject{{u"mimeType"_qs, u"application/octet-stream"_qs}});
    return item;
}

QJsonObject FakeOneDrive::appFolderJson() const
{
    return {{u"id"_qs, files.appFolderId()},
            {u"name"_qs, files.appFolderName()},
            {u"eTag"_qs, u"\"{%1},1\""_qs.arg(files.appFolderId())},
            {u"size"_qs, 0},
            {u"folder"_qs, QJsonObject{{u"childCount"_qs, files.files().size()}}}};
}

HttpResponse FakeOneDrive::documentsPage(const HttpRequest& request) const
{
    // Page one: the folder "Work" and a file; page two: the application folder when there is one.
    QJsonArray value;
    QJsonObject page;
    if (!request.Query.hasQueryItem(u"$skiptoken"_qs)) {
        value.append(QJsonObject{{u"id"_qs, WorkFolderId}, {u"name"_qs, u"Work"_qs}, {u"folder"_qs, QJsonObject()}});
        value.append(QJsonObject{{u"id"_qs, u"OD!notes"_qs},
                                 {u"name"_qs, u"lockwell"_qs},
                                 {u"file"_qs, QJsonObject{{u"mimeType"_qs, u"text/plain"_qs}}}});
        page.insert(u"@odata.nextLink"_qs,
                    FServer.url(Base + u"/me/drive/special/documents/children?$skiptoken=page2"_qs));
    } else if (files.hasAppFolder()) {
        value.append(appFolderJson());
    }
    page.insert(u"value"_qs, value);
    return HttpResponse::json(page);
}

HttpResponse FakeOneDrive::createAppFolder(const HttpRequest& request)
{
    const QJsonObject body = request.json();
    if (!body.contains(u"folder"_qs))
        return error(400, u"invalidRequest"_qs, u"Only folders are created here."_qs);
    if (files.hasAppFolder() && body.value(u"@microsoft.graph.conflictBehavior"_qs).toString() == u"fail"_qs)
        return error(409, u"nameAlreadyExists"_qs, u"The specified item name already exists."_qs);
    files.createAppFolder(body.value(u"name"_qs).toString());
    return HttpResponse::json(appFolderJson(), 201);
}

HttpResponse FakeOneDrive::getItem(const HttpRequest& request)
{
    const QString rest = request.Path.mid(Items.size());
    const QString id = rest.section(u'/', 0, 0);
    const QString what = rest.section(u'/', 1);
    if (what == u"children"_qs && id == files.appFolderId()) {
        QJsonArray value;
        for (const FakeCloudFile& file : files.files())
            value.append(itemJson(file));
        HttpResponse response = HttpResponse::json({{u"value"_qs, value}});
        listingAnswered();
        return response;
    }
    if (what == u"content"_qs && files.byId(id))
        return redirectToStorage(id);
    return error(404, u"itemNotFound"_qs, u"The resource could not be found."_qs);
}

HttpResponse FakeOneDrive::putContent(const HttpRequest& request)
{
    // items/{parent-id}:/{name}:/content
    const QString rest = request.Path.mid(Items.size());
    const QString parentId = rest.section(u":/"_qs, 0, 0);
    const QString name = rest.section(u":/"_qs, 1, 1);
    if (parentId != files.appFolderId() || name.isEmpty() || rest.section(u":/"_qs, 2) != u"content"_qs)
        return error(404, u"itemNotFound"_qs, u"The resource could not be found."_qs);
    if (takeDroppedUpload()) {
        HttpResponse dropped = HttpResponse::status(200, "partial");
        dropped.CutAfter = 0;
        return dropped;
    }
    const FakeCloudFile* existing = files.byName(name);
    const QByteArray ifMatch = request.header("If-Match");
    if (existing && !ifMatch.isEmpty() && ifMatch != revisionOf(*existing).toUtf8())
        return error(412, u"preconditionFailed"_qs, u"ETag does not match current item's value"_qs);
    if (existing && request.Query.queryItemValue(u"@microsoft.graph.conflictBehavior"_qs) == u"fail"_qs)
        return error(409, u"nameAlreadyExists"_qs, u"The specified item name already exists."_qs);
    if (!existing && !ifMatch.isEmpty())
        return error(412, u"preconditionFailed"_qs, u"The item does not exist."_qs);
    return HttpResponse::json(itemJson(files.put(name, request.Body)), existing ? 200 : 201);
}

HttpResponse FakeOneDrive::deleteItem(const HttpRequest& request)
{
    if (!files.remove(request.Path.mid(Items.size())))
        return error(404, u"itemNotFound"_qs, u"The resource could not be found."_qs);
    return HttpResponse::status(204);
}

HttpResponse FakeOneDrive::error(int status, const QString& code, const QString& message)
{
    return HttpResponse::json({{u"error"_qs, QJsonObject{{u"code"_qs, code}, {u"message"_qs, message}}}}, status);
}

} // namespace testsupport
