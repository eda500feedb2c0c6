#include "ui/frmCloudBrowser.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using Outcome = TCloudSignInOutcome;

// What the window shows while it waits, and how each end of the sign-in closes it; a late answer after the first
// end changes nothing.
TEST(CloudBrowserDialog, ClosesOnceWithTheFirstEndOfTheSignIn)
{
    const struct
    {
        const char* name;
        bool cancel;       // the user presses Cancel first
        Outcome answer;    // then the sign-in ends like this
        Outcome outcome;   // what the window reports
        int result;        // and how it closed
        bool cancelSignal; // whether the sign-in was told to stop
    } cases[] = {
        {"granted", false, Outcome::Granted, Outcome::Granted, QDialog::Accepted, false},
        {"denied", false, Outcome::Denied, Outcome::Denied, QDialog::Rejected, false},
        {"failed", false, Outcome::Failed, Outcome::Failed, QDialog::Rejected, false},
        {"cancelled, then granted", true, Outcome::Granted, Outcome::Cancelled, QDialog::Rejected, true},
    };
    for (const auto& c : cases) {
        TfrmCloudBrowser form(QStringLiteral("Box"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Cloud Authentication"));
        EXPECT_TRUE(form.lblInfo->text().contains(QStringLiteral("Box"))) << c.name;
        EXPECT_EQ(form.aniIndicator->maximum(), 0) << c.name; // runs as an activity indicator
        int cancelled = 0;
        QObject::connect(&form, &TfrmCloudBrowser::cancelRequested, &form, [&cancelled] { ++cancelled; });
        form.show();
        if (c.cancel)
            form.btnCancel->click();
        form.Finish(c.answer, QStringLiteral("reason"));
        EXPECT_EQ(form.Outcome(), c.outcome) << c.name;
        EXPECT_EQ(form.result(), c.result) << c.name;
        EXPECT_FALSE(form.isVisible()) << c.name;
        EXPECT_EQ(cancelled, c.cancelSignal ? 1 : 0) << c.name;
        EXPECT_EQ(form.ErrorText(), c.cancel ? QString() : QStringLiteral("reason")) << c.name;
        // A second end is ignored.
        form.Finish(Outcome::Granted);
        EXPECT_EQ(form.Outcome(), c.outcome) << c.name;
    }
}

} // namespace
