/*
 * Asks again for the file's master password and checks it with MasterPasswordMatches before the
 * dialog may be accepted. IDialogSeam::confirmMasterPassword runs the dialog under the seam's
 * depth guard and hands back the typed password.
 */
#include "ui/frmAskPassword.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "formats/MasterPasswordCheck.h"
#include "ui/DialogSeam.h"
#include "ui/InputEdits.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmAskPassword::TfrmAskPassword(IDialogSeam& dialogs, const TCurFile& file, QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FCurFile(file)
{
    setObjectName(QStringLiteral("frmAskPassword"));
    setCaption(LwTr("Password required"));
    FButtonOK->setText(LwTr("OK"));

    auto* warning = new QLabel(LwTr("Attention: During this operation your passwords and other confidentional data "
                                    "might be exported in unprotected form!"),
                               this);
    warning->setObjectName(QStringLiteral("lblWarning"));
    warning->setWordWrap(true);
    rows()->addRow(warning);
    edtPassword = NewPasswordEdit(this, QStringLiteral("edtPassword"), QString());
    rows()->addRow(LwTr("Master password:"), edtPassword);
    edtPassword->setFocus();
}

void TfrmAskPassword::accept()
{
    // The working copy is wiped right after the check. On a wrong password the field is cleared, a
    // warning is shown, and the dialog stays open.
    QString typed = edtPassword->text();
    const bool right = MasterPasswordMatches(typed, FCurFile, FDialogs);
    WipeString(typed);
    if (!right) {
        edtPassword->clear();
        refuseWithWarning(edtPassword, LwTr("The entered password is incorrect. Please try again."));
        return;
    }
    TfrmDialogTemplate::accept();
}

bool IDialogSeam::confirmMasterPassword(const TCurFile& file)
{
    QString password;
    TWipeOnExit wipe(password);
    // For callers that need only yes or no, the password goes into a local held by TWipeOnExit.
    return confirmMasterPassword(file, password);
}

bool IDialogSeam::confirmMasterPassword(const TCurFile& file, QString& password)
{
    TDialogDepthGuard guard(depth());
    TfrmAskPassword form(*this, file, dialogParent());
    if (doExecDialog(form) != QDialog::Accepted)
        return false;
    // Read after exec returns, while the form still exists on the stack; a cancel leaves
    // `password` as it was.
    password = form.edtPassword->text();
    return true;
}
