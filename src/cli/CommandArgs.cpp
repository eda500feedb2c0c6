/*
 * Wraps QCommandLineParser for one subcommand. The constructor sets the parsing modes and adds
 * --help, the command adds its own options, and then parse runs once. Every complaint goes through
 * usageError, which throws TUsageError carrying the command's name, so run in CliMain prints it
 * with the matching --help hint and exits with status 2.
 */
#include "cli/CommandArgs.h"

#include "cli/CliSupport.h"
#include "crypto/LWException.h"

TCommandArgs::TCommandArgs(QString command, QString synopsis, QString description)
    : FCommand(std::move(command)), FSynopsis(std::move(synopsis)), FDescription(std::move(description))
{
    // Compacted short options let "-pg" mean "-p -g". Options are still recognised after
    // positional arguments, so "add db.lwke a/b -g" works.
    FParser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    FParser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    option({QStringLiteral("h"), QStringLiteral("help")}, LwTr("Show this help."));
}

void TCommandArgs::option(const QStringList& names, const QString& description, const QString& valueName)
{
    FParser.addOption(QCommandLineOption(names, description, valueName));
}

void TCommandArgs::keyFileOption()
{
    option({QStringLiteral("key-file")}, LwTr("Key file of the database."), QStringLiteral("F"));
}

void TCommandArgs::jsonOption()
{
    option({QStringLiteral("json")}, LwTr("Machine-readable output (JSON)."));
}

bool TCommandArgs::parse(const QStringList& args, int minPositional, int maxPositional)
{
    // QCommandLineParser takes the first element as the program name, so one is put in front of
    // the subcommand's arguments.
    QStringList full{QStringLiteral("lockwell-cli")};
    full += args;
    if (!FParser.parse(full))
        usageError(FParser.errorText());
    if (FParser.isSet(QStringLiteral("help"))) {
        QString help = FParser.helpText();
        // Qt's usage line names the program file and no command; ours names both.
        const qsizetype firstBreak = help.indexOf(QLatin1Char('\n'));
        help = help.mid(firstBreak + 1);
        Out().line(LwTr("Usage: lockwell-cli %1 [options] %2").arg(FCommand, FSynopsis));
        Out().line(FDescription);
        Out().write(help);
        // Returning false makes the command return ExitOk without opening anything.
        return false;
    }
    FPositional = FParser.positionalArguments();
    if (FPositional.size() < minPositional)
        usageError(LwTr("missing argument (expected %1)").arg(FSynopsis));
    // A negative maxPositional means there is no upper limit on the number of positional
    // arguments.
    if (maxPositional >= 0 && FPositional.size() > maxPositional)
        usageError(LwTr("too many arguments (expected %1)").arg(FSynopsis));
    return true;
}

int TCommandArgs::intValue(const QString& name, int min, int max, int fallback) const
{
    if (!FParser.isSet(name))
        return fallback;
    bool ok = false;
    // toInt fails on empty text, on non-digits and on values beyond int. With min 1, "--count 0"
    // is refused just like "--count x".
    const int number = FParser.value(name).toInt(&ok);
    if (!ok || number < min || number > max)
        usageError(LwTr("--%1 needs a whole number from %2 to %3").arg(name).arg(min).arg(max));
    return number;
}

void TCommandArgs::usageError(const QString& message) const
{
    throw TUsageError(FCommand, message);
}
