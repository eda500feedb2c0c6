#include "storage/LWDropbox.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Dropbox takes the arguments of content calls as JSON in an HTTP header, which must stay ASCII: every other
// character is written as a JSON escape.
QByteArray headerJson(const QJsonObject& json)
{
    const QString text = QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            out += char(c.unicode());
        else
            out += "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    }
    return out;
}

QString pathOf(const QString& name)
{
    return QLatin1Char('/') + name;
}

// An item's address: its identifier ("id:...") when known, which survives a rename.
QString addressOf(const TRemoteItem& item)
{
    return item.Id.isEmpty() ? pathOf(item.Name) : item.Id;
}

} // namespace

TLWDropbox::TLWDropbox(const TCloudEnvironment& environment, QObject* parent)
    : TCloudStoreBase(TFileLocation::flDropbox, environment, parent)
{
}

TCloudSignInSetup TLWDropbox::signInSetup() const
{
    TCloudSignInSetup setup;
    setup.Port = ReturnPort;
    // Without it the service gives a short-lived access token only, and every run would ask for a sign-in.
    setup.ExtraParameters.insert(QStringLiteral("token_access_type"), QStringLiteral("offline"));
    return setup;
}

TCloudRequest TLWDropbox::tokenTestRequest() const
{
    TCloudRequest request;
    request.Verb = "POST";
    request.Url = apiUrl(QStringLiteral("/2/users/get_current_account"));
    return request;
}

// A file or folder entry of list_folder or the metadata of an upload.
static TRemoteItem itemOf(const QJsonObject& entry)
{
    TRemoteItem item;
    item.Name = entry.value(QLatin1String("name")).toString();
    item.Id = entry.value(QLatin1String("id")).toString();
    item.IsFolder = entry.value(QLatin1String(".tag")).toString() == QLatin1String("folder");
    if (!item.IsFolder) {
        item.Size = entry.value(QLatin1String("size")).toVariant().toLongLong();
        item.Modified = ParseCloudTime(entry.value(QLatin1String("server_modified")).toString());
        item.Revision = entry.value(QLatin1String("rev")).toString();
    }
    return item;
}

void TLWDropbox::readDrive(const TRemoteJobPtr& job, const TItemsHandler& done)
{
    // In application-folder mode the service made the folder with the application; its root is "".
    TCloudRequest request;
    request.Verb = "POST";
    request.Url = apiUrl(QStringLiteral("/2/files/list_folder"));
    request.setJson({{QStringLiteral("path"), QString()},
                     {QStringLiteral("recursive"), false},
                     {QStringLiteral("include_deleted"), false}});
    readPage(job, request, {}, done);
}

void TLWDropbox::readPage(const TRemoteJobPtr& job, const TCloudRequest& request, QList<TRemoteItem> items,
                          const TItemsHandler& done)
{
    send(job, request, [this, job, items, done](const TCloudAnswer& answer) mutable {
        const QJsonObject page = answer.json();
        for (const QJsonValue& value : page.value(QLatin1String("entries")).toArray()) {
            const QJsonObject entry = value.toObject();
            const QString tag = entry.value(QLatin1String(".tag")).toString();
            if (tag == QLatin1String("file") || tag == QLatin1String("folder"))
                items.append(itemOf(entry));
        }
        if (!page.value(QLatin1String("has_more")).toBool())
            return done(items);
        TCloudRequest next;
        next.Verb = "POST";
        next.Url = apiUrl(QStringLiteral("/2/files/list_folder/continue"));
        next.setJson({{QStringLiteral("cursor"), page.value(QLatin1String("cursor")).toString()}});
        readPage(job, next, items, done);
    });
}

TCloudRequest TLWDropbox::downloadRequest(const TRemoteItem& item) const
{
    TCloudRequest request;
    request.Verb = "POST";
    request.Url = contentUrl(QStringLiteral("/2/files/download"));
    request.addHeader("Dropbox-API-Arg", headerJson({{QStringLiteral("path"), addressOf(item)}}));
    return request;
}

void TLWDropbox::storeFile(const TRemoteJobPtr& job, QIODevice* file, const QString& name,
                           const std::optional<TRemoteItem>& existing,
                           const std::function<void(const TRemoteItem&)>& done)
{
    // "update" with the revision: the service itself refuses to overwrite a file that changed in the meantime,
    // and "add" without renaming refuses to overwrite one that appeared.
    const QJsonValue mode = existing ? QJsonValue(QJsonObject{{QStringLiteral(".tag"), QStringLiteral("update")},
                                                              {QStringLiteral("update"), existing->Revision}})
                                     : QJsonValue(QStringLiteral("add"));
    TCloudRequest request;
    request.Verb = "POST";
    request.Url = contentUrl(QStringLiteral("/2/files/upload"));
    request.addHeader("Dropbox-API-Arg", headerJson({{QStringLiteral("path"), pathOf(name)},
                                                     {QStringLiteral("mode"), mode},
                                                     {QStringLiteral("autorename"), false},
                                                     {QStringLiteral("mute"), true},
                                                     {QStringLiteral("strict_conflict"), true}}));
    request.addHeader("Content-Type", "application/octet-stream");
    request.BodyDevice = file;
    send(job, request, [done](const TCloudAnswer& answer) {
        TRemoteItem item = itemOf(answer.json());
        item.IsFolder = false; // the upload's metadata carries no ".tag"
        done(item);
    });
}

TCloudRequest TLWDropbox::removeRequest(const TRemoteItem& item) const
{
    TCloudRequest request;
    request.Verb = "POST";
    request.Url = apiUrl(QStringLiteral("/2/files/delete_v2"));
    request.setJson({{QStringLiteral("path"), addressOf(item)}});
    return request;
}

TRemoteError TLWDropbox::errorOf(const TCloudAnswer& answer) const
{
    // Every refusal about a path comes as 409; only a conflict is one.
    if (answer.Status == 409)
        return serviceMessage(answer).contains(QLatin1String("conflict")) ? TRemoteError::Conflict
                                                                          : TRemoteError::Remote;
    return TCloudStoreBase::errorOf(answer);
}
