#pragma once

#include <QDateTime>

// Date-times of the model: day numbers counted from 30 December 1899 (day 0), the time of day as the fraction, in
// local time. Before day 0 the whole part counts days backwards while the fraction still runs forwards from
// midnight, so -1.25 is 29 December 1899 at 06:00.
using TDateTime = double;

// The day number of 30 December 1899 itself, and of 1 January 1970.
inline constexpr TDateTime DateTimeEpochDay = 0.0;
inline constexpr TDateTime UnixEpochDay = 25569.0;

// Local date-time -> day number (millisecond precision). An invalid QDateTime gives 0.
TDateTime DateTimeFromQDateTime(const QDateTime& value);
// Day number -> local date-time, rounded to the millisecond.
QDateTime QDateTimeFromDateTime(TDateTime value);

// Builds a day number from calendar parts (local time).
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);

// The date part: the whole days (toward zero, like the original day-number arithmetic).
TDateTime DateOf(TDateTime value);
// Milliseconds since midnight and whole day number, as used by the fingerprint fallback.
qint64 MillisecondsOfDay(TDateTime value);
