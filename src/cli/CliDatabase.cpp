/*
 * Command-line helpers that fail with an ELWException carrying a message for the user: file and
 * key-file checks, and asking for a new master password. TCapturingReporter turns the first
 * warning of a key-file routine into that exception's text. TCliDatabase opens a database in a
 * fixed order (header, then key file, then password), routes policy checks through TdmStorage, and
 * saves. At destruction the database is not freed; its second-password keys are wiped and it is
 * parked in a list that is never destroyed.
 */
#include "cli/CliDatabase.h"

#include "cli/CliSupport.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "formats/KeyFile.h"
#include "formats/NewDatabase.h"
#include "model/Info2Item.h"
#include <QFile>
#include <QFileInfo>
#include <vector>

namespace {

// Keeps the message a key-file routine reports, so that it becomes the process's one error line.
class TCapturingReporter : public IReporter
{
public:
    void warning(const QString& message) override
    {
        // Only the first warning is kept, so the exception reports the original cause rather than
        // a follow-up.
        if (FMessage.isEmpty())
            FMessage = message;
    }
    [[noreturn]] void fail() const
    {
        // This fallback text is used when the routine failed without reporting anything.
        throw ELWException(FMessage.isEmpty() ? LwTr("Cannot open the external key file.") : FMessage);
    }

private:
    QString FMessage;
};

} // namespace

void CheckReadableFile(const QString& path)
{
    const QFileInfo info(path);
    // Each case gets its own message: the path is checked for existence, then for being a folder,
    // then for being a regular file. Opening it only tests readability; the file closes when
    // `file` leaves scope.
    if (!info.exists())
        throw ELWException(LwTr("File \"%1\" does not exist.").arg(path));
    if (info.isDir())
        throw ELWException(LwTr("\"%1\" is a folder, not a file.").arg(path));
    if (!info.isFile())
        throw ELWException(LwTr("\"%1\" is not a regular file.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ELWException(LwTr("Cannot read file \"%1\": %2.").arg(path, file.errorString()));
}

TKey256 LoadKeyFile(const QString& path)
{
    TKey256 key;
    TCapturingReporter reporter;
    // On failure fail() throws, so a partly filled key is never returned.
    if (!ReadKeyFile(path, key, reporter))
        reporter.fail();
    return key;
}

void CreateKeyFile(const QString& path)
{
    TCapturingReporter reporter;
    if (!WriteKeyFile(path, reporter))
        reporter.fail();
}

TKey256 LoadOrCreateKeyFile(const QString& path)
{
    // A file is created only when nothing exists at the path. An existing but unreadable path
    // fails in LoadKeyFile instead, and a newly written file is read back like any other.
    if (!QFileInfo::exists(path))
        CreateKeyFile(path);
    return LoadKeyFile(path);
}

QString NewMasterPassword(const QString& hint)
{
    QString password = TPasswordInput::requireNew(LwTr("New master password: "), LwTr("Confirm the master password: "));
    // The checks use the trimmed text, but the untrimmed password is returned. For example, " abc
    // " passes, and the hint "my abc" refuses it because the comparison is case-sensitive and the
    // hint contains "abc".
    const QString trimmed = password.trimmed();
    QString failure;
    if (trimmed.isEmpty())
        failure = LwTr("Please enter a non-empty master password.");
    else if (hint.contains(trimmed))
        failure = LwTr("The hint cannot contain the master password in open form.");
    if (!failure.isEmpty()) {
        // The password is not returned on failure, so it is wiped before the throw.
        WipeString(password);
        throw ELWException(failure);
    }
    return password;
}

QString AuthTypeText(TAuthenticationType type)
{
    switch (type) {
    case atPasswordOnly:
        return LwTr("Master password");
    case atPasswordAndExtKey:
        return LwTr("Master password and key file");
    case atExtKeyOnly:
        return LwTr("Key file");
    case atIntegrated:
        break;
    }
    // atIntegrated, and any value outside the switch, reads as "Integrated".
    return LwTr("Integrated");
}

namespace {

// Databases left to the end of the process: never destroyed, not even by the static destructors at exit, but kept
// reachable, so that leak checkers do not count them.
std::vector<TPassFile*>& leftToExit()
{
    // The vector is allocated on the heap and never deleted, so no static destructor ever runs
    // over the parked databases.
    static auto* databases = new std::vector<TPassFile*>();
    return *databases;
}

} // namespace

TCliDatabase::~TCliDatabase()
{
    if (!FDatabase)
        return;
    // The second-password keys are wiped before the database is given up to the process's end.
    FDatabase->ForgetSecondKeys();
    leftToExit().push_back(FDatabase.release());
}

TCliDatabase::TCliDatabase(const QString& path, const QString& keyFile) : FStorage(&FPrompt)
{
    CheckReadableFile(path);
    FFile.DisplayFileName = path;
    FFile.LocalFileName = QFileInfo(path).absoluteFilePath();
    // The header comes first, because its AuthType decides whether a key file and a password are
    // needed.
    ReadFileHeader(FFile);
    if (FFile.FileType != ftLWKD && FFile.FileType != ftLWKE)
        throw EInvalidFileFormat(LwTr("Invalid file format."));

    // The key file is read before the password prompt, so a missing or bad key file fails before
    // the user types anything.
    if (UsesKeyFile(FFile.AuthType)) {
        if (keyFile.isEmpty())
            throw ELWException(LwTr("This database is protected by a key file: give it with --key-file."));
        FExternalKey = std::make_unique<TKey256>(LoadKeyFile(keyFile));
    }
    QString password;
    if (UsesPassword(FFile.AuthType))
        password = TPasswordInput::require(LwTr("Master password: "));
    {
        // TWipeOnExit wipes the password when this block ends, also when OpenDatabase throws.
        TWipeOnExit wipe(password);
        FDatabase = OpenDatabase(FFile, password, FExternalKey.get());
    }
    FDatabase->ApplyAccessRights();
    // A database stored in the clear opened whatever was typed, so this is reported at once rather
    // than on save.
    if (FDatabase->OpenedUnencrypted)
        PrintError(LwTr("The file \"%1\" is not encrypted: it opens with any password. Saving it encrypts it; "
                        "you are asked for its new master password first.")
                       .arg(path));
}

void TCliDatabase::check(TGuardedOperation operation, TInfo2Item* folder, TInfo2Item* entry)
{
    FStorage.CheckOperation(operation, FDatabase.get(), folder, entry);
}

void TCliDatabase::checkItem(TInfo2Item* entry, quint32 rights)
{
    FStorage.CheckItemPolicy(FDatabase.get(), entry, rights, 0);
}

void TCliDatabase::checkTopLevel(const TInfo2Items& list, quint32 rights)
{
    // The checks apply only to the open database's top-level list, and only when it has an access
    // policy; any other list returns here unchecked. Add, modify and delete are then tested in
    // that order, and the first refused right throws.
    if (&list != &FDatabase->Passwords || !FDatabase->AccessPolicy)
        return;
    // The same texts as the entry-level refusals.
    if ((rights & arAdd) && !FDatabase->CanInsert)
        throw EPolicyException(LwTr("Adding of new passwords is disabled."));
    if ((rights & arModify) && !FDatabase->CanModify)
        throw EPolicyException(LwTr("Modifying of existing passwords is disabled."));
    if ((rights & arDelete) && !FDatabase->CanDelete)
        throw EPolicyException(LwTr("Deleting of passwords is disabled."));
}

void TCliDatabase::save()
{
    // The save right is checked before any prompt for a new password.
    check(TGuardedOperation::SaveList, nullptr, nullptr);
    if (FDatabase->OpenedUnencrypted) {
        // The password typed to open it was never checked: a typo would lock the user out for good.
        QString password = UsesPassword(FFile.AuthType) ? NewMasterPassword(FDatabase->Hint) : QString();
        TWipeOnExit wipe(password);
        KeyUnderNewMasterPassword(*FDatabase, FFile, password, FExternalKey.get());
    }
    SaveDatabase(*FDatabase, FFile);
    // Modified is cleared only after SaveDatabase returns, so a save that throws leaves the
    // database marked modified.
    FDatabase->Modified = false;
}
