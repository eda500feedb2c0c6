/*
 * Formats and parses the document's numbers by hand. Integers are written digit by digit, day
 * numbers go through std::to_chars or QByteArray::number with the point turned into a comma, and
 * currency is the fixed-point count rounded to cents. The readers trim codes up to 32, parse
 * through parseInt64 or parseDouble, and return the caller's default on anything they reject.
 */
#include "model/DocumentNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace docnum {

void appendInt(QByteArray& out, qint32 value)
{
    char buffer[16];
    char* end = buffer + sizeof(buffer);
    char* p = end;
    // Work on the magnitude as unsigned so that INT_MIN does not overflow.
    quint32 magnitude = value < 0 ? quint32(0) - quint32(value) : quint32(value);
    // Digits are written backwards from the buffer's end: -42 gives '2', then '4', then '-'.
    // Sixteen bytes hold the longest value, -2147483648.
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--p = '-';
    out.append(p, end - p);
}

QByteArray formatDate(double value)
{
    if (!std::isfinite(value))
        return QByteArrayLiteral("0");
    // QByteArray::number is locale-independent: it always uses '.', which becomes the document's comma.
    QByteArray text = QByteArray::number(value, 'g', 15);
    const qsizetype ePos = text.indexOf('e');
    if (ePos >= 0) {
        // Exponent written as "E" followed by the exponent without '+' and without leading zeros ("1E20", "1E-5").
        QByteArray mantissa = text.left(ePos);
        QByteArray exponent = text.mid(ePos + 1);
        bool negative = exponent.startsWith('-');
        if (exponent.startsWith('-') || exponent.startsWith('+'))
            exponent.remove(0, 1);
        while (exponent.size() > 1 && exponent.startsWith('0'))
            exponent.remove(0, 1);
        // 1e+20 becomes 1E20, and 1.5e-07 becomes 1,5E-7 after the comma replacement below.
        text = mantissa + 'E' + (negative ? "-" : "") + exponent;
    }
    text.replace('.', ',');
    return text;
}

qsizetype writeDate(char* out, double value)
{
    // The common case without the exponent form: std::to_chars writes the same digits as the general format,
    // without allocating.
    if (std::isfinite(value)) {
        const auto [end, error] = std::to_chars(out, out + MaxDateLength, value, std::chars_format::general, 15);
        // An error (output longer than MaxDateLength) or an exponent falls back to formatDate,
        // which rewrites the exponent.
        if (error == std::errc() && std::find(out, end, 'e') == end) {
            std::replace(out, end, '.', ',');
            return end - out;
        }
    }
    const QByteArray text = formatDate(value);
    std::copy_n(text.constData(), text.size(), out);
    return text.size();
}

void appendDate(QByteArray& out, double value)
{
    char buffer[MaxDateLength];
    out.append(buffer, writeDate(buffer, value));
}

QByteArray formatCurrency(qint64 amountTimes10000)
{
    const bool negative = amountTimes10000 < 0;
    // Round half away from zero to cents on the exact fixed-point value.
    quint64 magnitude = negative ? quint64(0) - quint64(amountTimes10000) : quint64(amountTimes10000);
    // Adding 50 before dividing by 100 rounds halves away from zero: 15000 gives 150 cents,
    // written "    1,50", and -50 gives "-0,01".
    const quint64 cents = (magnitude + 50) / 100;
    QByteArray text;
    // An amount that rounds to zero cents gets no sign, so -49 gives "    0,00" and not "-0,00".
    if (negative && cents != 0)
        text.append('-');
    text.append(QByteArray::number(cents / 100));
    text.append(',');
    const int fraction = int(cents % 100);
    text.append(char('0' + fraction / 10));
    text.append(char('0' + fraction % 10));
    // Left padding with spaces to eight characters matches the "%8.2f" width.
    if (text.size() < 8)
        text.prepend(QByteArray(8 - text.size(), ' '));
    return text;
}

void appendCurrency(QByteArray& out, qint64 amountTimes10000)
{
    out.append(formatCurrency(amountTimes10000));
}

namespace {

QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.sliced(begin, end - begin);
}

bool parseInt64(QStringView text, qint64& result)
{
    text = trimmed(text);
    // Twenty characters fit a sign and nineteen digits.
    if (text.isEmpty() || text.size() > 20)
        return false;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        i = 1;
    }
    if (i >= text.size())
        return false;
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        // Checked before the step: a number beyond 64 bits must not wrap around into a small one.
        const quint64 digit = c - u'0';
        // Accepted magnitudes run up to the largest qint64 for either sign; value*10+digit stays
        // within it exactly when value is at most (max-digit)/10.
        if (value > (quint64(std::numeric_limits<qint64>::max()) - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    result = negative ? -qint64(value) : qint64(value);
    return true;
}

// Decimal text with a comma or a point, optional sign and exponent, converted without the process locale.
bool parseDouble(QStringView text, double& result)
{
    text = trimmed(text);
    if (text.isEmpty() || text.size() > 64)
        return false;
    char buffer[72];
    qsizetype n = 0;
    for (QChar ch : text) {
        char16_t c = ch.unicode();
        if (c == u',')
            c = u'.';
        // Only digits, the point, signs and exponent letters get through; std::from_chars then
        // rejects misplaced ones by not consuming the whole text.
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return false;
        buffer[n++] = char(c);
    }
    const char* begin = buffer;
    // std::from_chars takes no leading '+', so it is skipped here: "+1,5" parses as 1.5, and "
    // 1,5E3 " becomes "1.5E3", which is 1500.
    if (n > 0 && buffer[0] == '+')
        ++begin;
    double value = 0;
    const auto [end, error] = std::from_chars(begin, buffer + n, value);
    if (error != std::errc() || end != buffer + n || !std::isfinite(value))
        return false;
    result = value;
    return true;
}

} // namespace

qint32 readInt(QStringView text, qint32 defaultValue)
{
    qint64 value;
    if (!parseInt64(text, value) || value < std::numeric_limits<qint32>::min() ||
        value > std::numeric_limits<qint32>::max())
        return defaultValue;
    return qint32(value);
}

quint32 readUInt(QStringView text, quint32 defaultValue)
{
    qint64 value;
    // Accepts -2147483648 through 4294967295; the cast wraps a negative value to its unsigned
    // twin, so "-1" gives 0xFFFFFFFF.
    if (!parseInt64(text, value) || value < std::numeric_limits<qint32>::min() ||
        value > qint64(std::numeric_limits<quint32>::max()))
        return defaultValue;
    return quint32(value);
}

bool readBool(QStringView text, bool defaultValue)
{
    text = trimmed(text);
    qint64 value;
    // Integers are tried first, so "0" is false and "2" is true before the words are compared.
    if (parseInt64(text, value))
        return value != 0;
    if (text.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    return defaultValue;
}

double readDate(QStringView text, double defaultValue)
{
    double value;
    return parseDouble(text, value) ? value : defaultValue;
}

qint64 readCurrency(QStringView text, qint64 defaultValue)
{
    double value;
    // The 9.0e14 bound keeps value*10000 (at most 9.0e18) below the largest qint64. llround rounds
    // the fourth decimal half away from zero: "1,5" gives 15000.
    if (!parseDouble(text, value) || std::fabs(value) > 9.0e14)
        return defaultValue;
    return qint64(std::llround(value * 10000.0));
}

} // namespace docnum
