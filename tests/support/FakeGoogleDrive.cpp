/*
 * Serves the v3 routes over the shared Files list: metadata reads, searches and deletion under the
 * API path, multipart creation and media updates under the content path, all behind the common
 * token check. Folders are entries with Folder set, each entry has one parent (empty meaning the
 * root), and resource turns an entry into the file JSON. Searches run the q parameter through
 * matches and page the hits by PageSize; the application folder is found by name at the root and
 * made on demand by putAppFile and putTrashedAppFile.
 */
#include "FakeGoogleDrive.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace testsupport {

namespace {

QString timeText(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

HttpResponse notFound(const QString& id)
{
    return HttpResponse::json({{QStringLiteral("error"), QJsonObject{{QStringLiteral("code"), 404},
                                                                     {QStringLiteral("message"),
                                                                      QStringLiteral("File not found: %1.").arg(id)}}}},
                              404);
}

QString rootAlias(const QString& id)
{
    // Requests call the root "root", while entries at the root have an empty Parent; mapping the
    // alias lets queries and new entries compare with Parent directly.
    return id == QLatin1String("root") ? QString() : id;
}

} // namespace

FakeGoogleDrive::FakeGoogleDrive(HttpServer& server, OAuthMock& oauth) : FakeCloudService(server, oauth)
{
    server.route("GET", apiPath(QStringLiteral("/drive/v3/about")), guarded([](const HttpRequest&) {
                     return HttpResponse::json({{QStringLiteral("kind"), QStringLiteral("drive#about")},
                                                {QStringLiteral("user"), QJsonObject{{QStringLiteral("displayName"),
                                                                                      QStringLiteral("User")}}}});
                 }));
    server.route("GET", apiPath(QStringLiteral("/drive/v3/files")),
                 guarded([this](const HttpRequest& request) { return search(request); }));
    server.route("POST", apiPath(QStringLiteral("/drive/v3/files")),
                 guarded([this](const HttpRequest& request) { return create(request); }));
    server.route("GET", apiPath(QStringLiteral("/drive/v3/files/*")),
                 guarded([this](const HttpRequest& request) { return fileRequest(request); }));
    server.route("DELETE", apiPath(QStringLiteral("/drive/v3/files/*")),
                 guarded([this](const HttpRequest& request) { return fileRequest(request); }));
    server.route("POST", contentPath(QStringLiteral("/upload/drive/v3/files")),
                 guarded([this](const HttpRequest& request) { return uploadNew(request); }));
    server.route("PATCH", contentPath(QStringLiteral("/upload/drive/v3/files/*")),
                 guarded([this](const HttpRequest& request) { return uploadUpdate(request); }));
}

QString FakeGoogleDrive::appFolderId() const
{
    for (const FakeCloudFile& file : Files) {
        // The first untrashed root folder with exactly this name, letter case included.
        if (file.Folder && file.Name == QLatin1String("Lockwell") && file.Parent.isEmpty() && !file.Trashed)
            return file.Id;
    }
    return QString();
}

FakeCloudFile& FakeGoogleDrive::addFolder()
{
    return add(QStringLiteral("Lockwell"), QString(), {}, true);
}

FakeCloudFile& FakeGoogleDrive::putAppFile(const QString& name, const QByteArray& content)
{
    if (appFolderId().isEmpty())
        addFolder();
    return FakeCloudService::putAppFile(name, content);
}

FakeCloudFile& FakeGoogleDrive::putTrashedAppFile(const QString& name, const QByteArray& content)
{
    if (appFolderId().isEmpty())
        addFolder();
    // Always a new entry, even beside an untrashed file of the same name; appFile skips trashed
    // entries, so a later putAppFile adds a separate file rather than reviving this one.
    FakeCloudFile& file = add(name, appFolderId(), content, false);
    file.Trashed = true;
    return file;
}

QJsonObject FakeGoogleDrive::resource(const FakeCloudFile& file) const
{
    QJsonObject json{
        {QStringLiteral("kind"), QStringLiteral("drive#file")},
        {QStringLiteral("id"), file.Id},
        {QStringLiteral("name"), file.Name},
        {QStringLiteral("mimeType"),
         file.Folder ? QLatin1String(FolderType) : QLatin1String("application/octet-stream")},
        {QStringLiteral("trashed"), file.Trashed},
        {QStringLiteral("createdTime"), timeText(file.Created)},
        {QStringLiteral("modifiedTime"), timeText(file.Modified)},
        {QStringLiteral("parents"), QJsonArray{file.Parent.isEmpty() ? QStringLiteral("0AFakeRoot") : file.Parent}}};
    if (!file.Folder) {
        // Size is sent as a decimal string, and folders get neither size nor revision.
        json.insert(QStringLiteral("size"), QString::number(file.Content.size()));
        json.insert(QStringLiteral("headRevisionId"), file.Revision);
    }
    return json;
}

// The search terms the program uses, joined by "and": name = '..', mimeType = '..', '..' in parents,
// trashed = true|false.
bool FakeGoogleDrive::matches(const FakeCloudFile& file, const QString& query) const
{
    static const QRegularExpression term(QStringLiteral(
        R"(^\s*(?:(name|mimeType)\s*=\s*'((?:[^'\\]|\\.)*)'|'((?:[^'\\]|\\.)*)'\s+in\s+parents|trashed\s*=\s*(true|false))\s*$)"));
    // Every part must be one recognised term that holds for the file; an unrecognised term rejects
    // the file, and an empty query gives one empty part that no term matches, so a search without
    // q finds nothing. For "name = 'a' and 'root' in parents and trashed = false" an untrashed
    // root-level file named a passes all three parts.
    for (const QString& part : query.split(QStringLiteral(" and "))) {
        const QRegularExpressionMatch m = term.match(part);
        if (!m.hasMatch())
            return false;
        // Names compare exactly, letter case included, against the quoted text as written.
        if (m.captured(1) == QLatin1String("name") && file.Name != m.captured(2))
            return false;
        if (m.captured(1) == QLatin1String("mimeType") &&
            (file.Folder ? QLatin1String(FolderType) : QLatin1String("application/octet-stream")) != m.captured(2))
            return false;
        // Group 3 is the parent id of an "in parents" term and group 4 the value of a trashed
        // term; an empty capture means the part was another kind of term.
        if (m.capturedLength(3) > 0 && file.Parent != rootAlias(m.captured(3)))
            return false;
        if (m.capturedLength(4) > 0 && file.Trashed != (m.captured(4) == QLatin1String("true")))
            return false;
    }
    return true;
}

HttpResponse FakeGoogleDrive::search(const HttpRequest& request)
{
    const QString query = request.Query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
    // The page token is the offset of the first match to return, absent reading as 0: with
    // PageSize 2 and three matches the first page holds two and nextPageToken "2", the second
    // holds one and no token.
    const int offset = request.Query.queryItemValue(QStringLiteral("pageToken")).toInt();
    QJsonArray files;
    int index = 0;
    for (const FakeCloudFile& file : Files) {
        if (!matches(file, query))
            continue;
        if (index >= offset && index < offset + PageSize)
            files.append(resource(file));
        ++index;
    }
    QJsonObject answer{{QStringLiteral("kind"), QStringLiteral("drive#fileList")},
                       {QStringLiteral("incompleteSearch"), false},
                       {QStringLiteral("files"), files}};
    if (offset + PageSize < index)
        answer.insert(QStringLiteral("nextPageToken"), QString::number(offset + PageSize));
    return HttpResponse::json(answer);
}

HttpResponse FakeGoogleDrive::create(const HttpRequest& request)
{
    const QJsonObject body = request.json();
    // Only folders are made through this route; files are created by uploadNew.
    if (body.value(QLatin1String("mimeType")).toString() != QLatin1String(FolderType))
        return HttpResponse::status(400, "only folders are made here");
    // The first listed parent becomes the new folder's; "root" becomes the empty root Parent.
    const QString parent = rootAlias(body.value(QLatin1String("parents")).toArray().first().toString());
    return HttpResponse::json(resource(add(body.value(QLatin1String("name")).toString(), parent, {}, true)));
}

HttpResponse FakeGoogleDrive::fileRequest(const HttpRequest& request)
{
    const QString id = request.Path.section(QLatin1Char('/'), -1);
    FakeCloudFile* file = byId(id);
    if (!file)
        return notFound(id);
    if (request.Method == "DELETE") {
        // Deletion removes the entry outright rather than trashing it, and answers 204.
        Files.removeIf([&id](const FakeCloudFile& f) { return f.Id == id; });
        return HttpResponse::status(204);
    }
    // alt=media asks for the content, cut as the test set; otherwise the metadata is returned.
    if (request.Query.queryItemValue(QStringLiteral("alt")) == QLatin1String("media"))
        return contentAnswer(*file);
    return HttpResponse::json(resource(*file));
}

HttpResponse FakeGoogleDrive::uploadNew(const HttpRequest& request)
{
    if (DropUploads)
        return HttpResponse::dropped();
    if (request.Query.queryItemValue(QStringLiteral("uploadType")) != QLatin1String("multipart"))
        return HttpResponse::status(400, "uploadType");
    const QByteArray type = request.header("content-type");
    const qsizetype at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/related") || at < 0)
        return HttpResponse::status(400, "not multipart/related");
    // The boundary is everything after "boundary=" (nine characters), prefixed with the two dashes
    // each delimiter line starts with.
    const QByteArray boundary = "--" + type.mid(at + 9);
    // The parts between the boundaries: headers, an empty line, the body (ended by CRLF before the next boundary).
    QList<QByteArray> bodies;
    qsizetype from = request.Body.indexOf(boundary);
    while (from >= 0) {
        const qsizetype start = request.Body.indexOf("\r\n\r\n", from);
        // start is the blank line ending the part's headers and next the CRLF before the following
        // delimiter, so the body lies between start + 4 and next; from then moves onto that
        // delimiter, and at the closing one no blank line follows and the loop stops.
        const qsizetype next = request.Body.indexOf("\r\n" + boundary, from + boundary.size());
        if (start < 0 || next < 0)
            break;
        bodies.append(request.Body.mid(start + 4, next - start - 4));
        from = next + 2;
    }
    // The first part must be the JSON metadata with name and parents, the second the media.
    if (bodies.size() != 2)
        return HttpResponse::status(400, "expected metadata and media");
    const QJsonObject metadata = QJsonDocument::fromJson(bodies[0]).object();
    const QString parent = rootAlias(metadata.value(QLatin1String("parents")).toArray().first().toString());
    return HttpResponse::json(
        resource(add(metadata.value(QLatin1String("name")).toString(), parent, bodies[1], false)));
}

HttpResponse FakeGoogleDrive::uploadUpdate(const HttpRequest& request)
{
    if (DropUploads)
        return HttpResponse::dropped();
    // The file must exist before the upload type is checked, so an unknown id gets 404 even with a
    // wrong uploadType.
    const QString id = request.Path.section(QLatin1Char('/'), -1);
    FakeCloudFile* file = byId(id);
    if (!file)
        return notFound(id);
    if (request.Query.queryItemValue(QStringLiteral("uploadType")) != QLatin1String("media"))
        return HttpResponse::status(400, "uploadType");
    changeFile(*file, request.Body);
    return HttpResponse::json(resource(*file));
}

} // namespace testsupport
