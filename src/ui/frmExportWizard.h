#pragma once

#include "ui/WizardTemplate.h"

// The export wizard: page 1 chooses the format, the target file and the folder to export; page 2 reports the
// result. The writing is TPasswordExport's.
class TfrmExportWizard : public TWizardTemplate
{
    Q_OBJECT
public:
    // `folder` is the folder offered first (null: the whole database); `masterPassword` was confirmed just before
    // and keys the encrypted format.
    TfrmExportWizard(IDialogSeam& dialogs, const TWizardContext& context, TInfo2Item* folder,
                     const QString& masterPassword, QWidget* parent = nullptr);
    ~TfrmExportWizard() override;

    void cbFormatChange();
    void btnSourceClick();
    // Page 1's Continue: the overwrite question, then the export.
    void btnContinueClick();

    QLabel* lblResults;

protected:
    void rightClicked() override;
    void leftClicked() override;
    bool rightEnabled() const override;

private:
    QString FMasterPassword;
};
