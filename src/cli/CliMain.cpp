// lockwell-cli: the databases of the program from the command line.

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/PasswordInput.h"
#include "crypto/CoreDumps.h"
#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "crypto/SelfTest.h"
#include "settings/Settings.h"
#include "settings/Translations.h"
#include <QCoreApplication>
#include <cstdio>
#include <exception>
#include <new>

namespace {

// One row of the dispatch table: the word matched against the first argument, the function run
// with the arguments after it, and the untranslated summary that printUsage passes through LwTr.
struct TCommand
{
    const char* name;
    int (*run)(const QStringList& args);
    const char* summary;
};

// run searches this table front to back and the first match wins, so names must be unique; the
// order also sets the order of the help listing.
const TCommand Commands[] = {
    {"create", CmdCreate, LwTrNoop("create a new database")},
    {"info", CmdInfo, LwTrNoop("show the clear header of a database")},
    {"ls", CmdList, LwTrNoop("list a folder")},
    {"show", CmdShow, LwTrNoop("show an entry")},
    {"search", CmdSearch, LwTrNoop("find entries")},
    {"add", CmdAdd, LwTrNoop("add an entry")},
    {"edit", CmdEdit, LwTrNoop("change an entry")},
    {"mkdir", CmdMkdir, LwTrNoop("create a folder")},
    {"rm", CmdRemove, LwTrNoop("move an entry or folder to the trash")},
    {"mv", CmdMove, LwTrNoop("move an entry or folder to another folder")},
    {"passwd", CmdPasswd, LwTrNoop("change the master password or key file")},
    {"export", CmdExport, LwTrNoop("export to a portable document")},
    {"import", CmdImport, LwTrNoop("import a portable document")},
    {"generate", CmdGenerate, LwTrNoop("generate passwords")},
    {"keyfile", CmdKeyFile, LwTrNoop("write a new key file")},
};

void printUsage(TOutput& out)
{
    out.line(LwTr("Usage: lockwell-cli COMMAND [options] [arguments]"));
    out.line(QString());
    out.line(LwTr("Commands:"));
    // leftJustified(9) pads each name to nine columns so the summaries line up; "ls" gets seven
    // spaces, and a longer name would not be cut.
    for (const TCommand& command : Commands)
        out.line(
            QStringLiteral("  %1 %2").arg(QString::fromLatin1(command.name).leftJustified(9), LwTr(command.summary)));
    out.line(QString());
    out.line(LwTr("Passwords are read from the terminal, or one line each from standard input (at most %1 bytes "
                  "each).")
                 .arg(MaxSecretBytes));
    out.line(LwTr("\"lockwell-cli COMMAND --help\" describes a command."));
}

// The hint is written with fprintf directly rather than through PrintError, so it carries no
// "lockwell-cli: " prefix. The result is always ExitUsage (2).
int usageFailure(const QString& command, const QString& message)
{
    PrintError(command.isEmpty() ? message : command + QStringLiteral(": ") + message);
    const QByteArray hint =
        (command.isEmpty() ? LwTr("Try 'lockwell-cli --help'.") : LwTr("Try 'lockwell-cli %1 --help'.").arg(command))
            .toUtf8();
    std::fprintf(stderr, "%s\n", hint.constData());
    return ExitUsage;
}

int run(const QStringList& arguments)
{
    // arguments[0] is the program itself, so a size below two means no command word was given.
    if (arguments.size() < 2)
        return usageFailure(QString(), LwTr("missing command"));
    const QString name = arguments.at(1);
    // Help is answered before the self-test, so the list of commands can still be printed when the
    // encryption library fails.
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        printUsage(Out());
        return ExitOk;
    }
    // The self-test runs before every command, including generate and keyfile, and a failure stops
    // with status 1 before any file is touched.
    if (!CryptoSelfTest()) {
        PrintError(LwTr("The encryption library failed its self-test."));
        return ExitFailure;
    }
    for (const TCommand& command : Commands) {
        if (name != QLatin1String(command.name))
            continue;
        // The handlers go from specific to general. TUsageError derives from std::runtime_error,
        // so placed after the std::exception handler it would print a bare message and exit with 1
        // instead of 2.
        try {
            return command.run(arguments.mid(2));
        } catch (const TUsageError& error) {
            return usageFailure(error.command(), error.message());
        } catch (const EAbort&) {
            PrintError(LwTr("The entry is protected by a second password, and none was given."));
        } catch (const ELWException& error) {
            PrintError(error.message());
        } catch (const std::bad_alloc&) {
            PrintError(LwTr("Not enough memory to finish the command."));
        } catch (const std::exception& error) {
            PrintError(QString::fromLocal8Bit(error.what()));
        }
        // Every caught failure other than a usage error ends here with status 1.
        return ExitFailure;
    }
    // Reached only when no table name matched the word.
    return usageFailure(QString(), LwTr("unknown command \"%1\"").arg(name));
}

} // namespace

int main(int argc, char* argv[])
{
    // Comes first, before the application object exists and before any secret is read.
    DisableCoreDumps();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lockwell-cli"));
    // The language the program's window uses, else the system's (LANG).
    TTranslations translations;
    translations.Apply(LanguageCodeFor(StoredLanguageUI(TSettings::DefaultHomeFolder())));
    // Output still buffered below the 1 MiB block size, such as a short listing, is written here
    // before main returns its status.
    const int status = run(QCoreApplication::arguments());
    Out().flush();
    return status;
}
