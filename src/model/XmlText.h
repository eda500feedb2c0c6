#pragma once

#include <QAnyStringView>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <QtGlobal>

// Text rules of the program's XML dialect, shared by the node model, its reader and writer, and by the writers
// that emit document text directly.
//
// Trimming removes every character with a code of 32 or less from both ends (not Unicode white space).
// Escaping trims and then replaces "&", "<", ">", the apostrophe and the double quote by their entities;
// unescaping trims and then replaces the five entities back. Numeric character references are left as they are.

inline bool isXmlTrimChar(QChar c)
{
    return c.unicode() <= 32;
}

QStringView xmlTrimmed(QStringView text);

// Escaped form of a value (trimmed first).
QString xmlEscape(QStringView text);

// Appends the escaped form of a value (trimmed first) to out, growing it at most once.
void appendXmlEscaped(QString& out, QStringView text);

// Number of characters the escaped form of an already trimmed value takes.
qsizetype xmlEscapedLength(QStringView trimmed);

// Writes the escaped form of an already trimmed value at out and returns the position after it.
QChar* writeXmlEscaped(QChar* out, QStringView trimmed);

// Unescaped form of a value (trimmed first).
QString xmlUnescape(QStringView text);

// Writes the unescaped form of an already trimmed value at out, which has room for trimmed.size() characters
// (unescaping never lengthens a text), and returns the position after it.
QChar* writeXmlUnescaped(QChar* out, QStringView trimmed);

// True for a text that is a view into memory it does not own (QString::fromRawData), such as the values the
// reader leaves in its source text.
bool isXmlTextView(const QString& text);
// The text itself, or for a view an independent copy.
QString ownedXmlText(const QString& text);
// Overwrites the characters of a text in place with fill when this string is their only owner. A view or a
// buffer shared with another string is left alone: writing would detach and overwrite a private copy (or write
// into memory owned elsewhere), so the wipe belongs to the buffer's last owner.
void overwriteXmlText(QString& text, char16_t fill);

// Name lookups fold ASCII letters only. The key is a hash of the folded name that lets a lookup skip most
// candidates with one integer comparison; equal keys are always confirmed by comparing the names.
quint32 xmlNameKey(QStringView name);
bool xmlSameNameAscii(QStringView a, QStringView b);

// A name given to a lookup in any of Qt's string forms (u"x", QString, QLatin1String, a UTF-8 literal), seen as
// UTF-16 without allocating for the usual short names.
class TXmlNameArg
{
public:
    explicit TXmlNameArg(QAnyStringView name);
    TXmlNameArg(const TXmlNameArg&) = delete;
    TXmlNameArg& operator=(const TXmlNameArg&) = delete;
    QStringView view() const { return FView; }

private:
    QVarLengthArray<QChar, 64> FBuffer;
    QString FString;
    QStringView FView;
};

// Attribute lookups lower-case the searched name with full Unicode rules and the stored name with ASCII rules.
// A searched name prepared once for such comparisons:
struct TXmlAttrSearch
{
    explicit TXmlAttrSearch(QStringView name);
    bool matches(QStringView storedName) const;

    QString lowered; // the Unicode lower case of the searched name
    quint32 key;     // xmlNameKey of lowered (ASCII folding leaves it unchanged)
};
