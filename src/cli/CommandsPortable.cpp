// export and import through the portable document: clear (.xml) or with encrypted sections (.lwkx).

#include "cli/CliDatabase.h"
#include "cli/CliSupport.h"
#include "cli/CommandArgs.h"
#include "cli/Commands.h"
#include "cli/EntryPath.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "formats/PortableReader.h"
#include "formats/PortableWriter.h"
#include <QFileInfo>

namespace {

// Whether the portable file is the encrypted kind, by its extension.
bool encryptedPortable(const TCommandArgs& args, const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("lwkx"))
        return true;
    if (suffix == QLatin1String("xml"))
        return false;
    args.usageError(LwTr("the portable file must end in .lwkx (encrypted) or .xml (clear)"));
}

} // namespace

int CmdExport(const QStringList& argv)
{
    TCommandArgs args(QStringLiteral("export"), QStringLiteral("FILE OUT"),
                      LwTr("Export to a portable document: .lwkx under an export password, or .xml in the clear "
                           "(every secret readable)."));
    args.option({QStringLiteral("folder")}, LwTr("Export only this folder (with its subfolders)."),
                QStringLiteral("FOLDER"));
    args.option({QStringLiteral("f"), QStringLiteral("force")}, LwTr("Replace an existing file."));
    args.keyFileOption();
    if (!args.parse(argv, 2, 2))
        return ExitOk;
    const QString out = args.positional(1);
    const bool encrypted = encryptedPortable(args, out);
    if (QFileInfo::exists(out) && !args.isSet(QStringLiteral("force")))
        throw ELWException(LwTr("File \"%1\" already exists.").arg(out));
    TCliDatabase database(args.positional(0), args.value(QStringLiteral("key-file")));
    database.check(TGuardedOperation::Export, nullptr, nullptr);
    const TInfo2Items& list = FindFolderList(database.db(), args.value(QStringLiteral("folder")));
    QString password;
    if (encrypted) {
        password = TPasswordInput::requireNew(LwTr("Export password: "), LwTr("Repeat the export password: "));
        if (password.isEmpty())
            throw ELWException(LwTr("Please enter a non-empty password."));
    }
    TWipeOnExit wipe(password);
    WritePortableFileWithPassword(database.db(), list, out, password, true);
    return ExitOk;
}

int CmdImport(const QStringList& argv)
{
    TCommandArgs args(QStringLiteral("import"), QStringLiteral("FILE IN"),
                      LwTr("Import the entries of a portable document (.lwkx asks for its password, .xml is clear)."));
    args.option({QStringLiteral("folder")}, LwTr("Import into this folder (the top level by default)."),
                QStringLiteral("FOLDER"));
    args.keyFileOption();
    if (!args.parse(argv, 2, 2))
        return ExitOk;
    const QString in = args.positional(1);
    const bool encrypted = encryptedPortable(args, in);
    if (!QFileInfo(in).isFile())
        throw ELWException(LwTr("File \"%1\" does not exist.").arg(in));
    TCliDatabase database(args.positional(0), args.value(QStringLiteral("key-file")));
    TInfo2Items& target = FindFolderList(database.db(), args.value(QStringLiteral("folder")));
    database.check(TGuardedOperation::Import, FolderOf(target), nullptr);
    database.checkTopLevel(target, arModify | arAdd);
    QString password = encrypted ? TPasswordInput::require(LwTr("Import password: ")) : QString();
    TWipeOnExit wipe(password);
    ReadPortableFileWithPassword(nullptr, target, in, password);
    database.save();
    return ExitOk;
}
