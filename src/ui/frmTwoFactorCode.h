#pragma once

#include "ui/frmDialogTemplate.h"

class QCheckBox;

// Asks for the two-factor code the server wants, under the server's prompt; "Trust this computer" is offered only
// when the server allows it.
class TfrmTwoFactorCode : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmTwoFactorCode(IDialogSeam& dialogs, const QString& prompt, bool trustOffered, QWidget* parent = nullptr);

    QString code() const;
    // Whether the user asked to trust this computer (never when it was not offered).
    bool trustThisDevice() const;

    QLabel* lblPrompt;
    QLineEdit* edtCode;
    QCheckBox* chkTrustThisDevice;
    QLabel* lblNote;
};
