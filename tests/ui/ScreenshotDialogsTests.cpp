#include "DialogDriver.h"
#include "ui/ScreenshotDialogs.h"
#include "ui/frmDialogTemplate.h"

using namespace dialogtest;

TEST(ScreenshotDialogs, EveryNamedDialogIsMadeWithItsSamplesAndOthersAreRefused)
{
    TDialogDepth depth;
    TScriptedDialogs dialogs(depth);
    const QStringList names = TScreenshotDialog::Names();
    EXPECT_EQ(names.size(), 9);
    QStringList forms;
    for (const QString& name : names) {
        std::unique_ptr<TScreenshotDialog> sample = TScreenshotDialog::Make(name, dialogs, nullptr);
        ASSERT_NE(sample, nullptr) << name.toStdString();
        EXPECT_NE(dynamic_cast<TfrmDialogTemplate*>(&sample->dialog()), nullptr);
        forms << sample->dialog().objectName();
    }
    forms.removeDuplicates();
    EXPECT_EQ(forms.size(), names.size());
    EXPECT_EQ(TScreenshotDialog::Make(QStringLiteral("nothing"), dialogs, nullptr), nullptr);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(depth.value(), 0);
}
