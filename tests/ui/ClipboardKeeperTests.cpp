/*
 * Tests TClipboardKeeper against a FakeClipboard, whose current text, set count and secret flag
 * show what the keeper wrote. A copy places the text as secret. Clearing writes a single space,
 * but only while the clipboard still holds the keeper's last text. The countdown is driven one
 * tick at a time through startCountdown and tick, and each TTick carries a status line and whether
 * the timer should stop.
 */
#include "support/FakePlatform.h"
#include "ui/ClipboardKeeper.h"

#include <gtest/gtest.h>

using testsupport::FakeClipboard;

TEST(ClipboardKeeper, CopyPlacesSecretTextButEmptyTextOnlyIsRemembered)
{
    FakeClipboard clipboard;
    TClipboardKeeper keeper(&clipboard);
    keeper.CopyToClipboard(QStringLiteral("pa55"));
    EXPECT_EQ(clipboard.current, QStringLiteral("pa55"));
    EXPECT_TRUE(clipboard.lastSecret);
    // After a non-empty copy, the keeper still recognizes the clipboard's text as its own.
    EXPECT_TRUE(keeper.clipboardHoldsLastText());

    // An empty copy makes no call on the clipboard, so setCount stays 1, yet it replaces the
    // remembered text, so the keeper no longer claims the clipboard.
    keeper.CopyToClipboard(QString());
    EXPECT_EQ(clipboard.setCount, 1);
    EXPECT_EQ(clipboard.current, QStringLiteral("pa55"));
    EXPECT_FALSE(keeper.clipboardHoldsLastText());
}

TEST(ClipboardKeeper, ClearingLeavesAClipboardTheUserChangedAlone)
{
    FakeClipboard clipboard;
    TClipboardKeeper keeper(&clipboard);
    keeper.ClearClipboard(); // nothing copied yet: nothing to clear
    EXPECT_EQ(clipboard.setCount, 0);

    keeper.CopyToClipboard(QStringLiteral("pa55"));
    // Writing the fake directly plays the user copying elsewhere, so the clear that follows finds
    // foreign text and must leave it.
    clipboard.current = QStringLiteral("user's own text");
    keeper.ClearClipboard();
    EXPECT_EQ(clipboard.current, QStringLiteral("user's own text"));

    keeper.CopyToClipboard(QStringLiteral("pa55"));
    keeper.ClearClipboard();
    // A real clear writes one space and marks it as not secret.
    EXPECT_EQ(clipboard.current, QStringLiteral(" "));
    EXPECT_FALSE(clipboard.lastSecret);
}

TEST(ClipboardKeeper, WithoutAClipboardCopiesAndClearsDoNothing)
{
    TClipboardKeeper keeper(nullptr);
    keeper.CopyToClipboard(QStringLiteral("pa55"));
    keeper.ClearClipboard();
    EXPECT_FALSE(keeper.clipboardHoldsLastText());
}

// Runs the countdown to its end and returns the status texts, one per tick, with "|stop" when the timer stops.
static QStringList runCountdown(TClipboardKeeper& keeper, FakeClipboard& clipboard, int interval,
                                QString* clipboardAfterClearTick)
{
    // The loop allows interval + 5 ticks, which is more than the run needs. For interval 3 it sees
    // "3 seconds", "2 seconds", "1 seconds", "Clipboard cleared." and then a tick with empty
    // status and stopTimer, recorded as "|stop", so interval + 2 ticks in all.
    QStringList shown;
    EXPECT_TRUE(keeper.startCountdown(true, interval));
    for (int i = 0; i < interval + 5; ++i) {
        const TClipboardKeeper::TTick t = keeper.tick();
        shown << (t.stopTimer ? t.status + QStringLiteral("|stop") : t.status);
        // Records the clipboard at the moment the cleared status appears, so the test can check
        // that the clear had already happened then and not only at the stop tick.
        if (t.status == QStringLiteral("Clipboard cleared."))
            *clipboardAfterClearTick = clipboard.current;
        if (t.stopTimer)
            break;
    }
    return shown;
}

TEST(ClipboardKeeper, CountdownShowsTheSecondsThenClearsTwice)
{
    // Interval 0 expects no seconds lines at all, only the cleared tick and the stop tick.
    for (int interval : {0, 1, 3, 60}) {
        FakeClipboard clipboard;
        TClipboardKeeper keeper(&clipboard);
        keeper.CopyToClipboard(QStringLiteral("pa55"));
        QString afterClear;
        const QStringList shown = runCountdown(keeper, clipboard, interval, &afterClear);
        QStringList expected;
        for (int s = interval; s >= 1; --s)
            expected << QStringLiteral("Clipboard will be cleared in %1 seconds.").arg(s);
        expected << QStringLiteral("Clipboard cleared.") << QStringLiteral("|stop");
        EXPECT_EQ(shown, expected) << interval;
        EXPECT_EQ(afterClear, QStringLiteral(" "));
        EXPECT_EQ(clipboard.current, QStringLiteral(" "));
    }
}

TEST(ClipboardKeeper, CountdownDoesNotTouchAClipboardChangedMeanwhile)
{
    FakeClipboard clipboard;
    TClipboardKeeper keeper(&clipboard);
    keeper.CopyToClipboard(QStringLiteral("pa55"));
    ASSERT_TRUE(keeper.startCountdown(true, 2));
    keeper.tick();
    // The first tick has passed before the user's text arrives, so the clears at the end of the
    // countdown must see foreign text and keep it.
    clipboard.current = QStringLiteral("copied elsewhere");
    QString afterClear;
    for (int i = 0; i < 4; ++i)
        keeper.tick();
    EXPECT_EQ(clipboard.current, QStringLiteral("copied elsewhere"));
}

TEST(ClipboardKeeper, CountdownIsOffWhenClearingIsOff)
{
    TClipboardKeeper keeper(nullptr);
    keeper.ClipboardCountdown = 7;
    // With clearing off the countdown does not start, and the counter keeps its earlier value of 7
    // rather than being reset.
    EXPECT_FALSE(keeper.startCountdown(false, 60));
    EXPECT_EQ(keeper.ClipboardCountdown, 7);
}
