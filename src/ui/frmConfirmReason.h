#pragma once

#include "ui/frmDialogTemplate.h"

// Confirms a permanent deletion and asks for its reason; the confirm button reads "Delete". With `reasonRequired`
// it is usable only while a reason is typed.
class TfrmConfirmReason : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmConfirmReason(IDialogSeam& dialogs, bool reasonRequired, QWidget* parent = nullptr);

    // The reason, trimmed.
    QString reason() const;

    QLineEdit* edtReason;

private:
    void updateButtons();

    const bool FReasonRequired;
};
