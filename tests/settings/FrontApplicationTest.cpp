#include "settings/FrontApplication.h"

#include "support/FakePlatform.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

TEST(FrontApplication, RemembersAndReactivatesTheFrontApplication)
{
    testsupport::FakeApplicationService apps;
    apps.running = {"browser", "self"};
    apps.front = "browser";
    TFrontApplication front(apps, "self");

    EXPECT_FALSE(front.ReactivateFrontApplication()) << "nothing recorded yet";
    EXPECT_TRUE(apps.activated.isEmpty());

    front.RememberFrontApplication();
    EXPECT_EQ(front.RememberedApplication(), "browser");
    EXPECT_TRUE(front.ActivateSelf());
    EXPECT_EQ(apps.front, "self");
    EXPECT_TRUE(front.ReactivateFrontApplication());
    EXPECT_EQ(apps.front, "browser");
    EXPECT_EQ(apps.activated, QStringList({"self", "browser"}));
}

TEST(FrontApplication, NoFrontApplicationRecordsNothing)
{
    testsupport::FakeApplicationService apps;
    TFrontApplication front(apps);
    front.RememberFrontApplication();
    EXPECT_FALSE(front.ReactivateFrontApplication());
    EXPECT_TRUE(apps.activated.isEmpty());

    EXPECT_FALSE(front.ActivateSelf()) << "this program is not among the running ones of the fake";
    EXPECT_EQ(apps.activated, QStringList{QString::number(QCoreApplication::applicationPid())});
}
