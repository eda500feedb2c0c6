/*
 * Drives TFtpStore against the local FtpServer from the test support code, over plain FTP,
 * explicit and implicit TLS, and with passive and active data channels. The fixture starts a
 * server for each test, builds a TInternetLogin for it, and waits on the TRemoteJob objects that
 * the store returns. Successive tests cover sign-in, listing, download, upload guarded by the
 * stamp from an earlier fetch, removal, refused TLS and certificates, progress, interrupted
 * transfers and sign-off. Every test is skipped when the server reports a reason it cannot run.
 */
#include "storage/FtpStore.h"
#include "FtpServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utime.h>

using testsupport::FtpServer;

namespace {

// Produces deterministic content, so different seeds or sizes give different bytes. Adding i / 251
// shifts the step-of-7 sequence once every 251 bytes, which breaks up short repeats. With seed
// 'a', byte 0 is 'a' and byte 1 is 'h'.
QByteArray Pattern(qsizetype size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7 + i / 251);
    return bytes;
}

// A missing file yields a marker instead of empty bytes, so it cannot pass a comparison with
// expected empty content.
QByteArray ReadLocal(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failed ASSERT here returns only from this helper, and the calling test then carries on with a
// bad file.
void WriteLocal(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Maps the server's TLS mode onto the numbers that TInternetLogin::Protocol takes: None gives 0,
// Implicit 1 and Explicit 2.
int ProtocolOf(FtpServer::Tls mode)
{
    switch (mode) {
    case FtpServer::Tls::Implicit:
        return 1;
    case FtpServer::Tls::Explicit:
        return 2;
    default:
        return 0;
    }
}

class FtpStoreTest : public ::testing::Test
{
protected:
    // Skips the whole test when the server cannot run here. The temporary local folder must exist
    // before any test writes to it.
    void SetUp() override
    {
        const QString reason = FtpServer::unavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << reason.toStdString();
        ASSERT_TRUE(FLocal.isValid());
    }

    // Starts the server; the test fails when it cannot.
    FtpServer& serve(const FtpServer::Options& options)
    {
        // Any earlier server is replaced. EXPECT is used rather than ASSERT, so a failed start is
        // reported and the test goes on to fail at its next step.
        FServer = std::make_unique<FtpServer>(options);
        EXPECT_EQ(FServer->startError(), QString());
        return *FServer;
    }

    // Must come after serve, because it reads the port from FServer. ExtraCAFile lets the client
    // trust the test server's certificate authority.
    TInternetLogin loginFor(FtpServer::Tls mode, bool passive = true) const
    {
        TInternetLogin login;
        login.Protocol = ProtocolOf(mode);
        login.Host = u"127.0.0.1"_qs;
        login.Port = FServer->port();
        login.User = QString::fromLatin1(FtpServer::User);
        login.Password = QString::fromLatin1(FtpServer::Password);
        login.Passive = passive;
        login.ExtraCAFile = FtpServer::caFile();
        return login;
    }

    QString local(const QString& name) const { return FLocal.filePath(name); }

    // Waits for a job that must succeed and hands it back.
    static TRemoteJobPtr done(TRemoteJobPtr job)
    {
        // The job is handed back so callers can chain on it, as in done(...)->stamp().
        job->waitForFinished();
        EXPECT_TRUE(job->succeeded()) << job->errorText().toStdString();
        return job;
    }

    // Starts `job` and cancels it or kills the server once the first bytes have moved.
    void interruptAfterFirstBytes(const TRemoteJobPtr& job, bool killServer)
    {
        // The connection's context object is the job, so the slot is dropped together with it.
        // Reports of zero bytes are ignored, so the interruption only happens once data has really
        // moved.
        QObject::connect(job.get(), &TRemoteJob::progress, job.get(), [this, job = job.get(), killServer](qint64 done) {
            if (done <= 0)
                return;
            if (killServer)
                FServer->kill();
            else
                job->cancel();
        });
        job->waitForFinished();
    }

    // Holds the local copies; it is removed at the end of each test.
    QTemporaryDir FLocal;
    // Stays null until serve is called.
    std::unique_ptr<FtpServer> FServer;
    TFtpStore FStore;
};

// Name becomes the suffix of the generated test name.
struct ModeCase
{
    const char* Name;
    FtpServer::Tls Mode;
    bool Passive;
};

class FtpModesTest : public FtpStoreTest, public ::testing::WithParamInterface<ModeCase>
{
};

// Every protocol and data-channel mode does the whole round: store a new file, list it, fetch it, store it again
// over itself with the stamp from the fetch, and delete it, leaving no temporary file behind.
TEST_P(FtpModesTest, ListsFetchesStoresAndDeletes)
{
    serve({GetParam().Mode});
    // Wrapping done in ASSERT stops the round at once if sign-in fails.
    ASSERT_TRUE(done(FStore.signIn(loginFor(GetParam().Mode, GetParam().Passive)))->succeeded());
    EXPECT_EQ(FStore.state(), IRemoteStore::stSignedIn);

    const QByteArray first = Pattern(300000, 'a');
    WriteLocal(local(u"upload.lwkd"_qs), first);
    // An empty stamp asks for a file that must not exist yet. The returned stamp records the
    // uploaded size.
    const TRemoteJobPtr created = done(FStore.upload(local(u"upload.lwkd"_qs), u"Family.lwkd"_qs, {}));
    EXPECT_EQ(FServer->readFile(u"Family.lwkd"_qs), first);
    EXPECT_EQ(created->stamp().Size, first.size());

    // The folder is made straight on the server's disk, so the listing should hold exactly two
    // entries.
    QDir(FServer->folder()).mkdir(u"Archive"_qs);
    const TRemoteJobPtr listing = done(FStore.list());
    ASSERT_EQ(listing->items().size(), 2);
    // The listing order is not assumed, so the folder and the file are picked out by name.
    const TRemoteItem& folder = listing->items()[0].Name == u"Archive" ? listing->items()[0] : listing->items()[1];
    const TRemoteItem& file = listing->items()[0].Name == u"Archive" ? listing->items()[1] : listing->items()[0];
    EXPECT_TRUE(folder.IsFolder);
    EXPECT_EQ(file.Name, u"Family.lwkd"_qs);
    EXPECT_FALSE(file.IsFolder);
    EXPECT_EQ(file.Size, first.size());
    // The listed time must lie within 120 seconds of the current UTC time.
    EXPECT_LE(qAbs(file.Modified.secsTo(QDateTime::currentDateTimeUtc())), 120);

    // The cache subfolder does not exist yet, so the download is expected to create it.
    const TRemoteJobPtr fetched = done(FStore.download(u"Family.lwkd"_qs, local(u"cache/Family.lwkd"_qs)));
    EXPECT_EQ(ReadLocal(local(u"cache/Family.lwkd"_qs)), first);
    // An unchanged remote file must give the same stamp on fetch as on upload.
    EXPECT_EQ(fetched->stamp(), created->stamp());

    const QByteArray second = Pattern(200000, 'q');
    WriteLocal(local(u"cache/Family.lwkd"_qs), second);
    // Passing the fetched stamp says the file is expected to be unchanged, so overwriting it is
    // allowed.
    done(FStore.upload(local(u"cache/Family.lwkd"_qs), u"Family.lwkd"_qs, fetched->stamp()));
    EXPECT_EQ(FServer->readFile(u"Family.lwkd"_qs), second);

    done(FStore.remove(u"Family.lwkd"_qs));
    // An empty server folder after the delete shows that no temporary upload file was left behind.
    EXPECT_EQ(FServer->fileNames(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Modes, FtpModesTest,
                         ::testing::Values(ModeCase{"PlainPassive", FtpServer::Tls::None, true},
                                           ModeCase{"PlainActive", FtpServer::Tls::None, false},
                                           ModeCase{"ExplicitTls", FtpServer::Tls::Explicit, true},
                                           ModeCase{"ImplicitTls", FtpServer::Tls::Implicit, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A wrong password gives a Login error whose text starts with the server's 530 reply, and the
// store ends in stFailed.
TEST_F(FtpStoreTest, WrongPasswordIsRefusedWithTheServersReply)
{
    serve({});
    TInternetLogin login = loginFor(FtpServer::Tls::None);
    login.Password = u"not-the-password"_qs;
    const TRemoteJobPtr job = FStore.signIn(login);
    job->waitForFinished();
    EXPECT_EQ(job->error(), TRemoteError::Login);
    EXPECT_TRUE(job->errorText().startsWith(u"530")) << job->errorText().toStdString();
    EXPECT_EQ(FStore.state(), IRemoteStore::stFailed);
}

// Passive defaults to true; only the active-mode case sets it to false.
struct RefusedCase
{
    const char* Name;
    FtpServer::Options Server;
    FtpServer::Tls Client;
    bool TrustTestAuthority;
    TRemoteError Expected;
    bool Passive = true;
};

class FtpRefusedTest : public FtpStoreTest, public ::testing::WithParamInterface<RefusedCase>
{
};

// A connection that cannot be made safe fails with its reason; it never falls back to plain FTP.
TEST_P(FtpRefusedTest, FailsWithoutFallingBack)
{
    serve(GetParam().Server);
    TInternetLogin login = loginFor(GetParam().Client);
    // Clearing the extra CA file removes trust in the test authority, which turns the handshake
    // into a Certificate error.
    if (!GetParam().TrustTestAuthority)
        login.ExtraCAFile.clear();
    login.Passive = GetParam().Passive;
    const TRemoteJobPtr job = FStore.signIn(login);
    job->waitForFinished();
    EXPECT_EQ(job->error(), GetParam().Expected) << job->errorText().toStdString();
    EXPECT_FALSE(job->errorText().isEmpty());
    EXPECT_EQ(FStore.state(), IRemoteStore::stFailed);
}

// The cases named for a certificate for another host set the second server option to true. The
// last case asks for an active data channel under TLS and expects a Tls error.
INSTANTIATE_TEST_SUITE_P(Cases, FtpRefusedTest,
                         ::testing::Values(RefusedCase{"ServerWithoutTlsRefusesTheSwitch",
                                                       {FtpServer::Tls::None},
                                                       FtpServer::Tls::Explicit,
                                                       true,
                                                       TRemoteError::Tls},
                                           RefusedCase{"ServerWithoutTlsCannotSpeakImplicitTls",
                                                       {FtpServer::Tls::None},
                                                       FtpServer::Tls::Implicit,
                                                       true,
                                                       TRemoteError::Tls},
                                           RefusedCase{"CertificateForAnotherHost",
                                                       {FtpServer::Tls::Explicit, true},
                                                       FtpServer::Tls::Explicit,
                                                       true,
                                                       TRemoteError::Certificate},
                                           RefusedCase{"CertificateForAnotherHostImplicit",
                                                       {FtpServer::Tls::Implicit, true},
                                                       FtpServer::Tls::Implicit,
                                                       true,
                                                       TRemoteError::Certificate},
                                           RefusedCase{"AuthorityNotTrusted",
                                                       {FtpServer::Tls::Explicit},
                                                       FtpServer::Tls::Explicit,
                                                       false,
                                                       TRemoteError::Certificate},
                                           RefusedCase{"ActiveModeUnderTls",
                                                       {FtpServer::Tls::Explicit},
                                                       FtpServer::Tls::Explicit,
                                                       true,
                                                       TRemoteError::Tls,
                                                       false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The default server has no TLS, so the client's request to switch is turned down, and the error
// text must say so with "refused".
TEST_F(FtpStoreTest, RefusedTlsNamesTheServersReply)
{
    serve({});
    const TRemoteJobPtr job = FStore.signIn(loginFor(FtpServer::Tls::Explicit));
    job->waitForFinished();
    EXPECT_TRUE(job->errorText().contains(u"refused"_qs)) << job->errorText().toStdString();
}

// 3 << 20 is 3,145,728 bytes. Progress must never go backwards, and its final report must equal
// both the moved count and the total.
TEST_F(FtpStoreTest, ProgressReachesTheWholeSize)
{
    serve({});
    done(FStore.signIn(loginFor(FtpServer::Tls::None)));
    FServer->writeFile(u"Big.lwkd"_qs, Pattern(3 << 20, 'b'));
    const TRemoteJobPtr job = FStore.download(u"Big.lwkd"_qs, local(u"Big.lwkd"_qs));
    // lastDone starts at -1, so a first report of 0 still satisfies EXPECT_GE.
    qint64 lastDone = -1, lastTotal = 0;
    QObject::connect(job.get(), &TRemoteJob::progress, job.get(), [&](qint64 moved, qint64 total) {
        EXPECT_GE(moved, lastDone);
        lastDone = moved;
        lastTotal = total;
    });
    done(job);
    EXPECT_EQ(lastDone, 3 << 20);
    EXPECT_EQ(lastTotal, 3 << 20);
}

struct InterruptCase
{
    const char* Name;
    bool Upload;
    // Chooses between the server dying and the client cancelling.
    bool KillServer; // otherwise the user cancels
    TRemoteError Expected;
};

class FtpInterruptTest : public FtpStoreTest, public ::testing::WithParamInterface<InterruptCase>
{
};

// A transfer that stops half-way, because the server went away or the user cancelled, leaves the local copy and the
// remote file as they were.
TEST_P(FtpInterruptTest, LeavesBothCopiesIntact)
{
    // Both files are 2 << 20, or 2,097,152 bytes, large enough that the interruption lands
    // mid-transfer.
    serve({FtpServer::Tls::None, false, 256 * 1024});
    done(FStore.signIn(loginFor(FtpServer::Tls::None)));
    // Different seeds make the remote and local contents differ, so any partial copy in either
    // place would show.
    const QByteArray remote = Pattern(2 << 20, 'r');
    const QByteArray localBytes = Pattern(2 << 20, 'l');
    FServer->writeFile(u"Family.lwkd"_qs, remote);
    WriteLocal(local(u"Family.lwkd"_qs), localBytes);
    // The upload is stopped before the stamp would be compared, so the stamp it expects does not matter.
    const TRemoteJobPtr job = GetParam().Upload ? FStore.upload(local(u"Family.lwkd"_qs), u"Family.lwkd"_qs, {})
                                                : FStore.download(u"Family.lwkd"_qs, local(u"Family.lwkd"_qs));
    interruptAfterFirstBytes(job, GetParam().KillServer);
    EXPECT_EQ(job->error(), GetParam().Expected) << job->errorText().toStdString();
    EXPECT_FALSE(job->errorText().isEmpty());
    EXPECT_EQ(ReadLocal(local(u"Family.lwkd"_qs)), localBytes);
    EXPECT_EQ(FServer->readFile(u"Family.lwkd"_qs), remote);
    // Hidden files are listed too, so any temporary or partial local file would fail this check.
    EXPECT_EQ(QDir(FLocal.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Family.lwkd"_qs});
    // Killing the server leaves the store in stUnknown. After a cancel the server must still hold
    // only the original file.
    if (GetParam().KillServer)
        EXPECT_EQ(FStore.state(), IRemoteStore::stUnknown);
    else
        EXPECT_EQ(FServer->fileNames(), QStringList{u"Family.lwkd"_qs});
}

INSTANTIATE_TEST_SUITE_P(Cases, FtpInterruptTest,
                         ::testing::Values(InterruptCase{"DownloadServerGone", false, true, TRemoteError::Connection},
                                           InterruptCase{"UploadServerGone", true, true, TRemoteError::Connection},
                                           InterruptCase{"DownloadCancelled", false, false, TRemoteError::Cancelled},
                                           InterruptCase{"UploadCancelled", true, false, TRemoteError::Cancelled}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct ChangeCase
{
    const char* Name;
    // Supplies the new server content, or, when empty, removes the file instead.
    QByteArray OtherContent; // empty: the other client deleted the file
    bool SameSizeOlderTime;
};

class FtpConflictTest : public FtpStoreTest, public ::testing::WithParamInterface<ChangeCase>
{
};

// Another device saved (or removed) the file after it was fetched: the upload leaves the server's file alone.
TEST_P(FtpConflictTest, ChangedRemoteFileIsNotOverwritten)
{
    serve({});
    done(FStore.signIn(loginFor(FtpServer::Tls::None)));
    // "fetched version" and "another version" are both 15 bytes long, so in the SameSizeOtherTime
    // case only the modification time tells the two apart.
    FServer->writeFile(u"Family.lwkd"_qs, "fetched version");
    const TRemoteJobPtr fetched = done(FStore.download(u"Family.lwkd"_qs, local(u"Family.lwkd"_qs)));

    const QString serverPath = QDir(FServer->folder()).filePath(u"Family.lwkd"_qs);
    if (GetParam().OtherContent.isEmpty()) {
        QFile::remove(serverPath);
    } else {
        FServer->writeFile(u"Family.lwkd"_qs, GetParam().OtherContent);
        if (GetParam().SameSizeOlderTime) {
            // utime sets both the access and the modification time to this fixed past value.
            const utimbuf times{1000000000, 1000000000};
            utime(QFile::encodeName(serverPath).constData(), &times);
        }
    }
    WriteLocal(local(u"Family.lwkd"_qs), "my changes");
    // The stamp from the fetch no longer matches the server's file, so the upload must stop with
    // Conflict.
    const TRemoteJobPtr job = FStore.upload(local(u"Family.lwkd"_qs), u"Family.lwkd"_qs, fetched->stamp());
    job->waitForFinished();
    EXPECT_EQ(job->error(), TRemoteError::Conflict) << job->errorText().toStdString();
    EXPECT_EQ(ReadLocal(local(u"Family.lwkd"_qs)), QByteArray("my changes"));
    if (GetParam().OtherContent.isEmpty())
        EXPECT_EQ(FServer->fileNames(), QStringList());
    else
        EXPECT_EQ(FServer->readFile(u"Family.lwkd"_qs), GetParam().OtherContent);
    // At most one file may remain on the server, so the refused upload has left no temporary file
    // there.
    EXPECT_LE(FServer->fileNames().size(), 1);
}

// In OtherSize the new content is longer than the fetched 15 bytes, so the size alone shows the
// change.
INSTANTIATE_TEST_SUITE_P(Cases, FtpConflictTest,
                         ::testing::Values(ChangeCase{"OtherSize", "another device's longer version", false},
                                           ChangeCase{"SameSizeOtherTime", "another version", true},
                                           ChangeCase{"Deleted", {}, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A file that was not there when the caller looked is never replaced by an upload that expects none.
TEST_F(FtpStoreTest, NewFileDoesNotReplaceOneThatAppeared)
{
    serve({});
    done(FStore.signIn(loginFor(FtpServer::Tls::None)));
    FServer->writeFile(u"New.lwkd"_qs, "made elsewhere");
    WriteLocal(local(u"New.lwkd"_qs), "made here");
    // An empty stamp expects no remote file. One that already exists must produce Conflict and
    // keep its content.
    const TRemoteJobPtr job = FStore.upload(local(u"New.lwkd"_qs), u"New.lwkd"_qs, {});
    job->waitForFinished();
    EXPECT_EQ(job->error(), TRemoteError::Conflict);
    EXPECT_EQ(FServer->readFile(u"New.lwkd"_qs), QByteArray("made elsewhere"));
}

TEST_F(FtpStoreTest, SignOffForgetsTheConnection)
{
    serve({});
    done(FStore.signIn(loginFor(FtpServer::Tls::None)));
    // After signOff the store is in stFailed, and later jobs fail with a Login error instead of
    // using the old connection.
    FStore.signOff();
    EXPECT_EQ(FStore.state(), IRemoteStore::stFailed);
    const TRemoteJobPtr job = FStore.list();
    job->waitForFinished();
    EXPECT_EQ(job->error(), TRemoteError::Login) << job->errorText().toStdString();
}

} // namespace
