#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// The command line of one subcommand: its options, its positional arguments and its --help text.
class TCommandArgs
{
public:
    // `synopsis` is what follows the command's name in the usage line ("FILE ENTRY").
    TCommandArgs(QString command, QString synopsis, QString description);

    void option(const QStringList& names, const QString& description, const QString& valueName = QString());
    void keyFileOption();
    void jsonOption();

    // Parses args (without the program and command names). Returns false when --help was asked for and printed.
    // Throws TUsageError for unknown options or a wrong number of positional arguments.
    bool parse(const QStringList& args, int minPositional, int maxPositional);

    bool isSet(const QString& name) const { return FParser.isSet(name); }
    QString value(const QString& name) const { return FParser.value(name); }
    // The option's value as a whole number within [min, max], or `fallback` when the option is not given.
    int intValue(const QString& name, int min, int max, int fallback) const;
    const QStringList& positional() const { return FPositional; }
    QString positional(int index) const { return index < FPositional.size() ? FPositional[index] : QString(); }
    const QString& command() const { return FCommand; }

    [[noreturn]] void usageError(const QString& message) const;

private:
    QString FCommand;
    QString FSynopsis;
    QString FDescription;
    QCommandLineParser FParser;
    QStringList FPositional;
};
