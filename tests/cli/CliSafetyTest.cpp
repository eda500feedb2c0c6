// What the client hides, how it takes secrets and texts in, what it prints and how it names failures.

#include "CliFixture.h"

#include "cli/PasswordInput.h"
#include "model/Info2Item.h"
#include "model/LwkField.h"
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Adds helpers for building trees of entries and for writing access-rule lines.
class CliSafety : public CliFixture
{
protected:
    // Appends an item with the given UTF-8 name to list and returns it for further setup.
    TInfo2Item* entry(TInfo2Items& list, const char* name)
    {
        TInfo2Item* item = list.Add();
        item->ID = QString::fromUtf8(name);
        return item;
    }
    TInfo2Item* folder(TInfo2Items& list, const char* name)
    {
        TInfo2Item* item = entry(list, name);
        item->IsGroup = true;
        return item;
    }
    // One rule line: the item's fingerprint, an equals sign, then the rights in decimal; a
    // fingerprint F with rights 3 gives "F=3".
    static QString rightsLine(const TInfo2Item* item, quint32 rights)
    {
        return item->FingerPrint() + QLatin1Char('=') + QString::number(rights);
    }
    // A file that cannot be opened reads as an empty string.
    QString readText(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

// Runs the client as an ordinary user meets the file system: as root, without the capabilities that read any file.
TCliResult RunCliUnprivileged(const QStringList& args, const QByteArray& input)
{
    // A user other than root is already bound by file permissions, so the client runs as it is.
    if (geteuid() != 0)
        return RunCli(args, input);
    // Removing these two capabilities from the inherited and bounding sets makes root obey read
    // and search permissions, so the permission-denied cases can happen.
    const QString drop = QStringLiteral("-dac_override,-dac_read_search");
    return RunProgram(QStringLiteral("setpriv"),
                      QStringList{QStringLiteral("--inh-caps=") + drop, QStringLiteral("--bounding-set=") + drop,
                                  QStringLiteral("--"), CliProgram()} +
                          args,
                      input);
}

TEST_F(CliSafety, ListAndSearchShowOnlyWhatTheWindowLists)
{
    TPassFile database;
    // With the policy on, the deny and allow lists decide the rights of each item.
    database.AccessPolicy = true;
    TInfo2Item* visible = entry(database.Passwords, "Visible");
    visible->SetLogin(QStringLiteral("shown-user"));
    TInfo2Item* hidden = entry(database.Passwords, "Hidden");
    hidden->SetLogin(QStringLiteral("hidden-user"));
    hidden->SetComment(QStringLiteral("the vault code is 4711"));
    TInfo2Item* closed = folder(database.Passwords, "Closed");
    TInfo2Item* allowed = entry(closed->SubItems(), "Allowed");
    TInfo2Item* sibling = entry(closed->SubItems(), "Sibling");
    sibling->SetComment(QStringLiteral("the vault code is 4711"));
    TInfo2Item* usable = entry(database.Passwords, "UseOnly");
    // Hidden and the folder Closed lose reading and use, and UseOnly loses only reading. The allow
    // list gives Allowed back its read right inside Closed, and gives UseOnly its use right.
    database.AccessDeny = {rightsLine(hidden, arRead | arUse), rightsLine(closed, arRead | arUse),
                           rightsLine(usable, arRead)};
    database.AccessAllow = {rightsLine(allowed, arRead), rightsLine(usable, arUse)};
    const QString path = save(QStringLiteral("hidden.lwkd"), database);

    TCliResult result = RunCli({QStringLiteral("ls"), path, QStringLiteral("-R")}, masterLine());
    ASSERT_EQ(result.Status, 0) << result.Err.constData();
    // The folder itself is left out of its list, but the entry allowed inside it shows, as in the window's tree.
    EXPECT_EQ(OutputLines(result),
              (QStringList{QStringLiteral("Visible"), QStringLiteral("Closed/Allowed"), QStringLiteral("UseOnly")}));
    // Without -R only top-level items are listed, and Hidden and Closed are left out, leaving
    // Visible and UseOnly.
    result = RunCli({QStringLiteral("ls"), path, QStringLiteral("--json")}, masterLine());
    EXPECT_EQ(QJsonDocument::fromJson(result.Out).array().size(), 2) << result.Out.constData();

    struct Case
    {
        const char* term;
        QStringList found;
    };
    // Search must not match the text of hidden items: the login and comment of Hidden and the
    // comment of Sibling stay unfound. Names match regardless of case, and UseOnly, which has the
    // use right without reading, is still found.
    const Case cases[] = {
        {"hidden-user", {}},
        {"4711", {}},
        {"vault", {}},
        {"user", {QStringLiteral("Visible")}},
        {"allowed", {QStringLiteral("Closed/Allowed")}},
        {"useonly", {QStringLiteral("UseOnly")}},
    };
    for (const Case& c : cases) {
        result = RunCli({QStringLiteral("search"), path, QString::fromUtf8(c.term)}, masterLine());
        EXPECT_EQ(result.Status, 0) << result.Err.constData();
        EXPECT_EQ(OutputLines(result), c.found) << c.term;
    }

    // Without the database's read right nothing is listed, the trash included.
    TPassFile unreadable;
    unreadable.AccessPolicy = true;
    // Every right except reading the database.
    unreadable.AccessRights = 0xFFFFFFFFu & ~quint32(arRead);
    entry(unreadable.Passwords, "Kept")->SetLogin(QStringLiteral("kept-user"));
    // An item in the trash, so that --trash is also checked to print nothing.
    entry(unreadable.TrashCan, "Binned");
    const QString closedPath = save(QStringLiteral("unreadable.lwkd"), unreadable);
    for (const QStringList& args : {QStringList{QStringLiteral("ls"), closedPath, QStringLiteral("-R")},
                                    QStringList{QStringLiteral("ls"), closedPath, QStringLiteral("--trash")},
                                    QStringList{QStringLiteral("search"), closedPath, QStringLiteral("kept")}}) {
        result = RunCli(args, masterLine());
        // These still exit 0: an unreadable database lists nothing rather than failing.
        EXPECT_EQ(result.Status, 0) << result.Err.constData();
        EXPECT_TRUE(result.Out.isEmpty()) << args.join(QLatin1Char(' ')).toStdString() << result.Out.constData();
    }
}

TEST_F(CliSafety, SecretsAreTakenWholeOrRefused)
{
    // 6,001 bytes: past the old 4,096-byte cut, which fell inside a three-byte character.
    QString longPassword = QStringLiteral("a");
    // Each euro sign takes three bytes in UTF-8.
    for (int i = 0; i < 2000; ++i)
        longPassword += QChar(0x20AC);
    const QString created = FDir.filePath(QStringLiteral("long.lwkd"));
    TCliResult result = RunCli({QStringLiteral("create"), created}, (longPassword + QLatin1Char('\n')).toUtf8());
    ASSERT_EQ(result.Status, 0) << result.Err.constData();
    // The core must accept the whole password, not a prefix of it.
    EXPECT_NO_THROW(open(created, longPassword));
    // What the old reading kept.
    EXPECT_ANY_THROW(open(created, QString::fromUtf8(longPassword.toUtf8().left(4096))));

    struct Case
    {
        QByteArray line;
        const char* message;
    };
    // One byte past MaxSecretBytes, and a lone byte 0xE9 that is not valid UTF-8 on its own: both
    // must be refused before any file is written.
    const Case refused[] = {
        {QByteArray(MaxSecretBytes + 1, 'x'), "longer than 65536 bytes"},
        {QByteArray("caf\xE9"), "not valid UTF-8"},
    };
    const QString other = FDir.filePath(QStringLiteral("other.lwkd"));
    for (const Case& c : refused) {
        result = RunCli({QStringLiteral("create"), other}, c.line + '\n');
        EXPECT_EQ(result.Status, 1);
        EXPECT_TRUE(result.Err.contains(c.message)) << result.Err.constData();
        EXPECT_FALSE(QFile::exists(other));
    }
    // The longest one accepted.
    const QByteArray longest(MaxSecretBytes, 'y');
    // Exactly MaxSecretBytes is still accepted, which pins the limit at the boundary.
    result = RunCli({QStringLiteral("create"), other}, longest + '\n');
    ASSERT_EQ(result.Status, 0) << result.Err.constData();
    EXPECT_NO_THROW(open(other, QString::fromLatin1(longest)));
}

TEST_F(CliSafety, ExportAsksForSecondPasswordsOrLeavesThoseEntriesOut)
{
    TPassFile database;
    entry(database.Passwords, "Plain")->SetPass(QStringLiteral("plain-secret"));
    TInfo2Item* guarded = entry(database.Passwords, "Guarded");
    guarded->SecondEye = true;
    ASSERT_TRUE(guarded->ModifySecondKey(QStringLiteral("second")));
    guarded->SetPass(QStringLiteral("inner-secret"));
    const QString path = save(QStringLiteral("second.lwkd"), database);
    const QString out = FDir.filePath(QStringLiteral("out.xml"));
    // --force is passed because the later runs write to the path the first run already filled.
    const QStringList args{QStringLiteral("export"), path, out, QStringLiteral("--force")};

    // The second line answers the Guarded entry's second password, so its secret is exported too.
    TCliResult result = RunCli(args, "master\nsecond\n");
    ASSERT_EQ(result.Status, 0) << result.Err.constData();
    QString text = readText(out);
    EXPECT_TRUE(text.contains(QLatin1String("inner-secret")));
    EXPECT_TRUE(text.contains(QLatin1String("plain-secret")));

    // Without a second password the guarded entry is left out, with a notice on standard error,
    // and the rest is still exported.
    result = RunCli(args, masterLine());
    ASSERT_EQ(result.Status, 0) << result.Err.constData();
    EXPECT_TRUE(result.Err.contains("\"Guarded\" is left out")) << result.Err.constData();
    text = readText(out);
    EXPECT_FALSE(text.contains(QLatin1String("Guarded")));
    EXPECT_TRUE(text.contains(QLatin1String("plain-secret")));

    // Removed first, so the last run proves that a wrong second password writes nothing.
    QFile::remove(out);
    result = RunCli(args, "master\nwrong\n");
    EXPECT_EQ(result.Status, 1);
    EXPECT_TRUE(result.Err.contains("Invalid password.")) << result.Err.constData();
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(CliSafety, FileProblemsAreNamed)
{
    TPassFile database;
    const QString path = save(QStringLiteral("locked.lwkd"), database);
    // Every permission bit is cleared, so opening the file fails for any user bound by
    // permissions.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));
    const QString folderPath = FDir.filePath(QStringLiteral("folder.lwkd"));
    ASSERT_TRUE(QDir().mkdir(folderPath));
    // A folder that stands where an import source is expected.
    const QString portableFolder = FDir.filePath(QStringLiteral("in.xml"));
    ASSERT_TRUE(QDir().mkdir(portableFolder));
    TPassFile readable;
    const QString good = save(QStringLiteral("good.lwkd"), readable);

    struct Case
    {
        QStringList args;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("info"), path}, "Permission denied"},
        {{QStringLiteral("ls"), path}, "Permission denied"},
        {{QStringLiteral("info"), folderPath}, "is a folder"},
        {{QStringLiteral("ls"), folderPath}, "is a folder"},
        {{QStringLiteral("import"), good, portableFolder}, "is a folder"},
        {{QStringLiteral("ls"), FDir.filePath(QStringLiteral("missing.lwkd"))}, "does not exist"},
    };
    for (const Case& c : cases) {
        // Run without the capabilities that would let root read the locked file.
        const TCliResult result = RunCliUnprivileged(c.args, masterLine());
        EXPECT_EQ(result.Status, 1) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(result.Err.contains(c.message)) << result.Err.constData();
        // Each failure must be named by its cause, not reported as a format error.
        EXPECT_FALSE(result.Err.contains("Invalid file format")) << result.Err.constData();
    }
}

TEST_F(CliSafety, ImportGoesIntoAFolderOfItsOwnWithUniqueNamesAndFingerprints)
{
    TPassFile database;
    TInfo2Item* shop = folder(database.Passwords, "Shop");
    entry(shop->SubItems(), "Store")->SetPass(QStringLiteral("store-secret"));
    entry(database.Passwords, "Top");
    const QString path = save(QStringLiteral("import.lwkd"), database);
    const QString whole = FDir.filePath(QStringLiteral("backup.xml"));
    const QString part = FDir.filePath(QStringLiteral("part.xml"));
    // One export of the whole database and, below, one limited to the Shop folder.
    ASSERT_EQ(RunCli({QStringLiteral("export"), path, whole}, masterLine()).Status, 0);
    ASSERT_EQ(
        RunCli({QStringLiteral("export"), path, part, QStringLiteral("--folder"), QStringLiteral("Shop")}, masterLine())
            .Status,
        0);

    struct Case
    {
        QStringList args;
        const char* said;
    };
    // A second import of the same file gets a numbered folder name. --folder puts the entries into
    // an existing folder, or into a new one created from the path.
    const Case cases[] = {
        {{QStringLiteral("import"), path, whole}, "Entries added to \"backup\": 2."},
        {{QStringLiteral("import"), path, whole}, "Entries added to \"backup (2)\": 2."},
        {{QStringLiteral("import"), path, part, QStringLiteral("--folder"), QStringLiteral("Shop")},
         "Entries added to \"Shop\": 1."},
        {{QStringLiteral("import"), path, part, QStringLiteral("--folder"), QStringLiteral("Shop/New")},
         "Entries added to \"Shop/New\": 1."},
    };
    for (const Case& c : cases) {
        const TCliResult result = RunCli(c.args, masterLine());
        ASSERT_EQ(result.Status, 0) << result.Err.constData();
        EXPECT_TRUE(result.Out.contains(c.said)) << result.Out.constData();
    }

    const TCliResult listed = RunCli({QStringLiteral("ls"), path, QStringLiteral("-R")}, masterLine());
    // Importing part into Shop adds a second Store, renamed Store (2) to stay unique among its
    // siblings.
    EXPECT_EQ(
        OutputLines(listed),
        (QStringList{QStringLiteral("Shop/"), QStringLiteral("Shop/Store"), QStringLiteral("Shop/Store (2)"),
                     QStringLiteral("Shop/New/"), QStringLiteral("Shop/New/Store"), QStringLiteral("Top"),
                     QStringLiteral("backup/"), QStringLiteral("backup/Shop/"), QStringLiteral("backup/Shop/Store"),
                     QStringLiteral("backup/Top"), QStringLiteral("backup (2)/"), QStringLiteral("backup (2)/Shop/"),
                     QStringLiteral("backup (2)/Shop/Store"), QStringLiteral("backup (2)/Top")}));
    const std::unique_ptr<TPassFile> loaded = open(path);
    QSet<QString> fingerprints;
    int items = 0;
    // Goes through std::function so that the lambda can call itself for each folder.
    std::function<void(const TInfo2Items&)> collect = [&](const TInfo2Items& list) {
        for (const TInfo2Item* item : list) {
            ++items;
            fingerprints.insert(item->FingerPrint().toUpper());
            if (item->IsGroup)
                collect(item->SubItems());
        }
    };
    collect(loaded->Passwords);
    // 14 items: Shop, Store and Top; Store (2), New and New/Store; and four each in backup and
    // backup (2).
    EXPECT_EQ(items, 14);
    // Fingerprints are compared upper-cased, so two that differ only in case count as the same.
    EXPECT_EQ(fingerprints.size(), items);
    // The entry that was there first keeps its fingerprint; the imported copies got new ones.
    const TInfo2Item* original = loaded->FindItem(shop->SubItems().First()->FingerPrint());
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->ID, QStringLiteral("Store"));
    EXPECT_EQ(original->ParentItem()->ID, QStringLiteral("Shop"));

    // A document without entries changes nothing.
    TPassFile empty;
    const QString emptyPath = save(QStringLiteral("empty.lwkd"), empty);
    const QString nothing = FDir.filePath(QStringLiteral("nothing.xml"));
    ASSERT_EQ(RunCli({QStringLiteral("export"), emptyPath, nothing}, masterLine()).Status, 0);
    // Importing the empty export must leave the database byte for byte unchanged.
    const QByteArray before = FileHash(path);
    const TCliResult result = RunCli({QStringLiteral("import"), path, nothing}, masterLine());
    EXPECT_EQ(result.Status, 0) << result.Err.constData();
    EXPECT_TRUE(result.Out.contains("nothing was imported")) << result.Out.constData();
    EXPECT_EQ(FileHash(path), before);
}

TEST_F(CliSafety, ControlCharactersArePrintedEscaped)
{
    TPassFile database;
    // The name holds an escape sequence that clears the screen, and a newline.
    TInfo2Item* evil = entry(database.Passwords, "Evil\x1b[2J\nLine");
    evil->SetLogin(QStringLiteral("user\x1b]0;title\x07"));
    // The character 0x9B is the one-byte control sequence introducer of the C1 range.
    evil->SetComment(QStringLiteral("first\nsecond\r") + QChar(0x9B) + QStringLiteral("31m"));
    TInfo2Item* tabbed = folder(database.Passwords, "Tab\tFolder");
    // U+202E, the right-to-left override, would reverse how the rest of the name is drawn.
    entry(tabbed->SubItems(), "Turn\u202Eed");
    const QString path = save(QStringLiteral("escape.lwkd"), database);

    // True if the text holds any C0 control other than newline, DEL or a C1 control, or U+202E.
    const auto hasRawControl = [](const QByteArray& out) {
        const QString text = QString::fromUtf8(out);
        for (QChar c : text)
            if ((c.unicode() < 0x20 && c != u'\n') || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) ||
                c.unicode() == 0x202E)
                return true;
        return false;
    };
    TCliResult result = RunCli({QStringLiteral("ls"), path, QStringLiteral("-R")}, masterLine());
    ASSERT_EQ(result.Status, 0) << result.Err.constData();
    EXPECT_EQ(OutputLines(result), (QStringList{QStringLiteral("Evil\\x1b[2J\\nLine"), QStringLiteral("Tab\\tFolder/"),
                                                QStringLiteral("Tab\\tFolder/Turn\\u202eed")}));
    // The entry is chosen by its fingerprint, because its name holds control characters.
    result = RunCli({QStringLiteral("show"), path, evil->FingerPrint()}, masterLine());
    ASSERT_EQ(result.Status, 0) << result.Err.constData();
    EXPECT_FALSE(hasRawControl(result.Out)) << result.Out.constData();
    EXPECT_TRUE(result.Out.contains("user\\x1b]0;title\\x07")) << result.Out.constData();
    EXPECT_TRUE(result.Out.contains("second\\r\\x9b31m")) << result.Out.constData();
    result = RunCli({QStringLiteral("search"), path, QStringLiteral("turn")}, masterLine());
    EXPECT_EQ(OutputLines(result), QStringList{QStringLiteral("Tab\\tFolder/Turn\\u202eed")});
    // The unknown path is echoed in the error message, and it must be escaped there too.
    result = RunCli({QStringLiteral("show"), path, QStringLiteral("Nothing\x1b[2J")}, masterLine());
    EXPECT_EQ(result.Status, 1);
    EXPECT_FALSE(hasRawControl(result.Err)) << result.Err.constData();
    // JSON carries the exact names.
    result = RunCli({QStringLiteral("ls"), path, QStringLiteral("--json")}, masterLine());
    // JSON does its own escaping, so the raw name comes back exactly.
    EXPECT_EQ(QJsonDocument::fromJson(result.Out).array()[0].toObject().value(QStringLiteral("name")).toString(),
              evil->ID);
}

TEST_F(CliSafety, NotesComeFromStandardInputAfterThePasswords)
{
    TPassFile database;
    const QString path = save(QStringLiteral("notes.lwkd"), database);
    const QString notes = QStringLiteral("PIN 1234\nsecond line");

    // Input order for add: the master password, then the entry password, then the notes up to the
    // end of input, newlines included, with the last newline dropped.
    TCliResult result = RunCli({QStringLiteral("add"), path, QStringLiteral("Card"), QStringLiteral("--notes-stdin")},
                               "master\ncard-password\n" + notes.toUtf8() + '\n');
    ASSERT_EQ(result.Status, 0) << result.Err.constData();
    // edit reads no entry password here, so the notes follow the master password directly.
    result = RunCli({QStringLiteral("edit"), path, QStringLiteral("Card"), QStringLiteral("--notes-stdin"),
                     QStringLiteral("-u"), QStringLiteral("holder")},
                    "master\n" + notes.toUtf8() + " changed\n");
    ASSERT_EQ(result.Status, 0) << result.Err.constData();
    result =
        RunCli({QStringLiteral("show"), path, QStringLiteral("Card"), QStringLiteral("-s"), QStringLiteral("--json")},
               masterLine());
    const QJsonObject shown = QJsonDocument::fromJson(result.Out).object();
    EXPECT_EQ(shown.value(QStringLiteral("notes")).toString(), notes + QStringLiteral(" changed"));
    EXPECT_EQ(shown.value(QStringLiteral("password")).toString(), QStringLiteral("card-password"));

    result = RunCli({QStringLiteral("add"), path, QStringLiteral("Both"), QStringLiteral("--notes"),
                     QStringLiteral("x"), QStringLiteral("--notes-stdin")},
                    masterLine());
    // Giving notes both ways at once is a usage error.
    EXPECT_EQ(result.Status, 2);
    for (const char* command : {"add", "edit"}) {
        result = RunCli({QString::fromLatin1(command), QStringLiteral("--help")});
        EXPECT_TRUE(result.Out.contains("--notes-stdin")) << command;
        // The help of both commands names --notes-stdin and mentions the process list, where the
        // value of a --notes argument can be seen.
        EXPECT_TRUE(result.Out.contains("process list")) << command;
    }
}

TEST_F(CliSafety, HintLengthIsBounded)
{
    const QString path = FDir.filePath(QStringLiteral("hint.lwkd"));
    // One character past MaxHintLength must be refused before any file is created.
    const QString tooLong(int(MaxHintLength) + 1, QLatin1Char('"'));
    TCliResult result = RunCli({QStringLiteral("create"), path, QStringLiteral("--hint"), tooLong}, masterLine());
    EXPECT_EQ(result.Status, 1);
    EXPECT_TRUE(result.Err.contains("hint")) << result.Err.constData();
    EXPECT_FALSE(QFile::exists(path));

    // The longest hint, of the character that takes most room in the header, still leaves the header readable.
    const QString longest(int(MaxHintLength), QLatin1Char('"'));
    result = RunCli({QStringLiteral("create"), path, QStringLiteral("--advanced"), QStringLiteral("--hint"), longest},
                    masterLine());
    ASSERT_EQ(result.Status, 0) << result.Err.constData();
    TCurFile header;
    header.LocalFileName = path;
    ReadFileHeader(header);
    EXPECT_EQ(header.Hint, longest);
    EXPECT_NO_THROW(open(path));

    const QByteArray before = FileHash(path);
    // passwd with a hint that is too long fails and leaves the file unchanged.
    result = RunCli({QStringLiteral("passwd"), path, QStringLiteral("--hint"), tooLong}, "master\nnew one\n");
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(FileHash(path), before);
}

TEST_F(CliSafety, ClientRunsWithoutCoreDumps)
{
    // The client opens the key file for reading; a FIFO there holds it at that point, well after start-up, while
    // its limits are read.
    const QString fifo = FDir.filePath(QStringLiteral("key.kyf"));
    // A reader that opens a FIFO blocks until a writer opens it, so the client stays alive at that
    // point.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QProcess process;
    process.start(CliProgram(), {QStringLiteral("create"), FDir.filePath(QStringLiteral("dump.lwkd")),
                                 QStringLiteral("--key-file"), fifo, QStringLiteral("--no-password")});
    ASSERT_TRUE(process.waitForStarted());
    int writer = -1;
    // A non-blocking open for writing fails while nobody has the FIFO open for reading. The loop
    // retries every 10 ms and gives up if the client exits.
    while (writer < 0) {
        writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (writer < 0 && process.waitForFinished(10))
            break;
    }
    ASSERT_GE(writer, 0) << "the client ended before it opened the key file";
    const QString proc = QStringLiteral("/proc/%1").arg(process.processId());
    QStringList coreLimit;
    // After its 18-character name the line carries the soft and hard limits, and both must be 0.
    for (const QString& line : readText(proc + QStringLiteral("/limits")).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Max core file size")))
            coreLimit = line.mid(18).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A process that is not dumpable has its /proc folder owned by root (which says nothing when root runs this).
    struct stat info
    {
    };
    // Taken while the client still waits on the FIFO, so its /proc folder still exists.
    const bool statted = ::stat(QFile::encodeName(proc).constData(), &info) == 0;
    ::close(writer);
    // Closing the writer gives the client end of file on the key file and lets it finish.
    process.waitForFinished();
    ASSERT_GE(coreLimit.size(), 2);
    EXPECT_EQ(coreLimit[0], QStringLiteral("0"));
    EXPECT_EQ(coreLimit[1], QStringLiteral("0"));
    ASSERT_TRUE(statted);
    if (geteuid() != 0) {
        EXPECT_EQ(info.st_uid, 0u);
    }
}

} // namespace

namespace {

// The client with a pseudo-terminal as its standard input, as a person at a terminal runs it.
class TTerminalRun
{
public:
    explicit TTerminalRun(const QStringList& args)
    {
        // Opens a pseudo-terminal master without making it this process's controlling terminal. On
        // any failure FStarted stays false and no process starts.
        FMaster = posix_openpt(O_RDWR | O_NOCTTY);
        if (FMaster < 0 || grantpt(FMaster) != 0 || unlockpt(FMaster) != 0)
            return;
        const QByteArray slave = ptsname(FMaster);
        // In the child the slave side becomes standard input, so the client sees a terminal there
        // while its output streams stay pipes.
        FProcess.setChildProcessModifier([slave] {
            const int fd = ::open(slave.constData(), O_RDWR);
            ::dup2(fd, STDIN_FILENO);
            ::close(fd);
        });
        // The waits in answer watch standard error, where the prompts appear.
        FProcess.setReadChannel(QProcess::StandardError);
        FProcess.start(CliProgram(), args);
        FStarted = FProcess.waitForStarted();
    }
    ~TTerminalRun()
    {
        // A client still waiting on the terminal is killed, so destruction never waits on it.
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished();
        }
        if (FMaster >= 0)
            ::close(FMaster);
    }
    TTerminalRun(const TTerminalRun&) = delete;
    TTerminalRun& operator=(const TTerminalRun&) = delete;

    bool started() const { return FStarted; }
    // Waits for `prompt` on standard error (the terminal is in the client's reading mode by then), then types `keys`.
    bool answer(const QByteArray& prompt, const QByteArray& keys)
    {
        // Error output is gathered until the prompt shows; 30 seconds without new output fails the
        // wait.
        while (!FErr.contains(prompt)) {
            if (!FProcess.waitForReadyRead(30000))
                return false;
            FErr += FProcess.readAllStandardError();
        }
        // Cleared so that the next answer waits for a fresh prompt, not one already seen.
        FErr.clear();
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        for (qsizetype done = 0; done < keys.size();) {
            const ssize_t wrote = ::write(FMaster, keys.constData() + done, size_t(keys.size() - done));
            if (wrote <= 0)
                return false;
            done += wrote;
        }
        return true;
    }
    int finish()
    {
        FProcess.waitForFinished(120000);
        FErr += FProcess.readAllStandardError();
        // A crash or kill yields -1.
        return FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1;
    }
    const QByteArray& err() const { return FErr; }

private:
    int FMaster = -1;
    QProcess FProcess;
    bool FStarted = false;
    QByteArray FErr;
};

TEST_F(CliSafety, TerminalTakesLongSecretsWithLineEditing)
{
    // Longer than the terminal's own line buffer (4,095 bytes); "ä" typed and erased again (both of its bytes),
    // then "Z" and Return.
    const QByteArray typed = QByteArray(5000, 'p') + "\xC3\xA4\x7FZ\r";
    // The erased character leaves nothing, so the password is 5000 p's and a Z.
    const QString expected = QString(5000, QLatin1Char('p')) + QLatin1Char('Z');
    const QString path = FDir.filePath(QStringLiteral("terminal.lwkd"));
    TTerminalRun run({QStringLiteral("create"), path});
    ASSERT_TRUE(run.started());
    // Both prompts get the same keys, so the confirmation matches.
    ASSERT_TRUE(run.answer("New master password: ", typed));
    ASSERT_TRUE(run.answer("Confirm the master password: ", typed));
    ASSERT_EQ(run.finish(), 0) << run.err().constData();
    EXPECT_NO_THROW(open(path, expected));
}

} // namespace
