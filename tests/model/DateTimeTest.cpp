// Day numbers, the replaceable clock and the sorted text list.
#include "model/Clock.h"
#include "model/DateTimeUtils.h"
#include "model/SortedStringList.h"

#include <gtest/gtest.h>

namespace {

TEST(DayNumbers, KnownDatesBothWays)
{
    struct TCase
    {
        QDateTime when;
        double day;
    };
    // Day 0 is midnight at the start of 1899-12-30, and one day is 1.0. Before day 0 the time of
    // day counts away from zero: 1899-12-29 is day -1, and 06:00 (a quarter day) gives -1.25, not
    // -0.75.
    const TCase cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},    {QDateTime(QDate(1899, 12, 31), QTime(0, 0)), 1.0},
        {QDateTime(QDate(1970, 1, 1), QTime(0, 0)), 25569.0},  {QDateTime(QDate(2023, 7, 16), QTime(12, 0)), 45123.5},
        {QDateTime(QDate(2000, 1, 1), QTime(6, 0)), 36526.25}, {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(1899, 12, 29), QTime(18, 0)), -1.75},
    };
    for (const TCase& c : cases) {
        EXPECT_DOUBLE_EQ(DateTimeFromQDateTime(c.when), c.day) << c.when.toString(Qt::ISODate).toStdString();
        // Every case is checked in both directions and again through EncodeDateTime from its
        // parts.
        EXPECT_EQ(QDateTimeFromDateTime(c.day), c.when) << c.day;
        const QDate d = c.when.date();
        const QTime t = c.when.time();
        EXPECT_DOUBLE_EQ(EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute()), c.day);
    }
    // DateOf drops the time of day; half a day is 12 * 3600 * 1000 = 43200000 ms.
    EXPECT_EQ(DateOf(45123.99), 45123.0);
    EXPECT_EQ(MillisecondsOfDay(45123.5), 43200000);
    // An invalid QDateTime maps to 0, and NaN maps back to an invalid QDateTime.
    EXPECT_EQ(DateTimeFromQDateTime(QDateTime()), 0.0);
    EXPECT_FALSE(QDateTimeFromDateTime(std::numeric_limits<double>::quiet_NaN()).isValid());
    // millisecond rounding never produces 24:00
    EXPECT_EQ(QDateTimeFromDateTime(45123.9999999999).date(), QDate(2023, 7, 17));
}

TEST(Clock, TestTimeOverridesAndRestores)
{
    EXPECT_FALSE(TClock::HasTestTime());
    // The real clock is read before any override, so it can be compared once the overrides are
    // gone.
    const double real = TClock::Now();
    EXPECT_GT(real, 45000.0);
    {
        TClockOverride clock(40000.75);
        EXPECT_EQ(TClock::Now(), 40000.75);
        EXPECT_EQ(TClock::Today(), 40000.0);
        // Advance adds days to the test time: 40000.75 + 0.5 = 40001.25.
        clock.Advance(0.5);
        EXPECT_EQ(TClock::Now(), 40001.25);
        {
            TClockOverride inner(1.0);
            EXPECT_EQ(TClock::Now(), 1.0);
        }
        EXPECT_EQ(TClock::Now(), 40001.25) << "an inner override restores the outer one";
    }
    EXPECT_FALSE(TClock::HasTestTime());
    // Once the last override ends, Now follows the system clock again, within a day of the earlier
    // reading.
    EXPECT_NEAR(TClock::Now(), real, 1.0);
    // the system clock in local time, to within a few seconds of QDateTime's own conversion
    EXPECT_NEAR(TClock::Now(), DateTimeFromQDateTime(QDateTime::currentDateTime()), 5.0 / 86400);
}

TEST(SortedStringList, SortedCaseInsensitiveWithoutDuplicates)
{
    TSortedStringList list;
    list.Add(QStringLiteral("https://b.example"));
    list.Add(QStringLiteral("https://A.example"));
    list.Add(QStringLiteral("https://a.EXAMPLE"));
    list.Add(QStringLiteral("https://c.example"));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], QStringLiteral("https://A.example")) << "the first spelling stays";
    EXPECT_EQ(list[1], QStringLiteral("https://b.example"));
    EXPECT_EQ(list.IndexOf(QStringLiteral("HTTPS://C.EXAMPLE")), 2);
    EXPECT_EQ(list.IndexOf(QStringLiteral("d")), -1);
    EXPECT_TRUE(list.Remove(QStringLiteral("HTTPS://B.example")));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Text(), QStringLiteral("https://A.example\nhttps://c.example\n"));
    // SetText splits on both CRLF and LF. The one blank line becomes an empty item sorted first,
    // and Y is dropped as a duplicate of y.
    list.SetText(QStringLiteral("z\r\ny\nY\n\nx\n"));
    EXPECT_EQ(list.Items(), QStringList({"", "x", "y", "z"}));
}

} // namespace
