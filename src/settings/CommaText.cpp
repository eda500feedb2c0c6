/*
 * Converts a string list to and from one comma-separated line: ToCommaText quotes only the items
 * that need it, and FromCommaText reads quoted and bare items back, so a list written by the first
 * comes back unchanged from the second.
 */
#include "settings/CommaText.h"

namespace {

bool isBlank(QChar c)
{
    // Every UTF-16 code unit up to U+0020, so the space and the C0 control characters.
    return c.unicode() <= u' ';
}

bool needsQuotes(const QString& item)
{
    if (item.isEmpty())
        return true;
    for (QChar c : item) {
        if (isBlank(c) || c == u',' || c == u'"')
            return true;
    }
    return false;
}

} // namespace

QString ToCommaText(const QStringList& items)
{
    QString text;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += u',';
        const QString& item = items[i];
        if (needsQuotes(item)) {
            QString quoted = item;
            quoted.replace(u'"', QStringLiteral("\"\""));
            // ["a b", "x"] gives the first item in quotes followed by ",x"; an empty item becomes
            // a pair of quotes.
            text += u'"' + quoted + u'"';
        } else {
            text += item;
        }
    }
    return text;
}

QStringList FromCommaText(const QString& text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype p = 0;
    auto skipBlanks = [&] {
        while (p < n && isBlank(text[p]))
            ++p;
    };

    skipBlanks();
    while (p < n) {
        QString item;
        if (text[p] == u'"') {
            ++p;
            while (p < n) {
                if (text[p] == u'"') {
                    // A doubled quote stands for one quote; any other quote closes the item, and
                    // text after it up to the next separator starts a new item.
                    if (p + 1 < n && text[p + 1] == u'"') {
                        item += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            const qsizetype from = p;
            while (p < n && !isBlank(text[p]) && text[p] != u',')
                ++p;
            item = text.mid(from, p - from);
        }
        items << item;
        skipBlanks();
        if (p < n && text[p] == u',') {
            ++p;
            // Only a comma that is the last character adds an empty item here: "a," gives ["a",
            // ""], while "a,,b" gives ["a", "", "b"] through an empty bare item.
            if (p == n)
                items << QString();
            skipBlanks();
        }
    }
    return items;
}
