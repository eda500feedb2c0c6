/*
 * Tests the mapping between stored settings and the preferences values. Row lookups turn language
 * and theme names into rows. ApplyPreferences copies edited preferences back into a TSettings
 * under rules about unticked options, folders, rows and allowed add-on origins. Each rule case
 * reads preferences from one TSettings with PreferencesOf, edits them, applies them to a second
 * TSettings with the same starting values, and compares the two.
 */
#include "settings/Preferences.h"
#include "settings/Settings.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

TEST(Preferences, RowsAreFoundIgnoringLetterCase)
{
    // Lookups ignore letter case but not spaces, so 'Coral Dark' finds no theme. An unknown or
    // empty name gives row 0, and so does the theme name 'default'.
    const struct
    {
        const char* text;
        int language;
        int theme;
    } cases[] = {
        {"", 0, 0},      {"DE", 2, 0},         {"de", 2, 0},      {"Jp", 3, 0},
        {"en", 1, 0},    {"fr", 0, 0},         {"german", 0, 0},  {"coraldark", 0, 3},
        {"VAPOR", 0, 9}, {"Coral Dark", 0, 0}, {"default", 0, 0}, {"EmeraldCrystal", 0, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageRowOf(QString::fromLatin1(c.text)), c.language) << c.text;
        EXPECT_EQ(ThemeRowOf(QString::fromLatin1(c.text)), c.theme) << c.text;
    }
}

TEST(Preferences, TakenOverByTheRules)
{
    // existing is a folder made here and missing is never created, so the folder rule is checked
    // both ways.
    QTemporaryDir home;
    const QString existing = QDir(home.path()).filePath(QStringLiteral("kept"));
    ASSERT_TRUE(QDir().mkpath(existing));
    const QString missing = QDir(home.path()).filePath(QStringLiteral("missing"));
    const struct
    {
        const char* what;
        std::function<void(TPreferences&)> change;
        std::function<void(const TSettings& before, const TSettings& after)> expect;
    } cases[] = {
        {"unticked clipboard keeps the interval",
         [](TPreferences& p) {
             p.AutoClearClipboard = false;
             p.AutoClearInterval = 300;
         },
         [](const TSettings& before, const TSettings& after) {
             EXPECT_FALSE(after.AutoClearClipboard);
             EXPECT_EQ(after.AutoClearInterval, before.AutoClearInterval);
         }},
        {"ticked clipboard takes the interval", [](TPreferences& p) { p.AutoClearInterval = 300; },
         [](const TSettings&, const TSettings& after) { EXPECT_EQ(after.AutoClearInterval, 300); }},
        {"unticked lock keeps the interval",
         [](TPreferences& p) {
             p.LockInactiveProgram = false;
             p.LockInactiveInterval = 17;
         },
         [](const TSettings& before, const TSettings& after) {
             EXPECT_FALSE(after.LockInactiveProgram);
             EXPECT_EQ(after.LockInactiveInterval, before.LockInactiveInterval);
         }},
        {"folders that do not exist are ignored",
         [&](TPreferences& p) {
             p.PasswordsDir = missing;
             p.BackupsDir = QString();
         },
         [](const TSettings& before, const TSettings& after) {
             EXPECT_EQ(after.DocumentsFolder, before.DocumentsFolder);
             EXPECT_EQ(after.BackupDirectory, before.BackupDirectory);
         }},
        {"existing folders are taken with a trailing separator",
         [&](TPreferences& p) {
             p.PasswordsDir = existing;
             p.BackupsDir = existing + QLatin1Char('/');
         },
         [&](const TSettings&, const TSettings& after) {
             EXPECT_EQ(after.DocumentsFolder, existing + QLatin1Char('/'));
             EXPECT_EQ(after.BackupDirectory, existing + QLatin1Char('/'));
         }},
        {"an unknown language is stored as the automatic one", [](TPreferences&) {},
         [](const TSettings&, const TSettings& after) { EXPECT_EQ(after.LanguageUI, QString()); }},
        {"no row chosen keeps language and theme",
         [](TPreferences& p) {
             p.LanguageRow = -1;
             p.ThemeRow = -1;
         },
         [](const TSettings& before, const TSettings& after) {
             EXPECT_EQ(after.LanguageUI, before.LanguageUI);
             EXPECT_EQ(after.ThemeUI, before.ThemeUI);
         }},
        {"allowed add-ons are only removed, never added",
         [](TPreferences& p) {
             // The result keeps only the old entries the new list still holds: 'a' is dropped, and
             // 'typed', absent from the old list, is not taken.
             p.AddonOrigins = {"chrome-extension://b", "chrome-extension://typed"};
         },
         [](const TSettings&, const TSettings& after) {
             EXPECT_EQ(after.AddonOrigins, QStringList{"chrome-extension://b"});
         }},
    };
    for (const auto& c : cases) {
        // 'fr' has no language row and 'Jet' sits at theme row 6, so PreferencesOf gives rows 0
        // and 6. Left untouched, row 0 then stores the language as an empty string.
        TSettings before(home.path());
        before.LanguageUI = QStringLiteral("fr");
        before.ThemeUI = QStringLiteral("Jet");
        before.AddonOrigins = {"chrome-extension://a", "chrome-extension://b"};
        TPreferences preferences = PreferencesOf(before);
        EXPECT_EQ(preferences.LanguageRow, 0);
        EXPECT_EQ(preferences.ThemeRow, 6);
        c.change(preferences);
        // after starts with the same language, theme and origins as before, so any difference the
        // expectations see comes from ApplyPreferences alone.
        TSettings after(home.path());
        after.LanguageUI = before.LanguageUI;
        after.ThemeUI = before.ThemeUI;
        after.AddonOrigins = before.AddonOrigins;
        ApplyPreferences(preferences, after);
        SCOPED_TRACE(c.what);
        c.expect(before, after);
    }
}
