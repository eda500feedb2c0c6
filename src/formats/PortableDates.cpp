/*
 * Converts TDateTime day numbers to and from dd.mm.yyyy texts by counting days from 30.12.1899,
 * day number zero. Writing clamps out-of-range values and splits the fraction into seconds.
 * Reading takes fixed character positions through fieldAt and rebuilds the day number.
 */
#include "formats/PortableDates.h"

#include "crypto/LWException.h"
#include <QDate>
#include <cmath>

namespace {

const QDate& epochDate()
{
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

void appendTwoDigits(QString& out, int value)
{
    // Only the last two decimal digits are written, so 123 gives "23".
    out += QChar(u'0' + value / 10 % 10);
    out += QChar(u'0' + value % 10);
}

int fieldAt(QStringView text, qsizetype start, qsizetype length, int fallback)
{
    // A field cut short by the end of the text, or holding any non-digit, gives the fallback
    // rather than a partial number.
    if (text.size() < start + length)
        return fallback;
    const QStringView part = text.mid(start, length);
    for (QChar c : part)
        if (c < u'0' || c > u'9')
            return fallback;
    return part.toInt();
}

} // namespace

void appendPortableDate(QString& out, TDateTime value, bool withTime)
{
    // NaN, infinities and values past the last day of 9999 become 0, the epoch itself.
    if (!std::isfinite(value) || std::fabs(value) > 2958465.0) // beyond 31.12.9999: write the epoch
        value = 0;
    const double whole = std::trunc(value);
    // The time is taken from the absolute fraction: for -1.25 the date is 29.12.1899 and the time
    // is 06:00.
    qint64 ms = std::llround(std::fabs(value - whole) * 86400000.0);
    // Rounding can reach a whole day, for example with 0.9999999999. It is held at the last
    // millisecond so the date stays the same.
    if (ms >= 86400000)
        ms = 86400000 - 1;
    const QDate date = epochDate().addDays(qint64(whole));
    appendTwoDigits(out, date.day());
    out += u'.';
    appendTwoDigits(out, date.month());
    out += u'.';
    const int year = date.year();
    // Years below 1000 get leading zeros: 987 is written as "09" then "87".
    appendTwoDigits(out, year / 100);
    appendTwoDigits(out, year % 100);
    if (!withTime)
        return;
    const qint64 seconds = ms / 1000;
    out += u' ';
    appendTwoDigits(out, int(seconds / 3600));
    out += u':';
    appendTwoDigits(out, int(seconds / 60 % 60));
    out += u':';
    appendTwoDigits(out, int(seconds % 60));
}

TDateTime readPortableDate(QStringView text)
{
    const int day = fieldAt(text, 0, 2, 1);
    const int month = fieldAt(text, 3, 2, 1);
    const int year = fieldAt(text, 6, 4, 1899);
    const int hour = fieldAt(text, 11, 2, 0);
    const int minute = fieldAt(text, 14, 2, 0);
    const int second = fieldAt(text, 17, 2, 0);
    // fieldAt sets no upper limit, so the time fields are checked here. QDate rejects days such as
    // 31.02.
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1 || hour > 23 || minute > 59 || second > 59)
        throw ELWException(LwTr("'%1' is not a valid date").arg(text.toString()));
    const qint64 days = epochDate().daysTo(date);
    const double fraction = double((hour * 60 + minute) * 60 + second) / 86400.0;
    // This mirrors the writer: before the epoch the time is subtracted, so 29.12.1899 06:00 gives
    // -1 - 0.25 = -1.25.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}
