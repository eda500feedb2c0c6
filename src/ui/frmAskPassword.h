#pragma once

#include "crypto/Keys.h"
#include "formats/CurFile.h"
#include "ui/frmDialogTemplate.h"

// True when `password`, with the key file's key `keyFileKey` (null: none), makes the key of the database `file`
// describes.
bool MasterPasswordMatches(const QString& password, const TCurFile& file, const TKey256* keyFileKey);

// Asks for the master password again before data may leave the database unprotected.
class TfrmAskPassword : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmAskPassword(IDialogSeam& dialogs, const TCurFile& file, const TKey256* keyFileKey, QWidget* parent = nullptr);

    // A wrong password is emptied and asked for again.
    void accept() override;

    QLineEdit* edtPassword;

private:
    const TCurFile FCurFile;
    const TKey256* FKeyFileKey;
};
