// Changing how a database is protected: every change of authentication type for native documents and containers
// with stored documents, and changes that fail part-way (a write cut off, the saving process killed), after which
// the file still opens with the old credentials.

#include "crypto/LWException.h"
#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "formats/DocumentBytes.h"
#include "formats/KeyFile.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "support/RecordingReporter.h"
#include "support/SampleDatabase.h"
#include "ui/frmChangePass.h"
#include "ui/frmFileProps.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString OldPassword = QStringLiteral("old password");
const QString NewPassword = QStringLiteral("new password");
// Small, so that the table runs quickly; the value must still reach the header.
constexpr qint32 TestIterations = 1000;

qint32 testIterations()
{
    return TestIterations;
}

// The credentials of one authentication type: the password and the key file each only where the type uses them.
struct Credentials
{
    int type;
    QString password;
    QString keyFile;
};

std::unique_ptr<TPassFile> openWith(const QString& path, const Credentials& with, TCurFile& file)
{
    file = TCurFile();
    file.LocalFileName = path;
    TKey256 key;
    const bool keyed = UsesKeyFile(TAuthenticationType(with.type));
    if (keyed) {
        RecordingReporter reporter;
        EXPECT_TRUE(ReadKeyFile(with.keyFile, key, reporter));
    }
    auto database = OpenDatabase(file, UsesPassword(TAuthenticationType(with.type)) ? with.password : QString(),
                                 keyed ? &key : nullptr);
    file.KeyFileName = keyed ? with.keyFile : QString();
    return database;
}

class AuthenticationChange : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingReporter reporter;
        oldKey = dir.filePath(QStringLiteral("old.kyf"));
        newKey = dir.filePath(QStringLiteral("new.kyf"));
        ASSERT_TRUE(WriteKeyFile(oldKey, reporter));
        ASSERT_TRUE(WriteKeyFile(newKey, reporter));
    }

    // A database of `kind` under `with`, holding a stored document "Contract" when it is a container, and
    // `entries` sample entries.
    QString makeDatabase(TFileType kind, const Credentials& with, int entries = 0)
    {
        const QString path = dir.filePath(kind == ftLWKE ? QStringLiteral("db.lwke") : QStringLiteral("db.lwkd"));
        TPassFile database;
        database.FingerPrint = NewFingerPrint();
        database.AuthType = with.type;
        TInfo2Item* document = database.Passwords.Add();
        document->ID = QStringLiteral("Contract");
        document->SetInfoClass(icDocument);
        if (entries > 0) {
            testsupport::TSampleOptions options;
            options.Entries = entries;
            testsupport::FillSampleDatabase(database, options);
        }
        TCurFile file;
        file.LocalFileName = path;
        file.FileType = kind;
        TakeHeaderValues(database, file);
        TKey256 key;
        RecordingReporter reporter;
        if (UsesKeyFile(TAuthenticationType(with.type))) {
            EXPECT_TRUE(ReadKeyFile(with.keyFile, key, reporter));
        }
        file.Key = MakeKey(UsesPassword(TAuthenticationType(with.type)) ? with.password : QString(),
                           UsesKeyFile(TAuthenticationType(with.type)) ? &key : nullptr, file);
        SaveDatabase(database, file);
        if (kind == ftLWKE)
            SaveDocumentBytes(file, *document, "the contract");
        return path;
    }

    Credentials oldCredentials(int type) const { return {type, OldPassword, oldKey}; }
    Credentials newCredentials(int type) const { return {type, NewPassword, newKey}; }

    // Expects the file to open with `with` only when `opens`; checks the stored document where it opens.
    void expectOpens(const QString& path, const Credentials& with, bool opens, TFileType kind)
    {
        TCurFile file;
        if (!opens) {
            EXPECT_THROW(openWith(path, with, file), EInvalidPassword);
            return;
        }
        std::unique_ptr<TPassFile> database = openWith(path, with, file);
        const TInfo2Item* document = database->Passwords.Find(QStringLiteral("Contract"));
        ASSERT_TRUE(document);
        if (kind == ftLWKE) {
            EXPECT_EQ(LoadDocumentBytes(file, *document), "the contract");
        }
    }

    QTemporaryDir dir;
    QString oldKey;
    QString newKey;
};

struct TypeChange
{
    TFileType kind;
    int from;
    int to;
    bool advanced;
};

void PrintTo(const TypeChange& change, std::ostream* out)
{
    *out << (change.kind == ftLWKE ? "lwke " : "lwkd ") << change.from << "->" << change.to
         << (change.advanced ? " advanced" : " basic");
}

class AuthenticationTypeChange : public AuthenticationChange, public ::testing::WithParamInterface<TypeChange>
{
};

TEST_P(AuthenticationTypeChange, OpensWithTheNewCredentialsOnlyAndKeepsStoredDocuments)
{
    const TypeChange change = GetParam();
    const QString path = makeDatabase(change.kind, oldCredentials(change.from));
    TCurFile file;
    std::unique_ptr<TPassFile> database = openWith(path, oldCredentials(change.from), file);
    const Credentials target = newCredentials(change.to);
    const TCurFile newFile =
        MakeNewAuthentication(file, change.to, target.password, target.keyFile, change.advanced, testIterations);
    RecordingReporter reporter;
    ASSERT_TRUE(SaveWithNewAuthentication(*database, file, newFile, reporter))
        << reporter.messages.join('\n').toStdString();
    EXPECT_EQ(file.AuthType, change.to);
    EXPECT_TRUE(file.Key == newFile.Key);

    expectOpens(path, target, true, change.kind);
    expectOpens(path, oldCredentials(change.from), false, change.kind);
    // Only the new credentials open it: the old password with the new key file does not, nor the reverse.
    if (UsesKeyFile(TAuthenticationType(change.to)) && UsesPassword(TAuthenticationType(change.to)))
        expectOpens(path, {change.to, OldPassword, newKey}, false, change.kind);

    TCurFile header;
    header.LocalFileName = path;
    ReadFileHeader(header);
    EXPECT_EQ(header.AuthType, change.to);
    EXPECT_EQ(header.EncType, change.advanced ? etAES_CBC : etAES_ECB);
    EXPECT_EQ(header.KDFType, change.advanced ? kdfPBKDF2 : kdfLMD);
    if (change.advanced) {
        EXPECT_EQ(header.KDFIterations, TestIterations);
    }
}

std::vector<TypeChange> allTypeChanges()
{
    std::vector<TypeChange> changes;
    for (TFileType kind : {ftLWKD, ftLWKE})
        for (int from = 0; from < 3; ++from)
            for (int to = 0; to < 3; ++to)
                changes.push_back({kind, from, to, (from + to) % 2 == 0});
    // Both encryption choices from the same start.
    changes.push_back({ftLWKE, 0, 0, false});
    changes.push_back({ftLWKD, 1, 1, true});
    return changes;
}

INSTANTIATE_TEST_SUITE_P(EveryType, AuthenticationTypeChange, ::testing::ValuesIn(allTypeChanges()));

enum class Fault { WriteFails, ProcessKilled };

class AuthenticationChangeFault : public AuthenticationChange, public ::testing::WithParamInterface<Fault>
{
};

// The change is cut off while the new file is written; the old file must be untouched.
TEST_P(AuthenticationChangeFault, TheOriginalStillOpensWithTheOldCredentials)
{
    const Credentials before = oldCredentials(atPasswordAndExtKey);
    const QString path = makeDatabase(ftLWKE, before, 3000);
    TCurFile file;
    std::unique_ptr<TPassFile> database = openWith(path, before, file);
    const TCurFile oldFile = file;
    const TCurFile newFile = MakeNewAuthentication(file, atPasswordOnly, NewPassword, QString(), true, testIterations);
    // Far below the size of the saved database.
    const rlimit limit{64 * 1024, 64 * 1024};

    if (GetParam() == Fault::WriteFails) {
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit: the hard one could not be raised again.
        const rlimit soft{limit.rlim_cur, saved.rlim_max};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &soft), 0);
        RecordingReporter reporter;
        const bool saved_ok = SaveWithNewAuthentication(*database, file, newFile, reporter);
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(saved_ok);
        ASSERT_EQ(reporter.messages.size(), 1);
        // The description and the database keep the old key-making values.
        EXPECT_TRUE(file.Key == oldFile.Key);
        EXPECT_EQ(file.AuthType, oldFile.AuthType);
        EXPECT_EQ(database->AuthType, int(atPasswordAndExtKey));
        EXPECT_EQ(database->KDFType, int(oldFile.KDFType));
    } else {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The kernel kills the child (SIGXFSZ) part-way through the write.
            ::setrlimit(RLIMIT_FSIZE, &limit);
            RecordingReporter reporter;
            TCurFile childFile = file;
            SaveWithNewAuthentication(*database, childFile, newFile, reporter);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not interrupted";
        EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    }

    expectOpens(path, before, true, ftLWKE);
    expectOpens(path, newCredentials(atPasswordOnly), false, ftLWKE);
    // A failed write takes its temporary file away; a killed process cannot, but its leftovers are only temporary
    // siblings, never a replaced database.
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    if (GetParam() == Fault::ProcessKilled)
        left = left.filter(QRegularExpression(QStringLiteral("^(?!db\\.lwke\\.tmp-)")));
    EXPECT_EQ(left, (QStringList{QStringLiteral("db.lwke"), QStringLiteral("new.kyf"), QStringLiteral("old.kyf")}))
        << left.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, AuthenticationChangeFault, ::testing::Values(Fault::WriteFails, Fault::ProcessKilled));

} // namespace
