#pragma once

#include "HttpServer.h"
#include "OAuthMock.h"
#include "settings/CloudServiceSettings.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The files of a cloud service stand-in, and what every stand-in shares: the settings that point an adapter at it
// and the failures a test can switch on. Each service's stand-in answers its own requests in the service's JSON.
namespace testsupport {

struct FakeCloudFile
{
    QString Id;
    QString Name;
    QString Parent; // the folder's Id; "" for the root
    QByteArray Content;
    QString Revision;
    QDateTime Created;
    QDateTime Modified;
    bool Folder = false;
    bool Trashed = false;
};

class FakeCloudService
{
public:
    FakeCloudService(HttpServer& server, OAuthMock& oauth);
    virtual ~FakeCloudService() = default;

    // Addresses on the test server (API and content under different paths), the mock's client and secret.
    TCloudServiceSettings settings() const;
    QString apiPath(const QString& path) const { return QStringLiteral("/api") + path; }
    QString contentPath(const QString& path) const { return QStringLiteral("/content") + path; }

    // The application folder's Id ("" when it is the root); none yet when the service has to create it.
    virtual QString appFolderId() const = 0;
    // A file as another client would store it in the application folder (the folder made first when missing).
    virtual FakeCloudFile& putAppFile(const QString& name, const QByteArray& content);
    // The file of that name in the application folder (not trashed), or none.
    FakeCloudFile* appFile(const QString& name);
    // Another client changes the file: new content, new revision.
    void changeFile(FakeCloudFile& file, const QByteArray& content);

    QList<FakeCloudFile> Files;
    // Failures: downloads stop after this many bytes of content (-1: whole); uploads lose their connection.
    qint64 CutDownloadsAfter = -1;
    bool DropUploads = false;
    // Items per page of a listing; more pages follow the way the service pages.
    int PageSize = 1000;

protected:
    // The handler behind the service's check of the bearer token: a request without the current access token gets
    // refused (with the answer given, or the common 401 answer).
    HttpServer::Handler guarded(HttpServer::Handler handler,
                                const HttpResponse& refusal = OAuthMock::unauthorized()) const;
    FakeCloudFile& add(const QString& name, const QString& parent, const QByteArray& content, bool folder);
    FakeCloudFile* byId(const QString& id);
    // The content as a download's answer, cut when the test asked for it.
    HttpResponse contentAnswer(const FakeCloudFile& file) const;
    QString nextRevision();

    HttpServer& FServer;
    OAuthMock& FOAuth;
    int FSerial = 0;
};

} // namespace testsupport
