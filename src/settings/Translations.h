#pragma once

#include <QString>
#include <memory>

class QTranslator;

// The language of the texts and the translation table that serves it. Tables are "lockwell_<code>.qm"; the
// program carries "de" and "jp", and English needs none because the English texts are the keys.

// The table code for the LanguageUI setting, or, when it is empty, for the system's language (a locale name such as
// "de_DE" or "ja_JP.UTF-8"): "de", "jp" (also for "ja") or "en" for every language without a table.
QString LanguageCodeFor(const QString& languageUI, const QString& systemLanguage);
// The same with the system's language as Qt sees it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
QString LanguageCodeFor(const QString& languageUI);

// The LanguageUI value of the settings file in the settings folder of homeFolder, for a program that does not
// load the settings as a whole (the command-line client). Empty when the file or the key is missing.
QString StoredLanguageUI(const QString& homeFolder);

// The folder the tables are read from: the build's when the running program was built there, else the folder of
// the installation beside the program, else the one it was configured to be installed to.
QString TranslationsFolder();

// Installs one language in the application at a time: the program's table and Qt's own; the texts of LwTr follow at
// once.
class TTranslations
{
public:
    TTranslations();
    ~TTranslations();
    TTranslations(const TTranslations&) = delete;
    TTranslations& operator=(const TTranslations&) = delete;

    // Replaces the installed table with the one for code; "en" (or a code without a table) removes it. False when
    // a table should exist but cannot be loaded: the texts then stay English.
    bool Apply(const QString& code, const QString& folder = TranslationsFolder());
    // The code of the installed table, "en" when none is.
    const QString& Code() const { return FCode; }

private:
    void remove();

    std::unique_ptr<QTranslator> FTranslator;
    std::unique_ptr<QTranslator> FToolkit; // Qt's own table for the language, when installed
    QString FCode;
};
