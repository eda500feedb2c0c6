#include "ui/frmAskPassword.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "formats/DatabaseKey.h"
#include "ui/DialogSeam.h"
#include "ui/InputEdits.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool MasterPasswordMatches(const QString& password, const TCurFile& file, const TKey256* keyFileKey)
{
    return MakeKey(password, keyFileKey, file) == file.Key;
}

TfrmAskPassword::TfrmAskPassword(IDialogSeam& dialogs, const TCurFile& file, const TKey256* keyFileKey, QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FCurFile(file), FKeyFileKey(keyFileKey)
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
    QString typed = edtPassword->text();
    const bool right = MasterPasswordMatches(typed, FCurFile, FKeyFileKey);
    WipeString(typed);
    if (!right) {
        edtPassword->clear();
        refuseWithWarning(edtPassword, LwTr("The entered password is incorrect. Please try again."));
        return;
    }
    TfrmDialogTemplate::accept();
}

bool IDialogSeam::confirmMasterPassword(const TCurFile& file, const TKey256* keyFileKey)
{
    TDialogDepthGuard guard(depth());
    TfrmAskPassword form(*this, file, keyFileKey, dialogParent());
    return doExecDialog(form) == QDialog::Accepted;
}
