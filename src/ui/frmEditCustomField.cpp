/*
 * Edits one custom field in a dialog that offers common names, a masked value and a visibility
 * switch. accept runs CheckFieldName and closes only when the name passes. editCustomField then
 * writes the inputs back through apply. The dialog only reads the field while it is open.
 */
#include "ui/frmEditCustomField.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "model/LwkField.h"
#include "model/XmlText.h"
#include "ui/DialogSeam.h"
#include "ui/InputEdits.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TFieldNameProblem CheckFieldName(const TLwkField& field, const QString& name)
{
    // The checks run in the order empty, "=", taken, so only the first problem is reported. For
    // example, "  Email " is checked as "Email".
    const QString trimmed = xmlTrimmed(name).toString();
    if (trimmed.isEmpty())
        return {TFieldNameProblem::Empty, LwTr("Please enter a non-empty name.")};
    if (trimmed.contains(QLatin1Char('=')))
        return {TFieldNameProblem::EqualsSign, LwTr("This sign is not allowed in field names!")};
    if (field.IsThisNameExists(trimmed))
        return {TFieldNameProblem::Taken, LwTr("Field \"%s\" already exists!").replace(QStringLiteral("%s"), trimmed)};
    return {};
}

TfrmEditCustomField::TfrmEditCustomField(IDialogSeam& dialogs, const TLwkField& field, bool isNew, QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FField(field)
{
    setObjectName(QStringLiteral("frmEditCustomField"));
    setCaption(isNew ? LwTr("Add new custom field") : LwTr("Edit custom field"));

    cbName = new QComboBox(this);
    cbName->setObjectName(QStringLiteral("cbName"));
    cbName->setEditable(true);
    // The names are marked for translation here and translated as they are added.
    for (const char* name : {LwTrNoop("First name"), LwTrNoop("Last name"), LwTrNoop("Email"), LwTrNoop("Company"),
                             LwTrNoop("Street"), LwTrNoop("House number")})
        cbName->addItem(LwTr(name));
    cbName->setCurrentText(field.name);
    rows()->addRow(LwTr("Name:"), cbName);

    QAction* reveal = nullptr;
    edtValue = NewPasswordEdit(this, QStringLiteral("edtValue"), QString(), &reveal);
    edtValue->setText(field.GetValue());
    // A new value is typed in the clear; a stored one stays hidden until revealed.
    reveal->setChecked(isNew || !FHideData);
    rows()->addRow(LwTr("Value:"), edtValue);

    chkVisible = new QCheckBox(LwTr("Visible in popup menus"), this);
    chkVisible->setObjectName(QStringLiteral("chkVisible"));
    chkVisible->setChecked(field.Visible);
    rows()->addRow(QString(), chkVisible);

    moveOnEnter(cbName, edtValue);
    connect(cbName, &QComboBox::editTextChanged, this, &TfrmEditCustomField::updateButtons);
    connect(edtValue, &QLineEdit::textChanged, this, &TfrmEditCustomField::updateButtons);
    updateButtons();
    cbName->setFocus();
}

void TfrmEditCustomField::updateButtons()
{
    // Any non-empty text enables Save, even a name of only spaces, which accept then refuses as
    // empty.
    FButtonOK->setEnabled(!cbName->currentText().isEmpty() && !edtValue->text().isEmpty());
}

void TfrmEditCustomField::accept()
{
    const TFieldNameProblem problem = CheckFieldName(FField, cbName->currentText());
    switch (problem.kind) {
    case TFieldNameProblem::None:
        TfrmDialogTemplate::accept();
        return;
    case TFieldNameProblem::Empty:
        // The combo's line edit is cleared and shows the message as a red prompt.
        refuseEmpty(cbName->lineEdit(), problem.message);
        return;
    case TFieldNameProblem::EqualsSign:
    case TFieldNameProblem::Taken:
        refuseWithWarning(cbName, problem.message);
        return;
    }
}

void TfrmEditCustomField::apply(TLwkField& field) const
{
    // The name is trimmed the same way as in the check, so the stored name is the one that was
    // validated.
    field.name = xmlTrimmed(cbName->currentText()).toString();
    field.SetValue(edtValue->text());
    field.Visible = chkVisible->isChecked();
}

bool IDialogSeam::editCustomField(TLwkField& field, bool isNew)
{
    TDialogDepthGuard guard(depth());
    TfrmEditCustomField form(*this, field, isNew, dialogParent());
    if (doExecDialog(form) != QDialog::Accepted)
        return false;
    // The field changes only when the dialog was accepted.
    form.apply(field);
    return true;
}
