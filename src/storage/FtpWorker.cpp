#include "storage/FtpWorker.h"

#include "crypto/LWException.h"
#include "storage/FtpListing.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUrl>
#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace {

// Progress reports come at most this often, so the window stays fluid without drowning in events.
constexpr qint64 ProgressIntervalMs = 100;

struct CurlInit
{
    CurlInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

} // namespace

// One curl_easy_perform with the settings every operation shares: the login, TLS, time-outs, progress and cancel,
// and the server's last reply kept for the error message.
class TFtpWorker::Request
{
public:
    Request(CURL* curl, const TInternetLogin& login, const SecureBytes& password, TRemoteJob& job,
            const QByteArray& url)
        : FCurl(curl), FJob(job), FExtraCAFile(QFile::encodeName(login.ExtraCAFile))
    {
        curl_easy_reset(curl);
        FUrl = url;
        curl_easy_setopt(curl, CURLOPT_URL, FUrl.constData());
        curl_easy_setopt(curl, CURLOPT_USERNAME, login.User.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.isEmpty() ? "" : password.constData());
        curl_easy_setopt(curl, CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_V4));
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 0L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
        // A transfer that moves nothing for a minute is given up, as the TLS read time-out did.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
        curl_easy_setopt(curl, CURLOPT_FTP_RESPONSE_TIMEOUT, 60L);
        curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
        if (!login.Passive)
            curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
        if (login.Protocol == 1 || login.Protocol == 2) {
            curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
            // TLS 1.2 only: under TLS 1.3 the server's session tickets sit unread on an upload's data connection,
            // libcurl's close then resets it, and the server drops the end of the file.
            curl_easy_setopt(curl, CURLOPT_SSLVERSION,
                             long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
            if (!FExtraCAFile.isEmpty()) {
                curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &Request::addExtraCA);
                curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, this);
            }
        }
        // Without a sink of its own, libcurl would print what a request without a body gives (the file's size and
        // time as header lines) on standard output.
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Request::discard);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, FErrorBuffer);
        curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Request::debug);
        curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Request::transferInfo);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        FSinceReport.start();
    }

    ~Request()
    {
        if (FCommands)
            curl_slist_free_all(FCommands);
    }

    CURL* handle() const { return FCurl; }

    // Writes what the server sends into `sink`.
    void receiveInto(QIODevice* sink)
    {
        FSink = sink;
        curl_easy_setopt(FCurl, CURLOPT_WRITEFUNCTION, &Request::write);
        curl_easy_setopt(FCurl, CURLOPT_WRITEDATA, this);
    }
    // Sends `source` to the server, replacing the file of the URL.
    void sendFrom(QIODevice* source)
    {
        FSource = source;
        curl_easy_setopt(FCurl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(FCurl, CURLOPT_INFILESIZE_LARGE, curl_off_t(source->size()));
        curl_easy_setopt(FCurl, CURLOPT_READFUNCTION, &Request::read);
        curl_easy_setopt(FCurl, CURLOPT_READDATA, this);
    }
    // Raw commands sent once the folder is reached and the transfer (if any) is done.
    void sendAfter(const QList<QByteArray>& commands)
    {
        for (const QByteArray& command : commands)
            FCommands = curl_slist_append(FCommands, command.constData());
        curl_easy_setopt(FCurl, CURLOPT_POSTQUOTE, FCommands);
    }

    TFtpResult perform()
    {
        const CURLcode code = curl_easy_perform(FCurl);
        TFtpResult result;
        if (code == CURLE_OK) {
            report(true);
            return result;
        }
        result.Error = classify(code);
        result.ErrorText = message(code, result.Error);
        return result;
    }

    // The server's last reply line, as it sent it.
    const QString& lastReply() const { return FLastReply; }

private:
    TRemoteError classify(CURLcode code) const
    {
        switch (code) {
        case CURLE_ABORTED_BY_CALLBACK:
            return FJob.isCancelRequested() ? TRemoteError::Cancelled : TRemoteError::LocalFile;
        case CURLE_WRITE_ERROR:
        case CURLE_READ_ERROR:
            return TRemoteError::LocalFile;
        case CURLE_LOGIN_DENIED:
            return TRemoteError::Login;
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CONNECT_ERROR:
            return TRemoteError::Tls;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            return TRemoteError::Certificate;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
        case CURLE_FTP_ACCEPT_FAILED:
        case CURLE_FTP_ACCEPT_TIMEOUT:
        case CURLE_FTP_CANT_GET_HOST:
        case CURLE_FTP_WEIRD_PASV_REPLY:
        case CURLE_FTP_WEIRD_227_FORMAT:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_FTP_PORT_FAILED:
            return TRemoteError::Connection;
        default:
            return TRemoteError::Remote;
        }
    }

    QString message(CURLcode code, TRemoteError error) const
    {
        const QString detail = QString::fromUtf8(FErrorBuffer[0] ? FErrorBuffer : curl_easy_strerror(code));
        switch (error) {
        case TRemoteError::Cancelled:
            return LwTr("The transfer was cancelled.");
        case TRemoteError::Login:
            return FLastReply.isEmpty() ? detail : FLastReply;
        case TRemoteError::Tls:
            return code == CURLE_USE_SSL_FAILED
                       ? LwTr("The server refused to switch to TLS: %1").arg(FLastReply.isEmpty() ? detail : FLastReply)
                       : LwTr("The TLS connection failed: %1").arg(detail);
        case TRemoteError::Certificate:
            return LwTr("The server's certificate could not be verified: %1").arg(detail);
        case TRemoteError::Connection:
            return LwTr("The connection to the server failed: %1").arg(detail);
        case TRemoteError::LocalFile:
            return FLocalError.isEmpty() ? detail : FLocalError;
        default:
            return FLastReply.isEmpty() ? detail : FLastReply;
        }
    }

    void report(bool final)
    {
        if (!final && FSinceReport.elapsed() < ProgressIntervalMs)
            return;
        const qint64 done = FSource ? FUploaded : FDownloaded;
        const qint64 total = FSource ? FUploadTotal : FDownloadTotal;
        if (!final && done == FReported)
            return;
        FReported = done;
        FSinceReport.restart();
        QMetaObject::invokeMethod(
            &FJob, [job = &FJob, done, total] { job->reportProgress(done, total); }, Qt::QueuedConnection);
    }

    static int transferInfo(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow)
    {
        auto* request = static_cast<Request*>(self);
        if (request->FJob.isCancelRequested())
            return 1;
        request->FDownloaded = dlNow;
        request->FDownloadTotal = dlTotal > 0 ? dlTotal : -1;
        request->FUploaded = ulNow;
        request->FUploadTotal = ulTotal > 0 ? ulTotal : -1;
        request->report(false);
        return 0;
    }

    static size_t write(char* data, size_t size, size_t count, void* self)
    {
        auto* request = static_cast<Request*>(self);
        const qint64 length = qint64(size * count);
        if (request->FSink->write(data, length) != length) {
            request->FLocalError = request->FSink->errorString();
            return 0;
        }
        return size_t(length);
    }

    static size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

    static size_t read(char* data, size_t size, size_t count, void* self)
    {
        auto* request = static_cast<Request*>(self);
        const qint64 length = request->FSource->read(data, qint64(size * count));
        if (length < 0) {
            request->FLocalError = request->FSource->errorString();
            return CURL_READFUNC_ABORT;
        }
        return size_t(length);
    }

    static int debug(CURL*, curl_infotype type, char* data, size_t size, void* self)
    {
        if (type == CURLINFO_HEADER_IN) {
            const QString line = QString::fromUtf8(data, qsizetype(size)).trimmed();
            if (!line.isEmpty())
                static_cast<Request*>(self)->FLastReply = line;
        }
        return 0;
    }

    // Trusts one more certificate authority besides the system's, which libcurl has already loaded into the store.
    static CURLcode addExtraCA(CURL*, void* sslContext, void* self)
    {
        auto* request = static_cast<Request*>(self);
        X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
        if (X509_STORE_load_file(store, request->FExtraCAFile.constData()) != 1) {
            qstrncpy(request->FErrorBuffer,
                     LwTr("Could not read the certificate file \"%1\"")
                         .arg(QFile::decodeName(request->FExtraCAFile))
                         .toUtf8()
                         .constData(),
                     CURL_ERROR_SIZE);
            return CURLE_SSL_CACERT_BADFILE;
        }
        return CURLE_OK;
    }

    CURL* FCurl;
    TRemoteJob& FJob;
    QByteArray FUrl;
    QByteArray FExtraCAFile;
    curl_slist* FCommands = nullptr;
    QIODevice* FSink = nullptr;
    QIODevice* FSource = nullptr;
    char FErrorBuffer[CURL_ERROR_SIZE] = {};
    QString FLastReply;
    QString FLocalError;
    QElapsedTimer FSinceReport;
    qint64 FDownloaded = 0, FDownloadTotal = -1, FUploaded = 0, FUploadTotal = -1, FReported = -1;
};

TFtpWorker::TFtpWorker()
{
    static CurlInit init;
    FCurl = curl_easy_init();
}

TFtpWorker::~TFtpWorker()
{
    curl_easy_cleanup(FCurl);
}

QByteArray TFtpWorker::folderUrl() const
{
    QByteArray url = FLogin.Protocol == 1 ? "ftps://" : "ftp://";
    url += QUrl::toAce(FLogin.Host);
    if (url.endsWith("//")) // not a domain name: an address, kept as typed
        url += FLogin.Host.toUtf8();
    url += ':' + QByteArray::number(FLogin.Port) + '/';
    QString path = FLogin.Path;
    if (path.startsWith(u'/')) // from the server's root rather than the login folder
        url += "%2F";
    for (const QString& segment : path.split(u'/', Qt::SkipEmptyParts))
        url += QUrl::toPercentEncoding(segment) + '/';
    return url;
}

QByteArray TFtpWorker::fileUrl(const QString& name) const
{
    return folderUrl() + QUrl::toPercentEncoding(name);
}

TFtpResult TFtpWorker::signIn(const TInternetLogin& login, TRemoteJob& job)
{
    signOff();
    // libcurl's active-mode data connections under TLS wait for each other until the time-out; say so at once.
    if (login.Protocol != 0 && !login.Passive)
        return {TRemoteError::Tls, LwTr("Active mode is not available with TLS; choose passive mode."), {}, {}};
    FLogin = login;
    FLogin.Password.clear();
    const QByteArray password = login.Password.toUtf8();
    FPassword = SecureBytes(password.constData(), password.size() + 1);
    // Connecting, logging in and changing into the folder is all a request without a body does.
    Request request(FCurl, FLogin, FPassword, job, folderUrl());
    curl_easy_setopt(request.handle(), CURLOPT_NOBODY, 1L);
    TFtpResult result = request.perform();
    return result;
}

void TFtpWorker::signOff()
{
    // A fresh handle closes the old control connection and forgets libcurl's copies of the password.
    curl_easy_cleanup(FCurl);
    FCurl = curl_easy_init();
    FPassword.clear();
}

TFtpResult TFtpWorker::list(TRemoteJob& job)
{
    QByteArray listing;
    QBuffer sink(&listing);
    sink.open(QIODevice::WriteOnly);
    Request request(FCurl, FLogin, FPassword, job, folderUrl());
    request.receiveInto(&sink);
    TFtpResult result = request.perform();
    if (result.Error == TRemoteError::None)
        result.Items = ParseFtpListing(listing, QDateTime::currentDateTimeUtc());
    return result;
}

TFtpResult TFtpWorker::fetchStamp(const QString& remoteName, TRemoteJob& job, TRemoteStamp& stamp)
{
    Request request(FCurl, FLogin, FPassword, job, fileUrl(remoteName));
    curl_easy_setopt(request.handle(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(request.handle(), CURLOPT_FILETIME, 1L);
    TFtpResult result = request.perform();
    stamp = {};
    if (result.Error == TRemoteError::Remote && request.lastReply().startsWith(u"550")) {
        result = {}; // no such file
        return result;
    }
    if (result.Error != TRemoteError::None)
        return result;
    curl_off_t size = -1;
    curl_easy_getinfo(request.handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    curl_off_t time = -1;
    curl_easy_getinfo(request.handle(), CURLINFO_FILETIME_T, &time);
    stamp.Size = size;
    if (time >= 0)
        stamp.Modified = QDateTime::fromSecsSinceEpoch(time, Qt::UTC);
    return result;
}

TFtpResult TFtpWorker::download(const QString& remoteName, const QString& localPath, TRemoteJob& job)
{
    QDir().mkpath(QFileInfo(localPath).absolutePath());
    QSaveFile target(localPath);
    if (!target.open(QIODevice::WriteOnly))
        return {TRemoteError::LocalFile, target.errorString(), {}, {}};
    Request request(FCurl, FLogin, FPassword, job, fileUrl(remoteName));
    request.receiveInto(&target);
    // The modification time is asked for just before the bytes, so the stamp describes what was fetched.
    curl_easy_setopt(request.handle(), CURLOPT_FILETIME, 1L);
    TFtpResult result = request.perform();
    if (result.Error != TRemoteError::None) {
        target.cancelWriting();
        return result;
    }
    // libcurl reports success when the server goes away after the data connection closed early; the size the
    // server announced tells the whole file from a part of it.
    curl_off_t announced = -1;
    curl_easy_getinfo(request.handle(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    if (announced >= 0 && announced != target.size()) {
        target.cancelWriting();
        return {
            TRemoteError::Connection,
            LwTr("The connection to the server failed: only %1 of %2 bytes arrived.").arg(target.size()).arg(announced),
            {},
            {}};
    }
    curl_off_t time = -1;
    curl_easy_getinfo(request.handle(), CURLINFO_FILETIME_T, &time);
    result.Stamp.Size = target.size();
    if (time >= 0)
        result.Stamp.Modified = QDateTime::fromSecsSinceEpoch(time, Qt::UTC);
    if (!target.commit())
        return {TRemoteError::LocalFile, target.errorString(), {}, {}};
    return result;
}

// The commands run after libcurl has changed into the login's folder, so bare file names are their arguments.
TFtpResult TFtpWorker::runCommands(const QList<QByteArray>& commands, TRemoteJob& job)
{
    Request request(FCurl, FLogin, FPassword, job, folderUrl());
    curl_easy_setopt(request.handle(), CURLOPT_NOBODY, 1L);
    request.sendAfter(commands);
    return request.perform();
}

TFtpResult TFtpWorker::sendTemporary(QFile& source, const QString& temporary, TRemoteJob& job)
{
    TFtpResult sent;
    {
        Request request(FCurl, FLogin, FPassword, job, fileUrl(temporary));
        request.sendFrom(&source);
        sent = request.perform();
    }
    if (sent.Error == TRemoteError::Cancelled || sent.Error == TRemoteError::LocalFile)
        return sent;
    // The bytes on the server decide. vsftpd built on OpenSSL 3 answers 426 to a complete TLS upload when the client
    // closes the data connection without a TLS close alert, as libcurl does; and a server that goes away early may
    // leave a part of the file behind without libcurl noticing.
    TRemoteStamp arrived;
    const TFtpResult checked = fetchStamp(temporary, job, arrived);
    if (checked.Error == TRemoteError::None && arrived.Size == source.size())
        return {};
    if (sent.Error != TRemoteError::None)
        return sent;
    if (checked.Error != TRemoteError::None)
        return checked;
    return {TRemoteError::Connection,
            LwTr("The connection to the server failed: only %1 of %2 bytes arrived.")
                .arg(qMax(arrived.Size, 0))
                .arg(source.size()),
            {},
            {}};
}

TFtpResult TFtpWorker::checkUnchanged(const QString& remoteName, const TRemoteStamp& expected, TRemoteJob& job)
{
    TRemoteStamp current;
    TFtpResult result = fetchStamp(remoteName, job, current);
    if (result.Error == TRemoteError::None && !(current == expected)) {
        result.Error = TRemoteError::Conflict;
        result.ErrorText = LwTr("The file \"%1\" was changed on the server by someone else since it was opened. "
                                "It was left as it is there; your changes are kept in the local copy.")
                               .arg(remoteName);
    }
    return result;
}

TFtpResult TFtpWorker::upload(const QString& localPath, const QString& remoteName, const TRemoteStamp& expected,
                              TRemoteJob& job)
{
    QFile source(localPath);
    if (!source.open(QIODevice::ReadOnly))
        return {TRemoteError::LocalFile, source.errorString(), {}, {}};
    // A hidden name of its own, so that an interrupted upload never stands in for the database.
    const QString temporary =
        u".%1.%2.upload"_qs.arg(remoteName).arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
    TFtpResult result = sendTemporary(source, temporary, job);
    // Checked as late as possible: another device may have saved since this copy was fetched.
    if (result.Error == TRemoteError::None)
        result = checkUnchanged(remoteName, expected, job);
    if (result.Error == TRemoteError::None)
        result = runCommands({"RNFR " + temporary.toUtf8(), "RNTO " + remoteName.toUtf8()}, job);
    if (result.Error != TRemoteError::None) {
        // Without a connection the temporary file stays; its hidden name keeps it out of listings.
        if (result.Error != TRemoteError::Connection) {
            TRemoteJob cleanup;
            runCommands({"*DELE " + temporary.toUtf8()}, cleanup);
        }
        return result;
    }
    TRemoteStamp stored;
    result = fetchStamp(remoteName, job, stored);
    result.Stamp = stored;
    return result;
}

TFtpResult TFtpWorker::remove(const QString& remoteName, TRemoteJob& job)
{
    return runCommands({"DELE " + remoteName.toUtf8()}, job);
}
