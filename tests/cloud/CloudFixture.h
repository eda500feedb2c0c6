#pragma once

#include "FakeCloudService.h"
#include "HttpServer.h"
#include "OAuthMock.h"
#include "storage/CloudStore.h"
#include "storage/CloudStores.h"
#include "storage/CloudTokenStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// A cloud adapter against the stand-in of its service on 127.0.0.1, with its own settings folder.
namespace cloudtest {

struct ServiceCase
{
    const char* Name;
    TFileLocation Location;
    std::function<std::unique_ptr<testsupport::FakeCloudService>(testsupport::HttpServer&, testsupport::OAuthMock&)>
        MakeFake;
};

template <class TFake> ServiceCase caseOf(const char* name, TFileLocation location)
{
    return {name, location, [](testsupport::HttpServer& server, testsupport::OAuthMock& oauth) {
                return std::unique_ptr<testsupport::FakeCloudService>(std::make_unique<TFake>(server, oauth));
            }};
}

inline void PrintTo(const ServiceCase& service, std::ostream* out)
{
    *out << service.Name;
}

inline QByteArray readLocal(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void writeLocal(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Waits for the job. A job still running after a minute is cancelled so that a fault ends the test instead of
// hanging it; the test then fails on the job's outcome.
inline bool wait(const TRemoteJobPtr& job)
{
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, job.get(), [job] {
        ADD_FAILURE() << "the job did not finish";
        job->cancel();
    });
    watchdog.start(60000);
    return job->waitForFinished();
}

class CloudFixture
{
public:
    explicit CloudFixture(const ServiceCase& service)
        : Service(service), Fake(service.MakeFake(Server, OAuth)), Tokens(Dir.path())
    {
        Store = makeStore();
    }

    // A new adapter as the next run of the program would make it, with the browser answering as told.
    std::unique_ptr<ICloudStore>
    makeStore(testsupport::OAuthMock::Answer answer = testsupport::OAuthMock::Answer::Approve)
    {
        auto browser = OAuth.browser(answer);
        TCloudEnvironment environment;
        environment.Service = Fake->settings();
        environment.Tokens = &Tokens;
        environment.OpenUrl = [this, browser](const QUrl& url) {
            ++BrowserOpened;
            return browser(url);
        };
        environment.AnyReturnPort = true;
        return CreateCloudStore(Service.Location, environment);
    }

    void signIn()
    {
        const TRemoteJobPtr job = Store->signIn();
        ASSERT_TRUE(wait(job)) << job->errorText().toStdString();
    }

    QString local(const QString& name) const { return Dir.filePath(name); }
    QByteArray tokenFile() const { return readLocal(Tokens.fileName()); }

    ServiceCase Service;
    QTemporaryDir Dir;
    testsupport::HttpServer Server;
    testsupport::OAuthMock OAuth{Server};
    std::unique_ptr<testsupport::FakeCloudService> Fake;
    TCloudTokenStore Tokens;
    int BrowserOpened = 0;
    std::unique_ptr<ICloudStore> Store;
};

// The tests of one service.
template <class TFake> class ServiceTest : public ::testing::Test, public CloudFixture
{
protected:
    ServiceTest(const char* name, TFileLocation location) : CloudFixture(caseOf<TFake>(name, location)) {}
    TFake& fake() { return static_cast<TFake&>(*Fake); }
};

} // namespace cloudtest
