#include "MainFormFixture.h"
#include "ui/ScreenshotDialogs.h"

#include <QDialog>
#include <QLineEdit>
#include <QStackedWidget>

TEST_F(MainFormTest, EveryPicturedDialogIsMadeAndUnknownNamesAreRefused)
{
    makeForm();
    const struct
    {
        const char* name;
        const char* form;
        const char* check; // a control whose state tells the variant apart
    } cases[] = {
        {"newfile", "frmNewFile", "layMasterPassword"},       {"newfile-keyfile", "frmNewFile", "layKeyFile"},
        {"newfile-refused", "frmNewFile", "edtFileName"},     {"preferences", "frmOptions", "tsGeneral"},
        {"preferences-security", "frmOptions", "tsSecurity"}, {"preferences-storage", "frmOptions", "tsSave"},
        {"preferences-network", "frmOptions", "tsNetwork"},   {"about", "frmAbout", "txtName"},
    };
    QStringList names;
    for (const auto& c : cases) {
        names << QString::fromLatin1(c.name);
        const std::unique_ptr<QDialog> dialog = MakeSceneDialog(*form, QString::fromLatin1(c.name));
        ASSERT_NE(dialog, nullptr) << c.name;
        dialog->show();
        EXPECT_EQ(dialog->objectName(), QLatin1String(c.form));
        auto* control = dialog->findChild<QWidget*>(QLatin1String(c.check));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_TRUE(control->isVisible()) << c.name;
        EXPECT_TRUE(dialogs.dialogNames.isEmpty()); // shown without blocking, not through the seam
    }
    EXPECT_EQ(SceneDialogNames(), names);
    EXPECT_EQ(MakeSceneDialog(*form, QStringLiteral("nonsense")), nullptr);
    // The refused variant shows the empty name in the box's prompt, without a message box.
    const auto refused = MakeSceneDialog(*form, QStringLiteral("newfile-refused"));
    EXPECT_EQ(refused->findChild<QLineEdit*>(QStringLiteral("edtFileName"))->placeholderText(),
              QStringLiteral("Please enter a non-empty file name."));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}
