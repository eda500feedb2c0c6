#pragma once

#include "formats/CurFile.h"
#include "ui/frmDialogTemplate.h"

// Asks for the master password again before data may leave the database unprotected.
class TfrmAskPassword : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmAskPassword(IDialogSeam& dialogs, const TCurFile& file, QWidget* parent = nullptr);

    // A wrong password is emptied and asked for again.
    void accept() override;

    QLineEdit* edtPassword;

private:
    const TCurFile FCurFile;
};
