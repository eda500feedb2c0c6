#pragma once

#include "storage/CloudSignIn.h"
#include "storage/CloudStore.h"
#include "storage/CloudTokenStore.h"

#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <functional>
#include <optional>

class QSaveFile;

// One HTTP request of an adapter. The bearer header is added by TCloudStoreBase::send().
struct TCloudRequest
{
    QByteArray Verb = "GET";
    QUrl Url;
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
    // A file streamed as the body instead of Body (not owned; seekable, it is rewound when the request is sent again).
    QIODevice* BodyDevice = nullptr;
    // Whether a 401 answer refreshes the access token and sends the request once more.
    bool RefreshOnUnauthorized = true;
    // Whether the access token goes along (not to the token endpoint).
    bool SendToken = true;
    // A download the service answers with a redirection to its storage host: followed there once, without the
    // access token when that is another host (otherwise only redirections on the same host are followed).
    bool FollowToStorageHost = false;

    // A JSON body ("Content-Type: application/json").
    void setJson(const QJsonObject& json);
    void setJsonText(const QByteArray& jsonText);
    void addHeader(const QByteArray& name, const QByteArray& value) { Headers.append({name, value}); }
};

// What came back. Status 0 when no HTTP answer arrived (NetworkError says why).
struct TCloudAnswer
{
    int Status = 0;
    QNetworkReply::NetworkError NetworkError = QNetworkReply::NoError;
    QString NetworkErrorText;
    QByteArray Body; // empty when the body was written to a file
    QList<QNetworkReply::RawHeaderPair> Headers;

    bool ok() const { return Status >= 200 && Status < 300; }
    QByteArray header(const QByteArray& name) const; // ignoring letter case; empty when absent
    QJsonObject json() const;                        // the body as a JSON object; empty when it is none
};

// A date and time of a service's JSON (ISO 8601), as UTC; invalid when empty or malformed.
QDateTime ParseCloudTime(const QString& text);

// One part of a multipart body.
struct TMultipartPart
{
    QList<QPair<QByteArray, QByteArray>> Headers;
    QByteArray Body;
};
// The body of a multipart request: each part after "--boundary", the whole closed by "--boundary--".
QByteArray JoinMultipart(const QByteArray& boundary, const QList<TMultipartPart>& parts);

// The shared side of every adapter: tokens and their refresh, the sign-in, requests with the bearer header, JSON
// answers, the mapping of failures to TRemoteError, progress and cancel, the drive list, downloads into a temporary
// sibling and the revision check before an upload. An adapter says how its service does each step.
class TCloudStoreBase : public ICloudStore
{
    Q_OBJECT
public:
    TCloudStoreBase(TFileLocation location, const TCloudEnvironment& environment, QObject* parent = nullptr);
    ~TCloudStoreBase() override;

    TFileLocation location() const override { return FLocation; }
    int state() const override { return FState; }
    void setState(int state) override;
    void setServiceSettings(const TCloudServiceSettings& service) override { FEnv.Service = service; }

    bool loadTokens() override;
    bool hasTokens() const override { return !FTokens.isEmpty(); }
    TRemoteJobPtr testTokens() override;
    TRemoteJobPtr refreshAccess() override;
    TRemoteJobPtr signIn() override;

    TRemoteJobPtr getDriveInfo() override;
    const QList<TRemoteItem>& driveItems() const override { return FDriveItems; }
    const TRemoteItem* findItem(const QString& name) const override;

    TRemoteJobPtr download(const QString& name, const QString& localPath) override;
    TRemoteJobPtr upload(const QString& localPath, const QString& remoteName, const TRemoteStamp& expected) override;
    TRemoteJobPtr remove(const QString& name) override;
    void signOff() override;

protected:
    using TAnswerHandler = std::function<void(const TCloudAnswer&)>;
    using TItemsHandler = std::function<void(const QList<TRemoteItem>&)>;

    // ---- What each service provides ----

    virtual TCloudSignInSetup signInSetup() const = 0;
    // A cheap request that succeeds exactly when the access token is accepted.
    virtual TCloudRequest tokenTestRequest() const = 0;
    // Finds or creates the application folder and lists its items (files and folders, nothing trashed), then calls
    // done; on failure it fails the job instead (send() does that for failed requests).
    virtual void readDrive(const TRemoteJobPtr& job, const TItemsHandler& done) = 0;
    // The request that answers with the bytes of item.
    virtual TCloudRequest downloadRequest(const TRemoteItem& item) const = 0;
    // Stores file's bytes as name in the application folder: as a new version of existing when there is one (its
    // revision already checked), else as a new file. Calls done with the stored item; on failure it fails the job
    // instead. file stays open until done or the job's end.
    virtual void storeFile(const TRemoteJobPtr& job, QIODevice* file, const QString& name,
                           const std::optional<TRemoteItem>& existing,
                           const std::function<void(const TRemoteItem&)>& done) = 0;
    // The request that deletes item.
    virtual TCloudRequest removeRequest(const TRemoteItem& item) const = 0;
    // The error an answer that is not a success stands for. The default: 401 TRemoteError::Login, 409 and 412
    // TRemoteError::Conflict, anything else TRemoteError::Remote.
    virtual TRemoteError errorOf(const TCloudAnswer& answer) const;

    // ---- Tools for the adapters ----

    const TCloudServiceSettings& service() const { return FEnv.Service; }
    // service().ApiUrl or ContentUrl joined with path (which starts with "/").
    QUrl apiUrl(const QString& path) const;
    QUrl contentUrl(const QString& path) const;

    // Sends request with the bearer header. A 2xx answer goes to then; any other answer fails the job (errorOf()
    // and the service's message) unless otherwise is given, which then receives the HTTP answers that are not a
    // success. No answer at all (or cancel()) always fails the job. A 401 answer is first answered by one refresh
    // of the access token and the request sent again. When sink is given, the body is written to it as it arrives.
    void send(const TRemoteJobPtr& job, const TCloudRequest& request, const TAnswerHandler& then,
              const TAnswerHandler& otherwise = {}, QSaveFile* sink = nullptr);
    // Ends the job with a failure (the drive list and tokens stay as they are).
    void fail(const TRemoteJobPtr& job, TRemoteError error, const QString& text);
    // Ends the job with the service's refusal in answer.
    void failWith(const TRemoteJobPtr& job, const TCloudAnswer& answer);
    // The service's own message in a JSON error answer, or the HTTP status text.
    static QString serviceMessage(const TCloudAnswer& answer);

private:
    TRemoteJobPtr makeJob();
    void dispatch(const TRemoteJobPtr& job, const TCloudRequest& request, QSaveFile* sink, bool mayRefresh,
                  const std::function<void(const TCloudAnswer&)>& answered);
    // Refreshes the access token; done(true) when a new one was obtained and saved.
    void refreshTokens(const TRemoteJobPtr& job, const std::function<void(bool, const TCloudAnswer&)>& done);
    void readDriveInto(const TRemoteJobPtr& job, const std::function<void()>& then);
    // Reads the drive list again and calls then with the file of that name; fails the job when there is none.
    void withCurrentItem(const TRemoteJobPtr& job, const QString& name,
                         const std::function<void(const TRemoteItem&)>& then);
    void complete(const TRemoteJobPtr& job, TRemoteError error, const QString& text,
                  const QList<TRemoteItem>& items = {}, const TRemoteStamp& stamp = {});
    void setDriveItem(const TRemoteItem& item);
    bool saveTokens(QString* errorText = nullptr);

    TFileLocation FLocation;
    TCloudEnvironment FEnv;
    QNetworkAccessManager FNetwork;
    TCloudTokens FTokens;
    QList<TRemoteItem> FDriveItems;
    int FState = stUnknown;
};
