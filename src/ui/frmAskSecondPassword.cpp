/*
 * Decides whether an entry still needs its second password and, if so, asks for it. The dialog
 * accepts only when the entry's CheckSecondKey approves the typed text.
 * IDialogSeam::askSecondPassword skips the dialog entirely when the password is not needed. A
 * wrong password leaves the dialog open with the text still in the field.
 */
#include "ui/frmAskSecondPassword.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "model/Info2Item.h"
#include "ui/DialogSeam.h"
#include "ui/InputEdits.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool NeedsSecondPassword(const TInfo2Item& entry)
{
    // True only when SecondEye is set and SecondKey() reports false.
    return entry.SecondEye && !entry.SecondKey();
}

TfrmAskSecondPassword::TfrmAskSecondPassword(IDialogSeam& dialogs, TInfo2Item& entry, QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FEntry(entry)
{
    setObjectName(QStringLiteral("frmAskSecondPassword"));
    setCaption(LwTr("Second Password Required"));
    FButtonOK->setText(LwTr("OK"));

    lblEntry = new QLabel(entry.ID, this);
    lblEntry->setObjectName(QStringLiteral("lblEntry"));
    QFont bold = lblEntry->font();
    bold.setBold(true);
    lblEntry->setFont(bold);
    rows()->addRow(lblEntry);
    auto* explanation = new QLabel(LwTr("To continue, enter the corresponding Second Password.  If you do not know "
                                        "the password, please contact a responsible person."),
                                   this);
    explanation->setWordWrap(true);
    rows()->addRow(explanation);
    edtPassword =
        NewPasswordEdit(this, QStringLiteral("edtPassword"), LwTr("Enter the second password for this entry"));
    // Wide enough for the placeholder plus three times the edit's height hint: 250 px of text and
    // a 24 px height give 322 px.
    edtPassword->setMinimumWidth(edtPassword->fontMetrics().horizontalAdvance(edtPassword->placeholderText()) +
                                 3 * edtPassword->sizeHint().height());
    rows()->addRow(LwTr("Second password:"), edtPassword);
    edtPassword->setFocus();
}

void TfrmAskSecondPassword::accept()
{
    QString typed = edtPassword->text();
    // The working copy is wiped right after the entry checks it.
    const bool right = FEntry.CheckSecondKey(typed);
    WipeString(typed);
    if (!right) {
        refuseWithWarning(edtPassword, LwTr("Invalid password."));
        return;
    }
    TfrmDialogTemplate::accept();
}

bool IDialogSeam::askSecondPassword(TInfo2Item& entry)
{
    // Returns true with no dialog when nothing is needed, so callers may ask before every use.
    if (!NeedsSecondPassword(entry))
        return true;
    TDialogDepthGuard guard(depth());
    TfrmAskSecondPassword form(*this, entry, dialogParent());
    return doExecDialog(form) == QDialog::Accepted;
}
