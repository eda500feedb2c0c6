// A save that dies half-way must leave the database as it was. The parent test runs this same test program again as
// a child that opens a small database, fills it with a large amount of content and saves it through the window's
// save path; the child is killed in the middle of that save, and the parent then opens the file.

#include "MainFormFixture.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "support/SampleDatabase.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString Password = QStringLiteral("correct horse");
// Names the database the child saves; set only in the child's environment.
constexpr char ChildTargetVariable[] = "LOCKWELL_INTERRUPTED_SAVE_TARGET";
constexpr char ChildTestName[] = "InterruptedSaveChild.SavesALargeDatabase";
// The child's file-size limit for the case that cuts the write off: far below the size of the saved document.
constexpr rlim_t WriteLimit = 256 * 1024;

// The child: opens the database named by the environment, adds tens of thousands of entries and saves it through
// the main window. Reaching the end means the save was not interrupted; the parent reports that.
class InterruptedSaveChild : public MainFormTest
{
public:
    void TestBody() override
    {
        TDatabaseFileOpener opener;
        TfrmMain& window = makeForm(&opener);
        TCurFile file = localFile(QString::fromLocal8Bit(qgetenv(ChildTargetVariable)));
        std::unique_ptr<TPassFile> database = opener.OpenDatabase(file, Password, nullptr);
        testsupport::TSampleOptions options;
        options.Entries = 60000;
        options.NotesLength = 400;
        testsupport::FillSampleDatabase(*database, options);
        EXPECT_TRUE(window.SaveFileObject(file, *database));
    }
};

// Registered only in the child, so that an ordinary run neither lists nor skips it.
const bool childRegistered = [] {
    if (qEnvironmentVariableIsEmpty(ChildTargetVariable))
        return false;
    ::testing::RegisterTest("InterruptedSaveChild", "SavesALargeDatabase", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new InterruptedSaveChild; });
    return true;
}();

enum class Interruption {
    KillWhileSaving,  // SIGKILL from the parent once the child has written into its temporary file
    FileSizeLimitHit, // the kernel stops the write part-way (SIGXFSZ) with the temporary file half written
};

void PrintTo(Interruption interruption, std::ostream* out)
{
    *out << (interruption == Interruption::KillWhileSaving ? "killed while saving" : "cut off mid-write");
}

// The files the child holds open in `folder` other than `except`, by their /proc entries: the temporary file of a
// save, named or not, shows up there while it is being written.
QStringList openFilesIn(pid_t pid, const QString& folder, const QString& except)
{
    QStringList found;
    const QString fdFolder = QStringLiteral("/proc/%1/fd").arg(pid);
    const QStringList fds = QDir(fdFolder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
    for (const QString& fd : fds) {
        const QString link = QFileInfo(fdFolder + QLatin1Char('/') + fd).symLinkTarget();
        if (link.startsWith(folder + QLatin1Char('/')) && link != except)
            found << fdFolder + QLatin1Char('/') + fd;
    }
    return found;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class InterruptedSaveTest : public MainFormTest, public ::testing::WithParamInterface<Interruption>
{
protected:
    // A small database with one entry "Original" in a folder of its own.
    QString makeOriginal()
    {
        const QString folder = home.filePath(QStringLiteral("data"));
        EXPECT_TRUE(QDir().mkpath(folder));
        TPassFile database;
        database.FingerPrint = NewFingerPrint();
        database.Passwords.Add()->ID = QStringLiteral("Original");
        return writeDatabase(database, folder + QStringLiteral("/family.lwkd"), Password);
    }

    // Starts the child on `target`; with a limit, its files cannot grow beyond it.
    pid_t startChild(const QString& target, bool limitFileSize)
    {
        const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
        const QByteArray filter = QByteArrayLiteral("--gtest_filter=") + ChildTestName;
        const QByteArray variable = QByteArray(ChildTargetVariable) + '=' + QFile::encodeName(target);
        // Everything the child needs is prepared before fork: after it only async-signal-safe calls are made.
        QList<QByteArray> environment;
        for (const QString& entry : QProcessEnvironment::systemEnvironment().toStringList())
            environment << entry.toLocal8Bit();
        environment << variable;
        std::vector<char*> envp;
        for (QByteArray& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        QByteArray programCopy = program;
        QByteArray filterCopy = filter;
        char* argv[] = {programCopy.data(), filterCopy.data(), nullptr};
        const pid_t pid = ::fork();
        if (pid == 0) {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            if (limitFileSize) {
                const rlimit size{WriteLimit, WriteLimit};
                ::setrlimit(RLIMIT_FSIZE, &size);
            }
            // The child's own test report would only clutter the parent's.
            const int quiet = ::open("/dev/null", O_WRONLY);
            if (quiet >= 0)
                ::dup2(quiet, STDOUT_FILENO);
            ::execve(argv[0], argv, envp.data());
            ::_exit(127);
        }
        return pid;
    }

    // Waits for the child to end; its status, or -1 when it outlived the generous deadline (it is then killed).
    static int waitForChild(pid_t pid, QDeadlineTimer deadline)
    {
        int status = 0;
        while (!deadline.hasExpired()) {
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid)
                return status;
            if (done < 0 && errno != EINTR)
                return -1;
            QThread::msleep(5);
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }
};

TEST_P(InterruptedSaveTest, TheDatabaseOpensWithItsOldContentAfterTheSavingProcessDies)
{
    const QString target = makeOriginal();
    const QString folder = QFileInfo(target).absolutePath();
    const QByteArray before = bytesOf(target);
    const bool killing = GetParam() == Interruption::KillWhileSaving;
    const pid_t child = startChild(target, !killing);
    ASSERT_GT(child, 0);

    const QDeadlineTimer deadline(std::chrono::minutes(3));
    int status = -1;
    if (killing) {
        // Killed once the save has its temporary file open and has begun writing into it: the content is prepared
        // in memory first, then written and flushed to the disk, and only then put in the database's place.
        bool killed = false;
        while (!deadline.hasExpired() && !killed) {
            for (const QString& fd : openFilesIn(child, folder, target)) {
                if (QFileInfo(fd).size() > 0) {
                    ::kill(child, SIGKILL);
                    killed = true;
                    break;
                }
            }
            if (!killed && ::waitpid(child, &status, WNOHANG) == child)
                break; // ended on its own: reported below
            QThread::usleep(200);
        }
        ASSERT_TRUE(killed) << "the child was not seen writing a temporary file before it ended";
        status = waitForChild(child, deadline);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
    } else {
        status = waitForChild(child, deadline);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was not stopped by the size limit";
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    }

    // The database is untouched and opens with its old content; nothing in its folder took its name.
    EXPECT_EQ(bytesOf(target), before);
    TCurFile file = localFile(target);
    TDatabaseFileOpener opener;
    std::unique_ptr<TPassFile> reopened = opener.OpenDatabase(file, Password, nullptr);
    ASSERT_EQ(reopened->Passwords.Count(), 1);
    EXPECT_EQ(reopened->Passwords[0]->ID, QStringLiteral("Original"));
    for (const QFileInfo& other : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (other.absoluteFilePath() == target)
            continue;
        EXPECT_FALSE(other.fileName().endsWith(QStringLiteral(".lwkd"))) << other.fileName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Interruptions, InterruptedSaveTest,
                         ::testing::Values(Interruption::KillWhileSaving, Interruption::FileSizeLimitHit),
                         [](const ::testing::TestParamInfo<Interruption>& info) {
                             return info.param == Interruption::KillWhileSaving ? std::string("KilledWhileSaving")
                                                                                : std::string("CutOffMidWrite");
                         });
