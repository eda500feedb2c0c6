/*
 * Tests ParseFtpListing, which turns raw listing bytes made of CRLF-ended lines into TRemoteItem
 * entries, using a fixed current time to date lines that carry no year. A parameter table feeds
 * one line at a time and gives either the expected name, size, folder flag and time, or says that
 * the line must be dropped. A second test mixes good and bad lines in one listing.
 */
#include "storage/FtpListing.h"

#include <gtest/gtest.h>

namespace {

// A fixed clock makes yearless dates give the same result on every run: against 10 March 2026,
// "Dec 24" lies more than a day ahead, so it is dated 2025.
const QDateTime Now(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// When Listed is false the line must produce no item, and the remaining fields are not checked.
struct ListingCase
{
    const char* Line;
    bool Listed;
    const char* Name;
    qint64 Size;
    bool IsFolder;
    QDateTime Modified;
};

class FtpListingTest : public ::testing::TestWithParam<ListingCase>
{
};

TEST_P(FtpListingTest, ReadsOneLine)
{
    // Each table line gets the CRLF ending a server would send before it is parsed alone.
    const QList<TRemoteItem> items = ParseFtpListing(QByteArray(GetParam().Line) + "\r\n", Now);
    ASSERT_EQ(items.size(), GetParam().Listed ? 1 : 0);
    if (!GetParam().Listed)
        return;
    EXPECT_EQ(items[0].Name, QString::fromUtf8(GetParam().Name));
    EXPECT_EQ(items[0].Size, GetParam().Size);
    EXPECT_EQ(items[0].IsFolder, GetParam().IsFolder);
    EXPECT_EQ(items[0].Modified, GetParam().Modified);
}

// The names with two spaces and with non-ASCII letters must come back whole, so the name is
// everything after the time field. A year in place of the time gives midnight of that date. The
// entries ".", "..", the symbolic link, the "total" line and the empty line are all dropped.
INSTANTIATE_TEST_SUITE_P(
    Lines, FtpListingTest,
    ::testing::Values(
        ListingCase{"-rw-r--r--    1 0        0           12345 Mar 09 17:05 Family.lwkd", true, "Family.lwkd", 12345,
                    false, QDateTime(QDate(2026, 3, 9), QTime(17, 5), Qt::UTC)},
        // Without a year, a date more than a day ahead belongs to last year.
        ListingCase{"-rw-r--r--    1 ftp      ftp             7 Dec 24 08:00 Old.lwkd", true, "Old.lwkd", 7, false,
                    QDateTime(QDate(2025, 12, 24), QTime(8, 0), Qt::UTC)},
        ListingCase{"-rw-r--r--    1 ftp      ftp             7 Jan 02  2020 Older.lwkd", true, "Older.lwkd", 7, false,
                    QDateTime(QDate(2020, 1, 2), QTime(0, 0), Qt::UTC)},
        ListingCase{"-rw-r--r--    1 1 1 42 Mar 01 10:00 My  Passwords.lwke", true, "My  Passwords.lwke", 42, false,
                    QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC)},
        ListingCase{"drwxr-xr-x    2 0        0            4096 Mar 01 10:00 Archive", true, "Archive", 4096, true,
                    QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC)},
        ListingCase{"-rw-r--r--    1 1 1 42 Mar 01 10:00 Zürich 1.lwkd", true, "Zürich 1.lwkd", 42, false,
                    QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC)},
        ListingCase{"drwxr-xr-x    2 0        0            4096 Mar 01 10:00 .", false, "", 0, false, {}},
        ListingCase{"drwxr-xr-x    2 0        0            4096 Mar 01 10:00 ..", false, "", 0, false, {}},
        ListingCase{"lrwxrwxrwx    1 0        0               4 Mar 01 10:00 link -> file", false, "", 0, false, {}},
        ListingCase{"total 12", false, "", 0, false, {}}, ListingCase{"", false, "", 0, false, {}}));

// The garbage line between entries is skipped without losing its neighbours, and the last line is
// read even though it has no CRLF.
TEST(FtpListing, ReadsEveryLine)
{
    const QByteArray listing = "-rw-r--r-- 1 0 0 1 Mar 01 10:00 a.lwkd\r\n"
                               "-rw-r--r-- 1 0 0 2 Mar 01 10:00 b.lwkd\r\n"
                               "garbage\r\n"
                               "-rw-r--r-- 1 0 0 3 Mar 01 10:00 c.lwkd";
    const QList<TRemoteItem> items = ParseFtpListing(listing, Now);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[2].Name, u"c.lwkd"_qs);
    EXPECT_EQ(items[2].Size, 3);
}

} // namespace
