#pragma once

#include "model/DateTimeUtils.h"
#include <QString>
#include <QStringView>

// Date texts of the portable document: "dd.mm.yyyy hh:nn:ss" or "dd.mm.yyyy". Day numbers are local time already,
// so both directions are plain calendar arithmetic, with no time-zone lookup per value.

// Appends the date (and, with withTime, the time to the second; milliseconds are dropped).
void appendPortableDate(QString& out, TDateTime value, bool withTime);

// Reads a date by character position whatever the separators: day 1-2, month 4-5, year 7-10, hours 12-13,
// minutes 15-16, seconds 18-19. A missing or non-numeric day or month counts as 1, a year as 1899, a time field
// as 0. An impossible date or time raises ELWException.
TDateTime readPortableDate(QStringView text);
