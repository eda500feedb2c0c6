// lockwell-cli speaks the language of the program's settings, else the system's.

#include "CliRunner.h"
#include "settings/Settings.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The help of the client run with HOME in `home` and the locale variables of `locale`.
TCliResult runHelp(const QString& home, const QString& locale)
{
    // Every locale variable is removed first, so only the LANG set below decides the system
    // language. An inherited LANGUAGE or LC_ALL would otherwise take precedence over LANG.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QString::fromLatin1(name));
    // The settings saved into `home` by the test are the ones the client finds through HOME, so
    // each case sees only its own.
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("LANG"), locale);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(CliProgram(), {QStringLiteral("--help")});
    TCliResult result;
    // After a minute without finishing, the result keeps Status -1 and empty output, which fails
    // the status check.
    if (!process.waitForFinished(60000))
        return result;
    result.Status = process.exitCode();
    result.Out = process.readAllStandardOutput();
    result.Err = process.readAllStandardError();
    return result;
}

} // namespace

TEST(CliLanguage, HelpFollowsTheSettingThenTheSystemLanguage)
{
    // The cases cross settings present or absent with a German or a neutral locale. A saved
    // LanguageUI wins over LANG; without a settings file the locale decides, and C.UTF-8 gives
    // English.
    const struct
    {
        const char* languageUI; // null: no settings file
        const char* locale;
        const char* heading;
        const char* line;
    } cases[] = {
        {nullptr, "de_DE.UTF-8", "Befehle:", "  create    eine neue Datenbank anlegen"},
        {"de", "C.UTF-8", "Befehle:", "  ls        einen Ordner auflisten"},
        {"en", "de_DE.UTF-8", "Commands:", "  create    create a new database"},
        {nullptr, "C.UTF-8", "Commands:", "  ls        list a folder"},
    };
    for (const auto& c : cases) {
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        // When languageUI is null no settings are saved, so the home folder stays empty.
        if (c.languageUI) {
            TSettings settings(home.path());
            settings.LanguageUI = QString::fromLatin1(c.languageUI);
            ASSERT_TRUE(settings.SaveSettings());
        }
        const TCliResult help = runHelp(home.path(), QString::fromLatin1(c.locale));
        // Names the case in every failure message, since all four cases run in one test.
        const QString why = QStringLiteral("LanguageUI %1, LANG %2")
                                .arg(QLatin1String(c.languageUI ? c.languageUI : "(none)"), QLatin1String(c.locale));
        EXPECT_EQ(help.Status, 0) << why.toStdString();
        const QStringList lines = OutputLines(help);
        // Whole lines are compared, so the padding between a command name and its description is
        // checked too.
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.heading))) << why.toStdString() << "\n" << help.Out.constData();
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.line))) << why.toStdString() << "\n" << help.Out.constData();
    }
}
