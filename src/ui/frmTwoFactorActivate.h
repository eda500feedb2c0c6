#pragma once

#include "ui/frmDialogTemplate.h"

class QByteArray;

// Shows how to activate two-factor sign-in that the server demands: the QR image the server sent (any image format
// Qt reads), the secret key to type in by hand, and a field for the first code of the authenticator app.
class TfrmTwoFactorActivate : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmTwoFactorActivate(IDialogSeam& dialogs, const QByteArray& qrImage, const QString& secret,
                          QWidget* parent = nullptr);

    QString code() const;
    // Whether the server's bytes made an image.
    bool hasImage() const;

    QLabel* lblIntro;
    QLabel* imgQRCode;
    QLabel* lblSecret;
    QLineEdit* edtSecret;
    QLabel* lblConfirm;
    QLineEdit* edtConfirmCode;
};
