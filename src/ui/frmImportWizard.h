#pragma once

#include "ui/WizardTemplate.h"

#include <memory>

class TPasswordImport;

// The import wizard: page 1 chooses the format, the source file and the target folder; page 2 asks for the
// source's password and key file (skipped for the clear format); page 3 reports how many entries were read, and
// its Save inserts them. The reading and inserting are TPasswordImport's; the imported entries stay in it until
// the commit.
class TfrmImportWizard : public TWizardTemplate
{
    Q_OBJECT
public:
    // `folder` is the target offered first (null: the top level).
    TfrmImportWizard(IDialogSeam& dialogs, const TWizardContext& context, TInfo2Item* folder,
                     QWidget* parent = nullptr);
    ~TfrmImportWizard() override;

    TPasswordImport& import() { return *FImport; }
    // True while the chosen format needs a password or key file (the native and the portable format).
    bool needsCredentials() const;

    void btnSourceClick();
    void btnKeyFileClick();
    void cbAuthenticationTypeChange();
    // Page 1's Continue: the clear format is read at once; the others recognise the source and ask for its
    // credentials.
    void btnSourceContinueClick();
    // The import step: reads the source into the wizard's list and shows the count.
    void btnImportClick();

    QComboBox* cbAuthenticationType;
    QWidget* layMasterPassword;
    QLineEdit* edtPassword;
    QWidget* layKeyFile;
    QLineEdit* cbExtKeyFile;
    QAction* btnKeyFile;
    QLabel* lblResults;

protected:
    void rightClicked() override;
    void leftClicked() override;
    bool rightEnabled() const override;

private:
    QString keyFilePath() const;

    std::unique_ptr<TPasswordImport> FImport;
};
