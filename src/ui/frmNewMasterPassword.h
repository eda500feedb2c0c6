#pragma once

#include "ui/frmDialogTemplate.h"

class TStrengthBar;

// Asks twice for the master password a database stored without encryption is saved under from now on: the password
// typed to open such a file was never checked, so a typo in it would lock the user out after the save.
class TfrmNewMasterPassword : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmNewMasterPassword(IDialogSeam& dialogs, const QString& fileName, const QString& hint, QWidget* parent = nullptr);

    // The first problem keeps the dialog open: an empty password in the box's prompt, the others in a warning.
    void accept() override;

    QLineEdit* edtPassword;
    QLineEdit* edtConfirm;
    TStrengthBar* StrengthBar;

private:
    const QString FHint;
};
