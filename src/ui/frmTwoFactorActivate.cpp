/*
 * Shows the two-factor activation dialog and hands back the confirmation code. The constructor
 * lays out the intro, the QR image, the read-only secret and a code field in one column, and
 * renames OK to Activate. The button stays disabled while the trimmed code is empty.
 * IDialogSeam::twoFactorActivate runs the form and copies the code out only when the form was
 * accepted with a non-empty code.
 */
#include "ui/frmTwoFactorActivate.h"

#include "crypto/LWException.h"
#include "ui/DialogSeam.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

QLabel* wrappedLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

TfrmTwoFactorActivate::TfrmTwoFactorActivate(IDialogSeam& dialogs, const QByteArray& qrImage, const QString& secret,
                                             QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent)
{
    setObjectName(QStringLiteral("frmTwoFactorActivate"));
    setCaption(LwTr("Activate 2-Factor Authentication"));
    FButtonOK->setText(LwTr("Activate"));
    lblIntro = wrappedLabel(LwTr("Lockwell Server requires 2-factor authentication to access your account. To enable "
                                 "the feature, open your authenticator app and scan the QR code:"),
                            "lblIntro", this);
    imgQRCode = new QLabel(this);
    imgQRCode->setObjectName(QStringLiteral("imgQRCode"));
    imgQRCode->setAlignment(Qt::AlignCenter);
    // If the bytes are not a readable image the label stays empty and hasImage() reports false;
    // the read-only secret is still shown.
    QPixmap image;
    if (image.loadFromData(qrImage))
        imgQRCode->setPixmap(image);
    lblSecret = wrappedLabel(LwTr("If you cannot use QR scanner, enter the secret key manually:"), "lblSecret", this);
    edtSecret = new QLineEdit(secret, this);
    edtSecret->setObjectName(QStringLiteral("edtSecret"));
    edtSecret->setReadOnly(true);
    lblConfirm = wrappedLabel(LwTr("To confirm activation, enter the 6-digit code from the app:"), "lblConfirm", this);
    edtConfirmCode = new QLineEdit(this);
    edtConfirmCode->setObjectName(QStringLiteral("edtConfirmCode"));
    rows()->addRow(lblIntro);
    rows()->addRow(imgQRCode);
    rows()->addRow(lblSecret);
    rows()->addRow(edtSecret);
    rows()->addRow(lblConfirm);
    rows()->addRow(edtConfirmCode);
    // Goes through code(), so a code of only spaces keeps the button disabled.
    connect(edtConfirmCode, &QLineEdit::textChanged, this, [this] { FButtonOK->setEnabled(!code().isEmpty()); });
    // textChanged does not fire for the initial empty text, so the button must start disabled
    // here.
    FButtonOK->setEnabled(false);
    edtConfirmCode->setFocus();
}

QString TfrmTwoFactorActivate::code() const
{
    return edtConfirmCode->text().trimmed();
}

bool TfrmTwoFactorActivate::hasImage() const
{
    return !imgQRCode->pixmap().isNull();
}

bool IDialogSeam::twoFactorActivate(const QByteArray& qrImage, const QString& secret, QString& code)
{
    TDialogDepthGuard guard(depth());
    TfrmTwoFactorActivate form(*this, qrImage, secret, dialogParent());
    // The empty check repeats the button rule so the out-parameter is only ever written with a
    // non-empty code; on false, code is left unchanged.
    if (doExecDialog(form) != QDialog::Accepted || form.code().isEmpty())
        return false;
    code = form.code();
    return true;
}
