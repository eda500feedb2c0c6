/*
 * Adapts the cloud-store base to OneDrive through Microsoft Graph. readDrive lists the children of
 * the special documents folder and keeps the first folder named CloudAppFolderName, ignoring case.
 * Its id goes into FFolderId and listChildren reads its children, following each page's next link,
 * and otherwise createFolder makes the folder there and reports an empty listing. storeFile
 * uploads to a path under FFolderId, so readDrive must have run on this object first. itemUrl
 * builds every item address from an id, and itemOf maps Graph's item objects, whose eTag serves as
 * the revision.
 */
#include "storage/LWOneDrive4B.h"

#include "storage/CloudQuery.h"

#include <QJsonArray>

namespace {

const QString DocumentsChildren = QStringLiteral("/me/drive/special/documents/children");

} // namespace

TLWOneDrive4B::TLWOneDrive4B(const TCloudEnvironment& environment, QObject* parent)
    : TCloudStoreBase(TFileLocation::flOneDrive, environment, parent)
{
}

TCloudSignInSetup TLWOneDrive4B::signInSetup() const
{
    TCloudSignInSetup setup;
    setup.Port = ReturnPort;
    // offline_access brings the refresh token.
    setup.Scope = QStringLiteral("Files.ReadWrite offline_access");
    return setup;
}

TCloudRequest TLWOneDrive4B::tokenTestRequest() const
{
    TCloudRequest request;
    request.Url = apiUrl(QStringLiteral("/me/drive"));
    SetEncodedQuery(request.Url, {{u"$select"_qs, u"id"_qs}});
    return request;
}

void TLWOneDrive4B::readDrive(const TRemoteJobPtr& job, const TItemsHandler& done)
{
    // The documents listing is itself read through every page before the search runs.
    listChildren(job, apiUrl(DocumentsChildren), {}, [this, job, done](const QList<TRemoteItem>& documents) {
        for (const TRemoteItem& item : documents) {
            if (item.IsFolder && item.Name.compare(CloudAppFolderName, Qt::CaseInsensitive) == 0) {
                FFolderId = item.Id;
                // Returning skips createFolder, which runs only when no child matched.
                listChildren(job, itemUrl(item.Id, u"/children"_qs), {}, done);
                return;
            }
        }
        createFolder(job, done);
    });
}

void TLWOneDrive4B::listChildren(const TRemoteJobPtr& job, const QUrl& url, QList<TRemoteItem> items,
                                 const TItemsHandler& done)
{
    TCloudRequest request;
    request.Url = url;
    // items is captured by copy in a mutable lambda, so each page appends to the list that is
    // handed on.
    send(job, request, [this, job, items, done](const TCloudAnswer& answer) mutable {
        const QJsonObject page = answer.json();
        for (const QJsonValue& value : page.value(u"value"_qs).toArray())
            items.append(itemOf(value.toObject()));
        // The next link is a complete URL and is requested as it stands. Its absence ends the
        // chain and calls done once.
        const QString next = page.value(u"@odata.nextLink"_qs).toString();
        if (next.isEmpty())
            done(items);
        else
            listChildren(job, QUrl(next), std::move(items), done);
    });
}

void TLWOneDrive4B::createFolder(const TRemoteJobPtr& job, const TItemsHandler& done)
{
    TCloudRequest request;
    request.Verb = "POST";
    request.Url = apiUrl(DocumentsChildren);
    // "fail": a folder another device created meanwhile is not replaced by an empty one.
    request.setJson(QJsonObject{{u"name"_qs, CloudAppFolderName},
                                {u"folder"_qs, QJsonObject()},
                                {u"@microsoft.graph.conflictBehavior"_qs, u"fail"_qs}});
    send(job, request, [this, done](const TCloudAnswer& answer) {
        // The folder's id is read from the answer. The new folder is empty, so the empty list is
        // reported.
        FFolderId = itemOf(answer.json()).Id;
        done({});
    });
}

TCloudRequest TLWOneDrive4B::downloadRequest(const TRemoteItem& item) const
{
    TCloudRequest request;
    request.Url = itemUrl(item.Id, u"/content"_qs);
    // The service answers with a redirection to a short-lived address on its storage host.
    request.FollowToStorageHost = true;
    return request;
}

void TLWOneDrive4B::storeFile(const TRemoteJobPtr& job, QIODevice* file, const QString& name,
                              const std::optional<TRemoteItem>& existing,
                              const std::function<void(const TRemoteItem&)>& done)
{
    TCloudRequest request;
    request.Verb = "PUT";
    // The folder is addressed by id and the file by name relative to it, each encoded as one
    // segment, so the same URL both creates and replaces.
    request.Url = contentUrl(u"/me/drive/items/"_qs + EncodedSegment(FFolderId) + u":/"_qs + EncodedSegment(name) +
                             u":/content"_qs);
    request.BodyDevice = file;
    request.addHeader("Content-Type", "application/octet-stream");
    // The service itself refuses (412, 409) when the file is no longer the one the program knows.
    if (existing && !existing->Revision.isEmpty())
        request.addHeader("If-Match", existing->Revision.toUtf8());
    else
        SetEncodedQuery(request.Url, {{u"@microsoft.graph.conflictBehavior"_qs, u"fail"_qs}});
    send(job, request, [done](const TCloudAnswer& answer) { done(itemOf(answer.json())); });
}

TCloudRequest TLWOneDrive4B::removeRequest(const TRemoteItem& item) const
{
    TCloudRequest request;
    request.Verb = "DELETE";
    request.Url = itemUrl(item.Id);
    return request;
}

QUrl TLWOneDrive4B::itemUrl(const QString& id, const QString& tail) const
{
    // tail is appended after the encoded id, so "/children" gives "/me/drive/items/" + encoded id
    // + "/children". The empty default addresses the item itself.
    return apiUrl(u"/me/drive/items/"_qs + EncodedSegment(id) + tail);
}

TRemoteItem TLWOneDrive4B::itemOf(const QJsonObject& json)
{
    TRemoteItem item;
    item.Id = json.value(u"id"_qs).toString();
    item.Name = json.value(u"name"_qs).toString();
    // A missing size gives -1.
    item.Size = json.value(u"size"_qs).toInteger(-1);
    // The presence of the "folder" key, not its value, marks a folder; the object may be empty.
    item.IsFolder = json.contains(u"folder"_qs);
    item.Created = ParseCloudTime(json.value(u"createdDateTime"_qs).toString());
    item.Modified = ParseCloudTime(json.value(u"lastModifiedDateTime"_qs).toString());
    // This eTag is the value storeFile later sends back in If-Match.
    item.Revision = json.value(u"eTag"_qs).toString();
    return item;
}
