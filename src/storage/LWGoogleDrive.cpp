/*
 * Adapts the cloud-store base to Google Drive's v3 API. readDrive searches the drive root for a
 * folder named CloudAppFolderName that is not in the trash; when one is found, its id goes into
 * FFolderId and listFolder reads its children page by page, and otherwise createFolder makes the
 * folder and reports an empty listing. storeFile puts new files under FFolderId, so readDrive must
 * have run on this object first. Existing files are patched under their id. Downloads and removals
 * are built from the item id alone. itemOf turns each file resource into a TRemoteItem the same
 * way for listings and uploads.
 */
#include "storage/LWGoogleDrive.h"

#include "crypto/LWException.h"
#include "storage/CloudQuery.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace {

// The fields of a file this adapter reads.
const QString FileFields = QStringLiteral("id,name,mimeType,size,createdTime,modifiedTime,headRevisionId,trashed");

// A URL with its query values percent-encoded whole (Drive's search expressions hold "=", "'" and spaces).
QUrl withQuery(QUrl url, const QList<QPair<QString, QString>>& parameters)
{
    SetEncodedQuery(url, parameters);
    // The URL is taken by value, so the caller's copy stays untouched and the one with the query
    // is returned.
    return url;
}

// A search term's text between single quotes.
QString quoted(const QString& text)
{
    // Backslashes are doubled before quotes are escaped, so the name a'b becomes 'a\'b' and the
    // backslash added for the quote is not doubled again.
    QString escaped = text;
    escaped.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("'"), QLatin1String("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// Reads one file resource limited to FileFields, from a listing page, a folder creation or an
// upload answer.
TRemoteItem itemOf(const QJsonObject& file)
{
    TRemoteItem item;
    item.Name = file.value(QLatin1String("name")).toString();
    item.Id = file.value(QLatin1String("id")).toString();
    item.IsFolder = file.value(QLatin1String("mimeType")).toString() == QLatin1String(TLWGoogleDrive::FolderType);
    // Sizes are 64-bit numbers, which the service writes as strings.
    bool known = false;
    const qint64 size = file.value(QLatin1String("size")).toVariant().toLongLong(&known);
    // A missing or non-numeric size gives -1, not 0, so an unknown size stays distinct from an
    // empty file.
    item.Size = known ? size : -1;
    item.Created = ParseCloudTime(file.value(QLatin1String("createdTime")).toString());
    item.Modified = ParseCloudTime(file.value(QLatin1String("modifiedTime")).toString());
    item.Revision = file.value(QLatin1String("headRevisionId")).toString();
    // Without a head revision, the raw modifiedTime text becomes the revision, so it still changes
    // whenever the file is modified.
    if (item.Revision.isEmpty())
        item.Revision = file.value(QLatin1String("modifiedTime")).toString();
    return item;
}

bool isTrashed(const QJsonObject& file)
{
    // A missing "trashed" field reads as false.
    return file.value(QLatin1String("trashed")).toBool();
}

} // namespace

TLWGoogleDrive::TLWGoogleDrive(const TCloudEnvironment& environment, QObject* parent)
    : TCloudStoreBase(TFileLocation::flGoogleDrive, environment, parent)
{
}

TCloudSignInSetup TLWGoogleDrive::signInSetup() const
{
    TCloudSignInSetup setup;
    setup.Port = ReturnPort;
    setup.CallbackPath = QStringLiteral("/");
    setup.Scope = QStringLiteral("https://www.googleapis.com/auth/drive https://www.googleapis.com/auth/drive.file");
    // A refresh token comes only with offline access, and again on a later consent only when asked for.
    setup.ExtraParameters.insert(QStringLiteral("access_type"), QStringLiteral("offline"));
    setup.ExtraParameters.insert(QStringLiteral("prompt"), QStringLiteral("consent"));
    return setup;
}

TCloudRequest TLWGoogleDrive::tokenTestRequest() const
{
    TCloudRequest request;
    request.Url =
        withQuery(apiUrl(QStringLiteral("/drive/v3/about")), {{QStringLiteral("fields"), QStringLiteral("user")}});
    return request;
}

void TLWGoogleDrive::readDrive(const TRemoteJobPtr& job, const TItemsHandler& done)
{
    TCloudRequest request;
    request.Url = withQuery(
        apiUrl(QStringLiteral("/drive/v3/files")),
        {{QStringLiteral("q"), QStringLiteral("name = %1 and mimeType = %2 and 'root' in parents and trashed = false")
                                   .arg(quoted(CloudAppFolderName), quoted(QLatin1String(FolderType)))},
         {QStringLiteral("fields"), QStringLiteral("files(%1)").arg(FileFields)},
         {QStringLiteral("pageSize"), QStringLiteral("1000")}});
    send(job, request, [this, job, done](const TCloudAnswer& answer) {
        for (const QJsonValue& value : answer.json().value(QLatin1String("files")).toArray()) {
            const QJsonObject file = value.toObject();
            const TRemoteItem item = itemOf(file);
            // The first entry that meets all three conditions wins. Only one page of up to 1000
            // results is read, with no page token.
            if (item.Name == CloudAppFolderName && item.IsFolder && !isTrashed(file)) {
                FFolderId = item.Id;
                // Returning leaves the callback, so createFolder below runs only when no entry
                // matched, an empty result included.
                return listFolder(job, FFolderId, {}, QString(), done);
            }
        }
        createFolder(job, done);
    });
}

void TLWGoogleDrive::createFolder(const TRemoteJobPtr& job, const TItemsHandler& done)
{
    TCloudRequest request;
    request.Verb = "POST";
    // Asking for FileFields makes the answer carry the id read below.
    request.Url = withQuery(apiUrl(QStringLiteral("/drive/v3/files")), {{QStringLiteral("fields"), FileFields}});
    request.setJson({{QStringLiteral("name"), CloudAppFolderName},
                     {QStringLiteral("mimeType"), QLatin1String(FolderType)},
                     {QStringLiteral("parents"), QJsonArray{QStringLiteral("root")}}});
    send(job, request, [this, job, done](const TCloudAnswer& answer) {
        FFolderId = itemOf(answer.json()).Id;
        // An answer without an id fails the job with the service's message instead of calling
        // done, and FFolderId stays empty.
        if (FFolderId.isEmpty())
            return fail(job, TRemoteError::Remote,
                        LwTr("The cloud service refused the request: %1").arg(serviceMessage(answer)));
        // A folder made just now has no children, so the empty list is reported without a listing
        // request.
        done({});
    });
}

// Each call reads one page, appends its items that are not in the trash, and calls itself with the
// next token. done is called once, with the items of all pages.
void TLWGoogleDrive::listFolder(const TRemoteJobPtr& job, const QString& folderId, QList<TRemoteItem> items,
                                const QString& pageToken, const TItemsHandler& done)
{
    // One page holds up to 1000 items; further pages follow their token.
    QList<QPair<QString, QString>> parameters = {
        {QStringLiteral("q"), QStringLiteral("%1 in parents").arg(quoted(folderId))},
        {QStringLiteral("fields"), QStringLiteral("nextPageToken,files(%1)").arg(FileFields)},
        {QStringLiteral("pageSize"), QStringLiteral("1000")}};
    // The first call passes an empty token, so the parameter is left out. Later calls carry the
    // nextPageToken of the page before.
    if (!pageToken.isEmpty())
        parameters.append({QStringLiteral("pageToken"), pageToken});
    TCloudRequest request;
    request.Url = withQuery(apiUrl(QStringLiteral("/drive/v3/files")), parameters);
    // items is captured by copy in a mutable lambda, so the appends change the lambda's own list,
    // which is then handed on to the next page.
    send(job, request, [this, job, folderId, items, done](const TCloudAnswer& answer) mutable {
        const QJsonObject page = answer.json();
        for (const QJsonValue& value : page.value(QLatin1String("files")).toArray()) {
            const QJsonObject file = value.toObject();
            if (!isTrashed(file))
                items.append(itemOf(file));
        }
        // A missing nextPageToken reads as an empty string and ends the chain.
        const QString next = page.value(QLatin1String("nextPageToken")).toString();
        if (next.isEmpty())
            done(items);
        else
            listFolder(job, folderId, items, next, done);
    });
}

TCloudRequest TLWGoogleDrive::downloadRequest(const TRemoteItem& item) const
{
    TCloudRequest request;
    // The id is percent-encoded as one path segment. alt=media asks for the file's content instead
    // of its metadata.
    request.Url =
        withQuery(apiUrl(QStringLiteral("/drive/v3/files/") + QString::fromLatin1(QUrl::toPercentEncoding(item.Id))),
                  {{QStringLiteral("alt"), QStringLiteral("media")}});
    return request;
}

void TLWGoogleDrive::storeFile(const TRemoteJobPtr& job, QIODevice* file, const QString& name,
                               const std::optional<TRemoteItem>& existing,
                               const std::function<void(const TRemoteItem&)>& done)
{
    TCloudRequest request;
    if (existing) {
        // The content of the same file replaced: its id, sharing and history stay.
        request.Verb = "PATCH";
        // uploadType=media sends the raw bytes. Asking for FileFields lets itemOf read the answer
        // below.
        request.Url = withQuery(
            contentUrl(QStringLiteral("/upload/drive/v3/files/") +
                       QString::fromLatin1(QUrl::toPercentEncoding(existing->Id))),
            {{QStringLiteral("uploadType"), QStringLiteral("media")}, {QStringLiteral("fields"), FileFields}});
        request.addHeader("Content-Type", "application/octet-stream");
        request.BodyDevice = file;
    } else {
        // A new file: its name and folder and its content in one multipart request.
        const QByteArray boundary = "lockwell-" + QByteArray::number(QRandomGenerator::system()->generate64(), 16) +
                                    QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        // FFolderId is set by readDrive or createFolder and places the new file in the application
        // folder.
        const QJsonObject metadata{{QStringLiteral("name"), name}, {QStringLiteral("parents"), QJsonArray{FFolderId}}};
        request.Verb = "POST";
        request.Url = withQuery(
            contentUrl(QStringLiteral("/upload/drive/v3/files")),
            {{QStringLiteral("uploadType"), QStringLiteral("multipart")}, {QStringLiteral("fields"), FileFields}});
        request.addHeader("Content-Type", "multipart/related; boundary=" + boundary);
        // The multipart body is built in memory from the whole file, so the device is read from
        // its start even if it was read or written before. The PATCH branch streams through
        // BodyDevice instead.
        file->seek(0);
        request.Body = JoinMultipart(boundary, {{{{"Content-Type", "application/json; charset=UTF-8"}},
                                                 QJsonDocument(metadata).toJson(QJsonDocument::Compact)},
                                                {{{"Content-Type", "application/octet-stream"}}, file->readAll()}});
    }
    request.Transfer = true;
    // Both branches get back a file resource limited to FileFields, which becomes the stored item.
    send(job, request, [done](const TCloudAnswer& answer) { done(itemOf(answer.json())); });
}

TCloudRequest TLWGoogleDrive::removeRequest(const TRemoteItem& item) const
{
    TCloudRequest request;
    request.Verb = "DELETE";
    request.Url = apiUrl(QStringLiteral("/drive/v3/files/") + QString::fromLatin1(QUrl::toPercentEncoding(item.Id)));
    return request;
}
