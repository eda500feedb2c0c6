/*
 * Builds and runs the dialog that asks twice for the master password a database stored without
 * encryption will be saved under, and hands the typed password back to the caller. The constructor
 * lays out a notice, two password boxes and a strength bar fed by the first box. accept runs the
 * same password check as a new database and keeps the dialog open on the first problem.
 * askNewMasterPassword reads the first box only after the dialog was accepted.
 */
#include "ui/frmNewMasterPassword.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "ui/DialogSeam.h"
#include "ui/InputEdits.h"
#include "ui/StrengthBar.h"
#include "ui/frmNewFile.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmNewMasterPassword::TfrmNewMasterPassword(IDialogSeam& dialogs, const QString& fileName, const QString& hint,
                                             QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FHint(hint)
{
    setObjectName(QStringLiteral("frmNewMasterPassword"));
    setCaption(LwTr("Master password"));
    // Every %s in the translated text is replaced by the file name.
    auto* notice = new QLabel(LwTr("The database \"%s\" is stored without encryption. Choose the master password "
                                   "it is encrypted with when it is saved.")
                                  .replace(QStringLiteral("%s"), fileName),
                              this);
    notice->setObjectName(QStringLiteral("lblNotice"));
    notice->setWordWrap(true);
    rows()->addRow(notice);
    edtPassword = NewPasswordEdit(this, QStringLiteral("edtPassword"), LwTr("Enter password"));
    rows()->addRow(LwTr("Master password:"), edtPassword);
    edtConfirm = NewPasswordEdit(this, QStringLiteral("edtConfirm"), LwTr("Re-enter master password"));
    rows()->addRow(LwTr("Confirm password:"), edtConfirm);
    StrengthBar = new TStrengthBar(this);
    rows()->addRow(QString(), StrengthBar);
    connect(edtPassword, &QLineEdit::textChanged, StrengthBar, &TStrengthBar::SetPassword);
    moveOnEnter(edtPassword, edtConfirm);
    edtPassword->setFocus();
}

void TfrmNewMasterPassword::accept()
{
    QString password = edtPassword->text();
    QString confirm = edtConfirm->text();
    const TNewFileProblem problem = CheckNewMasterPassword(password, confirm, FHint);
    // Both copies are wiped before the switch, so they are wiped on every branch, the accepting
    // one included.
    WipeString(password);
    WipeString(confirm);
    switch (problem.field) {
    case TNewFileProblem::None:
        TfrmDialogTemplate::accept();
        return;
    case TNewFileProblem::Password:
        refuseEmpty(edtPassword, problem.message);
        return;
    case TNewFileProblem::Confirm:
        refuseWithWarning(edtConfirm, problem.message);
        return;
    // Any other problem, such as the password standing in the hint, is pointed at the password box
    // in a warning.
    default:
        refuseWithWarning(edtPassword, problem.message);
        return;
    }
}

bool IDialogSeam::askNewMasterPassword(const QString& fileName, const QString& hint, QString& password)
{
    TDialogDepthGuard guard(depth());
    TfrmNewMasterPassword form(*this, fileName, hint, dialogParent());
    if (doExecDialog(form) != QDialog::Accepted)
        return false;
    // The box is read only after acceptance; a cancelled dialog leaves `password` as it was.
    password = form.edtPassword->text();
    return true;
}
