#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A plain INI text: "[Section]" lines and "key=value" lines, nothing else. Sections and keys keep the order in which
// they were first read or set, and are looked up ignoring letter case as INI readers traditionally do. Values are
// kept verbatim; the format has no escaping, so a value that holds a line break or a NUL cannot be stored: such a
// value is never returned by a read and is written as empty, so that it can never inject further keys.
class TIniFile
{
public:
    // Parses UTF-8 text (an optional byte-order mark, LF or CRLF line ends). Comment lines (";" or "#"), blank lines
    // and lines that are neither a section nor a key are skipped; keys before the first section are ignored.
    // A key that appears twice in a section keeps its first value.
    void parse(const QByteArray& text);
    QByteArray serialize() const;

    // Reads the file at path. A missing file leaves the object empty and succeeds; a file that exists but cannot be
    // read fails with the reason in errorText.
    bool loadFromFile(const QString& path, QString* errorText = nullptr);
    // Writes the text to a temporary sibling ("<path>.tmp"), flushes it to the disk and moves it over path, so that
    // the previous file stays whole when anything fails. The file is readable by its owner only.
    bool saveToFile(const QString& path, QString* errorText = nullptr) const;

    bool contains(const QString& section, const QString& key) const;
    // The value when the key is present and storable; otherwise an empty text with found set to false.
    QString value(const QString& section, const QString& key, bool* found = nullptr) const;
    void setValue(const QString& section, const QString& key, const QString& value);

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal with an optional sign; surrounding blanks are ignored. Missing, empty, malformed or out-of-range text
    // gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Read as an integer; non-zero is true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    void writeString(const QString& section, const QString& key, const QString& value)
    {
        setValue(section, key, value);
    }
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    QStringList sections() const;
    QStringList keys(const QString& section) const;
    void clear() { FSections.clear(); }

    // Whether a value can stand on one line of the file.
    static bool isStorable(const QString& value);

private:
    struct TEntry
    {
        QString key;
        QString value;
    };
    struct TSection
    {
        QString name;
        QList<TEntry> entries;
    };

    const TSection* findSection(const QString& name) const;
    TSection& sectionFor(const QString& name);

    QList<TSection> FSections;
};
