// The commands about whole files and secrets: create, passwd, generate, keyfile.

#include "cli/CliDatabase.h"
#include "cli/CliSupport.h"
#include "cli/CommandArgs.h"
#include "cli/Commands.h"
#include "cli/GeneratorArgs.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "formats/KdfCalibration.h"
#include "formats/KeyFile.h"
#include "formats/NewDatabase.h"
#include "formats/StoredDocuments.h"
#include "generator/PasswordPolicy.h"
#include <QFile>
#include <QFileInfo>

namespace {

// The hint stands in the clear header; a long one would push the header's later values past what readers look at.
void checkHint(const QString& hint)
{
    // size() counts UTF-16 code units, so a character outside the Basic Multilingual Plane counts
    // as two.
    if (hint.size() > MaxHintLength)
        throw ELWException(
            LwTr("The hint is %1 characters long; it may have at most %2.").arg(hint.size()).arg(MaxHintLength));
}

TFileType fileTypeOfName(const TCommandArgs& args, const QString& path)
{
    // The suffix is compared in lower case, so "Vault.LWKE" gives ftLWKE. usageError does not
    // return, so nothing follows it.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("lwke"))
        return ftLWKE;
    if (suffix == QLatin1String("lwkd"))
        return ftLWKD;
    args.usageError(LwTr("the file name must end in .lwke (container) or .lwkd (document)"));
}

} // namespace

int CmdCreate(const QStringList& argv)
{
    TCommandArgs args(QStringLiteral("create"), QStringLiteral("FILE"),
                      LwTr("Create a new database: a container (.lwke) or a document (.lwkd)."));
    args.option({QStringLiteral("key-file")}, LwTr("Protect with this key file too (created when it does not exist)."),
                QStringLiteral("F"));
    args.option({QStringLiteral("no-password")}, LwTr("No master password: the key file alone."));
    args.option({QStringLiteral("advanced")}, LwTr("Advanced encryption: PBKDF2 and AES-CBC (the default)."));
    args.option({QStringLiteral("no-advanced")},
                LwTr("The older encryption instead: the LMD digest and AES-ECB (weaker; for older readers)."));
    args.option({QStringLiteral("iterations")},
                LwTr("PBKDF2 iterations (default: measured on this machine so that deriving the key takes about "
                     "half a second, at least %L1).")
                    .arg(MinimumPBKDF2Iterations),
                QStringLiteral("N"));
    args.option({QStringLiteral("hint")},
                LwTr("Password hint (stored in the clear, at most %1 characters).").arg(MaxHintLength),
                QStringLiteral("TEXT"));
    if (!args.parse(argv, 1, 1))
        return ExitOk;
    const QString path = args.positional(0);
    const TFileType fileType = fileTypeOfName(args, path);
    const QString keyFile = args.value(QStringLiteral("key-file"));
    const bool noPassword = args.isSet(QStringLiteral("no-password"));
    // Without a password the key file is the only secret, so one must be named.
    if (noPassword && keyFile.isEmpty())
        args.usageError(LwTr("--no-password needs --key-file"));
    // Advanced is the default, and --advanced alone changes nothing; it is only checked for a
    // clash with --no-advanced.
    const bool advanced = !args.isSet(QStringLiteral("no-advanced"));
    if (!advanced && args.isSet(QStringLiteral("advanced")))
        args.usageError(LwTr("--advanced and --no-advanced exclude each other"));
    if (args.isSet(QStringLiteral("iterations")) && !advanced)
        args.usageError(LwTr("--iterations goes with advanced encryption"));
    const bool iterationsGiven = args.isSet(QStringLiteral("iterations"));
    // The range runs from 1 to 100000000. Advanced without --iterations calibrates instead,
    // advanced with --iterations uses the given number, and the older encryption gets
    // DefaultKDFIterations, since --iterations was refused for it above.
    const int givenIterations = args.intValue(QStringLiteral("iterations"), 1, 100000000, DefaultKDFIterations);
    // The existence check and the hint check run before any prompt, so the user is not asked for a
    // password only to be refused.
    if (QFileInfo::exists(path))
        throw ELWException(LwTr("File \"%1\" already exists.").arg(path));
    checkHint(args.value(QStringLiteral("hint")));

    TCurFile file;
    file.DisplayFileName = path;
    file.LocalFileName = QFileInfo(path).absoluteFilePath();
    file.FileType = fileType;
    // --no-password gives atExtKeyOnly, a key file with a password gives atPasswordAndExtKey, and
    // no key file gives atPasswordOnly.
    file.AuthType = noPassword ? atExtKeyOnly : keyFile.isEmpty() ? atPasswordOnly : atPasswordAndExtKey;
    file.Hint = args.value(QStringLiteral("hint"));

    // The password stays empty with --no-password; otherwise NewMasterPassword receives the hint.
    QString password = noPassword ? QString() : NewMasterPassword(file.Hint);
    TWipeOnExit wipe(password);
    std::unique_ptr<TKey256> externalKey;
    if (!keyFile.isEmpty())
        externalKey = std::make_unique<TKey256>(LoadOrCreateKeyFile(keyFile));
    // Measured after the prompts, so that the pause does not fall between them.
    ChooseNewEncryption(file, advanced, !advanced || iterationsGiven ? givenIterations : CalibratePBKDF2Iterations());
    // CreateEmptyDatabase gets a null external key when no key file was named.
    const std::unique_ptr<TPassFile> database = CreateEmptyDatabase(file, password, externalKey.get());
    SaveDatabase(*database, file);
    return ExitOk;
}

int CmdPasswd(const QStringList& argv)
{
    TCommandArgs args(QStringLiteral("passwd"), QStringLiteral("FILE"),
                      LwTr("Change the master password and/or the key file; stored documents of a container are "
                           "encrypted again under the new key."));
    args.keyFileOption();
    args.option({QStringLiteral("new-key-file")},
                LwTr("Protect with this key file from now on (created when it does not exist)."), QStringLiteral("F"));
    args.option({QStringLiteral("remove-key-file")}, LwTr("No key file from now on."));
    args.option({QStringLiteral("no-password")}, LwTr("No master password from now on: the key file alone."));
    args.option({QStringLiteral("hint")}, LwTr("New password hint (at most %1 characters).").arg(MaxHintLength),
                QStringLiteral("TEXT"));
    if (!args.parse(argv, 1, 1))
        return ExitOk;
    const QString newKeyFile = args.value(QStringLiteral("new-key-file"));
    const bool removeKey = args.isSet(QStringLiteral("remove-key-file"));
    const bool noPassword = args.isSet(QStringLiteral("no-password"));
    // Removing the key file and setting a new one cannot be combined, and removing it together
    // with the password would leave no secret.
    if (removeKey && !newKeyFile.isEmpty())
        args.usageError(LwTr("--new-key-file and --remove-key-file exclude each other"));
    if (removeKey && noPassword)
        args.usageError(LwTr("a database needs a master password or a key file"));
    checkHint(args.value(QStringLiteral("hint")));

    TCliDatabase database(args.positional(0), args.value(QStringLiteral("key-file")));
    TPassFile& db = database.db();
    // A copy of the file state taken before any change; SaveDatabaseWithNewKey receives it
    // together with the new state.
    const TCurFile oldFile = database.file();
    // The check runs before any prompt or change.
    database.check(TGuardedOperation::SaveList, nullptr, nullptr);

    // A key file stays in use when a new one is named, or when the old authentication used one and
    // --remove-key-file is absent. An old atPasswordOnly file with no options gives false; an old
    // atPasswordAndExtKey file with --remove-key-file also gives false.
    const bool keyUsed = !newKeyFile.isEmpty() || (!removeKey && UsesKeyFile(oldFile.AuthType));
    // This can only be decided after opening, because it depends on the old authentication type.
    if (noPassword && !keyUsed)
        args.usageError(LwTr("--no-password needs a key file (--new-key-file)"));
    std::unique_ptr<TKey256> externalKey;
    if (!newKeyFile.isEmpty())
        externalKey = std::make_unique<TKey256>(LoadOrCreateKeyFile(newKeyFile));
    else if (keyUsed)
        externalKey = std::make_unique<TKey256>(LoadKeyFile(args.value(QStringLiteral("key-file"))));

    // The new hint is stored before the prompt, so NewMasterPassword receives it.
    if (args.isSet(QStringLiteral("hint")))
        db.Hint = args.value(QStringLiteral("hint"));
    QString password = noPassword ? QString() : NewMasterPassword(db.Hint);
    TWipeOnExit wipe(password);
    // Only a non-empty password goes into the history, with NewDatabaseHistoryLength as its
    // length.
    if (!password.isEmpty())
        db.MPHistoryItems.AddNew(password, NewDatabaseHistoryLength);
    db.AuthType = noPassword ? atExtKeyOnly : keyUsed ? atPasswordAndExtKey : atPasswordOnly;

    TCurFile newFile = oldFile;
    // newFile starts from the old state; TakeHeaderValues then fills it from db, whose hint and
    // AuthType changed above, before MakeKey derives the new key from it.
    TakeHeaderValues(db, newFile);
    newFile.Key = MakeKey(password, externalKey.get(), newFile);

    SaveDatabaseWithNewKey(db, oldFile, newFile);
    return ExitOk;
}

int CmdGenerate(const QStringList& argv)
{
    TCommandArgs args(QStringLiteral("generate"), QString(), LwTr("Print new random passwords."));
    AddGeneratorOptions(args);
    args.option({QStringLiteral("n"), QStringLiteral("count")}, LwTr("How many passwords (default 1)."),
                QStringLiteral("N"));
    args.option({QStringLiteral("policy-from")}, LwTr("Follow the password policy of this database."),
                QStringLiteral("FILE"));
    args.keyFileOption();
    if (!args.parse(argv, 0, 0))
        return ExitOk;
    TGeneratorOptions options = GeneratorOptionsFrom(args);
    // The count runs from 1 to 10000 and defaults to 1.
    const int count = args.intValue(QStringLiteral("count"), 1, 10000, 1);
    if (args.isSet(QStringLiteral("policy-from"))) {
        // The database is opened here only to read its password policy; nothing is saved.
        TCliDatabase database(args.value(QStringLiteral("policy-from")), args.value(QStringLiteral("key-file")));
        options = OptionsConformingTo(options, PasswordPolicyOf(database.db()));
    }
    for (int i = 0; i < count; ++i) {
        // Each local copy is wiped after it is buffered, and the buffer itself is wiped by
        // flushAndWipe at the end.
        QString password = GeneratePassword(options);
        Out().line(password);
        WipeString(password);
    }
    Out().flushAndWipe();
    return ExitOk;
}

int CmdKeyFile(const QStringList& argv)
{
    TCommandArgs args(QStringLiteral("keyfile"), QStringLiteral("OUT"), LwTr("Write a new random key file."));
    args.option({QStringLiteral("f"), QStringLiteral("force")}, LwTr("Replace an existing file."));
    if (!args.parse(argv, 1, 1))
        return ExitOk;
    const QString path = args.positional(0);
    // An existing file is replaced only with --force.
    if (QFileInfo::exists(path) && !args.isSet(QStringLiteral("force")))
        throw ELWException(LwTr("File \"%1\" already exists.").arg(path));
    CreateKeyFile(path);
    return ExitOk;
}
