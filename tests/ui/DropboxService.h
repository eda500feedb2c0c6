/*
 * Every endpoint is registered in the constructor through route, which checks
 * OAuthMock::authorized before the handler runs and otherwise answers with
 * OAuthMock::unauthorized. The public Files map is the only store: put and upload write into it,
 * listing, metadata and download read it, and delete_v2 removes from it. Paths in requests reach
 * the map only through nameOf, so "id:", "rev:" and slash paths in any letter case all resolve to
 * one key. Revisions and modification times come from the FSerial counter shared by put and
 * upload, so each write gets a fresh revision and a later time.
 */
#pragma once

// A Dropbox of the test's own on a test HTTP server: the application folder's files in memory, answered in the
// service's JSON shapes (list, download, upload with a revision, delete, the account of the token's owner), each
// request refused unless it carries the current access token of the OAuth endpoints beside it.
#include "HttpServer.h"
#include "OAuthMock.h"
#include "settings/CloudServiceSettings.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

namespace testsupport {

class DropboxService
{
public:
    // One stored file: its bytes, the revision its last write gave it, and the time reported as
    // both client and server modification.
    struct File
    {
        QByteArray Content;
        QString Rev;
        QDateTime Modified;
    };

    explicit DropboxService(HttpServer& server, OAuthMock& oauth) : FServer(server), FOAuth(oauth)
    {
        // The account and check/user routes do not look at the folder; check/user echoes the
        // request's "query" back as "result".
        route("/2/users/get_current_account", [](const HttpRequest&) {
            return HttpResponse::json({{"account_id", "dbid:test"}, {"email", "family@example.org"}});
        });
        route("/2/check/user", [](const HttpRequest& request) {
            return HttpResponse::json({{"result", request.json().value("query").toString()}});
        });
        // Both the first listing and its continuation return the whole folder in one page with
        // has_more false, so a client that follows the cursor gets the same entries again.
        route("/2/files/list_folder", [this](const HttpRequest&) { return listing(); });
        route("/2/files/list_folder/continue", [this](const HttpRequest&) { return listing(); });
        route("/2/files/get_metadata", [this](const HttpRequest& request) {
            const QString name = nameOf(request.json().value("path").toString());
            return Files.contains(name) ? HttpResponse::json(metadata(name)) : notFound();
        });
        route("/2/files/download", [this](const HttpRequest& request) {
            // Download reads its argument from the Dropbox-API-Arg header rather than the body,
            // and it sends the metadata back in the Dropbox-API-Result header beside the raw
            // bytes.
            const QString name = nameOf(request.jsonHeader("Dropbox-API-Arg").value("path").toString());
            if (!Files.contains(name))
                return notFound();
            HttpResponse answer = HttpResponse::bytes(Files[name].Content);
            answer.Headers.append(
                {"Dropbox-API-Result", QJsonDocument(metadata(name)).toJson(QJsonDocument::Compact)});
            return answer;
        });
        route("/2/files/upload", [this](const HttpRequest& request) { return upload(request); });
        route("/2/files/delete_v2", [this](const HttpRequest& request) {
            const QString name = nameOf(request.json().value("path").toString());
            if (!Files.contains(name))
                return notFound();
            // The metadata is taken before the removal because metadata reads Files[name] and must
            // still find the entry.
            const QJsonObject gone = metadata(name);
            Files.remove(name);
            return HttpResponse::json({{"metadata", gone}});
        });
    }

    // The service's settings for an adapter: this server for every address, the OAuth mock's client.
    TCloudServiceSettings settings() const
    {
        TCloudServiceSettings s;
        s.AppKey = QString::fromLatin1(OAuthMock::ClientId);
        s.AppSecret = QString::fromLatin1(OAuthMock::ClientSecret);
        s.ApiUrl = FServer.url();
        s.ContentUrl = FServer.url();
        s.AuthorizeUrl = FOAuth.authorizeUrl();
        s.TokenUrl = FOAuth.tokenUrl();
        return s;
    }

    // Stores a file as another client would: new content, new revision.
    void put(const QString& name, const QByteArray& content)
    {
        // The revision is the incremented serial as 12 zero-padded lowercase hex digits, so the
        // third write gives "000000000003". The time is a fixed UTC day at 08:00 plus the serial
        // in seconds, so the third write is 08:00:03 and later writes sort after earlier ones.
        Files[name] = {content, QStringLiteral("%1").arg(++FSerial, 12, 16, QLatin1Char('0')),
                       QDateTime(QDate(2026, 12, 1), QTime(8, 0).addSecs(FSerial), QTimeZone::UTC)};
    }

    // Public so that a test can seed or inspect the folder directly; keys are names without a
    // leading slash, as nameOf produces them.
    QMap<QString, File> Files;

private:
    void route(const char* path, const HttpServer::Handler& handler)
    {
        // Every route answers POST only, and the token check runs first, so a refused request
        // never reaches Files.
        FServer.route("POST", QString::fromLatin1(path), [this, handler](const HttpRequest& request) {
            return FOAuth.authorized(request) ? handler(request) : OAuthMock::unauthorized();
        });
    }

    // "/Family.lwkd", "id:<name>" or "rev:<rev>" as the name of a file of the folder.
    QString nameOf(const QString& path) const
    {
        // An "id:" path yields the text after the prefix even when no such file exists, which is
        // why the callers still check Files.contains.
        if (path.startsWith(QLatin1String("id:")))
            return path.mid(3);
        // A "rev:" path matches only the file whose current revision it names; an older revision
        // falls through and ends up treated as a literal name.
        for (auto it = Files.begin(); it != Files.end(); ++it)
            if (path == QLatin1String("rev:") + it->Rev)
                return it.key();
        const QString name = path.startsWith(QLatin1Char('/')) ? path.mid(1) : path;
        // Names match without regard to case, but the stored spelling is returned so the map key
        // is exact: "/family.LWKD" finds "Family.lwkd". An unknown name comes back without its
        // slash, ready to be a new key.
        for (auto it = Files.begin(); it != Files.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.key();
        return name;
    }

    // The name must exist: Files[name] on a const QMap returns a default File for a missing key,
    // and the metadata would then describe an empty file.
    QJsonObject metadata(const QString& name) const
    {
        const File& file = Files[name];
        const QString time = file.Modified.toString(Qt::ISODate);
        // The id is "id:" plus the name, which nameOf turns back into the same key, and path_lower
        // is the lowercased form a lookup in any case would match.
        return {{".tag", "file"},
                {"name", name},
                {"id", QStringLiteral("id:") + name},
                {"path_lower", QLatin1Char('/') + name.toLower()},
                {"path_display", QLatin1Char('/') + name},
                {"client_modified", time},
                {"server_modified", time},
                {"rev", file.Rev},
                {"size", qint64(file.Content.size())},
                {"is_downloadable", true}};
    }

    HttpResponse listing() const
    {
        QJsonArray entries;
        for (auto it = Files.begin(); it != Files.end(); ++it)
            entries.append(metadata(it.key()));
        return HttpResponse::json({{"entries", entries}, {"cursor", "cursor-1"}, {"has_more", false}});
    }

    static HttpResponse notFound()
    {
        // A 409 whose error tag is path/not_found is the shape the client reads as a missing file,
        // distinct from the OAuth refusal.
        return HttpResponse::json({{"error_summary", "path/not_found/.."},
                                   {"error", QJsonObject{{".tag", "path"}, {"path", QJsonObject{{".tag", "not_found"}}}}}},
                                  409);
    }

    HttpResponse upload(const HttpRequest& request)
    {
        const QJsonObject argument = request.jsonHeader("Dropbox-API-Arg");
        const QString name = nameOf(argument.value("path").toString());
        const QJsonValue modeValue = argument.value("mode");
        // "mode" arrives either as a plain string such as "add" or as an object whose ".tag" is
        // "update" and whose "update" member holds the revision the client last saw; for a string
        // mode the expected revision is empty.
        const QString mode = modeValue.isObject() ? modeValue.toObject().value(".tag").toString() : modeValue.toString();
        const QString expected = modeValue.toObject().value("update").toString();
        // "add" refuses an existing file and "update" one whose revision moved on; neither renames.
        const bool conflict = Files.contains(name) && (mode != QLatin1String("update") || Files[name].Rev != expected);
        // With a file at "000000000003": add conflicts, and update with "000000000002" conflicts.
        // Update of a missing name also conflicts rather than creating it. Add of a new name, or
        // update with "000000000003", goes through.
        if (conflict || (mode == QLatin1String("update") && !Files.contains(name)))
            return HttpResponse::json(
                {{"error_summary", "path/conflict/file/.."},
                 {"error", QJsonObject{{".tag", "path"},
                                       {"reason", QJsonObject{{".tag", "conflict"}, {"conflict", QJsonObject{{".tag", "file"}}}}}}}},
                409);
        // put gives the upload a new revision and time, so the returned metadata carries the
        // revision the client must send with its next update.
        put(name, request.Body);
        return HttpResponse::json(metadata(name));
    }

    HttpServer& FServer;
    OAuthMock& FOAuth;
    // Shared by every write; it starts at 0, so the first revision is 1.
    int FSerial = 0;
};

} // namespace testsupport
