#include "autotype/AutoCompleteSequence.h"

#include <QRegularExpression>

const std::array<TSpecialKey, 11>& SpecialKeys()
{
    static const std::array<TSpecialKey, 11> keys{{
        {"<TAB>", 48},
        {"<ENTER>", 36},
        {"<SPACE>", 49},
        {"<ARROW_LEFT>", 123},
        {"<ARROW_UP>", 126},
        {"<ARROW_RIGHT>", 124},
        {"<ARROW_DOWN>", 125},
        {"<HOME>", 115},
        {"<END>", 119},
        {"<DELETE>", 117},
        {"<BACKSPACE>", KeyCodeClear},
    }};
    return keys;
}

QString DelayToken(int milliseconds)
{
    return QStringLiteral("<DELAY=%1>").arg(milliseconds);
}

namespace {

bool isBlank(QStringView line)
{
    for (QChar c : line) {
        if (c.unicode() > 0x20)
            return false;
    }
    return true;
}

// The value whose "<name>" stands at `at`, with the length of that token; null when none does.
const QString* valueAt(QStringView text, qsizetype at, const QList<TSequenceValue>& values, qsizetype& length)
{
    for (const TSequenceValue& v : values) {
        const QString token = QLatin1Char('<') + v.name + QLatin1Char('>');
        if (text.mid(at).startsWith(token, Qt::CaseInsensitive)) {
            length = token.size();
            return &v.value;
        }
    }
    return nullptr;
}

// Key, "<CLEAR>" and delay tokens, so that they can be set on lines of their own.
const QRegularExpression& keyTokens()
{
    static const QRegularExpression pattern = [] {
        QStringList alternatives{QStringLiteral("<CLEAR>"), QStringLiteral("<DELAY=[^>]*>")};
        for (const TSpecialKey& key : SpecialKeys())
            alternatives << QRegularExpression::escape(QLatin1String(key.token));
        return QRegularExpression(QLatin1Char('(') + alternatives.join(QLatin1Char('|')) + QLatin1Char(')'),
                                  QRegularExpression::CaseInsensitiveOption);
    }();
    return pattern;
}

} // namespace

QList<TSequenceLine> TAutoCompleteSequence::Lines(const QString& sequence, const QString& login,
                                                  const QString& password, const QList<TSequenceValue>& fields)
{
    // Adjacent tokens go on lines of their own, and so do keys and pauses next to literal text: "<USER>@host<TAB>"
    // pastes "name@host" and then presses Tab rather than pasting the token as text.
    QString split = sequence;
    split.replace(QStringLiteral("><"), QStringLiteral(">\r\n<"));
    split.replace(keyTokens(), QStringLiteral("\r\n\\1\r\n"));

    QList<TSequenceValue> values{{QStringLiteral("USER"), login}, {QStringLiteral("PASS"), password}};
    values += fields;
    QString expanded;
    expanded.reserve(split.size() + login.size() + password.size());
    for (qsizetype i = 0; i < split.size();) {
        qsizetype length = 0;
        const QString* value = split.at(i) == QLatin1Char('<') ? valueAt(split, i, values, length) : nullptr;
        if (value) {
            expanded += *value;
            i += length;
        } else {
            expanded += split.at(i);
            ++i;
        }
    }

    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QList<TSequenceLine> lines;
    for (const QString& line : expanded.split(lineBreak)) {
        if (!isBlank(line))
            lines.append(Classify(line));
    }
    return lines;
}

TSequenceLine TAutoCompleteSequence::Classify(const QString& line)
{
    TSequenceLine result;
    if (line.contains(QLatin1String("<DELAY="), Qt::CaseInsensitive)) {
        result.kind = TSequenceLine::slDelay;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const qsizetype close = line.indexOf(QLatin1Char('>'));
        // A number that does not parse (or a ">" before the "=") pauses for nothing.
        if (close > equals)
            result.delayMs = qMax(0, line.mid(equals + 1, close - equals - 1).toInt());
        return result;
    }
    if (line.compare(QLatin1String("<CLEAR>"), Qt::CaseInsensitive) == 0) {
        result.kind = TSequenceLine::slClear;
        return result;
    }
    for (const TSpecialKey& key : SpecialKeys()) {
        if (line.compare(QLatin1String(key.token), Qt::CaseInsensitive) == 0) {
            result.kind = TSequenceLine::slKey;
            result.keyCode = key.keyCode;
            return result;
        }
    }
    result.text = line;
    result.text.replace(QChar(0x0003), QStringLiteral("\r\n"));
    return result;
}

QStringList TAutoCompleteSequence::Items(const QString& sequence)
{
    // The editor splits only where letter case does not matter: "><" holds no letters.
    QString split = sequence;
    split.replace(QStringLiteral("><"), QStringLiteral(">\n<"));
    QStringList items = split.trimmed().split(QLatin1Char('\n'));
    if (items.size() == 1 && items.first().isEmpty())
        items.clear();
    return items;
}
