/*
 * Tests the recent-files list helpers: adding and deleting names, the cap on the list's size, and
 * grouping the list by storage location for display.
 */
#include "ui/RecentFiles.h"

#include <gtest/gtest.h>

TEST(RecentFiles, ReopeningMovesToTheTopWithoutDuplicate)
{
    QStringList list{QStringLiteral("/a.lwkd"), QStringLiteral("Dropbox://b.lwkd"), QStringLiteral("/c.lwkd")};
    // Names match regardless of case. The existing Dropbox entry is removed, and the new spelling
    // goes to the front.
    AddToMRUList(list, QStringLiteral("DROPBOX://B.lwkd"));
    EXPECT_EQ(list,
              (QStringList{QStringLiteral("DROPBOX://B.lwkd"), QStringLiteral("/a.lwkd"), QStringLiteral("/c.lwkd")}));
    DeleteFromMRUList(list, QStringLiteral("/A.LWKD"));
    // Deleting also matches regardless of case, and deleting a name that is not in the list
    // changes nothing.
    DeleteFromMRUList(list, QStringLiteral("/missing.lwkd"));
    EXPECT_EQ(list, (QStringList{QStringLiteral("DROPBOX://B.lwkd"), QStringLiteral("/c.lwkd")}));
}

TEST(RecentFiles, TheThirtyFirstNamePushesTheOldestOut)
{
    QStringList list;
    for (int i = 1; i <= 31; ++i)
        AddToMRUList(list, QStringLiteral("/f%1.lwkd").arg(i));
    // After 31 additions the list holds f31 down to f2, which is 30 names. MaxRecentFiles is
    // therefore 30, and the oldest name falls off the end.
    ASSERT_EQ(list.size(), MaxRecentFiles);
    EXPECT_EQ(list.first(), QStringLiteral("/f31.lwkd"));
    EXPECT_EQ(list.last(), QStringLiteral("/f2.lwkd"));
    EXPECT_FALSE(list.contains(QStringLiteral("/f1.lwkd")));
}

TEST(RecentFiles, GroupedByLocationInTheOrderLocationsFirstOccurWithoutVanishedLocalFiles)
{
    const QStringList list{"/home/a/Family.lwke",
                           "Dropbox://Shared.lwkd",
                           "/home/a/gone.lwke",
                           "ftp://files.example/db/Work.lwke",
                           "/media/usb/Travel.lwke",
                           "DROPBOX://Old.lwke",
                           "ftp://files.example/Other.lwkd"};
    // Every path containing "gone" counts as missing, so only /home/a/gone.lwke drops out of the
    // local group.
    const auto exists = [](const QString& path) { return !path.contains(QStringLiteral("gone")); };
    const QVector<TRecentGroup> groups = GroupRecentFiles(list, exists);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].Location, TFileLocation::flLocal);
    EXPECT_EQ(groups[0].Entries, (QStringList{"/home/a/Family.lwke", "/media/usb/Travel.lwke"}));
    EXPECT_EQ(groups[1].Location, TFileLocation::flDropbox);
    EXPECT_EQ(groups[1].Entries, (QStringList{"Dropbox://Shared.lwkd", "DROPBOX://Old.lwke"}));
    EXPECT_EQ(groups[2].Location, TFileLocation::flInternet);
    EXPECT_EQ(groups[2].Entries, (QStringList{"ftp://files.example/db/Work.lwke", "ftp://files.example/Other.lwkd"}));
    // A remote entry is shown whether or not its local copy exists.
    EXPECT_EQ(GroupRecentFiles({"Dropbox://gone.lwke"}, exists).size(), 1);
    // An empty list yields no groups at all, rather than empty ones.
    EXPECT_TRUE(GroupRecentFiles({}, exists).isEmpty());
}
