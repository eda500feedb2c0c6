/*
 * Converts between TSettings and the TPreferences the Preferences dialog edits. PreferencesOf
 * copies the values out and turns the stored language code and theme key into row indexes.
 * ApplyPreferences copies them back and turns rows into codes again. It keeps the earlier setting
 * wherever a row is out of range, an interval's box is unticked or a chosen folder does not exist.
 */
#include "settings/Preferences.h"

#include "settings/Settings.h"
#include <QDir>
#include <QFileInfo>

namespace {

// Compares the text with the field that key points to in each row, through a pointer to member, so
// one loop serves both tables; an unmatched text falls back to row 0, which is "Automatic" for
// languages and "Default" for themes.
template <class TRows, class TKey> int rowOf(const TRows& rows, TKey key, const QString& text)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (text.compare(QLatin1String(rows[i].*key), Qt::CaseInsensitive) == 0)
            return int(i);
    return 0;
}

// An existing folder as the settings keep it, or an empty text.
QString existingFolder(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return QString();
    // Adds a trailing '/', e.g. "/home/u/docs" becomes "/home/u/docs/", because the settings join
    // names straight onto folders, as in DocumentsFolder + "Backup/".
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace

int LanguageRowOf(const QString& code)
{
    return rowOf(LanguageRows, &TLanguageRow::code, code);
}

int ThemeRowOf(const QString& key)
{
    return rowOf(ThemeRows, &TThemeRow::key, key);
}

TPreferences PreferencesOf(const TSettings& settings)
{
    TPreferences p;
    // An unknown stored code maps to row 0, so applying the preferences unchanged then stores the
    // row-0 code in its place.
    p.LanguageRow = LanguageRowOf(settings.LanguageUI);
    p.ThemeRow = ThemeRowOf(settings.ThemeUI);
    p.UseLastFileAtStart = settings.UseLastFileAtStart;
    p.StoreMRU = settings.StoreMRU;
    p.AutoClearClipboard = settings.AutoClearClipboard;
    p.AutoClearInterval = settings.AutoClearInterval;
    p.LockInactiveProgram = settings.LockInactiveProgram;
    p.LockInactiveInterval = settings.LockInactiveInterval;
    p.AutoSave = settings.AutoSave;
    p.BackuponSave = settings.BackuponSave;
    p.BackuponOpen = settings.BackuponOpen;
    p.BackupNumber = settings.BackupNumber;
    p.PasswordsDir = settings.DocumentsFolder;
    p.BackupsDir = settings.BackupDirectory;
    p.UseSSL = settings.UseSSL;
    p.AddonOrigins = settings.AddonOrigins;
    return p;
}

void ApplyPreferences(const TPreferences& p, TSettings& settings)
{
    // The range check skips -1 and any other row outside the table, leaving LanguageUI as it was.
    if (p.LanguageRow >= 0 && std::size_t(p.LanguageRow) < LanguageRows.size())
        settings.LanguageUI = QLatin1String(LanguageRows[std::size_t(p.LanguageRow)].code);
    if (p.ThemeRow >= 0 && std::size_t(p.ThemeRow) < ThemeRows.size())
        settings.ThemeUI = QLatin1String(ThemeRows[std::size_t(p.ThemeRow)].key);
    settings.AutoClearClipboard = p.AutoClearClipboard;
    if (p.AutoClearClipboard)
        settings.AutoClearInterval = p.AutoClearInterval;
    settings.LockInactiveProgram = p.LockInactiveProgram;
    if (p.LockInactiveProgram)
        settings.LockInactiveInterval = p.LockInactiveInterval;
    settings.UseLastFileAtStart = p.UseLastFileAtStart;
    settings.StoreMRU = p.StoreMRU;
    settings.BackuponOpen = p.BackuponOpen;
    settings.BackuponSave = p.BackuponSave;
    settings.AutoSave = p.AutoSave;
    settings.BackupNumber = p.BackupNumber;
    if (const QString folder = existingFolder(p.PasswordsDir); !folder.isEmpty())
        settings.DocumentsFolder = folder;
    if (const QString folder = existingFolder(p.BackupsDir); !folder.isEmpty())
        settings.BackupDirectory = folder;
    settings.UseSSL = p.UseSSL;
    // Only removals: an origin is added by the pairing prompt, never by typing it.
    settings.AddonOrigins.removeIf([&p](const QString& origin) { return !p.AddonOrigins.contains(origin); });
}
