#pragma once

#include "storage/RemoteStore.h"

#include <QThread>

class TFtpWorker;

// The remote store on an FTP server through libcurl: plain FTP, implicit FTPS and explicit FTPES, passive or
// active. TLS 1.2 or later only, with the server's certificate and host name always verified against the system's
// trusted certificates plus the login's extra certificate file. One worker thread runs the operations in order and
// keeps the control connection open between them.
class TFtpStore : public IRemoteStore
{
    Q_OBJECT
public:
    explicit TFtpStore(QObject* parent = nullptr);
    ~TFtpStore() override;

    TRemoteJobPtr signIn(const TInternetLogin& login) override;
    void signOff() override;
    int state() const override { return FState; }
    void setState(int state) override;

    TRemoteJobPtr list() override;
    TRemoteJobPtr download(const QString& remoteName, const QString& localPath) override;
    TRemoteJobPtr upload(const QString& localPath, const QString& remoteName, const TRemoteStamp& expected) override;
    TRemoteJobPtr remove(const QString& remoteName) override;

private:
    template <typename Work> TRemoteJobPtr start(Work work);
    void jobFinished(TRemoteError error);

    QThread FThread;
    TFtpWorker* FWorker = nullptr;
    int FState = stUnknown;
};
