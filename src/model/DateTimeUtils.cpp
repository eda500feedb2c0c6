/*
 * Converts between QDateTime and the model's day numbers: whole days from epochDate, plus or minus
 * the time of day as a fraction. The reverse conversions split a day number with trunc and the
 * absolute fraction, so before day 0 the fraction still runs forward from midnight.
 */
#include "model/DateTimeUtils.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace {
constexpr qint64 MsPerDay = 86400000;

QDate epochDate()
{
    return QDate(1899, 12, 30);
}
} // namespace

TDateTime DateTimeFromQDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return 0.0;
    const QDateTime local = value.toLocalTime();
    const qint64 days = epochDate().daysTo(local.date());
    const double fraction = static_cast<double>(local.time().msecsSinceStartOfDay()) / MsPerDay;
    // Subtracting for negative days keeps the fraction forward: 29 December 1899 at 06:00 gives
    // days -1 and fraction 0.25, so -1.25.
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

QDateTime QDateTimeFromDateTime(TDateTime value)
{
    if (!std::isfinite(value))
        return {};
    double whole = std::trunc(value);
    // The absolute fraction undoes that rule: -1.25 gives whole -1 and 21600000 ms, which is
    // 06:00.
    qint64 ms = std::llround(std::fabs(value - whole) * MsPerDay);
    if (ms >= MsPerDay) {
        // rounding carried into the next day (away from day 0 for negatives keeps the same rule)
        ms -= MsPerDay;
        whole += value >= 0 ? 1.0 : -1.0;
    }
    const QDate date = epochDate().addDays(static_cast<qint64>(whole));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    const qint64 days = epochDate().daysTo(QDate(year, month, day));
    const double fraction = static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + msec) / MsPerDay;
    return days >= 0 ? static_cast<double>(days) + fraction : static_cast<double>(days) - fraction;
}

TDateTime DateOf(TDateTime value)
{
    return std::trunc(value);
}

qint64 MillisecondsOfDay(TDateTime value)
{
    const double whole = std::trunc(value);
    const qint64 ms = std::llround(std::fabs(value - whole) * MsPerDay);
    // Clamps instead of carrying into the next day, so the result stays within 0 to 86399999.
    return ms >= MsPerDay ? MsPerDay - 1 : ms;
}
