#pragma once

#include <QString>
#include <QStringView>

// Comparisons of names and fingerprints. The model compares texts "case-insensitively" in the ASCII sense: the
// letters A-Z equal a-z, every other character only equals itself (no locale, no Unicode case folding).

inline constexpr char16_t AsciiUpperChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

inline bool SameTextAscii(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (AsciiUpperChar(a[i].unicode()) != AsciiUpperChar(b[i].unicode()))
            return false;
    }
    return true;
}

// The text with a-z raised to A-Z and everything else unchanged; two texts are SameTextAscii exactly when their
// AsciiUpper forms are equal, which makes it a hash key for case-insensitive lookups.
inline QString AsciiUpper(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(AsciiUpperChar(text[i].unicode()));
    return result;
}
