/*
 * Reads the Box drive by finding the application folder among the root's items, creating it when
 * it is missing, and then reading its items page by page. Uploads are built as multipart forms for
 * the upload host, while downloads and removals are single requests returned to the base class.
 * FFolderId is the state these share: readDrive or createFolder set it, and listFolder and the
 * upload of a new file read it. readDrive must therefore succeed before either of those is used.
 */
#include "storage/LWBoxNet.h"

#include "storage/CloudQuery.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace {

// The root's id in the API, used both to read the root and as the parent of a newly created
// application folder.
const QString RootFolderId = QStringLiteral("0");
// The most items one page of a folder listing may hold.
constexpr int PageSize = 1000;

// Only a folder whose name matches exactly counts, so a file with the same name at the root is
// passed over.
bool IsAppFolder(const QJsonObject& entry)
{
    return entry.value(u"type"_qs).toString() == u"folder"_qs &&
           entry.value(u"name"_qs).toString() == CloudAppFolderName;
}

// The folder named in a refusal to create one because the name is taken ("item_name_in_use"): the application
// folder made by another device meanwhile, or one beyond the first page of the root's items.
QString ConflictingFolderId(const QJsonObject& error)
{
    const QJsonValue conflicts = error.value(u"context_info"_qs).toObject().value(u"conflicts"_qs);
    // The conflicts value may be a single object or an array, so it is wrapped to handle both.
    // When it is missing, the wrapped undefined value reads as an empty object, and the function
    // returns an empty string.
    const QJsonArray list = conflicts.isArray() ? conflicts.toArray() : QJsonArray{conflicts};
    for (const QJsonValue& value : list)
        if (IsAppFolder(value.toObject()))
            return value.toObject().value(u"id"_qs).toString();
    return QString();
}

// A quoted value of a Content-Disposition header: quotes and backslashes escaped, line breaks left out.
QByteArray QuotedHeaderValue(const QString& text)
{
    QByteArray quoted;
    // Works byte by byte on UTF-8, so the bytes of multibyte characters pass through unchanged.
    // For example, a"b becomes "a\"b".
    for (const char c : text.toUtf8()) {
        if (c == '\r' || c == '\n')
            continue;
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return '"' + quoted + '"';
}

} // namespace

TLWBoxNet::TLWBoxNet(const TCloudEnvironment& environment, QObject* parent)
    : TCloudStoreBase(TFileLocation::flBoxNet, environment, parent)
{
}

TCloudSignInSetup TLWBoxNet::signInSetup() const
{
    TCloudSignInSetup setup;
    setup.Port = ReturnPort;
    return setup;
}

TCloudRequest TLWBoxNet::tokenTestRequest() const
{
    TCloudRequest request;
    request.Url = apiUrl(QStringLiteral("/2.0/users/me"));
    SetEncodedQuery(request.Url, {{u"fields"_qs, u"id"_qs}});
    return request;
}

void TLWBoxNet::readDrive(const TRemoteJobPtr& job, const TItemsHandler& done)
{
    TCloudRequest request;
    request.Url = apiUrl(u"/2.0/folders/"_qs + RootFolderId);
    send(job, request, [this, job, done](const TCloudAnswer& answer) {
        // Only the items in the root's answer are searched. If the folder lies beyond them,
        // createFolder's 409 refusal still leads to it through ConflictingFolderId.
        const QJsonArray entries = answer.json().value(u"item_collection"_qs).toObject().value(u"entries"_qs).toArray();
        for (const QJsonValue& entry : entries) {
            if (IsAppFolder(entry.toObject())) {
                FFolderId = entry.toObject().value(u"id"_qs).toString();
                listFolder(job, {}, done);
                return;
            }
        }
        // No application folder was found among the root's items, so one is made.
        createFolder(job, done);
    });
}

void TLWBoxNet::createFolder(const TRemoteJobPtr& job, const TItemsHandler& done)
{
    TCloudRequest request;
    request.Verb = "POST";
    request.Url = apiUrl(QStringLiteral("/2.0/folders"));
    request.setJson(
        QJsonObject{{u"name"_qs, CloudAppFolderName}, {u"parent"_qs, QJsonObject{{u"id"_qs, RootFolderId}}}});
    send(
        job, request,
        [this, done](const TCloudAnswer& answer) {
            FFolderId = answer.json().value(u"id"_qs).toString();
            // A folder that was just created is empty, so the listing is skipped and done receives
            // an empty list.
            done({});
        },
        [this, job, done](const TCloudAnswer& answer) {
            // Only a 409 that names an application folder is recovered; any other refusal is
            // reported through failWith.
            const QString existing = answer.Status == 409 ? ConflictingFolderId(answer.json()) : QString();
            if (existing.isEmpty())
                return failWith(job, answer);
            FFolderId = existing;
            listFolder(job, {}, done);
        });
}

void TLWBoxNet::listFolder(const TRemoteJobPtr& job, QList<TRemoteItem> items, const TItemsHandler& done)
{
    TCloudRequest request;
    // FFolderId must already have been set by readDrive or createFolder, otherwise the path names
    // no folder.
    request.Url = apiUrl(u"/2.0/folders/"_qs + EncodedSegment(FFolderId) + u"/items"_qs);
    SetEncodedQuery(request.Url, {{u"fields"_qs, u"type,id,name,size,etag,created_at,modified_at"_qs},
                                  {u"limit"_qs, QString::number(PageSize)},
                                  {u"offset"_qs, QString::number(items.size())}});
    send(job, request, [this, job, items, done](const TCloudAnswer& answer) mutable {
        const QJsonObject page = answer.json();
        const QJsonArray entries = page.value(u"entries"_qs).toArray();
        for (const QJsonValue& entry : entries)
            items.append(itemOf(entry.toObject()));
        // Stopping on an empty page ends the loop even when total_count claims more items than the
        // service delivers. A missing total_count reads as 0, which also stops after the first
        // page.
        if (entries.isEmpty() || items.size() >= page.value(u"total_count"_qs).toInteger())
            done(items);
        else
            listFolder(job, std::move(items), done);
    });
}

TCloudRequest TLWBoxNet::downloadRequest(const TRemoteItem& item) const
{
    TCloudRequest request;
    request.Url = itemUrl(item, u"/content"_qs);
    // The service answers with a redirection to a short-lived address on its storage host.
    request.FollowToStorageHost = true;
    return request;
}

void TLWBoxNet::storeFile(const TRemoteJobPtr& job, QIODevice* file, const QString& name,
                          const std::optional<TRemoteItem>& existing,
                          const std::function<void(const TRemoteItem&)>& done)
{
    // A boundary of our own making cannot occur in the encrypted content by chance, as a fixed word could.
    const QByteArray boundary = "lockwell-" + QUuid::createUuid().toByteArray(QUuid::Id128);
    TMultipartPart attributes;
    attributes.Headers = {{"Content-Disposition", "form-data; name=\"attributes\""},
                          {"Content-Type", "application/json"}};
    // A new version keeps its item's place; only a new file says where it goes.
    QJsonObject attributesJson{{u"name"_qs, name}};
    if (!existing)
        attributesJson.insert(u"parent"_qs, QJsonObject{{u"id"_qs, FFolderId}});
    attributes.Body = QJsonDocument(attributesJson).toJson(QJsonDocument::Compact);
    TMultipartPart content;
    content.Headers = {{"Content-Disposition", "form-data; name=\"file\"; filename=" + QuotedHeaderValue(name)},
                       {"Content-Type", "application/octet-stream"}};
    // The whole file is read into memory, because the multipart body is built in one piece.
    content.Body = file->readAll();

    TCloudRequest request;
    request.Verb = "POST";
    // Uploads go through contentUrl, the upload host, while other requests use apiUrl.
    request.Url = contentUrl(existing ? u"/api/2.0/files/"_qs + EncodedSegment(existing->Id) + u"/content"_qs
                                      : u"/api/2.0/files/content"_qs);
    request.addHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    // The service refuses the new version (412) when the file is no longer the one the program knows.
    if (existing && !existing->Revision.isEmpty())
        request.addHeader("If-Match", existing->Revision.toUtf8());
    request.Body = JoinMultipart(boundary, {attributes, content});
    send(job, request, [this, job, done](const TCloudAnswer& answer) {
        // The stored file comes back as the first entry; an answer without entries is treated as a
        // failure.
        const QJsonArray entries = answer.json().value(u"entries"_qs).toArray();
        if (entries.isEmpty())
            return failWith(job, answer);
        done(itemOf(entries.at(0).toObject()));
    });
}

TCloudRequest TLWBoxNet::removeRequest(const TRemoteItem& item) const
{
    TCloudRequest request;
    request.Verb = "DELETE";
    request.Url = itemUrl(item);
    return request;
}

QUrl TLWBoxNet::itemUrl(const TRemoteItem& item, const QString& tail) const
{
    const QString kind = item.IsFolder ? u"/2.0/folders/"_qs : u"/2.0/files/"_qs;
    return apiUrl(kind + EncodedSegment(item.Id) + tail);
}

TRemoteItem TLWBoxNet::itemOf(const QJsonObject& json)
{
    TRemoteItem item;
    item.Id = json.value(u"id"_qs).toString();
    item.Name = json.value(u"name"_qs).toString();
    // The size is -1 when the answer carries none.
    item.Size = json.value(u"size"_qs).toInteger(-1);
    item.IsFolder = json.value(u"type"_qs).toString() == u"folder"_qs;
    item.Created = ParseCloudTime(json.value(u"created_at"_qs).toString());
    item.Modified = ParseCloudTime(json.value(u"modified_at"_qs).toString());
    // The etag becomes the revision that storeFile later sends as If-Match.
    item.Revision = json.value(u"etag"_qs).toString();
    return item;
}
