// The language of the texts: which table LanguageUI and the system choose, and installing it.

#include "crypto/LWException.h"
#include "settings/Settings.h"
#include "settings/Translations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Translations, TheSettingComesBeforeTheSystemLanguage)
{
    // Each case holds a LanguageUI setting, a system locale name and the code expected back. An
    // empty setting falls through to the system locale, so "de_DE.UTF-8" gives "de". Japanese
    // system names such as "ja" give "jp". A set value wins over the system, ignoring case and
    // surrounding spaces, as with "DE" and " de ". Any unsupported language, whether set ("fr") or
    // from the system ("fr_FR", "C" or empty), ends at "en".
    const struct
    {
        const char* languageUI;
        const char* system;
        const char* code;
    } cases[] = {
        {"", "de_DE.UTF-8", "de"}, {"", "de-AT", "de"},      {"", "ja_JP.UTF-8", "jp"}, {"", "ja", "jp"},
        {"", "jp", "jp"},          {"", "en_GB", "en"},      {"", "fr_FR", "en"},       {"", "C", "en"},
        {"", "", "en"},            {"DE", "en_US", "de"},    {"de", "ja_JP", "de"},     {"jp", "de_DE", "jp"},
        {"en", "de_DE", "en"},     {" de ", "en_US", "de"}, {"fr", "de_DE", "en"},
    };
    // The streamed text names the failing pair of setting and system language.
    for (const auto& c : cases)
        EXPECT_EQ(LanguageCodeFor(QString::fromLatin1(c.languageUI), QString::fromLatin1(c.system)),
                  QString::fromLatin1(c.code))
            << '"' << c.languageUI << "\" with the system in \"" << c.system << '"';
}

TEST(Translations, InstallingATableTranslatesAtOnceAndRemovingItGoesBackToEnglish)
{
    TTranslations translations;
    // A new TTranslations reports English before any Apply.
    EXPECT_EQ(translations.Code(), QStringLiteral("en"));
    ASSERT_TRUE(translations.Apply(QStringLiteral("de")));
    EXPECT_EQ(translations.Code(), QStringLiteral("de"));
    EXPECT_EQ(LwTr("Recycle Bin"), QStringLiteral("Papierkorb"));
    // The toolkit's own texts follow with Qt's table for the language.
    EXPECT_EQ(QCoreApplication::translate("QCommandLineParser", "Options:"), QStringLiteral("Optionen:"));
    // Applying "en" succeeds and drops the German tables, so both the program's texts and Qt's
    // return to their source text.
    EXPECT_TRUE(translations.Apply(QStringLiteral("en")));
    EXPECT_EQ(LwTr("Recycle Bin"), QStringLiteral("Recycle Bin"));
    EXPECT_EQ(QCoreApplication::translate("QCommandLineParser", "Options:"), QStringLiteral("Options:"));
    {
        // When this instance is destroyed at the end of the block, it removes the table it
        // installed.
        TTranslations scoped;
        ASSERT_TRUE(scoped.Apply(QStringLiteral("de")));
        EXPECT_EQ(LwTr("Recycle Bin"), QStringLiteral("Papierkorb"));
    }
    // Its table goes with it.
    EXPECT_EQ(LwTr("Recycle Bin"), QStringLiteral("Recycle Bin"));
}

TEST(Translations, AMissingTableLeavesTheTextsInEnglish)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    TTranslations translations;
    // A folder without the table file makes Apply return false, and the code and texts stay
    // English.
    EXPECT_FALSE(translations.Apply(QStringLiteral("de"), empty.path()));
    EXPECT_EQ(translations.Code(), QStringLiteral("en"));
    EXPECT_EQ(LwTr("Recycle Bin"), QStringLiteral("Recycle Bin"));
}

TEST(Translations, TheStoredSettingIsReadWithoutLoadingTheSettings)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Nothing saved yet under this home folder gives an empty string.
    EXPECT_EQ(StoredLanguageUI(home.path()), QString());
    TSettings settings(home.path());
    settings.LanguageUI = QStringLiteral("jp");
    ASSERT_TRUE(settings.SaveSettings());
    EXPECT_EQ(StoredLanguageUI(home.path()), QStringLiteral("jp"));
}

TEST(Translations, TheProgramsFindTheTablesOfTheirBuild)
{
    // QDir comparison normalises the two paths. The expected folder comes from the
    // LOCKWELL_BINARY_DIR macro supplied to the build.
    EXPECT_EQ(QDir(TranslationsFolder()), QDir(QStringLiteral(LOCKWELL_BINARY_DIR "/translations")));
    EXPECT_TRUE(QFile::exists(TranslationsFolder() + QStringLiteral("/lockwell_de.qm")));
}
