/*
 * Checks the docnum routines that turn numbers into the document's text and back. Dates are
 * doubles written with a comma, at most fifteen significant digits and an uppercase exponent for
 * very large or very small values. A 32-bit unsigned value is written as its signed form. Booleans
 * come from integers or words, and currency is a scaled integer shown eight wide with two
 * decimals. Each read routine takes a default and returns it for empty, malformed or out-of-range
 * text. Output must not change with the default QLocale.
 */
#include "model/DocumentNumbers.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// One parameter row: a double and the exact text formatDate must give for it.
struct DateCase
{
    double value;
    const char* text;
};

class DocumentDateFormat : public ::testing::TestWithParam<DateCase>
{
};

// Checks three things for each row. formatDate gives the text, appendDate adds that same text
// after existing bytes without replacing them, and reading the text back then formatting it again
// is stable.
TEST_P(DocumentDateFormat, WritesCommaAndReadsBack)
{
    const DateCase& c = GetParam();
    EXPECT_EQ(docnum::formatDate(c.value), QByteArray(c.text));
    QByteArray appended("x");
    docnum::appendDate(appended, c.value);
    EXPECT_EQ(appended, QByteArray("x") + c.text);
    // The default -7 would format as "-7", which matches no row, so a failed read shows up as a
    // mismatch below.
    const double back = docnum::readDate(QString::fromLatin1(c.text), -7);
    EXPECT_EQ(docnum::formatDate(back), QByteArray(c.text)) << "formatting what was read must give the same text";
}

// Rows cover a fraction written with a comma, whole numbers with no decimal part, the largest
// 32-bit int still in plain digits, and a negative value. They also cover exponent form with no
// plus sign or padding ("1E20", "1E-6"). 46000.123456789012 is cut to fifteen significant digits,
// 46000.1234567890, and the trailing zero is dropped.
INSTANTIATE_TEST_SUITE_P(Cases, DocumentDateFormat,
                         ::testing::Values(DateCase{45123.5, "45123,5"}, DateCase{0, "0"}, DateCase{1.0, "1"},
                                           DateCase{2147483647.0, "2147483647"},
                                           DateCase{46000.123456789012, "46000,123456789"}, DateCase{-2.25, "-2,25"},
                                           DateCase{1e20, "1E20"}, DateCase{0.000001, "1E-6"},
                                           DateCase{45123.000011574, "45123,000011574"}));

TEST(DocumentNumbers, FifteenSignificantDigitsRoundTripExactlyAsText)
{
    // A time of day carries more digits than the document keeps; writing, reading and writing again is stable.
    const double now = 46005.73519283746192;
    const QByteArray first = docnum::formatDate(now);
    // Fifteen significant digits leave ten after the comma: 46005.7351928374|6192 rounds up in the
    // last kept place to ...8375.
    EXPECT_EQ(first, QByteArray("46005,7351928375"));
    // The second write gives the same text, so the digits are cut only once and reading adds no
    // drift.
    EXPECT_EQ(docnum::formatDate(docnum::readDate(QString::fromLatin1(first), 0)), first);
}

// readDate trims spaces and takes either a point or a comma. Trailing junk, a second separator,
// "nan" and a value beyond double range (1E400) all give the default.
TEST(DocumentNumbers, ReadDateAcceptsPointAndSpacesAndRejectsGarbage)
{
    EXPECT_DOUBLE_EQ(docnum::readDate(u" 45123.25 ", 0), 45123.25);
    EXPECT_DOUBLE_EQ(docnum::readDate(u"45123,25", 0), 45123.25);
    EXPECT_DOUBLE_EQ(docnum::readDate(u"", 3), 3);
    EXPECT_DOUBLE_EQ(docnum::readDate(u"12,5x", 3), 3);
    EXPECT_DOUBLE_EQ(docnum::readDate(u"1,2,3", 3), 3);
    EXPECT_DOUBLE_EQ(docnum::readDate(u"nan", 3), 3);
    EXPECT_DOUBLE_EQ(docnum::readDate(u"1E400", 3), 3);
}

// appendUInt writes the bit pattern as a signed 32-bit number, so 0xFFFFFFFF becomes "-1" and
// 0x80000000 becomes "-2147483648". readUInt must turn each of those texts back into the same
// bits.
TEST(DocumentNumbers, IntegersAndUnsignedBits)
{
    struct Case
    {
        quint32 value;
        const char* text;
    } cases[] = {{0, "0"}, {7, "7"}, {0xFFFFFFFFu, "-1"}, {0x80000000u, "-2147483648"}, {0x7FFFFFFFu, "2147483647"}};
    for (const Case& c : cases) {
        QByteArray out;
        docnum::appendUInt(out, c.value);
        EXPECT_EQ(out, QByteArray(c.text));
        // 12345 is not any row's value, so a read that fell back to the default would fail here.
        EXPECT_EQ(docnum::readUInt(QString::fromLatin1(c.text), 12345), c.value) << c.text;
    }
    // readUInt also takes the unsigned spelling up to 2^32 - 1. One past that no longer fits in 32
    // bits and gives the default 1.
    EXPECT_EQ(docnum::readUInt(u"4294967295", 1), 0xFFFFFFFFu);
    EXPECT_EQ(docnum::readUInt(u"4294967296", 1), 1u);
    EXPECT_EQ(docnum::readInt(u" -12 ", 1), -12);
    // 2147483648 is one past the int32 maximum and is rejected rather than wrapped. Trailing
    // letters and a lone minus sign also fall back to the default.
    EXPECT_EQ(docnum::readInt(u"2147483648", 1), 1);
    EXPECT_EQ(docnum::readInt(u"12a", 1), 1);
    EXPECT_EQ(docnum::readInt(u"-", 1), 1);
    EXPECT_EQ(docnum::readInt(u"", 5), 5);
}

// Numbers beyond 64 bits once wrapped around into small ones (a type of 2^64 + 1 read as 1, a credit card).
TEST(DocumentNumbers, OutOfRangeNumbersReadAsTheirDefault)
{
    // The rows are 2^64 + 1, 2^64, its negative counterpart, 2^63 and a twenty-digit number. None
    // fits the signed 64-bit range.
    const char16_t* texts[] = {u"18446744073709551617", u"18446744073709551616", u"-18446744073709551617",
                               u"9223372036854775808", u"99999999999999999999"};
    for (const char16_t* text : texts) {
        const std::string shown = QString::fromUtf16(text).toStdString();
        EXPECT_EQ(docnum::readInt(text, 3), 3) << shown;
        EXPECT_EQ(docnum::readUInt(text, 3u), 3u) << shown;
        // readBool is called with both defaults to show it returns the default itself, not a fixed
        // value, when the number overflows.
        EXPECT_TRUE(docnum::readBool(text, true)) << shown;
        EXPECT_FALSE(docnum::readBool(text, false)) << shown;
    }
    // 2^63 - 1 still fits in 64 signed bits, so it parses as a nonzero integer and reads as true.
    EXPECT_EQ(docnum::readBool(u"9223372036854775807", false), true);
}

// Any nonzero integer counts as true, negatives included, and zero counts as false. "true" and
// "false" are matched without regard to case. Other words such as "yes" and empty text give the
// default, and surrounding spaces are trimmed.
TEST(DocumentNumbers, BooleansAcceptIntegersAndWords)
{
    struct Case
    {
        const char16_t* text;
        bool defaultValue;
        bool expected;
    } cases[] = {{u"1", false, true},    {u"0", true, false},     {u"5", false, true},  {u"-1", false, true},
                 {u"true", false, true}, {u"FALSE", true, false}, {u"yes", true, true}, {u"yes", false, false},
                 {u"", true, true},      {u" 0 ", true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(docnum::readBool(c.text, c.defaultValue), c.expected) << QString::fromUtf16(c.text).toStdString();
}

// Values are scaled by 10000, so 15000 is 1.50 and 1234567890 is 123456.789 rounded to 123456,79.
// 12345 rounds down to 1,23 and 12355 up to 1,24. -49 rounds to zero and shows no minus sign. The
// width of eight is a minimum only: 99999999999 rounds up to 10000000,00, eleven characters.
TEST(DocumentNumbers, CurrencyIsEightWideWithTwoDecimals)
{
    struct Case
    {
        qint64 value;
        const char* text;
    } cases[] = {{0, "    0,00"},           {15000, "    1,50"},         {-15000, "   -1,50"},
                 {1234567890, "123456,79"}, {12345, "    1,23"},         {12355, "    1,24"},
                 {-49, "    0,00"},         {99999999000, "9999999,90"}, {99999999999, "10000000,00"}};
    for (const Case& c : cases)
        EXPECT_EQ(docnum::formatCurrency(c.value), QByteArray(c.text)) << c.value;
    EXPECT_EQ(docnum::readCurrency(u"    1,50", 0), 15000);
    EXPECT_EQ(docnum::readCurrency(u"-1,5", 0), -15000);
    // Reading keeps all four scaled decimals: 12.3456 becomes 123456, and a point is accepted as
    // the separator.
    EXPECT_EQ(docnum::readCurrency(u"12.3456", 0), 123456);
    EXPECT_EQ(docnum::readCurrency(u"abc", 9), 9);
}

TEST(DocumentNumbers, IndependentOfTheDefaultLocale)
{
    // Formatting must not follow the process locale; switching it here only proves that nothing depends on it.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(docnum::formatDate(1234.5), QByteArray("1234,5"));
    EXPECT_DOUBLE_EQ(docnum::readDate(u"1234.5", 0), 1234.5);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(docnum::formatDate(1234.5), QByteArray("1234,5"));
    // 12345678 is 1234.5678, which rounds to 1234,57 and is padded with one leading space to eight
    // characters.
    EXPECT_EQ(docnum::formatCurrency(12345678), QByteArray(" 1234,57"));
    // Restores the saved default locale so later tests run under the process's usual setting.
    QLocale::setDefault(saved);
}

} // namespace
