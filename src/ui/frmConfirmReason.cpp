/*
 * Asks the user to confirm a permanent deletion with a reason; IDialogSeam::confirmReason turns
 * the answer into mrYes with the trimmed reason, or into mrCancel.
 */
#include "ui/frmConfirmReason.h"

#include "crypto/LWException.h"
#include "model/PassFile.h"
#include "model/XmlText.h"
#include "ui/DialogSeam.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmConfirmReason::TfrmConfirmReason(IDialogSeam& dialogs, bool reasonRequired, QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FReasonRequired(reasonRequired)
{
    setObjectName(QStringLiteral("frmConfirmReason"));
    setCaption(LwTr("Confirm operation"));
    FButtonOK->setText(LwTr("Delete"));

    auto* question = new QLabel(LwTr("Do you really want to delete permanently the selected items?"), this);
    question->setObjectName(QStringLiteral("lblQuestion"));
    question->setWordWrap(true);
    rows()->addRow(question);
    edtReason = new QLineEdit(this);
    edtReason->setObjectName(QStringLiteral("edtReason"));
    rows()->addRow(LwTr("Reason:"), edtReason);

    connect(edtReason, &QLineEdit::textChanged, this, &TfrmConfirmReason::updateButtons);
    // Sets the button state before any typing, so a required reason starts with Delete disabled.
    updateButtons();
    edtReason->setFocus();
}

void TfrmConfirmReason::updateButtons()
{
    // Tested on the untrimmed text, so a reason made only of spaces enables the button while
    // reason() returns it empty.
    FButtonOK->setEnabled(!FReasonRequired || !edtReason->text().isEmpty());
}

QString TfrmConfirmReason::reason() const
{
    return xmlTrimmed(edtReason->text()).toString();
}

// On cancel `reason` keeps its value; the database's ReasonDelete decides whether a reason is
// required.
TModalResult IDialogSeam::confirmReason(const TPassFile& database, QString& reason)
{
    TDialogDepthGuard guard(depth());
    TfrmConfirmReason form(*this, database.ReasonDelete, dialogParent());
    if (doExecDialog(form) != QDialog::Accepted)
        return mrCancel;
    reason = form.reason();
    return mrYes;
}
