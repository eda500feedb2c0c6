#pragma once

#include "crypto/SecureBytes.h"
#include "storage/RemoteStore.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QStringList>

typedef void CURL;

// What one operation of the worker gives back.
struct TFtpResult
{
    TRemoteError Error = TRemoteError::None;
    QString ErrorText;
    QList<TRemoteItem> Items;
    TRemoteStamp Stamp;
};

// The libcurl side of TFtpStore. Lives on the store's worker thread; each call runs one operation to its end on one
// curl handle, which keeps the control connection open for the next. The job is only read for its cancel request
// and given progress reports.
class TFtpWorker : public QObject
{
    Q_OBJECT
public:
    TFtpWorker();
    ~TFtpWorker() override;

    TFtpResult signIn(const TInternetLogin& login, TRemoteJob& job);
    void signOff();
    TFtpResult list(TRemoteJob& job);
    TFtpResult download(const QString& remoteName, const QString& localPath, TRemoteJob& job);
    TFtpResult upload(const QString& localPath, const QString& remoteName, const TRemoteStamp& expected,
                      TRemoteJob& job);
    TFtpResult remove(const QString& remoteName, TRemoteJob& job);

private:
    class Request;

    QByteArray folderUrl() const;
    QByteArray fileUrl(const QString& name) const;
    TFtpResult fetchStamp(const QString& remoteName, TRemoteJob& job, TRemoteStamp& stamp);
    // Sends the file under the temporary name; succeeds when the server holds all of its bytes.
    TFtpResult sendTemporary(QFile& source, const QString& temporary, TRemoteJob& job);
    // TRemoteError::Conflict when remoteName is no longer what `expected` describes.
    TFtpResult checkUnchanged(const QString& remoteName, const TRemoteStamp& expected, TRemoteJob& job);
    TFtpResult runCommands(const QList<QByteArray>& commands, TRemoteJob& job);

    CURL* FCurl = nullptr;
    TInternetLogin FLogin; // without its password, which stays in FPassword
    SecureBytes FPassword; // NUL-terminated for libcurl
};
