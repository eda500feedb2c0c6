// One suite over every file type and authentication type: the whole life of a database through the client.

#include "CliRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Three ways to lock a database. usesPassword and usesKey derive from it: KeyOnly sends no master
// password line on standard input, and Password passes no --key-file option.
enum class TAuth { Password, PasswordAndKey, KeyOnly };

// One parameter set pairs a database file extension with an authentication kind, and every test
// below runs once per pair.
struct TWorkflowCase
{
    const char* Extension;
    TAuth Auth;
};

class CliWorkflow : public ::testing::TestWithParam<TWorkflowCase>
{
protected:
    // Runs before each test and requires the temporary directory to exist. The database path takes
    // the case's extension (for example "db.lwke"), and the key file path is always "db.kyf" in
    // the same directory, so each test instance works on fresh files.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FFile = FDir.filePath(QStringLiteral("db.") + QLatin1String(GetParam().Extension));
        FKey = FDir.filePath(QStringLiteral("db.kyf"));
    }
    // True for Password and PasswordAndKey. It decides whether a master password line is written
    // before any other input.
    bool usesPassword() const { return GetParam().Auth != TAuth::KeyOnly; }
    // True for PasswordAndKey and KeyOnly. It decides whether the --key-file option is passed.
    bool usesKey() const { return GetParam().Auth != TAuth::Password; }

    // Runs a command on the database: the file first, then the key file option when the database has one, then
    // the rest; the master password (when there is one) comes first on standard input.
    TCliResult run(const QString& command, QStringList rest, const QByteArray& moreInput = QByteArray(),
                   const QByteArray& password = "master one")
    {
        QStringList args{command, FFile};
        if (usesKey())
            args << QStringLiteral("--key-file") << FKey;
        args += rest;
        // The master password, when used, is the first input line and moreInput follows it, for
        // example "master one\ns3cret-pass\n". In KeyOnly cases moreInput alone becomes the whole
        // input.
        QByteArray input = usesPassword() ? password + '\n' : QByteArray();
        return RunCli(args, input + moreInput);
    }

    // Creates the database for the current case. The first test later expects info to report
    // PBKDF2 with exactly these 1000 iterations.
    void create()
    {
        QStringList args{QStringLiteral("create"), FFile, QStringLiteral("--advanced"), QStringLiteral("--iterations"),
                         QStringLiteral("1000")};
        if (usesKey())
            args << QStringLiteral("--key-file") << FKey;
        // KeyOnly databases get --no-password and empty standard input, so the key file is their
        // only secret.
        if (!usesPassword())
            args << QStringLiteral("--no-password");
        const TCliResult created = RunCli(args, usesPassword() ? "master one\n" : "");
        // An ASSERT inside this helper returns only from create, not from the calling test. The
        // failure message carries the client's standard error.
        ASSERT_EQ(created.Status, 0) << created.Err.constData();
    }

    // Removed with its contents when the fixture is destroyed, so no files carry over between
    // tests.
    QTemporaryDir FDir;
    QString FFile;
    QString FKey;
};

TEST_P(CliWorkflow, CreateFillListShowSearchEditMoveRemove)
{
    create();
    // The key file exists right after create exactly when the case uses one, so create writes it
    // into the empty directory itself.
    EXPECT_EQ(usesKey(), QFile::exists(FKey));

    // info is given neither password nor key file, so the header fields it reports must be
    // readable without unlocking.
    const TCliResult info = RunCli({QStringLiteral("info"), FFile, QStringLiteral("--json")});
    ASSERT_EQ(info.Status, 0) << info.Err.constData();
    const QJsonObject header = QJsonDocument::fromJson(info.Out).object();
    EXPECT_EQ(header.value(QStringLiteral("passwordRequired")).toBool(), usesPassword());
    EXPECT_EQ(header.value(QStringLiteral("keyFileRequired")).toBool(), usesKey());
    EXPECT_EQ(header.value(QStringLiteral("kdf")).toString(), QStringLiteral("PBKDF2"));
    EXPECT_EQ(header.value(QStringLiteral("iterations")).toInt(), 1000);

    // With -p, Bank and Bank/Cards are both made in one call, as the later ls -R output shows.
    ASSERT_EQ(run(QStringLiteral("mkdir"), {QStringLiteral("Bank/Cards"), QStringLiteral("-p")}).Status, 0);
    ASSERT_EQ(run(QStringLiteral("mkdir"), {QStringLiteral("Mail")}).Status, 0);
    // The entry password is read from input after the master line, and the command's output must
    // not echo it.
    TCliResult added =
        run(QStringLiteral("add"),
            {QStringLiteral("Bank/Cards/Visa"), QStringLiteral("-u"), QStringLiteral("alice"), QStringLiteral("--url"),
             QStringLiteral("https://bank.example"), QStringLiteral("--notes"), QStringLiteral("Blue card")},
            "s3cret-pass\n");
    ASSERT_EQ(added.Status, 0) << added.Err.constData();
    EXPECT_FALSE(added.Out.contains("s3cret-pass"));
    // With --generate, no entry password is read and nothing is printed. The requested length of
    // 30 is checked later through show.
    added = run(QStringLiteral("add"),
                {QStringLiteral("Mail/Webmail"), QStringLiteral("--generate"), QStringLiteral("--length"),
                 QStringLiteral("30"), QStringLiteral("-u"), QStringLiteral("bob")});
    ASSERT_EQ(added.Status, 0) << added.Err.constData();
    EXPECT_TRUE(added.Out.isEmpty());

    // -R lists the whole tree in order, with folders marked by a trailing slash. Without -R, ls
    // lists only the direct children of the given folder, so Bank yields just "Cards/".
    TCliResult listed = run(QStringLiteral("ls"), {QStringLiteral("-R")});
    ASSERT_EQ(listed.Status, 0) << listed.Err.constData();
    EXPECT_EQ(OutputLines(listed), QStringList({"Bank/", "Bank/Cards/", "Bank/Cards/Visa", "Mail/", "Mail/Webmail"}));
    listed = run(QStringLiteral("ls"), {QStringLiteral("Bank")});
    EXPECT_EQ(OutputLines(listed), QStringList({"Cards/"}));

    // Secrets stay hidden unless asked for.
    TCliResult shown = run(QStringLiteral("show"), {QStringLiteral("bank/cards/VISA")});
    ASSERT_EQ(shown.Status, 0) << shown.Err.constData();
    EXPECT_TRUE(shown.Out.contains("alice"));
    EXPECT_TRUE(shown.Out.contains("Blue card"));
    EXPECT_FALSE(shown.Out.contains("s3cret-pass"));
    shown = run(QStringLiteral("show"),
                {QStringLiteral("Bank/Cards/Visa"), QStringLiteral("--show-secrets"), QStringLiteral("--json")});
    ASSERT_EQ(shown.Status, 0) << shown.Err.constData();
    QJsonObject entry = QJsonDocument::fromJson(shown.Out).object();
    EXPECT_EQ(entry.value(QStringLiteral("password")).toString(), QStringLiteral("s3cret-pass"));
    EXPECT_EQ(entry.value(QStringLiteral("url")).toString(), QStringLiteral("https://bank.example"));
    // Kept so edit can address the entry by it, and to check that it survives a rename and a
    // password change.
    const QString fingerprint = entry.value(QStringLiteral("fingerprint")).toString();
    shown =
        run(QStringLiteral("show"), {QStringLiteral("Mail/Webmail"), QStringLiteral("-s"), QStringLiteral("--json")});
    // -s acts as the short form of --show-secrets, and the generated password must match the
    // --length 30 given at creation.
    EXPECT_EQ(QJsonDocument::fromJson(shown.Out).object().value(QStringLiteral("password")).toString().size(), 30);

    // Search goes through names, user names, addresses and notes, letter case ignored.
    for (const char* term : {"ALICE", "blue CARD", "bank.example", "visa"}) {
        const TCliResult found = run(QStringLiteral("search"), {QString::fromLatin1(term)});
        EXPECT_EQ(OutputLines(found), QStringList({"Bank/Cards/Visa"})) << term;
    }
    // BOB matches only the Webmail user name. The JSON form is an array of hit objects, each with
    // a path field.
    const TCliResult foundJson = run(QStringLiteral("search"), {QStringLiteral("BOB"), QStringLiteral("--json")});
    const QJsonArray hits = QJsonDocument::fromJson(foundJson.Out).array();
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].toObject().value(QStringLiteral("path")).toString(), QStringLiteral("Mail/Webmail"));

    // Edit by fingerprint: new name and password.
    const TCliResult edited = run(QStringLiteral("edit"),
                                  {fingerprint, QStringLiteral("--name"), QStringLiteral("Gold"),
                                   QStringLiteral("--password"), QStringLiteral("-u"), QStringLiteral("carol")},
                                  "n3w-pass\n");
    ASSERT_EQ(edited.Status, 0) << edited.Err.constData();
    shown = run(QStringLiteral("show"),
                {QStringLiteral("Bank/Cards/Gold"), QStringLiteral("-s"), QStringLiteral("--json")});
    entry = QJsonDocument::fromJson(shown.Out).object();
    EXPECT_EQ(entry.value(QStringLiteral("password")).toString(), QStringLiteral("n3w-pass"));
    EXPECT_EQ(entry.value(QStringLiteral("username")).toString(), QStringLiteral("carol"));
    // The fingerprint is unchanged after the rename and the new password, so it identifies the
    // entry independently of its name and secret.
    EXPECT_EQ(entry.value(QStringLiteral("fingerprint")).toString(), fingerprint);

    // Move, then remove to the trash, which remembers the folder.
    ASSERT_EQ(run(QStringLiteral("mv"), {QStringLiteral("Bank/Cards/Gold"), QStringLiteral("Mail")}).Status, 0);
    ASSERT_EQ(run(QStringLiteral("rm"), {QStringLiteral("Mail/Webmail")}).Status, 0);
    listed = run(QStringLiteral("ls"), {QStringLiteral("-R")});
    EXPECT_EQ(OutputLines(listed), QStringList({"Bank/", "Bank/Cards/", "Mail/", "Mail/Gold"}));
    // Each trash line is the entry name, a tab, then the folder it was removed from.
    const TCliResult trash = run(QStringLiteral("ls"), {QStringLiteral("--trash")});
    EXPECT_EQ(OutputLines(trash), QStringList({"Webmail\tMail/"}));
}

TEST_P(CliWorkflow, ChangingThePasswordKeepsTheContentAndRefusesTheOldOne)
{
    create();
    ASSERT_EQ(
        run(QStringLiteral("add"), {QStringLiteral("Entry"), QStringLiteral("-u"), QStringLiteral("dora")}, "pass-1\n")
            .Status,
        0);
    // Every database ends up with a password and a new key file.
    const QString newKey = FDir.filePath(QStringLiteral("new.kyf"));
    // The new master password is read after the current one. In KeyOnly cases run sends only
    // "master two\n", which becomes the database's first password.
    const TCliResult changed =
        run(QStringLiteral("passwd"), {QStringLiteral("--new-key-file"), newKey}, "master two\n");
    ASSERT_EQ(changed.Status, 0) << changed.Err.constData();

    // The hash is taken after passwd, so the failed ls and the read-only show below must leave the
    // file byte for byte the same.
    const QByteArray before = FileHash(FFile);
    // The new key file is paired with the old password, which is wrong in every case, including
    // KeyOnly databases that had no password before.
    TCliResult old = RunCli({QStringLiteral("ls"), FFile, QStringLiteral("--key-file"), newKey}, "master one\n");
    EXPECT_EQ(old.Status, 1);
    EXPECT_TRUE(old.Err.contains("Invalid password.")) << old.Err.constData();
    // The entry's user name and password must survive the re-keying unchanged.
    const TCliResult now = RunCli({QStringLiteral("show"), FFile, QStringLiteral("Entry"), QStringLiteral("--key-file"),
                                   newKey, QStringLiteral("-s"), QStringLiteral("--json")},
                                  "master two\n");
    ASSERT_EQ(now.Status, 0) << now.Err.constData();
    const QJsonObject entry = QJsonDocument::fromJson(now.Out).object();
    EXPECT_EQ(entry.value(QStringLiteral("password")).toString(), QStringLiteral("pass-1"));
    EXPECT_EQ(entry.value(QStringLiteral("username")).toString(), QStringLiteral("dora"));
    EXPECT_EQ(FileHash(FFile), before);
}

TEST_P(CliWorkflow, WrongSecretsFailAndLeaveTheFileAlone)
{
    create();
    const QByteArray before = FileHash(FFile);
    // Only cases that have a password can try a wrong one. The fourth argument replaces the
    // default "master one".
    if (usesPassword()) {
        const TCliResult wrong = run(QStringLiteral("add"), {QStringLiteral("X")}, "x\n", "not the password");
        EXPECT_EQ(wrong.Status, 1);
        // The whole trimmed error output must be exactly this single line.
        EXPECT_EQ(wrong.Err.trimmed(), QByteArray("lockwell-cli: Invalid password."));
    }
    if (usesKey()) {
        // Missing key file, and a key file that is not this database's.
        TCliResult missing = RunCli({QStringLiteral("add"), FFile, QStringLiteral("X"), QStringLiteral("--key-file"),
                                     FDir.filePath(QStringLiteral("none.kyf"))},
                                    "master one\nx\n");
        EXPECT_EQ(missing.Status, 1);
        // The error must name the key file that could not be found.
        EXPECT_TRUE(missing.Err.contains("none.kyf")) << missing.Err.constData();
        // Leaving out the option entirely must fail with a message that mentions --key-file.
        missing = RunCli({QStringLiteral("add"), FFile, QStringLiteral("X")}, "master one\nx\n");
        EXPECT_EQ(missing.Status, 1);
        EXPECT_TRUE(missing.Err.contains("--key-file")) << missing.Err.constData();
        // keyfile writes a fresh key file that belongs to no database. Using it must fail with the
        // same message as a wrong password.
        const QString other = FDir.filePath(QStringLiteral("other.kyf"));
        ASSERT_EQ(RunCli({QStringLiteral("keyfile"), other}).Status, 0);
        const TCliResult wrongKey =
            RunCli({QStringLiteral("add"), FFile, QStringLiteral("X"), QStringLiteral("--key-file"), other},
                   "master one\nx\n");
        EXPECT_EQ(wrongKey.Status, 1);
        EXPECT_TRUE(wrongKey.Err.contains("Invalid password.")) << wrongKey.Err.constData();
    }
    // None of the failed attempts above may change the database file.
    EXPECT_EQ(FileHash(FFile), before);
}

// Two extensions times three authentication kinds give six instances of each test.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, CliWorkflow,
    ::testing::Values(TWorkflowCase{"lwkd", TAuth::Password}, TWorkflowCase{"lwkd", TAuth::PasswordAndKey},
                      TWorkflowCase{"lwkd", TAuth::KeyOnly}, TWorkflowCase{"lwke", TAuth::Password},
                      TWorkflowCase{"lwke", TAuth::PasswordAndKey}, TWorkflowCase{"lwke", TAuth::KeyOnly}),
    [](const ::testing::TestParamInfo<TWorkflowCase>& info) {
        // Builds instance names such as "lwke_KeyOnly". gtest accepts only letters, digits and
        // underscores in these names.
        const char* auth = info.param.Auth == TAuth::Password         ? "Password"
                           : info.param.Auth == TAuth::PasswordAndKey ? "PasswordAndKey"
                                                                      : "KeyOnly";
        return std::string(info.param.Extension) + "_" + auth;
    });

} // namespace
