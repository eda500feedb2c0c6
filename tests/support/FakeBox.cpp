/*
 * Serves the Box API v2 requests of the Box adapter from the files kept by the base service, each
 * in a Parent folder, with an empty Parent meaning the root "0". The constructor maps each method
 * and path pattern to a handler wrapped by guarded. Content downloads go through
 * redirectToStorage. Uploads arrive as multipart bodies, which FormParts splits and FileNameOf
 * reads. folderItems signals listingAnswered after serving the application folder's last page,
 * which is the moment the tests use to slip in a concurrent change.
 */
#include "FakeBox.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace testsupport {

namespace {

// itemJson writes this empty parent as "0", the id Box uses for the root.
const QString Root = QString(); // the root folder "0"

// Builds a body in Box's error shape; context_info is added only when a context is given.
HttpResponse error(int status, const QString& code, const QString& message, const QJsonObject& context = {})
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

HttpResponse notFound()
{
    return error(404, u"not_found"_qs, u"Not Found"_qs);
}

// Disposition holds the part's Content-Disposition value; Body holds the raw bytes between its
// blank line and the next delimiter.
struct FormPart
{
    QByteArray Disposition;
    QByteArray Body;
};

// The parts of a multipart/form-data body in their order, with their form field names. The file part is binary:
// parts are found by their delimiter, never by lines.
QList<QPair<QByteArray, FormPart>> FormParts(const HttpRequest& request)
{
    QList<QPair<QByteArray, FormPart>> parts;
    const QByteArray type = request.header("Content-Type");
    const qsizetype at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return parts;
    // A boundary "xyz" gives the delimiter "\r\n--xyz". The CRLF put before the body lets the
    // first boundary, which opens the body with no line break before it, match the same pattern.
    const QByteArray delimiter = "\r\n--" + type.mid(at + 9);
    const QByteArray body = "\r\n" + request.Body;
    qsizetype from = body.indexOf(delimiter);
    // Stops at the closing delimiter, which is followed by "--" instead of CRLF.
    while (from >= 0 && body.mid(from + delimiter.size(), 2) == "\r\n") {
        from += delimiter.size() + 2;
        const qsizetype next = body.indexOf(delimiter, from);
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", from);
        // A part whose header end lies past the next delimiter is malformed, and parsing stops
        // with the parts found so far.
        if (next < 0 || headersEnd < 0 || headersEnd > next)
            break;
        FormPart part;
        for (const QByteArray& line : body.mid(from, headersEnd - from).split('\n'))
            if (line.toLower().startsWith("content-disposition:"))
                part.Disposition = line.mid(20).trimmed();
        // Skips the 4-byte blank line. The body ends just before the next delimiter's CRLF, so
        // binary content keeps all of its own bytes.
        part.Body = body.mid(headersEnd + 4, next - headersEnd - 4);
        const qsizetype nameAt = part.Disposition.indexOf("name=\"");
        const qsizetype nameEnd = part.Disposition.indexOf('"', nameAt + 6);
        // 6 is the length of name=". A part without a name gets an empty field name.
        parts.append({nameAt < 0 ? QByteArray() : part.Disposition.mid(nameAt + 6, nameEnd - nameAt - 6), part});
        from = next;
    }
    return parts;
}

// The value of filename="..." in a Content-Disposition, its backslash escapes undone.
QString FileNameOf(const QByteArray& disposition)
{
    // 10 is the length of filename=".
    const qsizetype at = disposition.indexOf("filename=\"");
    if (at < 0)
        return QString();
    QByteArray name;
    for (qsizetype i = at + 10; i < disposition.size() && disposition[i] != '"'; ++i) {
        // A backslash takes the next character literally, so a\"b yields a"b and the quote does
        // not end the name.
        if (disposition[i] == '\\' && i + 1 < disposition.size())
            ++i;
        name += disposition[i];
    }
    return QString::fromUtf8(name);
}

} // namespace

FakeBox::FakeBox(HttpServer& server, OAuthMock& oauth) : FakeRedirectingService(server, oauth)
{
    server.route("GET", apiPath(u"/2.0/users/me"_qs), guarded([](const HttpRequest&) {
                     return HttpResponse::json({{u"type"_qs, u"user"_qs}, {u"id"_qs, u"33"_qs}});
                 }));
    server.route("GET", apiPath(u"/2.0/folders/*"_qs), guarded([this](const HttpRequest& request) {
                     // Folder 0 is answered with the root and its item_collection; any other id
                     // goes to the paged items handler.
                     return request.Path == apiPath(u"/2.0/folders/0"_qs) ? root() : folderItems(request);
                 }));
    server.route("POST", apiPath(u"/2.0/folders"_qs),
                 guarded([this](const HttpRequest& request) { return createFolder(request); }));
    // GET and DELETE both reach fileRequest, which branches on the method and the rest of the
    // path.
    server.route("GET", apiPath(u"/2.0/files/*"_qs),
                 guarded([this](const HttpRequest& request) { return fileRequest(request); }));
    server.route("DELETE", apiPath(u"/2.0/files/*"_qs),
                 guarded([this](const HttpRequest& request) { return fileRequest(request); }));
    server.route("POST", contentPath(u"/api/2.0/files/*"_qs),
                 guarded([this](const HttpRequest& request) { return upload(request); }));
}

// Matches only the exact spelling "Lockwell" directly under the root; a folder spelled in another
// case is not returned here.
QString FakeBox::appFolderId() const
{
    for (const FakeCloudFile& file : Files)
        if (file.Folder && file.Parent == Root && file.Name == u"Lockwell"_qs)
            return file.Id;
    return QString();
}

// Creates the application folder first when absent, so the base class has a parent to put the file
// under.
FakeCloudFile& FakeBox::putAppFile(const QString& name, const QByteArray& content)
{
    if (appFolderId().isEmpty())
        add(u"Lockwell"_qs, Root, {}, true);
    return FakeCloudService::putAppFile(name, content);
}

// etag and sequence_id both carry the revision. Times are shifted to UTC-8 but stay the same
// instant, so the adapter must parse the offset.
QJsonObject FakeBox::itemJson(const FakeCloudFile& file) const
{
    // Box reports times in the account's zone.
    return {{u"type"_qs, file.Folder ? u"folder"_qs : u"file"_qs},
            {u"id"_qs, file.Id},
            {u"etag"_qs, file.Revision},
            {u"sequence_id"_qs, file.Revision},
            {u"name"_qs, file.Name},
            {u"size"_qs, file.Content.size()},
            {u"created_at"_qs, file.Created.toOffsetFromUtc(-8 * 3600).toString(Qt::ISODate)},
            {u"modified_at"_qs, file.Modified.toOffsetFromUtc(-8 * 3600).toString(Qt::ISODate)},
            {u"parent"_qs,
             QJsonObject{{u"type"_qs, u"folder"_qs}, {u"id"_qs, file.Parent.isEmpty() ? u"0"_qs : file.Parent}}}};
}

// total_count counts every root child even when the application folder is hidden, so the count and
// the entries then disagree, as they do for a root longer than one page.
HttpResponse FakeBox::root() const
{
    QJsonArray entries;
    for (const FakeCloudFile* file : children(Root))
        if (!(hideAppFolderFromRoot && file->Id == appFolderId()))
            entries.append(QJsonObject{{u"type"_qs, file->Folder ? u"folder"_qs : u"file"_qs},
                                       {u"id"_qs, file->Id},
                                       {u"etag"_qs, file->Revision},
                                       {u"name"_qs, file->Name}});
    return HttpResponse::json({{u"type"_qs, u"folder"_qs},
                               {u"id"_qs, u"0"_qs},
                               {u"name"_qs, u"All Files"_qs},
                               {u"item_collection"_qs, QJsonObject{{u"total_count"_qs, children(Root).size()},
                                                                   {u"entries"_qs, entries},
                                                                   {u"offset"_qs, 0},
                                                                   {u"limit"_qs, 100}}}});
}

// Only names under parent "0" are accepted; anything else is 404. A name equal to an existing one
// in any letter case is refused with 409, and the clashing item is listed under conflicts.
HttpResponse FakeBox::createFolder(const HttpRequest& request)
{
    const QJsonObject body = request.json();
    const QString name = body.value(u"name"_qs).toString();
    if (body.value(u"parent"_qs).toObject().value(u"id"_qs).toString() != u"0"_qs || name.isEmpty())
        return notFound();
    // Box compares names without regard to letter case.
    for (const FakeCloudFile* file : children(Root))
        if (file->Name.compare(name, Qt::CaseInsensitive) == 0)
            return error(409, u"item_name_in_use"_qs, u"Item with the same name already exists"_qs,
                         {{u"conflicts"_qs, QJsonArray{itemJson(*file)}}});
    return HttpResponse::json(itemJson(add(name, Root, {}, true)), 201);
}

// The id is the first segment after folders/, and the path must be exactly folders/{id}/items of
// an existing folder.
HttpResponse FakeBox::folderItems(const HttpRequest& request)
{
    const QString id = request.Path.mid(apiPath(u"/2.0/folders/"_qs).size()).section(u'/', 0, 0);
    if (request.Path != apiPath(u"/2.0/folders/"_qs) + id + u"/items"_qs || !byId(id) || !byId(id)->Folder)
        return notFound();
    const QList<const FakeCloudFile*> all = children(id);
    const int offset = request.Query.queryItemValue(u"offset"_qs).toInt();
    // The requested limit is capped at PageSize, and a missing limit parses as 0, giving no
    // entries. With 5 children and a limit of 2 after capping, offset 0 returns items 0 and 1, and
    // offset 4 returns item 4.
    const int limit = std::min(PageSize, request.Query.queryItemValue(u"limit"_qs).toInt());
    QJsonArray entries;
    for (qsizetype i = offset; i < all.size() && i < offset + limit; ++i)
        entries.append(itemJson(*all[i]));
    HttpResponse response = HttpResponse::json(
        {{u"total_count"_qs, all.size()}, {u"entries"_qs, entries}, {u"offset"_qs, offset}, {u"limit"_qs, limit}});
    // Only the application folder's final page (offset + limit reaching the total) counts as a
    // finished listing, so the hook runs after the adapter has read every page.
    if (id == appFolderId() && offset + limit >= all.size())
        listingAnswered();
    return response;
}

// DELETE files/{id} removes the file and answers 204; GET files/{id}/content redirects to the
// storage host. Folders and every other path get 404.
HttpResponse FakeBox::fileRequest(const HttpRequest& request)
{
    const QString rest = request.Path.mid(apiPath(u"/2.0/files/"_qs).size());
    const QString id = rest.section(u'/', 0, 0);
    const FakeCloudFile* file = byId(id);
    if (!file || file->Folder)
        return notFound();
    if (request.Method == "DELETE" && rest == id) {
        remove(id);
        return HttpResponse::status(204);
    }
    if (request.Method == "GET" && rest == id + u"/content"_qs)
        return redirectToStorage(*file);
    return notFound();
}

// files/content (a new file) or files/{id}/content (a new version of that file)
HttpResponse FakeBox::upload(const HttpRequest& request)
{
    // Box requires exactly two parts, the file part second and the attributes part before it, each
    // failure with its own error code.
    const QList<QPair<QByteArray, FormPart>> parts = FormParts(request);
    if (parts.size() != 2 || parts[1].first != "file")
        return error(400, u"bad_request"_qs, u"The attributes and the file part are required"_qs);
    if (parts[0].first != "attributes")
        return error(400, u"metadata_after_file_contents"_qs, u"The attributes must come before the file"_qs);
    // Kept so tests can check what the adapter sent.
    lastUploadAttributes = QJsonDocument::fromJson(parts[0].second.Body).object();
    lastUploadFileName = FileNameOf(parts[1].second.Disposition);
    const QByteArray content = parts[1].second.Body;
    const QString name = lastUploadAttributes.value(u"name"_qs).toString();
    const QString rest = request.Path.mid(contentPath(u"/api/2.0/files/"_qs).size());

    FakeCloudFile* target = nullptr;
    // A new file must name the application folder as parent, and an existing file of that name
    // gives 409 with the clash in conflicts.
    if (rest == u"content"_qs) {
        const QString parent = lastUploadAttributes.value(u"parent"_qs).toObject().value(u"id"_qs).toString();
        if (parent.isEmpty() || parent != appFolderId())
            return notFound();
        if (const FakeCloudFile* clash = appFile(name))
            return error(409, u"item_name_in_use"_qs, u"Item with the same name already exists"_qs,
                         {{u"conflicts"_qs, itemJson(*clash)}});
    } else {
        // A new version needs files/{id}/content of an existing file.
        target = byId(rest.section(u'/', 0, 0));
        if (!target || target->Folder || rest.section(u'/', 1) != u"content"_qs)
            return notFound();
        // If-Match is checked only when sent; a value different from the current revision gives
        // 412 and leaves the file alone.
        const QByteArray ifMatch = request.header("If-Match");
        if (!ifMatch.isEmpty() && ifMatch != target->Revision.toUtf8())
            return error(412, u"precondition_failed"_qs,
                         u"The resource has been modified. Please retrieve the resource again and retry"_qs);
    }
    // Checked after every validation, so refused uploads still get their error, while a valid one
    // is answered with HttpResponse::dropped() before anything is stored.
    if (DropUploads)
        return HttpResponse::dropped();
    // A version replaces the target's content in place; a new file is added in the application
    // folder.
    FakeCloudFile* stored = target;
    if (stored)
        changeFile(*stored, content);
    else
        stored = &add(name, appFolderId(), content, false);
    return HttpResponse::json({{u"total_count"_qs, 1}, {u"entries"_qs, QJsonArray{itemJson(*stored)}}}, 201);
}

} // namespace testsupport
