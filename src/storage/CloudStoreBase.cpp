/*
 * Shared machinery of the cloud adapters: each operation makes a job, sends its requests through
 * send() and dispatch(), and ends through complete(), which finishes the job from the event loop.
 * dispatch() adds the bearer token, streams a successful download body into a QSaveFile, follows
 * at most one redirection to the storage host, and on a 401 refreshes the tokens once and repeats
 * the request. send() routes the final answer to a success handler, an optional error handler or
 * failWith(), which maps it to a TRemoteError and a message. The service's own requests come from
 * tokenTestRequest(), downloadRequest(), removeRequest(), readDrive() and storeFile(). FTokens and
 * FDriveItems are the state that all operations share.
 */
#include "storage/CloudStoreBase.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTimeZone>

namespace {

QString cannotWriteText(const QString& path)
{
    return LwTr("Cannot write the file \"%1\".").arg(path);
}

// The message for tokens that are missing, refused with 401, or could not be refreshed.
QString signInEndedText()
{
    return LwTr("The cloud service no longer accepts the sign-in. Please sign in again.");
}

// Everything outside the unreserved characters is encoded, so a '+', '&' or '=' inside a token or
// key cannot split or alter the refresh form.
QString formValue(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Errors below the HTTP layer (connection refused or lost, TLS, time-out, cancel): no complete answer arrived,
// even when a status line did.
bool isTransportError(QNetworkReply::NetworkError error)
{
    // QNetworkReply numbers its transport errors below ContentAccessDenied. From there on the
    // codes stand for HTTP-level answers, which still carry a status and a body.
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// The request for the storage host that a redirected download goes on to; none when the answer is no redirection
// to follow (never from https to anything less).
std::optional<TCloudRequest> StorageHostRequest(const TCloudRequest& request, const TCloudAnswer& answer)
{
    const QByteArray location = answer.header("Location");
    // Only a request that asks for it, with a 3xx status and a Location header, goes on. Every
    // other answer reaches the caller unchanged.
    if (!request.FollowToStorageHost || answer.Status < 300 || answer.Status >= 400 || location.isEmpty())
        return std::nullopt;
    const QUrl target = request.Url.resolved(QUrl::fromEncoded(location));
    if (!target.isValid() || (request.Url.scheme() == u"https"_qs && target.scheme() != u"https"_qs))
        return std::nullopt;
    TCloudRequest next = request;
    next.Url = target;
    // Cleared so that the storage host's answer is never followed further: at most one hop per
    // request.
    next.FollowToStorageHost = false;
    // The token goes along only to the very same scheme, host and port. A storage host elsewhere
    // gets the request without Authorization.
    next.SendToken = request.SendToken && target.scheme() == request.Url.scheme() &&
                     target.host() == request.Url.host() && target.port() == request.Url.port();
    return next;
}

} // namespace

QString CloudConnectionText()
{
    return LwTr("Could not connect to the cloud service. Please check your Internet connection.");
}

TRemoteStamp CloudStampOf(const TRemoteItem& item)
{
    TRemoteStamp stamp;
    // Negative sizes are clamped to 0. Modified and Revision are taken as they are.
    stamp.Size = qMax<qint64>(item.Size, 0);
    stamp.Modified = item.Modified;
    stamp.Revision = item.Revision;
    return stamp;
}

void TCloudRequest::setJson(const QJsonObject& json)
{
    setJsonText(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

void TCloudRequest::setJsonText(const QByteArray& jsonText)
{
    Body = jsonText;
    addHeader("Content-Type", "application/json");
}

QByteArray TCloudAnswer::header(const QByteArray& name) const
{
    // Header names compare case-insensitively, as HTTP requires. The first match wins, and a
    // missing header gives an empty array, which StorageHostRequest() treats as absent.
    for (const auto& [key, value] : Headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QByteArray();
}

QJsonObject TCloudAnswer::json() const
{
    // A body that is not a JSON object, such as an HTML error page or an empty body, gives an
    // empty object.
    return QJsonDocument::fromJson(Body).object();
}

QByteArray JoinMultipart(const QByteArray& boundary, const QList<TMultipartPart>& parts)
{
    // Estimate for reserve(): each body plus its delimiter and about 64 bytes per header line,
    // plus the closing delimiter. It only spares reallocations; the appends grow past it when
    // needed.
    qsizetype size = boundary.size() + 8;
    for (const TMultipartPart& part : parts)
        size += part.Body.size() + boundary.size() + 64 * (part.Headers.size() + 1);
    QByteArray body;
    body.reserve(size);
    for (const TMultipartPart& part : parts) {
        // Each part is a delimiter line, its header lines, a blank line, then the body and CRLF.
        // The final "--boundary--" closes the whole. The boundary must not occur inside any body.
        body += "--" + boundary + "\r\n";
        for (const auto& [name, value] : part.Headers)
            body += name + ": " + value + "\r\n";
        body += "\r\n" + part.Body + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return body;
}

TCloudStoreBase::TCloudStoreBase(TFileLocation location, const TCloudEnvironment& environment, QObject* parent)
    : ICloudStore(parent), FLocation(location), FEnv(environment)
{
}

TCloudStoreBase::~TCloudStoreBase() = default;

void TCloudStoreBase::setState(int state)
{
    // No signal when the state stays the same, so listeners see only real changes.
    if (FState == state)
        return;
    FState = state;
    emit stateChanged(state);
}

bool TCloudStoreBase::loadTokens()
{
    // Without a token store the tokens start empty, and hasTokens() then reports false.
    FTokens = FEnv.Tokens ? FEnv.Tokens->load(CloudSection(FLocation)) : TCloudTokens();
    return hasTokens();
}

bool TCloudStoreBase::saveTokens(QString* errorText)
{
    // Without a token store there is nothing to write, and that counts as success.
    return !FEnv.Tokens || FEnv.Tokens->save(CloudSection(FLocation), FTokens, errorText);
}

TRemoteJobPtr TCloudStoreBase::makeJob()
{
    return std::make_shared<TRemoteJob>();
}

// The lambda holds its own shared pointer, so the job lives until the queued call has run, even if
// the caller has dropped its pointer.
void TCloudStoreBase::complete(const TRemoteJobPtr& job, TRemoteError error, const QString& text,
                               const QList<TRemoteItem>& items, const TRemoteStamp& stamp)
{
    // Always from the event loop: the caller has connected to the job before it can finish.
    QMetaObject::invokeMethod(
        job.get(),
        [job, error, text, items, stamp] {
            // A job already finished, for instance by an earlier completion, keeps its first
            // outcome. Later queued completions for it are dropped.
            if (!job->isFinished())
                job->finish(error, text, items, stamp);
        },
        Qt::QueuedConnection);
}

void TCloudStoreBase::fail(const TRemoteJobPtr& job, TRemoteError error, const QString& text)
{
    // Any Login failure resets the state to stUnknown, whatever the operation was.
    if (error == TRemoteError::Login)
        setState(stUnknown);
    complete(job, error, text);
}

void TCloudStoreBase::failWith(const TRemoteJobPtr& job, const TCloudAnswer& answer)
{
    // Status 0 means no HTTP answer arrived. It counts as cancelled only when the job asked for
    // it; an abort for another reason is reported as a connection failure.
    if (answer.Status == 0) {
        if (answer.NetworkError == QNetworkReply::OperationCanceledError && job->isCancelRequested())
            return fail(job, TRemoteError::Cancelled, LwTr("The transfer was cancelled."));
        return fail(job, TRemoteError::Connection, CloudConnectionText());
    }
    const TRemoteError error = errorOf(answer);
    if (error == TRemoteError::Login)
        return fail(job, error, signInEndedText());
    // Other refusals carry the service's own text from serviceMessage(), or "HTTP <status>" when
    // it gave none.
    fail(job, error, LwTr("The cloud service refused the request: %1").arg(serviceMessage(answer)));
}

TRemoteError TCloudStoreBase::errorOf(const TCloudAnswer& answer) const
{
    // A 401 means the token was refused, and 409 and 412 are reported as conflicts. Every other
    // status is a plain refusal by the service.
    switch (answer.Status) {
    case 401:
        return TRemoteError::Login;
    case 409:
    case 412:
        return TRemoteError::Conflict;
    default:
        return TRemoteError::Remote;
    }
}

QString TCloudStoreBase::serviceMessage(const TCloudAnswer& answer)
{
    // Looks for a readable text where the services put it, in this order: "error_summary",
    // "error.message", "error_description", "message", "msg", and "error" when it is a string. The
    // first non-empty string wins. Example: {"error":{"message":"quota"}} gives "quota", while an
    // empty or non-JSON body with status 500 gives "HTTP 500".
    const QJsonObject json = answer.json();
    const QJsonValue error = json.value(QLatin1String("error"));
    for (const QJsonValue& candidate :
         {json.value(QLatin1String("error_summary")), error.toObject().value(QLatin1String("message")),
          json.value(QLatin1String("error_description")), json.value(QLatin1String("message")),
          json.value(QLatin1String("msg")), error}) {
        if (candidate.isString() && !candidate.toString().isEmpty())
            return candidate.toString();
    }
    return QStringLiteral("HTTP %1").arg(answer.Status);
}

QDateTime ParseCloudTime(const QString& text)
{
    // Times with milliseconds are tried first, then plain ISO dates. A valid result is converted
    // to UTC, and unparsable text gives an invalid QDateTime.
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(text, Qt::ISODate);
    return time.isValid() ? time.toUTC() : QDateTime();
}

QUrl TCloudStoreBase::apiUrl(const QString& path) const
{
    return QUrl(FEnv.Service.ApiUrl + path);
}

QUrl TCloudStoreBase::contentUrl(const QString& path) const
{
    return QUrl(FEnv.Service.ContentUrl + path);
}

void TCloudStoreBase::send(const TRemoteJobPtr& job, const TCloudRequest& request, const TAnswerHandler& then,
                           const TAnswerHandler& otherwise, QSaveFile* sink)
{
    // dispatch() handles the 401 refresh as far as the request allows. This lambda then splits the
    // final answer three ways.
    dispatch(job, request, sink, request.RefreshOnUnauthorized,
             [this, job, then, otherwise](const TCloudAnswer& answer) {
                 // Status 0 (nothing received) always goes to failWith(), even when an otherwise
                 // handler is given, so cancels and connection failures are reported the same way
                 // everywhere.
                 if (answer.Status != 0 && answer.ok())
                     then(answer);
                 else if (answer.Status != 0 && otherwise)
                     otherwise(answer);
                 else
                     failWith(job, answer);
             });
}

void TCloudStoreBase::dispatch(const TRemoteJobPtr& job, const TCloudRequest& request, QSaveFile* sink, bool mayRefresh,
                               const std::function<void(const TCloudAnswer&)>& answered)
{
    // A job cancelled before its next request, e.g. between the drive read and the upload, gets a
    // synthetic cancelled answer without touching the network. failWith() reports it as
    // TRemoteError::Cancelled.
    if (job->isCancelRequested()) {
        TCloudAnswer cancelled;
        cancelled.NetworkError = QNetworkReply::OperationCanceledError;
        return answered(cancelled);
    }
    QNetworkRequest r(request.Url);
    // The bearer token must not follow a redirection to another host.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, request.FollowToStorageHost
                                                                 ? QNetworkRequest::ManualRedirectPolicy
                                                                 : QNetworkRequest::SameOriginRedirectPolicy);
    // The reply is aborted after sixty seconds without any data transferred.
    r.setTransferTimeout(60000);
    if (request.SendToken) {
        // The local copy of the token is wiped once the header has been built.
        QString token = FTokens.accessToken();
        r.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        WipeString(token);
    }
    // These headers are set after Authorization, and setRawHeader() replaces a header of the same
    // name.
    for (const auto& [name, value] : request.Headers)
        r.setRawHeader(name, value);

    QNetworkReply* reply;
    if (request.BodyDevice) {
        // Rewound on every send, so a repeat after a token refresh or a redirection sends the
        // whole body again.
        request.BodyDevice->seek(0);
        reply = FNetwork.sendCustomRequest(r, request.Verb, request.BodyDevice);
    } else {
        reply = FNetwork.sendCustomRequest(r, request.Verb, request.Body);
    }

    // Progress is throttled to one report per 100 ms, but the final report (done == total) always
    // passes. The same timer serves the download and the upload signals.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto progress = [job, clock](qint64 done, qint64 total) {
        if (clock->elapsed() >= 100 || (total > 0 && done == total)) {
            clock->restart();
            job->reportProgress(done, total);
        }
    };
    connect(reply, &QNetworkReply::downloadProgress, job.get(), progress);
    connect(reply, &QNetworkReply::uploadProgress, job.get(), progress);
    // cancel() on the job aborts the reply. Its finished() then carries OperationCanceledError,
    // which failWith() turns into TRemoteError::Cancelled.
    connect(job.get(), &TRemoteJob::cancelRequested, reply, &QNetworkReply::abort);

    // Shared by the two lambdas. Once the file refuses bytes, it makes finished() report a local
    // write error instead of the network error the abort produces.
    auto sinkFailed = std::make_shared<bool>(false);
    if (sink) {
        // Only a successful answer's body goes to the file; an error page never replaces anything.
        connect(reply, &QNetworkReply::readyRead, this, [reply, sink, sinkFailed] {
            // A non-2xx body is not read here. It stays in the reply, so finished() can read it as
            // the error answer.
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (status < 200 || status >= 300 || *sinkFailed)
                return;
            const QByteArray bytes = reply->readAll();
            // A short write stops the transfer at once instead of downloading the rest.
            if (sink->write(bytes) != bytes.size()) {
                *sinkFailed = true;
                reply->abort();
            }
        });
    }

    connect(reply, &QNetworkReply::finished, this, [this, job, request, sink, mayRefresh, answered, reply, sinkFailed] {
        reply->deleteLater();
        if (*sinkFailed)
            return fail(job, TRemoteError::LocalFile, cannotWriteText(sink->fileName()));
        TCloudAnswer answer;
        answer.NetworkError = reply->error();
        answer.NetworkErrorText = reply->errorString();
        // Status, headers and body are taken only when an HTTP answer arrived. After a transport
        // error Status stays 0, which the callers read as "nothing received".
        if (!isTransportError(answer.NetworkError)) {
            answer.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            answer.Headers = reply->rawHeaderPairs();
            // What readyRead has not yet delivered of a successful body goes to the file. An error
            // body stays in Body for serviceMessage().
            if (sink && answer.ok())
                sink->write(reply->readAll());
            else
                answer.Body = reply->readAll();
        }
        // A redirection to the storage host is sent as a new request with the same answered
        // callback. mayRefresh is false there, so a 401 from the storage host is not retried.
        if (const std::optional<TCloudRequest> next = StorageHostRequest(request, answer))
            return dispatch(job, *next, sink, false, answered);
        // One refresh per request, since the repeat goes with mayRefresh false. If the refresh
        // does not reach the service, its connection failure is reported. If the service refuses
        // it, the original 401 is reported, which failWith() turns into signInEndedText().
        if (answer.Status == 401 && mayRefresh && !FTokens.refreshToken().isEmpty()) {
            refreshTokens(
                job, [this, job, request, sink, answered, answer](bool refreshed, const TCloudAnswer& refreshAnswer) {
                    if (refreshed)
                        dispatch(job, request, sink, false, answered);
                    else
                        answered(refreshAnswer.Status == 0 ? refreshAnswer : answer);
                });
            return;
        }
        answered(answer);
    });
}

void TCloudStoreBase::refreshTokens(const TRemoteJobPtr& job,
                                    const std::function<void(bool, const TCloudAnswer&)>& done)
{
    // Without a refresh token a fake 401 is returned, so callers handle it like a refusal by the
    // service.
    QString refresh = FTokens.refreshToken();
    if (refresh.isEmpty()) {
        TCloudAnswer none;
        none.Status = 401;
        return done(false, none);
    }
    TCloudRequest request;
    request.Verb = "POST";
    request.Url = QUrl(FEnv.Service.TokenUrl);
    request.SendToken = false;
    request.RefreshOnUnauthorized = false;
    // Form body of the refresh grant, e.g.
    // grant_type=refresh_token&refresh_token=<encoded>&client_id=<encoded>. The client secret is
    // added only for setups that send one.
    QString form = QStringLiteral("grant_type=refresh_token&refresh_token=") + formValue(refresh) +
                   QStringLiteral("&client_id=") + formValue(FEnv.Service.AppKey);
    if (signInSetup().SendSecret)
        form += QStringLiteral("&client_secret=") + formValue(FEnv.Service.AppSecret);
    request.Body = form.toUtf8();
    request.addHeader("Content-Type", "application/x-www-form-urlencoded");
    WipeString(refresh);
    WipeString(form);
    dispatch(job, request, nullptr, false, [this, done, request](const TCloudAnswer& answer) mutable {
        // The lambda's copy of the form, which holds the refresh token, is wiped when the answer
        // arrives.
        WipeBytes(request.Body);
        // A non-2xx answer, or one without usable tokens, counts as a failed refresh and leaves
        // FTokens as they were.
        const std::optional<TCloudTokens> tokens =
            answer.ok() ? TCloudTokens::fromTokenAnswer(answer.json(), FTokens) : std::nullopt;
        if (!tokens)
            return done(false, answer);
        FTokens = *tokens;
        // Its result is not checked; FTokens holds the new tokens either way.
        saveTokens();
        done(true, answer);
    });
}

TRemoteJobPtr TCloudStoreBase::testTokens()
{
    TRemoteJobPtr job = makeJob();
    // Without an access token nothing is sent. The job fails as Login, which also resets the
    // state.
    if (FTokens.accessToken().isEmpty()) {
        fail(job, TRemoteError::Login, signInEndedText());
        return job;
    }
    TCloudRequest request = tokenTestRequest();
    // A 401 must not be hidden by a refresh here, because the test is about the held access token.
    request.RefreshOnUnauthorized = false;
    send(job, request, [this, job](const TCloudAnswer&) {
        setState(stSignedIn);
        complete(job, TRemoteError::None, QString());
    });
    return job;
}

TRemoteJobPtr TCloudStoreBase::refreshAccess()
{
    TRemoteJobPtr job = makeJob();
    // Status 0 means the token endpoint was not reached, or the job was cancelled, and failWith()
    // reports that. Any answer from the service that gives no tokens is a Login failure.
    refreshTokens(job, [this, job](bool refreshed, const TCloudAnswer& answer) {
        if (refreshed) {
            setState(stSignedIn);
            complete(job, TRemoteError::None, QString());
        } else if (answer.Status == 0) {
            failWith(job, answer);
        } else {
            fail(job, TRemoteError::Login, signInEndedText());
        }
    });
    return job;
}

TRemoteJobPtr TCloudStoreBase::signIn()
{
    TRemoteJobPtr job = makeJob();
    TCloudSignInSetup setup = signInSetup();
    setup.Section = CloudSection(FLocation);
    // Port 0 lets the loopback listener take any free port.
    if (FEnv.AnyReturnPort)
        setup.Port = 0;
    // Parented to the store, but deleted after its finished(). Cancelling the job is forwarded to
    // it.
    auto* signIn = new TCloudSignIn(FEnv.Service, setup, FEnv.OpenUrl, this);
    connect(job.get(), &TRemoteJob::cancelRequested, signIn, &TCloudSignIn::cancel);
    connect(signIn, &TCloudSignIn::finished, this, [this, job, signIn] {
        // deleteLater(), because this runs inside the sign-in's own finished() signal.
        signIn->deleteLater();
        if (signIn->error() != TRemoteError::None) {
            setState(stUnknown);
            return complete(job, signIn->error(), signIn->errorText());
        }
        FTokens = signIn->tokens();
        // Tokens that cannot be written still serve this run; the next run asks for a sign-in again.
        saveTokens();
        setState(stSignedIn);
        complete(job, TRemoteError::None, QString());
    });
    signIn->start();
    return job;
}

void TCloudStoreBase::readDriveInto(const TRemoteJobPtr& job, const std::function<void()>& then)
{
    // The read list replaces FDriveItems wholesale, and driveChanged() is emitted before the
    // continuation runs.
    readDrive(job, [this, then](const QList<TRemoteItem>& items) {
        FDriveItems = items;
        emit driveChanged();
        then();
    });
}

TRemoteJobPtr TCloudStoreBase::getDriveInfo()
{
    TRemoteJobPtr job = makeJob();
    // Cleared before the read starts, so the old list is not kept.
    FDriveItems.clear();
    readDriveInto(job, [this, job] {
        setState(stDriveRead);
        complete(job, TRemoteError::None, QString(), FDriveItems);
    });
    return job;
}

const TRemoteItem* TCloudStoreBase::findItem(const QString& name) const
{
    // Exact, case-sensitive match, and the first item wins if a name occurs twice. The pointer
    // stays valid only until FDriveItems changes.
    for (const TRemoteItem& item : FDriveItems) {
        if (item.Name == name)
            return &item;
    }
    return nullptr;
}

void TCloudStoreBase::setDriveItem(const TRemoteItem& item)
{
    // Replaces the item of the same name, or appends it when the name is new.
    auto it = std::find_if(FDriveItems.begin(), FDriveItems.end(),
                           [&item](const TRemoteItem& known) { return known.Name == item.Name; });
    if (it == FDriveItems.end())
        FDriveItems.append(item);
    else
        *it = item;
    emit driveChanged();
}

void TCloudStoreBase::withCurrentItem(const TRemoteJobPtr& job, const QString& name,
                                      const std::function<void(const TRemoteItem&)>& then)
{
    // The list is read again so that the item (and its revision) is what the service holds now.
    readDriveInto(job, [this, job, name, then] {
        // A folder of that name counts as not found, so only files go on.
        const TRemoteItem* item = findItem(name);
        if (!item || item->IsFolder)
            return fail(job, TRemoteError::Remote,
                        LwTr("Could not access the remote file \"%s\"").replace(QStringLiteral("%s"), name));
        then(*item);
    });
}

TRemoteJobPtr TCloudStoreBase::download(const QString& name, const QString& localPath)
{
    TRemoteJobPtr job = makeJob();
    withCurrentItem(job, name, [this, job, localPath](const TRemoteItem& item) {
        // The temporary sibling replaces the local copy only at commit(); dropped, it leaves the copy untouched.
        auto sink = std::make_shared<QSaveFile>(localPath);
        if (!sink->open(QIODevice::WriteOnly))
            return fail(job, TRemoteError::LocalFile, cannotWriteText(localPath));
        // No error handler is passed, so every failed answer goes to failWith(). sink.get() stays
        // valid because the success handler holds the shared pointer until the answer arrives.
        send(
            job, downloadRequest(item),
            [this, job, sink, item](const TCloudAnswer&) {
                // A failed commit still leaves the old local copy in place.
                if (!sink->commit())
                    return fail(job, TRemoteError::LocalFile, cannotWriteText(sink->fileName()));
                // The stamp is that of the item read just before the download.
                complete(job, TRemoteError::None, QString(), {item}, CloudStampOf(item));
            },
            {}, sink.get());
    });
    return job;
}

TRemoteJobPtr TCloudStoreBase::upload(const QString& localPath, const QString& remoteName, const TRemoteStamp& expected)
{
    TRemoteJobPtr job = makeJob();
    // Opened before anything is sent, so an unreadable file fails without a network request.
    auto file = std::make_shared<QFile>(localPath);
    if (!file->open(QIODevice::ReadOnly)) {
        fail(job, TRemoteError::LocalFile, LwTr("Cannot read the file \"%1\".").arg(localPath));
        return job;
    }
    readDriveInto(job, [this, job, file, remoteName, expected] {
        const TRemoteItem* found = findItem(remoteName);
        // The upload goes ahead only when the remote file still has the expected revision, or when
        // the expected stamp and the list both hold no file. Example: expected "r5" while the list
        // now holds "r6" gives Conflict. A file that has vanished remotely, a new name that now
        // exists, or a folder of that name also conflicts.
        const bool unchanged =
            found ? expected.exists() && !found->IsFolder && found->Revision == expected.Revision : !expected.exists();
        if (!unchanged)
            return fail(job, TRemoteError::Conflict,
                        LwTr("The file \"%1\" was changed on the server by someone else since it was opened. "
                             "It was left as it is there; your changes are kept in the local copy.")
                            .arg(remoteName));
        // Copied out of the list, because the pointer into FDriveItems does not survive later
        // changes to it.
        const std::optional<TRemoteItem> existing = found ? std::optional(*found) : std::nullopt;
        // file is captured again so the QFile stays open until storeFile() has finished.
        storeFile(job, file.get(), remoteName, existing, [this, job, file](const TRemoteItem& stored) {
            setDriveItem(stored);
            complete(job, TRemoteError::None, QString(), {stored}, CloudStampOf(stored));
        });
    });
    return job;
}

TRemoteJobPtr TCloudStoreBase::remove(const QString& name)
{
    TRemoteJobPtr job = makeJob();
    withCurrentItem(job, name, [this, job, name](const TRemoteItem& item) {
        send(job, removeRequest(item), [this, job, name](const TCloudAnswer&) {
            // Every item of that name is dropped from the list.
            FDriveItems.removeIf([&name](const TRemoteItem& known) { return known.Name == name; });
            emit driveChanged();
            complete(job, TRemoteError::None, QString());
        });
    });
    return job;
}

void TCloudStoreBase::signOff()
{
    // Saving the empty tokens writes clouds.dat without them. A failed save is not reported.
    FTokens = TCloudTokens();
    saveTokens();
    FDriveItems.clear();
    emit driveChanged();
    setState(stUnknown);
}
