/*
 * Tests the auto-complete command against a fake platform, using one entry whose login is "alice"
 * and whose password is "s3cret". Each test sets what the fake input reports (its availability or
 * the window under the point) and queues dialog answers. It then runs the command and checks the
 * recorded key events, the messages shown and what the clipboard keeper left on the fake
 * clipboard.
 */
#include "DialogDriver.h"
#include "FakePlatform.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "ui/ClipboardKeeper.h"

using namespace dialogtest;

namespace {

class AutoCompleteCommandTest : public DialogTest
{
protected:
    AutoCompleteCommandTest()
    {
        entry.Template = TPassFile::DefaultTemplate();
        entry.SetLogin(QStringLiteral("alice"));
        entry.SetPass(QStringLiteral("s3cret"));
    }

    bool run() { return dialogs.autoComplete(entry, QPoint(5, 5), platform.input, keeper); }

    TInfo2Item entry;
    testsupport::FakePlatform platform;
    // Declared after platform so that platform, whose clipboard the keeper is given by address, is
    // constructed first; members are built in declaration order.
    TClipboardKeeper keeper{&platform.clipboard};
};

TEST_F(AutoCompleteCommandTest, TypesAndLeavesABlankOnTheClipboard)
{
    EXPECT_TRUE(run());
    EXPECT_TRUE(platform.input.events.contains(QStringLiteral("down 36")));
    EXPECT_EQ(platform.clipboard.current, QStringLiteral(" "));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(AutoCompleteCommandTest, WithoutSyntheticInputOffersToCopyInstead)
{
    platform.input.available = taWaylandSession;
    // The one queued answer accepts the offer to copy instead of typing.
    dialogs.answers = {mrYes};
    EXPECT_TRUE(run());
    EXPECT_TRUE(platform.input.events.isEmpty()) << "nothing is typed";
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("Auto-complete cannot type into other applications in a Wayland session.")));
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("The user name is on the clipboard. Click OK to copy the password."));
    EXPECT_EQ(platform.clipboard.setCount, 2) << "the user name, then the password";
    EXPECT_EQ(platform.clipboard.current, QStringLiteral("s3cret"));
    EXPECT_TRUE(platform.clipboard.lastSecret);
}

TEST_F(AutoCompleteCommandTest, DecliningTheCopyLeavesTheClipboardAlone)
{
    platform.input.available = taNoDisplay;
    dialogs.answers = {mrNo};
    EXPECT_FALSE(run());
    EXPECT_EQ(platform.clipboard.setCount, 0);
}

TEST_F(AutoCompleteCommandTest, AnotherWindowUnderThePointIsReportedAndNothingTyped)
{
    // A window id of 0 with an empty name under the point is not the expected target, so the
    // command refuses and returns false.
    platform.input.underPoint = {0, QString()};
    EXPECT_FALSE(run());
    EXPECT_TRUE(platform.input.events.isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, mtWarning);
    EXPECT_EQ(platform.clipboard.setCount, 0);
}

} // namespace
