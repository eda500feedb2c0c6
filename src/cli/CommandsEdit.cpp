// The commands that change entries: add, edit, mkdir, rm, mv. Each one passes the access policy before it changes
// anything and saves the database safely afterwards.

#include "cli/CliDatabase.h"
#include "cli/CliSupport.h"
#include "cli/CommandArgs.h"
#include "cli/Commands.h"
#include "cli/EntryPath.h"
#include "cli/GeneratorArgs.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "generator/PasswordPolicy.h"
#include "model/Clock.h"
#include "model/Info2Item.h"
#include "settings/DisplayNames.h"
#include <stdexcept>

namespace {

// Lowercases and removes spaces only, so "credit card" and "CreditCard" both match "Credit Card";
// tabs or hyphens are not removed.
QString compact(const QString& text)
{
    QString result = text.toLower();
    result.remove(QLatin1Char(' '));
    return result;
}

// A valid class number is taken first. A number that is not a valid class, such as "99", falls
// through to name matching and then to the error. usageError never returns, so no return is needed
// after it.
TInfoClass parseInfoClass(const TCommandArgs& args, const QString& text)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber && IsValidInfoClass(number))
        return TInfoClass(number);
    for (TInfoClass infoClass : AllInfoClasses)
        if (compact(InfoClassName(infoClass)) == compact(text))
            return infoClass;
    QStringList names;
    for (TInfoClass infoClass : AllInfoClasses)
        names << QStringLiteral("\"%1\"").arg(InfoClassName(infoClass));
    args.usageError(LwTr("unknown class \"%1\"; one of %2").arg(text, names.join(QStringLiteral(", "))));
}

// The options add and edit share.
void addEntryOptions(TCommandArgs& args)
{
    args.option({QStringLiteral("u"), QStringLiteral("username")}, LwTr("User name."), QStringLiteral("NAME"));
    args.option({QStringLiteral("url")}, LwTr("Address."), QStringLiteral("URL"));
    args.option({QStringLiteral("notes")},
                LwTr("Notes. Other users can read the command line in the process list: use --notes-stdin for "
                     "anything secret."),
                QStringLiteral("TEXT"));
    args.option({QStringLiteral("notes-stdin")},
                LwTr("Read the notes from standard input: everything after the password lines, up to its end "
                     "(Ctrl-D on a terminal)."));
    args.option({QStringLiteral("class")}, LwTr("Entry class (\"Password\", \"Credit Card\", ... or its number)."),
                QStringLiteral("CLASS"));
    // Short -g combines with other short options through compacted parsing; edit adds -p, and
    // mkdir uses -p for --parents in its own parser.
    args.option({QStringLiteral("g"), QStringLiteral("generate")},
                LwTr("Generate the password (see the generator options)."));
    args.option({QStringLiteral("policy")}, LwTr("Generate to the database's password policy."));
    AddGeneratorOptions(args);
    args.keyFileOption();
}

// An Information entry keeps its text in its first field, where the window and the editor show it.
void setNotes(TInfo2Item& item, const QString& notes)
{
    // The comment is used instead only when an Information entry has no fields at all.
    if (item.InfoClass() == icInformation && item.Fields().Count() > 0)
        item.Fields()[0]->SetValue(notes);
    else
        item.SetComment(notes);
}

// Only options actually given change the item, which is what lets edit change one value and keep
// the rest. The class is applied first, so setNotes decides by the new class: "--class Information
// --notes X" puts X in the first field.
void applyEntryOptions(const TCommandArgs& args, TInfo2Item& item)
{
    if (args.isSet(QStringLiteral("class")))
        item.SetInfoClass(parseInfoClass(args, args.value(QStringLiteral("class"))));
    if (args.isSet(QStringLiteral("username")))
        item.SetLogin(args.value(QStringLiteral("username")));
    if (args.isSet(QStringLiteral("url")))
        item.SetURL(args.value(QStringLiteral("url")));
    if (args.isSet(QStringLiteral("notes")))
        setNotes(item, args.value(QStringLiteral("notes")));
}

// Notes from standard input come after every secret, which are read line by line before them.
void applyNotesFromInput(const TCommandArgs& args, TInfo2Item& item)
{
    if (!args.isSet(QStringLiteral("notes-stdin")))
        return;
    // readRest consumes standard input up to its end, so it must run after the password lines have
    // been read; called earlier it would swallow them.
    QString notes = TPasswordInput::readRest(LwTr("Notes (end with Ctrl-D on a line of its own):"));
    setNotes(item, notes);
    // The local copy is wiped once setNotes has it.
    WipeString(notes);
}

// The new password: generated, or read like every secret.
void setNewPassword(const TCommandArgs& args, TCliDatabase& database, TInfo2Item& item)
{
    // With --policy, the options from the command line are adjusted by OptionsConformingTo to the
    // database's policy before generating.
    QString password;
    if (args.isSet(QStringLiteral("generate"))) {
        TGeneratorOptions options = GeneratorOptionsFrom(args);
        if (args.isSet(QStringLiteral("policy")))
            options = OptionsConformingTo(options, PasswordPolicyOf(database.db()));
        password = GeneratePassword(options);
    } else {
        password =
            TPasswordInput::requireNew(LwTr("Password for \"%1\": ").arg(item.ID), LwTr("Repeat the password: "));
    }
    // The item is given the password before the local copy is wiped.
    item.SetPass(password);
    WipeString(password);
}

// Options that do not go together, refused before the database is opened.
void checkOptionUse(const TCommandArgs& args)
{
    // Checked before TCliDatabase is built, so a bad combination is refused before any master
    // password is asked for.
    if (args.isSet(QStringLiteral("policy")) && !args.isSet(QStringLiteral("generate")))
        args.usageError(LwTr("--policy goes with --generate"));
    if (args.isSet(QStringLiteral("notes")) && args.isSet(QStringLiteral("notes-stdin")))
        args.usageError(LwTr("--notes and --notes-stdin exclude each other"));
}

} // namespace

int CmdAdd(const QStringList& argv)
{
    TCommandArgs args(QStringLiteral("add"), QStringLiteral("FILE ENTRY"),
                      LwTr("Add an entry at a path (its folder must exist). The password is read from the terminal "
                           "(or one line of standard input) unless it is generated."));
    addEntryOptions(args);
    args.option({QStringLiteral("no-password")}, LwTr("Leave the password empty."));
    if (!args.parse(argv, 2, 2))
        return ExitOk;
    checkOptionUse(args);
    // The database is opened only after the option checks, with the key file from --key-file
    // (empty when not given).
    TCliDatabase database(args.positional(0), args.value(QStringLiteral("key-file")));
    // FindNewPlace yields the list the new entry goes into and its leaf name.
    const TNewPlace place = FindNewPlace(database.db(), args.positional(1));
    TInfo2Item* folder = FolderOf(*place.List);
    // Both access checks run before Add, so a refusal leaves the in-memory tree untouched.
    database.check(TGuardedOperation::NewEntry, folder, nullptr);
    database.checkTopLevel(*place.List, arAdd);

    // The entry exists in memory from here on. Any later throw, such as a failed password prompt,
    // leaves through run before save, so the file stays unchanged.
    TInfo2Item* item = place.List->Add();
    item->ID = place.Name;
    // One timestamp feeds Created, LastAccessed and the change date, so all three are equal.
    const TDateTime now = TClock::Now();
    item->Created = now;
    item->LastAccessed = now;
    applyEntryOptions(args, *item);
    // With --no-password the new item's password is never set.
    if (!args.isSet(QStringLiteral("no-password")))
        setNewPassword(args, database, *item);
    // Notes are read last, after any password lines on standard input.
    applyNotesFromInput(args, *item);
    item->SetCDate(now);
    database.save();
    return ExitOk;
}

int CmdEdit(const QStringList& argv)
{
    TCommandArgs args(QStringLiteral("edit"), QStringLiteral("FILE ENTRY"),
                      LwTr("Change an entry's values; --password asks for a new password."));
    addEntryOptions(args);
    args.option({QStringLiteral("p"), QStringLiteral("password")}, LwTr("Ask for a new password."));
    args.option({QStringLiteral("name")}, LwTr("New name."), QStringLiteral("NEW"));
    if (!args.parse(argv, 2, 2))
        return ExitOk;
    checkOptionUse(args);
    // Both options ask for a new password, one typed and one generated, so they cannot be
    // combined.
    if (args.isSet(QStringLiteral("password")) && args.isSet(QStringLiteral("generate")))
        args.usageError(LwTr("--password and --generate exclude each other"));
    TCliDatabase database(args.positional(0), args.value(QStringLiteral("key-file")));
    TInfo2Item* item = FindEntry(database.db(), args.positional(1));
    // Access is checked against the folder that holds the entry and the entry itself, before any
    // value is changed.
    database.check(TGuardedOperation::Edit, FolderOf(*item->Collection()), item);
    // The editor opens read-only when the entry may not be changed.
    database.checkItem(item, arModify);

    if (args.isSet(QStringLiteral("name"))) {
        // The new name is trimmed before it is checked. A "/" is refused because it would split
        // the path, so "a/b" cannot be a name.
        const QString name = args.value(QStringLiteral("name")).trimmed();
        if (name.isEmpty() || name.contains(QLatin1Char('/')))
            args.usageError(LwTr("the name must not be empty nor contain \"/\""));
        const TInfo2Item* other = item->Collection()->Find(name);
        // Finding the item itself is allowed, so renaming to the current name succeeds.
        if (other && other != item)
            throw ELWException(LwTr("\"%1\" already exists.").arg(name));
        item->ID = name;
    }
    // A folder refuses every entry option. The rename above is already in memory, but the usage
    // error leaves before save, so the file is unchanged. --policy is not listed because
    // checkOptionUse already demands --generate with it.
    if (item->IsGroup) {
        for (const char* option : {"username", "url", "notes", "notes-stdin", "class", "password", "generate"})
            if (args.isSet(QLatin1String(option)))
                args.usageError(LwTr("a folder has only a name"));
    } else {
        applyEntryOptions(args, *item);
        if (args.isSet(QStringLiteral("password")) || args.isSet(QStringLiteral("generate")))
            setNewPassword(args, database, *item);
        applyNotesFromInput(args, *item);
    }
    // The change date is set even when no option changed anything.
    item->SetCDate(TClock::Now());
    database.save();
    return ExitOk;
}

int CmdMkdir(const QStringList& argv)
{
    TCommandArgs args(QStringLiteral("mkdir"), QStringLiteral("FILE FOLDER"),
                      LwTr("Create a folder (its parent must exist unless -p is given)."));
    args.option({QStringLiteral("p"), QStringLiteral("parents")}, LwTr("Create missing parent folders too."));
    args.keyFileOption();
    if (!args.parse(argv, 2, 2))
        return ExitOk;
    TCliDatabase database(args.positional(0), args.value(QStringLiteral("key-file")));
    // If the path splits into no names at all, it is refused before anything is created.
    const QStringList names = SplitEntryPath(args.positional(1));
    if (names.isEmpty())
        args.usageError(LwTr("the folder path is empty"));
    const bool parents = args.isSet(QStringLiteral("parents"));
    TInfo2Items* list = &database.db().Passwords;
    // Walks the path one name at a time. An existing folder is entered, an existing non-folder is
    // an error, and an existing last name is an error unless -p is given. A missing middle name is
    // an error without -p: with "a" present and "a/b" missing, "a/b/c" fails with "No entry a/b",
    // while with -p both b and c are created.
    for (int i = 0; i < names.size(); ++i) {
        const bool last = i == names.size() - 1;
        if (TInfo2Item* existing = list->Find(names[i])) {
            if (!existing->IsGroup)
                throw ELWException(LwTr("\"%1\" is no folder.").arg(names.mid(0, i + 1).join(QLatin1Char('/'))));
            if (last && !parents)
                throw ELWException(LwTr("\"%1\" already exists.").arg(args.positional(1)));
            list = &existing->SubItems();
            continue;
        }
        if (!last && !parents)
            throw ELWException(LwTr("No entry \"%1\".").arg(names.mid(0, i + 1).join(QLatin1Char('/'))));
        const QString name = names[i].trimmed();
        if (name.isEmpty())
            args.usageError(LwTr("a folder name must not be empty"));
        // Each folder to be created is checked against the list it goes into. A refusal midway
        // throws before save, so folders made earlier in this loop are never written.
        database.check(TGuardedOperation::NewFolder, FolderOf(*list), nullptr);
        database.checkTopLevel(*list, arAdd);
        // Descends into the new folder, so the next name is created inside it.
        list = &NewFolder(*list, name)->SubItems();
    }
    database.save();
    return ExitOk;
}

int CmdRemove(const QStringList& argv)
{
    TCommandArgs args(QStringLiteral("rm"), QStringLiteral("FILE ENTRY"),
                      LwTr("Move an entry or a folder with its contents to the trash."));
    args.keyFileOption();
    if (!args.parse(argv, 2, 2))
        return ExitOk;
    TCliDatabase database(args.positional(0), args.value(QStringLiteral("key-file")));
    TInfo2Item* item = FindEntry(database.db(), args.positional(1));
    // The access check runs before MoveTo, and the file is saved only when the move succeeded.
    database.check(TGuardedOperation::DeleteEntry, FolderOf(*item->Collection()), item);
    // The trash remembers where the entry came from, so that it can be restored there.
    item->MoveTo(database.db().TrashCan);
    database.save();
    return ExitOk;
}

int CmdMove(const QStringList& argv)
{
    TCommandArgs args(QStringLiteral("mv"), QStringLiteral("FILE ENTRY FOLDER"),
                      LwTr("Move an entry or folder into another folder (\"/\" for the top level)."));
    args.keyFileOption();
    if (!args.parse(argv, 3, 3))
        return ExitOk;
    TCliDatabase database(args.positional(0), args.value(QStringLiteral("key-file")));
    TInfo2Item* item = FindEntry(database.db(), args.positional(1));
    TInfo2Items& target = FindFolderList(database.db(), args.positional(2));
    // The source list is taken before the move, while the item still belongs to it.
    TInfo2Items& source = *item->Collection();
    // Cut: the source folder, and the entry must be readable and changeable.
    database.check(TGuardedOperation::CutEntry, FolderOf(source), item);
    database.checkTopLevel(source, arModify | arDelete);
    database.checkItem(item, arRead | arModify);
    // Paste: the target folder.
    database.check(TGuardedOperation::PasteEntry, FolderOf(target), nullptr);
    database.checkTopLevel(target, arModify | arAdd);
    // When source and target are the same, every check has already passed but nothing is moved or
    // saved.
    if (&target == &source)
        return ExitOk;
    // A name that already exists in the target folder is refused.
    if (target.Find(item->ID))
        throw ELWException(LwTr("\"%1\" already exists in the target folder.").arg(item->ID));
    try {
        item->MoveTo(target);
    } catch (const std::invalid_argument&) {
        throw ELWException(LwTr("A folder cannot be moved into itself."));
    }
    database.save();
    return ExitOk;
}
