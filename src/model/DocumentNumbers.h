#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// Number, date and currency texts of the database document. Documents always carry a comma as the decimal
// separator whatever the user's locale; these routines format and parse that form with explicit code, so that no
// process-wide locale setting is touched while a document is written or read (other threads and the user interface
// keep seeing their own locale).
namespace docnum {

// Signed decimal ("%d").
void appendInt(QByteArray& out, qint32 value);
// An unsigned 32-bit value as its signed twin: 0xFFFFFFFF is written as -1.
inline void appendUInt(QByteArray& out, quint32 value)
{
    appendInt(out, qint32(value));
}
// A day number in the general format with at most 15 significant digits and a comma as decimal separator
// (noon of day 45123 is "45123,5").
void appendDate(QByteArray& out, double value);
// The same into a buffer of at least MaxDateLength bytes; returns the length written.
inline constexpr qsizetype MaxDateLength = 32;
qsizetype writeDate(char* out, double value);
QByteArray formatDate(double value);
// A currency amount held as a fixed-point value with four decimals (1.5 is 15000), written as "%8.2f" with a comma.
void appendCurrency(QByteArray& out, qint64 amountTimes10000);
QByteArray formatCurrency(qint64 amountTimes10000);

// Readers: the text is trimmed; when it is not a valid number the default is returned.
qint32 readInt(QStringView text, qint32 defaultValue);
// Reads signed or unsigned decimal text back to the same 32 bits ("-1" gives 0xFFFFFFFF).
quint32 readUInt(QStringView text, quint32 defaultValue);
// Any integer (non-zero is true) and the words true and false, in any letter case.
bool readBool(QStringView text, bool defaultValue);
// Accepts the comma (as written) and also the point as decimal separator.
double readDate(QStringView text, double defaultValue);
qint64 readCurrency(QStringView text, qint64 defaultValue);

} // namespace docnum
