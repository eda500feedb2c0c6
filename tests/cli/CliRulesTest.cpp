// Usage errors, the access policy, second passwords and stored documents, on databases written through the core.

#include "CliFixture.h"

#include "formats/KdfCalibration.h"
#include "formats/StoredDocuments.h"
#include "model/Info2Item.h"
#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Uses the fixture's temporary folder, master password and save helpers.
class CliRules : public CliFixture
{
};

TEST_F(CliRules, BadUsageExitsTwo)
{
    // Never created; the check after the loop proves that no bad usage made this file.
    const QString db = FDir.filePath(QStringLiteral("x.lwkd"));
    // Each case is malformed: no command, an unknown command, missing or extra operands, a wrong
    // extension for create, options refused in combination, a length that is too short or not a
    // number, and options missing their value.
    const QList<QStringList> cases = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("ls")},
        {QStringLiteral("show"), db},
        {QStringLiteral("ls"), db, QStringLiteral("--bogus")},
        {QStringLiteral("ls"), db, QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("create"), FDir.filePath(QStringLiteral("x.txt"))},
        {QStringLiteral("create"), db, QStringLiteral("--no-password")},
        {QStringLiteral("create"), db, QStringLiteral("--no-advanced"), QStringLiteral("--iterations"),
         QStringLiteral("5")},
        {QStringLiteral("create"), db, QStringLiteral("--no-advanced"), QStringLiteral("--advanced")},
        {QStringLiteral("generate"), QStringLiteral("--length"), QStringLiteral("3")},
        {QStringLiteral("generate"), QStringLiteral("--length"), QStringLiteral("ten")},
        {QStringLiteral("add"), db, QStringLiteral("E"), QStringLiteral("--policy")},
        {QStringLiteral("add"), db, QStringLiteral("E"), QStringLiteral("--key-file")},
    };
    for (const QStringList& args : cases) {
        // Input is supplied in case a command gets as far as a prompt.
        const TCliResult result = RunCli(args, "pw\n");
        // Exit status 2 marks usage errors, apart from the status 1 the command failures in the
        // other tests give.
        EXPECT_EQ(result.Status, 2) << args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(result.Err.contains("--help")) << result.Err.constData();
    }
    EXPECT_FALSE(QFile::exists(db));
    // Help for a subcommand succeeds with status 0 and goes to standard output.
    const TCliResult help = RunCli({QStringLiteral("add"), QStringLiteral("--help")});
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.contains("--username"));
}

// Without options a new database gets advanced encryption with a count measured on this machine; the older
// encryption is there when asked for. Both show in the header, as text and as JSON.
TEST_F(CliRules, CreateDefaultsToAdvancedEncryptionWithAMeasuredCount)
{
    const struct
    {
        const char* name;
        QStringList options;
        const char* cipher;
        const char* kdf;
    } cases[] = {
        {"default.lwke", {}, "AES-CBC", "PBKDF2"},
        {"older.lwkd", {QStringLiteral("--no-advanced")}, "AES-ECB", "LMD"},
    };
    // The default case is an .lwke name with no options; the older encryption must be asked for
    // with --no-advanced.
    for (const auto& c : cases) {
        const QString path = FDir.filePath(QString::fromLatin1(c.name));
        const TCliResult created = RunCli(QStringList{QStringLiteral("create"), path} + c.options, "pw\n");
        ASSERT_EQ(created.Status, 0) << created.Err.constData();
        // info runs with no input at all, so it needs no password to read the header.
        const TCliResult json = RunCli({QStringLiteral("info"), path, QStringLiteral("--json")});
        ASSERT_EQ(json.Status, 0) << json.Err.constData();
        const QJsonObject header = QJsonDocument::fromJson(json.Out).object();
        EXPECT_EQ(header.value(QStringLiteral("encryption")).toString(), QLatin1String(c.cipher));
        EXPECT_EQ(header.value(QStringLiteral("kdf")).toString(), QLatin1String(c.kdf));
        const TCliResult text = RunCli({QStringLiteral("info"), path});
        EXPECT_TRUE(text.Out.contains(QByteArray("Encryption:     ") + c.cipher)) << text.Out.constData();
        TCurFile file;
        file.LocalFileName = path;
        // The header is read through the core to get the iteration count that both outputs must
        // agree with.
        ReadFileHeader(file);
        // LMD has no iteration count, so neither output mentions one and the remaining checks are
        // skipped.
        if (QLatin1String(c.kdf) == QLatin1String("LMD")) {
            EXPECT_FALSE(header.contains(QStringLiteral("iterations")));
            EXPECT_TRUE(text.Out.contains("Key derivation: LMD")) << text.Out.constData();
            continue;
        }
        // The count is measured on the machine, so only its lower bound is fixed.
        EXPECT_GE(file.KDFIterations, MinimumPBKDF2Iterations);
        EXPECT_EQ(header.value(QStringLiteral("iterations")).toInt(), file.KDFIterations);
        EXPECT_TRUE(
            text.Out.contains(QStringLiteral("Key derivation: PBKDF2, %1 iterations").arg(file.KDFIterations).toUtf8()))
            << text.Out.constData();
        // Opening through the core with the same password shows that the header's settings
        // describe the key that was actually used.
        EXPECT_NO_THROW(open(path, QStringLiteral("pw")));
    }
}

TEST_F(CliRules, PolicyRefusalsChangeNothing)
{
    TPassFile database;
    database.AccessPolicy = true;
    // Every right except adding and deleting.
    database.AccessRights = 0xFFFFFFFFu & ~quint32(arAdd | arDelete);
    TInfo2Item* folder = database.Passwords.Add();
    folder->IsGroup = true;
    folder->ID = QStringLiteral("Work");
    TInfo2Item* entry = folder->SubItems().Add();
    entry->ID = QStringLiteral("Server");
    entry->SetPass(QStringLiteral("p"));
    const QString path = save(QStringLiteral("policy.lwkd"), database);
    // Hash before the refusals; it must be unchanged after all four.
    const QByteArray before = FileHash(path);

    struct Case
    {
        QStringList args;
        const char* message;
    };
    // Moving an entry to the top level counts as adding it there, so mv is refused with the adding
    // message, not the deleting one.
    const Case cases[] = {
        {{QStringLiteral("add"), path, QStringLiteral("Work/New"), QStringLiteral("--no-password")},
         "Adding of new passwords is disabled."},
        {{QStringLiteral("add"), path, QStringLiteral("Top"), QStringLiteral("--no-password")},
         "Adding of new passwords is disabled."},
        {{QStringLiteral("rm"), path, QStringLiteral("Work/Server")}, "Deleting of passwords is disabled."},
        {{QStringLiteral("mv"), path, QStringLiteral("Work/Server"), QStringLiteral("/")},
         "Adding of new passwords is disabled."},
    };
    for (const Case& c : cases) {
        const TCliResult result = RunCli(c.args, (Password + QLatin1Char('\n')).toUtf8());
        EXPECT_EQ(result.Status, 1) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(result.Err.contains(c.message)) << result.Err.constData();
    }
    // None of the refused commands may have touched the file.
    EXPECT_EQ(FileHash(path), before);
    // What the policy allows still works.
    const TCliResult edit = RunCli(
        {QStringLiteral("edit"), path, QStringLiteral("Work/Server"), QStringLiteral("-u"), QStringLiteral("admin")},
        (Password + QLatin1Char('\n')).toUtf8());
    // Editing needs neither of the withheld rights, so it still succeeds.
    EXPECT_EQ(edit.Status, 0) << edit.Err.constData();
}

TEST_F(CliRules, SecondPasswordGuardsTheEntry)
{
    TPassFile database;
    TInfo2Item* entry = database.Passwords.Add();
    entry->ID = QStringLiteral("Vault");
    entry->SetPass(QStringLiteral("inner-secret"));
    entry->SecondEye = true;
    // The entry is guarded by a second password before the database is saved.
    ASSERT_TRUE(entry->ModifySecondKey(QStringLiteral("second")));
    const QString path = save(QStringLiteral("second.lwkd"), database);
    const QByteArray before = FileHash(path);
    // -s makes show print the secrets, which is where the second password is needed.
    const QStringList show{QStringLiteral("show"), path, QStringLiteral("Vault"), QStringLiteral("-s")};

    // Only the master line is given: no second password remains in the input, so the command fails
    // and the secret is not printed.
    TCliResult result = RunCli(show, "master\n");
    EXPECT_EQ(result.Status, 1);
    EXPECT_TRUE(result.Err.contains("second password")) << result.Err.constData();
    EXPECT_FALSE(result.Out.contains("inner-secret"));
    // A wrong second password is refused with the same words as a wrong master password.
    result = RunCli(show, "master\nwrong\n");
    EXPECT_EQ(result.Status, 1);
    EXPECT_TRUE(result.Err.contains("Invalid password.")) << result.Err.constData();
    // Editing the guarded entry without its second password also fails and leaves the file byte
    // for byte as it was.
    result = RunCli({QStringLiteral("edit"), path, QStringLiteral("Vault"), QStringLiteral("-u"), QStringLiteral("x")},
                    "master\n");
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(FileHash(path), before);

    // With both lines the secret is printed.
    result = RunCli(show, "master\nsecond\n");
    EXPECT_EQ(result.Status, 0) << result.Err.constData();
    EXPECT_TRUE(result.Out.contains("inner-secret"));
}

TEST_F(CliRules, PasswdReencryptsStoredDocuments)
{
    TPassFile database;
    TInfo2Item* entry = database.Passwords.Add();
    entry->ID = QStringLiteral("Scan");
    entry->SetInfoClass(icDocument);
    const TCurFile file = describe(QStringLiteral("docs.lwke"), database);
    QByteArray content("scanned passport bytes");
    QBuffer source(&content);
    source.open(QIODevice::ReadOnly);
    // The document's content goes through the same file description and key as the database,
    // separately from it.
    SaveDocument(file, *entry, source);
    SaveDatabase(database, file);

    // passwd reads the current master password first, then the new one.
    const TCliResult changed = RunCli({QStringLiteral("passwd"), file.LocalFileName}, "master\nanother master\n");
    ASSERT_EQ(changed.Status, 0) << changed.Err.constData();
    // No file with the .passwd-new suffix may be left once the change is done.
    EXPECT_FALSE(QFile::exists(file.LocalFileName + QStringLiteral(".passwd-new")));

    TCurFile reopened;
    reopened.LocalFileName = file.LocalFileName;
    std::unique_ptr<TPassFile> loaded = OpenDatabase(reopened, QStringLiteral("another master"), nullptr);
    ASSERT_EQ(loaded->Passwords.Count(), 1);
    QByteArray restored;
    QBuffer target(&restored);
    target.open(QIODevice::WriteOnly);
    // The document is read back through the reopened description, so it must now decrypt under the
    // new password's key.
    LoadDocument(reopened, *loaded->Passwords.First(), target);
    EXPECT_EQ(restored, content);
}

TEST_F(CliRules, GeneratorFollowsOptionsAndPolicy)
{
    // Twenty passwords of sixteen characters with no special or upper-case characters, so each may
    // hold only lower-case letters and digits.
    TCliResult result =
        RunCli({QStringLiteral("generate"), QStringLiteral("-n"), QStringLiteral("20"), QStringLiteral("--length"),
                QStringLiteral("16"), QStringLiteral("--no-special"), QStringLiteral("--no-upper")});
    ASSERT_EQ(result.Status, 0);
    QStringList lines = OutputLines(result);
    ASSERT_EQ(lines.size(), 20);
    for (const QString& line : lines) {
        EXPECT_EQ(line.size(), 16);
        for (QChar c : line)
            EXPECT_TRUE(c.isLower() || c.isDigit()) << line.toStdString();
    }

    TPassFile database;
    // The database's generator policy asks for length 40; --policy-from opens the file with the
    // master line and takes the policy from it.
    database.PolicyMinLength = 40;
    database.PolicySelectedGroups = 4; // digits only
    const QString path = save(QStringLiteral("policy.lwkd"), database);
    result = RunCli({QStringLiteral("generate"), QStringLiteral("--policy-from"), path}, "master\n");
    ASSERT_EQ(result.Status, 0) << result.Err.constData();
    lines = OutputLines(result);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].size(), 40);
    for (QChar c : lines[0])
        EXPECT_TRUE(c.isDigit()) << lines[0].toStdString();
}

TEST_F(CliRules, ListAndInfoJsonParse)
{
    TPassFile database;
    TInfo2Item* folder = database.Passwords.Add();
    folder->IsGroup = true;
    folder->ID = QStringLiteral("A");
    // B sits inside A, so the recursive listing yields the folder first and then A/B.
    folder->SubItems().Add()->ID = QStringLiteral("B");
    const QString path = save(QStringLiteral("json.lwkd"), database);
    const TCliResult listed =
        RunCli({QStringLiteral("ls"), path, QStringLiteral("-R"), QStringLiteral("--json")}, "master\n");
    ASSERT_EQ(listed.Status, 0);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(listed.Out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << listed.Out.constData();
    // The JSON is a flat array of two objects, one for each item, with a folder flag and a full
    // path.
    ASSERT_EQ(document.array().size(), 2);
    EXPECT_TRUE(document.array()[0].toObject().value(QStringLiteral("folder")).toBool());
    EXPECT_EQ(document.array()[1].toObject().value(QStringLiteral("path")).toString(), QStringLiteral("A/B"));
}

} // namespace

namespace {

TEST_F(CliRules, ExportAndImportCarryEntriesUnderTheExportPassword)
{
    TPassFile source;
    TInfo2Item* folder = source.Passwords.Add();
    folder->IsGroup = true;
    folder->ID = QStringLiteral("Shop");
    TInfo2Item* entry = folder->SubItems().Add();
    entry->ID = QStringLiteral("Store");
    entry->SetLogin(QStringLiteral("erin"));
    entry->SetPass(QStringLiteral("store-secret"));
    const QString from = save(QStringLiteral("from.lwkd"), source);
    TPassFile empty;
    // The target is an .lwke file and the source an .lwkd file, so the entries cross file types.
    const QString to = save(QStringLiteral("to.lwke"), empty);
    const QString portable = FDir.filePath(QStringLiteral("out.lwkx"));

    // The .lwkx output takes a password of its own, read after the master password.
    TCliResult result = RunCli({QStringLiteral("export"), from, portable}, "master\nexport pw\n");
    ASSERT_EQ(result.Status, 0) << result.Err.constData();
    QFile written(portable);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    // Neither the secret nor the user name may appear in the exported bytes.
    EXPECT_FALSE(text.contains("store-secret"));
    EXPECT_FALSE(text.contains("erin"));

    const QByteArray before = FileHash(to);
    // A wrong export password fails the import and leaves the target's bytes unchanged.
    result = RunCli({QStringLiteral("import"), to, portable}, "master\nnot it\n");
    EXPECT_EQ(result.Status, 1);
    EXPECT_TRUE(result.Err.contains("Invalid password.")) << result.Err.constData();
    EXPECT_EQ(FileHash(to), before);

    result = RunCli({QStringLiteral("import"), to, portable}, "master\nexport pw\n");
    ASSERT_EQ(result.Status, 0) << result.Err.constData();
    // Into a folder of its own, named after the file.
    result = RunCli(
        {QStringLiteral("show"), to, QStringLiteral("out/Shop/Store"), QStringLiteral("-s"), QStringLiteral("--json")},
        "master\n");
    ASSERT_EQ(result.Status, 0) << result.Err.constData();
    // The entry arrives under a folder named out, after out.lwkx without its extension, and keeps
    // its login and password.
    const QJsonObject shown = QJsonDocument::fromJson(result.Out).object();
    EXPECT_EQ(shown.value(QStringLiteral("password")).toString(), QStringLiteral("store-secret"));
    EXPECT_EQ(shown.value(QStringLiteral("username")).toString(), QStringLiteral("erin"));

    // Without the export right nothing is written.
    source.AccessPolicy = true;
    // The source is saved again with its rights changed: everything but export is allowed.
    source.AccessRights = 0xFFFFFFFFu & ~quint32(arExport);
    const QString locked = save(QStringLiteral("locked.lwkd"), source);
    const QString refused = FDir.filePath(QStringLiteral("refused.xml"));
    result = RunCli({QStringLiteral("export"), locked, refused}, "master\n");
    EXPECT_EQ(result.Status, 1);
    EXPECT_TRUE(result.Err.contains("Export of passwords is disabled")) << result.Err.constData();
    // The refusal leaves no file at all, not even an empty one.
    EXPECT_FALSE(QFile::exists(refused));
}

} // namespace
