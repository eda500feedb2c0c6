/*
 * Chooses the language of the user interface and installs its translations. LanguageCodeFor
 * reduces a LanguageUI setting, or the system's preferred language, to a table code.
 * StoredLanguageUI reads that setting from settings.cfg without loading the rest, and
 * TranslationsFolder finds the tables. TTranslations installs the program's table and Qt's table
 * for the code, removing the earlier ones first; FCode names the installed language, with "en"
 * meaning none is installed.
 */
#include "settings/Translations.h"

#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The languages with a table, by the language part of a code or locale name.
struct TTableLanguage
{
    const char* language;
    const char* code;
};
// System locales say "ja" for Japanese while the tables use "jp", so both lead to "jp".
constexpr TTableLanguage TableLanguages[] = {{"de", "de"}, {"jp", "jp"}, {"ja", "jp"}};

bool isInside(const QString& path, const QString& folder)
{
    const QString clean = QDir::cleanPath(path);
    const QString root = QDir::cleanPath(folder);
    // The added '/' keeps "/a/bc" from counting as inside "/a/b".
    return clean == root || clean.startsWith(root + QLatin1Char('/'));
}

} // namespace

QString LanguageCodeFor(const QString& languageUI, const QString& systemLanguage)
{
    const QString chosen = languageUI.trimmed().isEmpty() ? systemLanguage : languageUI.trimmed();
    // "de_DE.UTF-8", "de-AT" and "DE" all name German.
    const QString language = chosen.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
    // Anything without a table, an empty text included, falls back to "en", which needs no table.
    for (const TTableLanguage& row : TableLanguages)
        if (language == QLatin1String(row.language))
            return QString::fromLatin1(row.code);
    return QStringLiteral("en");
}

QString LanguageCodeFor(const QString& languageUI)
{
    // The languages the user reads, first the preferred one (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    return LanguageCodeFor(languageUI, QLocale::system().uiLanguages().value(0));
}

QString StoredLanguageUI(const QString& homeFolder)
{
    TIniFile ini;
    // The TSettings is made only for its file name. A missing or unreadable file gives an empty
    // text, which means the system's language.
    if (!ini.loadFromFile(TSettings(homeFolder).SettingsFileName()))
        return QString();
    return ini.value(QStringLiteral("Options"), QStringLiteral("LanguageUI"));
}

QString TranslationsFolder()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // A program run from inside the build tree uses the tables built there; otherwise the folder
    // beside the program is used if it exists, then the one under the install prefix.
    if (isInside(programFolder, QStringLiteral(LOCKWELL_BUILD_ROOT)))
        return QStringLiteral(LOCKWELL_BUILD_TRANSLATIONS);
    const QString beside = QDir::cleanPath(programFolder + QStringLiteral("/../" LOCKWELL_DATA_TRANSLATIONS));
    if (QFileInfo(beside).isDir())
        return beside;
    return QStringLiteral(LOCKWELL_INSTALL_PREFIX "/" LOCKWELL_DATA_TRANSLATIONS);
}

TTranslations::TTranslations() : FCode(QStringLiteral("en")) {}

TTranslations::~TTranslations()
{
    remove();
}

void TTranslations::remove()
{
    for (std::unique_ptr<QTranslator>* translator : {&FTranslator, &FToolkit}) {
        if (*translator)
            QCoreApplication::removeTranslator(translator->get());
        translator->reset();
    }
    FCode = QStringLiteral("en");
}

bool TTranslations::Apply(const QString& code, const QString& folder)
{
    if (code == FCode)
        return true;
    remove();
    if (code == QLatin1String("en"))
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("lockwell_") + code, folder))
        return false;
    QCoreApplication::installTranslator(translator.get());
    FTranslator = std::move(translator);
    FCode = code;
    // The toolkit's own texts (standard dialogs, the edit menu of a text box, the command-line parser's headings)
    // come from Qt's table for the language, where it is installed.
    auto toolkit = std::make_unique<QTranslator>();
    const QString language = code == QLatin1String("jp") ? QStringLiteral("ja") : code;
    // A missing Qt table is not a failure; only the program's own table decides the result.
    if (toolkit->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(toolkit.get());
        FToolkit = std::move(toolkit);
    }
    return true;
}
