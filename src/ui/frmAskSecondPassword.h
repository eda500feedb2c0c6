#pragma once

#include "ui/frmDialogTemplate.h"

class TInfo2Item;

// True when `entry` must ask for its second password before it is used: it has one and it was not entered yet.
bool NeedsSecondPassword(const TInfo2Item& entry);

// Asks for the second password of an entry; a right one stays with the entry.
class TfrmAskSecondPassword : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmAskSecondPassword(IDialogSeam& dialogs, TInfo2Item& entry, QWidget* parent = nullptr);

    // Checks the password with the entry; a wrong one keeps the dialog open.
    void accept() override;

    QLabel* lblEntry;
    QLineEdit* edtPassword;

private:
    TInfo2Item& FEntry;
};
