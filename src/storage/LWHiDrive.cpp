/*
 * Adapts the cloud-store base to HiDrive's API 2.1, where entries are addressed by id through the
 * "pid" parameter. readDrive lists the subfolders of the home folder and keeps the first one whose
 * name equals CloudAppFolderName, ignoring case. Its id goes into FFolderId and listFolder reads
 * all its members in one request, and otherwise createFolder makes the folder under home and
 * reports an empty listing. storeFile writes into FFolderId and then fetches the stored entry
 * again through readItem. This way uploads and listings both pass through itemOf with the same
 * fields.
 */
#include "storage/LWHiDrive.h"

#include "storage/CloudQuery.h"

#include <QJsonArray>

namespace {

// The fields of an entry that itemOf() reads, for the listing (as members) and for a single entry.
const QString ItemFields = QStringLiteral("id,name,type,size,ctime,mtime,chash");

// Prefixes each field with "members.": for example "id,name" becomes "members.id,members.name".
// The listing then returns, for each member, exactly the fields itemOf reads.
QString MemberFields()
{
    QStringList fields;
    for (const QString& field : ItemFields.split(u','))
        fields.append(u"members."_qs + field);
    return fields.join(u',');
}

QDateTime TimeOf(const QJsonValue& seconds)
{
    // Times come as seconds since the epoch in JSON numbers. 60 gives one minute past the epoch in
    // UTC, and a missing or non-numeric value gives an invalid QDateTime.
    return seconds.isDouble() ? QDateTime::fromSecsSinceEpoch(seconds.toInteger(), Qt::UTC) : QDateTime();
}

} // namespace

TLWHiDrive::TLWHiDrive(const TCloudEnvironment& environment, QObject* parent)
    : TCloudStoreBase(TFileLocation::flHiDrive, environment, parent)
{
}

TCloudSignInSetup TLWHiDrive::signInSetup() const
{
    TCloudSignInSetup setup;
    setup.Port = ReturnPort;
    setup.Scope = QStringLiteral("user,rw");
    return setup;
}

TCloudRequest TLWHiDrive::tokenTestRequest() const
{
    TCloudRequest request;
    request.Url = apiUrl(QStringLiteral("/2.1/user/me"));
    SetEncodedQuery(request.Url, {{u"fields"_qs, u"id"_qs}});
    return request;
}

void TLWHiDrive::readDrive(const TRemoteJobPtr& job, const TItemsHandler& done)
{
    TCloudRequest request;
    request.Url = apiUrl(QStringLiteral("/2.1/dir/home"));
    // members=dir asks only for subfolders, with just the id and name the loop reads. Home's own
    // id is fetched for createFolder.
    SetEncodedQuery(request.Url, {{u"members"_qs, u"dir"_qs}, {u"fields"_qs, u"id,path,members.id,members.name"_qs}});
    send(job, request, [this, job, done](const TCloudAnswer& answer) {
        const QJsonObject home = answer.json();
        for (const QJsonValue& member : home.value(u"members"_qs).toArray()) {
            const QJsonObject folder = member.toObject();
            // Ignoring letter case means a folder whose name differs only in case is reused
            // instead of making a second one.
            if (folder.value(u"name"_qs).toString().compare(CloudAppFolderName, Qt::CaseInsensitive) == 0) {
                FFolderId = folder.value(u"id"_qs).toString();
                listFolder(job, done);
                return;
            }
        }
        // Reached only when no member matched, including when home has no subfolders.
        createFolder(job, home.value(u"id"_qs).toString(), done);
    });
}

void TLWHiDrive::createFolder(const TRemoteJobPtr& job, const QString& homeId, const TItemsHandler& done)
{
    TCloudRequest request;
    request.Verb = "POST";
    request.Url = apiUrl(QStringLiteral("/2.1/dir"));
    SetEncodedQuery(request.Url, {{u"pid"_qs, homeId}, {u"path"_qs, CloudAppFolderName}});
    send(job, request, [this, done](const TCloudAnswer& answer) {
        FFolderId = answer.json().value(u"id"_qs).toString();
        // The new folder is empty, so the empty list is reported without listing it.
        done({});
    });
}

void TLWHiDrive::listFolder(const TRemoteJobPtr& job, const TItemsHandler& done)
{
    TCloudRequest request;
    request.Url = apiUrl(QStringLiteral("/2.1/dir"));
    // members=all lists files and folders alike in one request. No paging is followed here.
    SetEncodedQuery(request.Url, {{u"pid"_qs, FFolderId}, {u"members"_qs, u"all"_qs}, {u"fields"_qs, MemberFields()}});
    send(job, request, [done](const TCloudAnswer& answer) {
        QList<TRemoteItem> items;
        for (const QJsonValue& member : answer.json().value(u"members"_qs).toArray())
            items.append(itemOf(member.toObject()));
        done(items);
    });
}

TCloudRequest TLWHiDrive::downloadRequest(const TRemoteItem& item) const
{
    TCloudRequest request;
    request.Url = contentUrl(QStringLiteral("/2.1/file"));
    SetEncodedQuery(request.Url, {{u"pid"_qs, item.Id}});
    return request;
}

void TLWHiDrive::storeFile(const TRemoteJobPtr& job, QIODevice* file, const QString& name,
                           const std::optional<TRemoteItem>& existing,
                           const std::function<void(const TRemoteItem&)>& done)
{
    TCloudRequest request;
    // POST creates and refuses an existing name; PUT replaces.
    request.Verb = existing ? "PUT" : "POST";
    request.Url = contentUrl(QStringLiteral("/2.1/file"));
    // The target is the folder id plus the name, not existing's id, so PUT replaces whatever file
    // has that name in the folder.
    SetEncodedQuery(request.Url, {{u"dir_id"_qs, FFolderId}, {u"name"_qs, name}});
    request.BodyDevice = file;
    request.addHeader("Content-Type", "application/octet-stream");
    send(job, request, [this, job, done](const TCloudAnswer& answer) {
        // done is called only after a second request has read the entry under the id the upload
        // answered with.
        readItem(job, answer.json().value(u"id"_qs).toString(), done);
    });
}

void TLWHiDrive::readItem(const TRemoteJobPtr& job, const QString& id,
                          const std::function<void(const TRemoteItem&)>& done)
{
    TCloudRequest request;
    request.Url = apiUrl(QStringLiteral("/2.1/meta"));
    // The fields have no "members." prefix here, because the meta answer is the entry itself.
    SetEncodedQuery(request.Url, {{u"pid"_qs, id}, {u"fields"_qs, ItemFields}});
    send(job, request, [done](const TCloudAnswer& answer) { done(itemOf(answer.json())); });
}

TCloudRequest TLWHiDrive::removeRequest(const TRemoteItem& item) const
{
    TCloudRequest request;
    request.Verb = "DELETE";
    // Folders and files are deleted through different endpoints, chosen by IsFolder.
    request.Url = apiUrl(item.IsFolder ? u"/2.1/dir"_qs : u"/2.1/file"_qs);
    SetEncodedQuery(request.Url, {{u"pid"_qs, item.Id}});
    return request;
}

TRemoteItem TLWHiDrive::itemOf(const QJsonObject& json)
{
    TRemoteItem item;
    item.Id = json.value(u"id"_qs).toString();
    item.Name = json.value(u"name"_qs).toString();
    // A missing size gives -1.
    item.Size = json.value(u"size"_qs).toInteger(-1);
    item.IsFolder = json.value(u"type"_qs).toString() == u"dir"_qs;
    item.Created = TimeOf(json.value(u"ctime"_qs));
    item.Modified = TimeOf(json.value(u"mtime"_qs));
    const QString hash = json.value(u"chash"_qs).toString();
    // Without chash, the mtime seconds become the revision as decimal text: mtime 1234 gives
    // "1234", and a missing mtime gives "0".
    item.Revision = !hash.isEmpty() ? hash : QString::number(json.value(u"mtime"_qs).toInteger());
    return item;
}
