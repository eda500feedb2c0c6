/*
 * Fakes the Graph drive endpoints on the shared test HttpServer. The constructor binds each method
 * and path to a handler wrapped by guarded. The handlers read and change the inherited Files list
 * through add, byId, children, changeFile and remove. Listings of the documents folder and of any
 * folder item go through page, which cuts the children into PageSize-long pages. On the last page
 * of the application folder, page calls listingAnswered, so a test's afterNextListing change lands
 * between an adapter's listing and its upload. Content downloads are redirected to the storage
 * host, and path uploads are accepted only into the application folder.
 */
#include "FakeOneDrive.h"

#include <QJsonArray>

namespace testsupport {

namespace {

// The documents folder's id as a QString, so it compares directly with FakeCloudFile::Parent.
const QString Documents = QString::fromLatin1(FakeOneDrive::DocumentsId);

// Builds Graph's error envelope {"error":{"code":…,"message":…}} with the given HTTP status; the
// code string, such as "nameAlreadyExists", is what tells the cases apart.
HttpResponse error(int status, const QString& code, const QString& message)
{
    return HttpResponse::json({{u"error"_qs, QJsonObject{{u"code"_qs, code}, {u"message"_qs, message}}}}, status);
}

HttpResponse notFound()
{
    return error(404, u"itemNotFound"_qs, u"The resource could not be found."_qs);
}

} // namespace

FakeOneDrive::FakeOneDrive(HttpServer& server, OAuthMock& oauth) : FakeRedirectingService(server, oauth)
{
    // "b!drive" is the same drive id that every item's parentReference reports.
    server.route("GET", apiPath(u"/me/drive"_qs), guarded([](const HttpRequest&) {
                     return HttpResponse::json({{u"id"_qs, u"b!drive"_qs}, {u"driveType"_qs, u"personal"_qs}});
                 }));
    server.route("GET", apiPath(u"/me/drive/special/documents/children"_qs),
                 guarded([this](const HttpRequest& request) { return page(request, Documents); }));
    server.route("POST", apiPath(u"/me/drive/special/documents/children"_qs),
                 guarded([this](const HttpRequest& request) { return createFolder(request); }));
    server.route("GET", apiPath(u"/me/drive/items/*"_qs),
                 guarded([this](const HttpRequest& request) { return getItem(request); }));
    server.route("DELETE", apiPath(u"/me/drive/items/*"_qs),
                 guarded([this](const HttpRequest& request) { return deleteItem(request); }));
    server.route("PUT", contentPath(u"/me/drive/items/*"_qs),
                 guarded([this](const HttpRequest& request) { return putContent(request); }));
}

// Letter case is ignored, so the "Lockwell" made by putAppFile and a "LOCKWELL" made by an adapter
// both count; with several matches, the first in Files wins.
QString FakeOneDrive::appFolderId() const
{
    for (const FakeCloudFile& file : Files)
        if (file.Folder && file.Parent == Documents && file.Name.compare(u"lockwell"_qs, Qt::CaseInsensitive) == 0)
            return file.Id;
    return QString();
}

// Creates the application folder in the documents folder first if there is none, then hands over
// to FakeCloudService::putAppFile.
FakeCloudFile& FakeOneDrive::putAppFile(const QString& name, const QByteArray& content)
{
    if (appFolderId().isEmpty())
        add(u"Lockwell"_qs, Documents, {}, true);
    return FakeCloudService::putAppFile(name, content);
}

// The entry gets the bytes "document" as its content, whether it is a file or a folder.
FakeCloudFile& FakeOneDrive::putDocument(const QString& name, bool folder)
{
    return add(name, Documents, "document", folder);
}

// eTag is the bare revision, which is the form putContent compares If-Match against; cTag adds a
// "c:" prefix. Both times are written in UTC with milliseconds.
QJsonObject FakeOneDrive::itemJson(const FakeCloudFile& file) const
{
    QJsonObject item{{u"id"_qs, file.Id},
                     {u"name"_qs, file.Name},
                     {u"eTag"_qs, file.Revision},
                     {u"cTag"_qs, u"c:"_qs + file.Revision},
                     {u"size"_qs, file.Content.size()},
                     {u"createdDateTime"_qs, file.Created.toUTC().toString(Qt::ISODateWithMs)},
                     {u"lastModifiedDateTime"_qs, file.Modified.toUTC().toString(Qt::ISODateWithMs)},
                     {u"parentReference"_qs, QJsonObject{{u"driveId"_qs, u"b!drive"_qs}, {u"id"_qs, file.Parent}}}};
    // Each item carries exactly one of "folder" (with its untrashed child count) or "file".
    if (file.Folder)
        item.insert(u"folder"_qs, QJsonObject{{u"childCount"_qs, children(file.Id).size()}});
    else
        item.insert(u"file"_qs, QJsonObject{{u"mimeType"_qs, u"application/octet-stream"_qs}});
    return item;
}

// One page of a folder's children; "$skiptoken" holds where the page starts (the service's own tokens are opaque).
HttpResponse FakeOneDrive::page(const HttpRequest& request, const QString& parent)
{
    const QList<const FakeCloudFile*> all = children(parent);
    // A missing or non-numeric $skiptoken reads as 0, the first page. For example, with 7 children
    // and a PageSize of 3, the tokens are 0, 3 and 6, and the page from 6 holds one item and no
    // nextLink.
    const int from = request.Query.queryItemValue(u"$skiptoken"_qs).toInt();
    QJsonArray value;
    for (qsizetype i = from; i < all.size() && i < from + PageSize; ++i)
        value.append(itemJson(*all[i]));
    QJsonObject body{{u"value"_qs, value}};
    // A next link appears only while items remain past this page; it keeps the path but replaces
    // the whole query with just the next offset.
    if (from + PageSize < all.size()) {
        QUrl next(FServer.url(request.Path));
        next.setQuery(u"$skiptoken="_qs + QString::number(from + PageSize));
        body.insert(u"@odata.nextLink"_qs, next.toString());
    }
    HttpResponse response = HttpResponse::json(body);
    // This runs after the body is built, so a test's change is absent from this listing and
    // visible to the next request. An empty folder's single page also counts as its last page.
    if (parent == appFolderId() && from + PageSize >= all.size())
        listingAnswered();
    return response;
}

HttpResponse FakeOneDrive::createFolder(const HttpRequest& request)
{
    const QJsonObject body = request.json();
    const QString name = body.value(u"name"_qs).toString();
    // A same-name clash (any letter case) among the documents folder's children is refused only
    // when conflictBehavior is "fail"; otherwise a second folder of that name is added beside the
    // first.
    if (!body.contains(u"folder"_qs) || name.isEmpty())
        return error(400, u"invalidRequest"_qs, u"Invalid request"_qs);
    for (const FakeCloudFile* file : children(Documents)) {
        if (file->Name.compare(name, Qt::CaseInsensitive) == 0 &&
            body.value(u"@microsoft.graph.conflictBehavior"_qs).toString() == u"fail"_qs)
            return error(409, u"nameAlreadyExists"_qs, u"An item with this name already exists."_qs);
    }
    return HttpResponse::json(itemJson(add(name, Documents, {}, true)), 201);
}

HttpResponse FakeOneDrive::getItem(const HttpRequest& request)
{
    // rest is everything after items/, for example "ID/children"; id is the part before its first
    // slash.
    const QString rest = request.Path.mid(apiPath(u"/me/drive/items/"_qs).size());
    const QString id = rest.section(u'/', 0, 0);
    const FakeCloudFile* item = byId(id);
    if (!item)
        return notFound();
    // Children are served only for folders and content only for files; a bare item id, or any
    // other suffix, gets 404.
    if (rest == id + u"/children"_qs && item->Folder)
        return page(request, id);
    if (rest == id + u"/content"_qs && !item->Folder)
        return redirectToStorage(*item);
    return notFound();
}

// items/{parent-id}:/{file name}:/content
HttpResponse FakeOneDrive::putContent(const HttpRequest& request)
{
    // For example, ".../items/APP:/notes.db:/content" splits into "APP", "notes.db" and "content".
    // A parent other than the application folder, or a name holding ":/", yields 404.
    const QStringList parts = request.Path.mid(contentPath(u"/me/drive/items/"_qs).size()).split(u":/"_qs);
    if (parts.size() != 3 || parts[2] != u"content"_qs || parts[0] != appFolderId() || parts[1].isEmpty())
        return notFound();
    // The drop comes after the path checks and before any change, so a dropped upload leaves Files
    // untouched.
    if (DropUploads)
        return HttpResponse::dropped();
    FakeCloudFile* existing = appFile(parts[1]);
    const QByteArray ifMatch = request.header("If-Match");
    // A present If-Match must equal the existing file's revision; a missing file fails it too.
    // This 412 check comes before the 409 for conflictBehavior "fail".
    if (!ifMatch.isEmpty() && (!existing || ifMatch != existing->Revision.toUtf8()))
        return error(412, u"preconditionFailed"_qs, u"ETag does not match current item's value"_qs);
    if (existing && request.Query.queryItemValue(u"@microsoft.graph.conflictBehavior"_qs) == u"fail"_qs)
        return error(409, u"nameAlreadyExists"_qs, u"An item with this name already exists."_qs);
    // Replacing a file answers 200; creating one answers 201.
    if (existing) {
        changeFile(*existing, request.Body);
        return HttpResponse::json(itemJson(*existing));
    }
    return HttpResponse::json(itemJson(add(parts[1], parts[0], request.Body, false)), 201);
}

HttpResponse FakeOneDrive::deleteItem(const HttpRequest& request)
{
    // The id is the whole rest of the path, so a path with further segments matches no item and
    // gets 404. A found entry is taken out of Files outright rather than trashed.
    const QString id = request.Path.mid(apiPath(u"/me/drive/items/"_qs).size());
    if (!byId(id))
        return notFound();
    remove(id);
    return HttpResponse::status(204);
}

} // namespace testsupport
