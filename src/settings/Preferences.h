#pragma once

#include "crypto/LwTrNoop.h"

#include <QString>
#include <QStringList>
#include <array>

class TSettings;

// The values the Preferences dialog edits, taken from the settings and given back to them, so that the rules of
// loading and saving hold apart from any widget.

// One language the user interface offers: the code kept in LanguageUI (empty: the system's language) and the name
// shown, which is translated.
struct TLanguageRow
{
    const char* code;
    const char* name;
};
inline constexpr std::array<TLanguageRow, 4> LanguageRows{{{"", LwTrNoop("Automatic")},
                                                           {"en", LwTrNoop("English")},
                                                           {"de", LwTrNoop("German")},
                                                           {"jp", LwTrNoop("Japanese")}}};

// One theme: the key kept in ThemeUI and the name shown, as it is. Nothing applies a theme; the choice is kept.
struct TThemeRow
{
    const char* key;
    const char* name;
};
inline constexpr std::array<TThemeRow, 10> ThemeRows{{{"Default", "Default"},
                                                      {"Copper", "Copper"},
                                                      {"CoralCrystal", "Coral"},
                                                      {"CoralDark", "Coral Dark"},
                                                      {"Diamond", "Diamond"},
                                                      {"EmeraldCrystal", "Emerald"},
                                                      {"Jet", "Jet"},
                                                      {"Radiant", "Radiant"},
                                                      {"Sterling", "Sterling"},
                                                      {"Vapor", "Vapor"}}};

// The first row whose code (key) equals the text ignoring letter case; row 0 when none does.
int LanguageRowOf(const QString& code);
int ThemeRowOf(const QString& key);

// The ranges the dialog allows.
inline constexpr int MinAutoClearInterval = 10, MaxAutoClearInterval = 600;
inline constexpr int MinLockInactiveInterval = 1, MaxLockInactiveInterval = 600;
inline constexpr int MinBackupNumber = 1, MaxBackupNumber = 20;

struct TPreferences
{
    int LanguageRow = 0; // -1: none chosen, the setting is kept
    int ThemeRow = 0;
    bool UseLastFileAtStart = true;
    bool StoreMRU = true;
    bool AutoClearClipboard = true;
    int AutoClearInterval = 60;
    bool LockInactiveProgram = true;
    int LockInactiveInterval = 5;
    bool AutoSave = true;
    bool BackuponSave = false;
    bool BackuponOpen = true;
    int BackupNumber = 7;
    QString PasswordsDir;
    QString BackupsDir;
    bool UseSSL = false;
    // The allowed add-on origins; the dialog can only remove some.
    QStringList AddonOrigins;
};

TPreferences PreferencesOf(const TSettings& settings);

// Gives the choices to the settings. An interval is taken only while its box is ticked, so unticking keeps the
// earlier one; a folder is taken only when it exists (with a trailing separator, as the settings keep folders).
void ApplyPreferences(const TPreferences& preferences, TSettings& settings);
