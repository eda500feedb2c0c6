/*
 * Turns the lines of a Unix-style FTP LIST reply into remote items, taking the name as the text
 * after the eighth field so that names with spaces survive. A helper turns the month name and the
 * day, year or time fields into UTC times.
 */
#include "storage/FtpListing.h"

#include <QStringList>

namespace {

int MonthNumber(QStringView name)
{
    static const QStringList months = {u"jan"_qs, u"feb"_qs, u"mar"_qs, u"apr"_qs, u"may"_qs, u"jun"_qs,
                                       u"jul"_qs, u"aug"_qs, u"sep"_qs, u"oct"_qs, u"nov"_qs, u"dec"_qs};
    // An unknown name gives index -1, so the result 0 marks an unknown month.
    return int(months.indexOf(name.toString().toLower())) + 1;
}

// "Dec 15 02:30" (this year or the last) or "Dec 15 2025".
QDateTime ListingTime(QStringView month, QStringView day, QStringView yearOrTime, const QDateTime& now)
{
    const int m = MonthNumber(month);
    bool dayOk = false;
    const int d = day.toInt(&dayOk);
    if (m == 0 || !dayOk)
        return {};
    if (yearOrTime.contains(u':')) {
        const QTime time = QTime::fromString(yearOrTime.toString(), u"H:mm"_qs);
        const QDate nowDate = now.toUTC().date();
        QDateTime result(QDate(nowDate.year(), m, d), time, Qt::UTC);
        // A time without a year is first placed in the current UTC year; when that lies more than
        // a day after now, as for a December entry listed in January, it moves to the year before.
        if (result > now.addDays(1))
            result = QDateTime(QDate(nowDate.year() - 1, m, d), time, Qt::UTC);
        return result;
    }
    bool yearOk = false;
    const int year = yearOrTime.toInt(&yearOk);
    return yearOk ? QDateTime(QDate(year, m, d), QTime(0, 0), Qt::UTC) : QDateTime();
}

} // namespace

QList<TRemoteItem> ParseFtpListing(const QByteArray& listing, const QDateTime& now)
{
    QList<TRemoteItem> items;
    for (const QByteArray& rawLine : listing.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).remove(u'\r');
        // permissions, links, owner, group, size, month, day, year or time, then the name (which may hold spaces)
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        // Nine fields are needed, and the permission field must hold at least ten characters.
        if (words.size() < 9 || words[0].size() < 10)
            continue;
        const QChar kind = words[0][0];
        if (kind != u'-' && kind != u'd')
            continue; // links, devices and "total" lines
        qsizetype at = 0;
        // Each word is searched from where the previous one ended, so at ends just after the
        // eighth field, the last part of the date.
        for (int field = 0; field < 8; ++field) {
            at = line.indexOf(words[field], at) + words[field].size();
        }
        const QString name = line.mid(at + 1);
        if (name.isEmpty() || name == u"." || name == u"..")
            continue;
        TRemoteItem item;
        item.Name = name;
        item.IsFolder = kind == u'd';
        bool sizeOk = false;
        item.Size = words[4].toLongLong(&sizeOk);
        // An unreadable size is stored as -1.
        if (!sizeOk)
            item.Size = -1;
        item.Modified = ListingTime(words[5], words[6], words[7], now);
        items.append(item);
    }
    return items;
}
