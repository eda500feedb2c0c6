/*
 * Runs a two-page export. Page 1 picks the format, target file and folder, and its right button
 * asks about overwriting and runs TPasswordExport. Page 2 shows the result text, and its right
 * button closes the dialog as accepted. The target's extension follows the chosen format. The
 * master password is held only while the dialog lives and is wiped when it is destroyed.
 */
#include "ui/frmExportWizard.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "crypto/Wiping.h"
#include "formats/CurFile.h"
#include "ui/DialogSeam.h"
#include "ui/PasswordExport.h"
#include "ui/WizardFormats.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Holds one look per page, indexed by the page number passed to showPage.
const TWizardTemplate::PageLook ExportPages[] = {
    {LwTrNoop("Step 1 of 2"), nullptr, LwTrNoop("Continue"), LwTrNoop("Cancel"), true},
    {LwTrNoop("Step 2 of 2"), LwTrNoop("Click Close to exit the Wizard."), LwTrNoop("Close"), LwTrNoop("Cancel"),
     false},
};

} // namespace

TfrmExportWizard::TfrmExportWizard(IDialogSeam& dialogs, const TWizardContext& context, TInfo2Item* folder,
                                   const QString& masterPassword, QWidget* parent)
    : TWizardTemplate(dialogs, context, ExportFormatCaptions(), folder, parent), FMasterPassword(masterPassword)
{
    setObjectName(QStringLiteral("frmExportWizard"));
    setCaption(LwTr("Export Wizard"));
    addSourceRows(addPage("tsStep1"), {LwTrNoop("Export format:"), LwTrNoop("Target file:"),
                                       LwTrNoop("Enter full name of the target file"), LwTrNoop("Export passwords:")});
    lblResults = addResultRow(addPage("tsStep2"), LwTrNoop("Export results:"));

    connect(cbFormat, &QComboBox::currentIndexChanged, this, &TfrmExportWizard::cbFormatChange);
    connect(btnSource, &QAction::triggered, this, &TfrmExportWizard::btnSourceClick);

    // The default target is the documents folder plus the open database's file name, with the
    // chosen format's extension added by the call below.
    const QString name = QFileInfo(context.File.LocalFileName).fileName();
    if (!name.isEmpty())
        edtSource->setText(QDir(context.DocumentsFolder).filePath(name));
    cbFormatChange();
    showPage(0, ExportPages[0]);
    edtSource->setFocus();
}

TfrmExportWizard::~TfrmExportWizard()
{
    WipeString(FMasterPassword);
}

void TfrmExportWizard::cbFormatChange()
{
    const int format = cbFormat->currentIndex();
    // Nothing happens with an empty path or no selected format.
    if (!sourcePath().isEmpty() && format >= 0)
        edtSource->setText(WithFormatExtension(sourcePath(), formats()[format]));
}

void TfrmExportWizard::btnSourceClick()
{
    const QString current = sourcePath();
    const QString chosen = FDialogs.saveFileName(
        LwTr("Export file"), current.isEmpty() ? QString() : QFileInfo(current).absolutePath(), formats(), current);
    if (chosen.isEmpty())
        return;
    edtSource->setText(chosen);
    // The format follows the chosen file name, and then the extension is made to match it.
    selectFormatOf(chosen);
    cbFormatChange();
}

void TfrmExportWizard::btnContinueClick()
{
    // Gives a typed path the format's extension before the existence check.
    cbFormatChange();
    const QString target = sourcePath();
    if (QFileInfo::exists(target) &&
        !FDialogs.confirm(LwTr("Do you want to overwrite the existing file %s?").replace(QStringLiteral("%s"), target)))
        return;
    // Page 2 is shown only after Export returns its result text.
    runStep([&] {
        TPasswordExport exporter(FContext.Database, FContext.File, FDialogs);
        lblResults->setText(
            exporter.Export(TExportFormat(cbFormat->currentIndex()), target, chosenFolder(), FMasterPassword));
        showPage(1, ExportPages[1]);
    });
}

void TfrmExportWizard::rightClicked()
{
    if (page() == 0)
        btnContinueClick();
    else
        done(QDialog::Accepted);
}

void TfrmExportWizard::leftClicked()
{
    reject();
}

bool TfrmExportWizard::rightEnabled() const
{
    // On page 1 Continue needs a target path; on page 2 Close is always enabled.
    return page() != 0 || !sourcePath().isEmpty();
}

void IDialogSeam::showExportWizard(const TWizardContext& context, TInfo2Item* folder, const QString& masterPassword)
{
    TDialogDepthGuard guard(depth());
    TfrmExportWizard form(*this, context, folder, masterPassword, dialogParent());
    // The dialog's result is not used.
    doExecDialog(form);
}
