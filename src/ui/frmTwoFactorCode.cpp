/*
 * Asks for a two-factor code under the server's prompt and, if offered, whether to trust this
 * computer. OK stays disabled until the trimmed code is non-empty. The trust box is hidden unless
 * trustOffered is set. IDialogSeam::twoFactorCode runs the form and writes the code and trust flag
 * only when it was accepted with a code.
 */
#include "ui/frmTwoFactorCode.h"

#include "crypto/LWException.h"
#include "ui/DialogSeam.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmTwoFactorCode::TfrmTwoFactorCode(IDialogSeam& dialogs, const QString& prompt, bool trustOffered, QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent)
{
    setObjectName(QStringLiteral("frmTwoFactorCode"));
    setCaption(LwTr("2-Factor Authentication"));
    FButtonOK->setText(LwTr("OK"));
    lblPrompt = new QLabel(prompt, this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setWordWrap(true);
    edtCode = new QLineEdit(this);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    chkTrustThisDevice = new QCheckBox(LwTr("Trust this computer"), this);
    chkTrustThisDevice->setObjectName(QStringLiteral("chkTrustThisDevice"));
    // Hiding the box explicitly is what trustThisDevice reads through isHidden. After the dialog
    // closes, isVisible is false for every child, while isHidden still tells an explicitly hidden
    // box apart.
    chkTrustThisDevice->setVisible(trustOffered);
    lblNote = new QLabel(
        LwTr("If you cannot receive the code mentioned above, please contact your Administrator of Lockwell Server."),
        this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    rows()->addRow(lblPrompt);
    rows()->addRow(LwTr("Authentication code:"), edtCode);
    // The empty label keeps the check box in the field column, aligned under the code edit.
    rows()->addRow(QString(), chkTrustThisDevice);
    rows()->addRow(lblNote);
    connect(edtCode, &QLineEdit::textChanged, this, [this] { FButtonOK->setEnabled(!code().isEmpty()); });
    // Starts disabled because textChanged does not fire for the initial empty text.
    FButtonOK->setEnabled(false);
    edtCode->setFocus();
}

QString TfrmTwoFactorCode::code() const
{
    return edtCode->text().trimmed();
}

bool TfrmTwoFactorCode::trustThisDevice() const
{
    return !chkTrustThisDevice->isHidden() && chkTrustThisDevice->isChecked();
}

bool IDialogSeam::twoFactorCode(const QString& prompt, bool trustOffered, QString& code, bool& trust)
{
    TDialogDepthGuard guard(depth());
    TfrmTwoFactorCode form(*this, prompt, trustOffered, dialogParent());
    // On false, neither code nor trust is written.
    if (doExecDialog(form) != QDialog::Accepted || form.code().isEmpty())
        return false;
    code = form.code();
    trust = form.trustThisDevice();
    return true;
}
