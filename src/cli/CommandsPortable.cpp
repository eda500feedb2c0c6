// export and import through the portable document: clear (.xml) or with encrypted sections (.lwkx).

#include "cli/CliDatabase.h"
#include "cli/CliSupport.h"
#include "cli/CommandArgs.h"
#include "cli/Commands.h"
#include "cli/EntryPath.h"
#include "cli/Printable.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "formats/FreshFingerprints.h"
#include "formats/PortableReader.h"
#include "formats/PortableWriter.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "policy/ExportUnlock.h"
#include <QFileInfo>
#include <unordered_set>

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

// Every entry the export writes that stands under a second password not entered yet is asked for it, in tree order,
// as `show` asks; a wrong one fails. One whose password is not given (the input has ended) is left out with a
// warning rather than failing the export: its password cannot be read without it.
std::unordered_set<const TInfo2Item*> unlockForExport(TCliDatabase& database, const TInfo2Items& list)
{
    std::unordered_set<const TInfo2Item*> leftOut;
    for (const TInfo2Item* item : UnlockForExport(database.storage(), &database.db(), list)) {
        leftOut.insert(item);
        PrintError(LwTr("\"%1\" is left out: it is protected by a second password, and none was given.")
                       .arg(EntryPathOf(*item)));
    }
    return leftOut;
}

QStringList namesIn(const TInfo2Items& list)
{
    QStringList names;
    for (const TInfo2Item* item : list)
        names.append(item->ID);
    return names;
}

// Sibling names stay unique as every other command keeps them: a taken name gets a number ("Name (2)"). `taken`
// holds the names already in the list the items go to. Returns how many items were renamed.
int makeNamesUnique(TInfo2Items& items, QStringList taken)
{
    int renamed = 0;
    for (TInfo2Item* item : items) {
        const QString name = FreeName(taken, item->ID);
        if (name != item->ID) {
            item->ID = name;
            ++renamed;
        }
        taken.append(name);
        if (item->IsGroup)
            renamed += makeNamesUnique(item->SubItems(), {});
    }
    return renamed;
}

} // namespace

int CmdExport(const QStringList& argv)
{
    TCommandArgs args(QStringLiteral("export"), QStringLiteral("FILE OUT"),
                      LwTr("Export to a portable document: .lwkx under an export password, or .xml in the clear "
                           "(every secret readable). Entries under a second password ask for it after the export "
                           "password; one whose second password is not given is left out with a warning."));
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
    const std::unordered_set<const TInfo2Item*> leftOut = unlockForExport(database, list);
    WritePortableFileWithPassword(database.db(), list, out, password, true,
                                  [&leftOut](const TInfo2Item& item) { return !leftOut.contains(&item); });
    return ExitOk;
}

int CmdImport(const QStringList& argv)
{
    TCommandArgs args(QStringLiteral("import"), QStringLiteral("FILE IN"),
                      LwTr("Import the entries of a portable document (.lwkx asks for its password, .xml is clear) "
                           "into a folder of their own. Names taken in that folder get a number, fingerprints already "
                           "in use new ones."));
    args.option({QStringLiteral("folder")},
                LwTr("Import into this folder, created when it does not exist (by default a new folder at the top "
                     "level named after the imported file)."),
                QStringLiteral("FOLDER"));
    args.keyFileOption();
    if (!args.parse(argv, 2, 2))
        return ExitOk;
    const QString in = args.positional(1);
    const bool encrypted = encryptedPortable(args, in);
    CheckReadableFile(in);
    TCliDatabase database(args.positional(0), args.value(QStringLiteral("key-file")));
    TPassFile& db = database.db();

    // The folder imported into when it exists; otherwise where the new one goes.
    TInfo2Items* existing = nullptr;
    TNewPlace place;
    const QString folder = args.value(QStringLiteral("folder"));
    if (!args.isSet(QStringLiteral("folder"))) {
        const QString base = QFileInfo(in).completeBaseName().trimmed();
        place.List = &db.Passwords;
        place.Name = FreeName(namesIn(db.Passwords), base.isEmpty() ? LwTr("Imported") : base);
    } else if (SplitEntryPath(folder).isEmpty() || FindItemAt(db, folder)) {
        existing = &FindFolderList(db, folder);
    } else {
        place = FindNewPlace(db, folder);
    }
    // A new folder takes its rights from the folder it is made in.
    TInfo2Items& guarded = existing ? *existing : *place.List;
    database.check(TGuardedOperation::Import, FolderOf(guarded), nullptr);
    database.checkTopLevel(guarded, existing ? arModify | arAdd : arAdd);

    QString password = encrypted ? TPasswordInput::require(LwTr("Import password: ")) : QString();
    TWipeOnExit wipe(password);
    TInfo2Items imported;
    ReadPortableFileWithPassword(nullptr, imported, in, password);
    if (imported.IsEmpty()) {
        Out().line(LwTr("The file holds no entries; nothing was imported."));
        return ExitOk;
    }
    imported.UpdateItemsCount();
    const int count = imported.ItemsCount();

    TInfo2Items& target = existing ? *existing : NewFolder(*place.List, place.Name)->SubItems();
    GiveFreeFingerprints(db, imported);
    const int renamed = makeNamesUnique(imported, namesIn(target));
    while (!imported.IsEmpty())
        imported.First()->MoveTo(target);
    database.save();
    const TInfo2Item* owner = FolderOf(target);
    Out().line(LwTr("Entries added to \"%1\": %2.")
                   .arg(Printable(owner ? EntryPathOf(*owner) : QStringLiteral("/")))
                   .arg(count));
    if (renamed > 0)
        Out().line(LwTr("Names that were taken and got a number: %1.").arg(renamed));
    return ExitOk;
}
