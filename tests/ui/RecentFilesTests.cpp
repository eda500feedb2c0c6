#include "ui/RecentFiles.h"

#include <gtest/gtest.h>

TEST(RecentFiles, ReopeningMovesToTheTopWithoutDuplicate)
{
    QStringList list{QStringLiteral("/a.lwkd"), QStringLiteral("Dropbox://b.lwkd"), QStringLiteral("/c.lwkd")};
    AddToMRUList(list, QStringLiteral("DROPBOX://B.lwkd"));
    EXPECT_EQ(list,
              (QStringList{QStringLiteral("DROPBOX://B.lwkd"), QStringLiteral("/a.lwkd"), QStringLiteral("/c.lwkd")}));
    DeleteFromMRUList(list, QStringLiteral("/A.LWKD"));
    DeleteFromMRUList(list, QStringLiteral("/missing.lwkd"));
    EXPECT_EQ(list, (QStringList{QStringLiteral("DROPBOX://B.lwkd"), QStringLiteral("/c.lwkd")}));
}

TEST(RecentFiles, TheThirtyFirstNamePushesTheOldestOut)
{
    QStringList list;
    for (int i = 1; i <= 31; ++i)
        AddToMRUList(list, QStringLiteral("/f%1.lwkd").arg(i));
    ASSERT_EQ(list.size(), MaxRecentFiles);
    EXPECT_EQ(list.first(), QStringLiteral("/f31.lwkd"));
    EXPECT_EQ(list.last(), QStringLiteral("/f2.lwkd"));
    EXPECT_FALSE(list.contains(QStringLiteral("/f1.lwkd")));
}
