/*
 * Maps the generator's choices onto command options and back. AddGeneratorOptions must declare
 * them before the arguments are parsed, GeneratorOptionsFrom reads them afterwards, and
 * GeneratePassword turns the result into one password.
 */
#include "cli/GeneratorArgs.h"

#include "cli/CommandArgs.h"
#include "crypto/LWException.h"
#include "generator/PasswordGenerator.h"

void AddGeneratorOptions(TCommandArgs& args)
{
    args.option({QStringLiteral("length")},
                LwTr("Password length (%1 to %2, default %3).")
                    .arg(GeneratorMinLength)
                    .arg(GeneratorMaxLength)
                    .arg(GeneratorDefaultLength),
                QStringLiteral("N"));
    args.option({QStringLiteral("no-lower")}, LwTr("No lower-case letters."));
    args.option({QStringLiteral("no-upper")}, LwTr("No upper-case letters."));
    args.option({QStringLiteral("no-digits")}, LwTr("No digits."));
    args.option({QStringLiteral("no-special")}, LwTr("No special characters."));
    args.option({QStringLiteral("allow-lookalikes")}, LwTr("Allow characters that look alike (0 O 1 l I ...)."));
}

TGeneratorOptions GeneratorOptionsFrom(const TCommandArgs& args)
{
    TGeneratorOptions options;
    // The length is passed to intValue with the generator's minimum, maximum and default. Every
    // character set is on unless its --no- flag is given.
    options.MaxLength =
        args.intValue(QStringLiteral("length"), GeneratorMinLength, GeneratorMaxLength, GeneratorDefaultLength);
    options.Lower = !args.isSet(QStringLiteral("no-lower"));
    options.Upper = !args.isSet(QStringLiteral("no-upper"));
    options.Numbers = !args.isSet(QStringLiteral("no-digits"));
    options.Special = !args.isSet(QStringLiteral("no-special"));
    options.ExcludeBad = !args.isSet(QStringLiteral("allow-lookalikes"));
    return options;
}

QString GeneratePassword(const TGeneratorOptions& options)
{
    TPasswordGenerator generator;
    QString password = generator.Generate(options);
    // An empty result is taken to mean that no character set is left, for example when all four
    // --no- flags are given.
    if (password.isEmpty())
        throw ELWException(LwTr("The generator options allow no character."));
    return password;
}
