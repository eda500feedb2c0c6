/*
 * Checks that every named screenshot sample builds its dialog from the main form, in the same
 * order that TScreenshotDialog::Names() reports. An unknown name must be refused with nullptr.
 * Each sample is shown without a modal loop, so no dialog reaches the scripted seam and no message
 * box is raised. Variants of one form are told apart by a control that only that variant shows.
 */
#include "MainFormFixture.h"
#include "ui/ScreenshotDialogs.h"
#include "ui/frmDialogTemplate.h"

#include <QDialog>
#include <QLineEdit>

TEST_F(MainFormTest, EveryPicturedDialogIsMadeWithItsSamplesAndUnknownNamesAreRefused)
{
    makeForm();
    // name is the key a sample is made from; form is the object name the built dialog must carry.
    const struct
    {
        const char* name;
        const char* form;
        const char* check; // a control that tells the variant apart; none where the form alone does
    } cases[] = {
        {"folder", "frmGroup", nullptr},
        {"field", "frmEditCustomField", nullptr},
        {"tan", "frmTANEditor", nullptr},
        {"second-password", "frmSecondPassword", nullptr},
        {"ask-second-password", "frmAskSecondPassword", nullptr},
        {"ask-password", "frmAskPassword", nullptr},
        {"reason", "frmConfirmReason", nullptr},
        {"icons", "frmImageListEditor", nullptr},
        {"generator", "frmRandPass", nullptr},
        {"newfile", "frmNewFile", "layMasterPassword"},
        {"newfile-keyfile", "frmNewFile", "layKeyFile"},
        {"newfile-refused", "frmNewFile", "edtFileName"},
        {"preferences", "frmOptions", "tsGeneral"},
        {"preferences-security", "frmOptions", "tsSecurity"},
        {"preferences-storage", "frmOptions", "tsSave"},
        {"preferences-network", "frmOptions", "tsNetwork"},
        {"about", "frmAbout", "txtName"},
        {"properties", "frmFileProps", "edtContains"},
        {"properties-content", "frmFileProps", "edtCustomIcons"},
        {"change-auth", "frmChangePass", "cbExtKeyFile"},
        {"entry-login", "frmNewModPassword", "edtUser"},
        {"entry-card", "frmNewModPassword", "cbCreditCard"},
        {"entry-document", "frmDocumentEntry", "edtDocument"},
        {"export", "frmExportWizard", "cbFormat"},
        {"export-done", "frmExportWizard", "lblResults"},
        {"import", "frmImportWizard", "edtSource"},
        {"import-auth", "frmImportWizard", "cbExtKeyFile"},
        {"import-done", "frmImportWizard", "lblResults"},
        {"sync-select", "frmSelectSync", "lbFiles"},
        {"sync-files", "frmSyncFiles", "lbPasswords"},
        {"sync-report", "frmSyncReport", "memReport"},
        {"addon-add", "frmAddPassword", "edtURL"},
        {"addon-update", "frmAddPassword", "edtPasswordUpdate"},
        {"addon-select", "frmSelectPassword", "MainList"},
        {"internet-login", "frmInternetLogin", "chkPassive"},
        {"transfer-progress", "frmProgress", "pbTransfer"},
        {"cloud-signin", "frmCloudBrowser", "aniIndicator"},
        {"server-login", "frmServerLogin", "chkUseSSL"},
        {"server-code", "frmTwoFactorCode", "chkTrustThisDevice"},
        {"server-activate", "frmTwoFactorActivate", "imgQRCode"},
    };
    // The names are collected in table order to compare with Names() afterwards. A new sample must
    // therefore also appear here, in the same position.
    QStringList names;
    for (const auto& c : cases) {
        names << QString::fromLatin1(c.name);
        const std::unique_ptr<TScreenshotDialog> sample = TScreenshotDialog::Make(QString::fromLatin1(c.name), *form);
        ASSERT_NE(sample, nullptr) << c.name;
        QDialog& dialog = sample->dialog();
        dialog.show();
        EXPECT_EQ(dialog.objectName(), QLatin1String(c.form)) << c.name;
        // isVisible holds only when the control and all its parents are shown. This checks that
        // the variant really displays the control, not merely that the form contains it.
        if (c.check) {
            auto* control = dialog.findChild<QWidget*>(QLatin1String(c.check));
            ASSERT_NE(control, nullptr) << c.name;
            EXPECT_TRUE(control->isVisible()) << c.name;
        } else {
            // Without a telling control, the dialog must at least be built on the shared dialog
            // template.
            EXPECT_NE(dynamic_cast<TfrmDialogTemplate*>(&dialog), nullptr) << c.name;
        }
        // dialogNames is filled only when a dialog runs through the scripted seam's doExecDialog,
        // so it stays empty for samples shown directly.
        EXPECT_TRUE(dialogs.dialogNames.isEmpty()); // shown without blocking, not through the seam
    }
    EXPECT_EQ(TScreenshotDialog::Names(), names);
    EXPECT_EQ(TScreenshotDialog::Make(QStringLiteral("nonsense"), *form), nullptr);
    // The refused variant shows the empty name in the box's prompt, without a message box.
    const auto refused = TScreenshotDialog::Make(QStringLiteral("newfile-refused"), *form);
    EXPECT_EQ(refused->dialog().findChild<QLineEdit*>(QStringLiteral("edtFileName"))->placeholderText(),
              QStringLiteral("Please enter a non-empty file name."));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The depth is back to 0 after all samples are built, so no sample left a modal level counted.
    EXPECT_EQ(depth.value(), 0);
}
