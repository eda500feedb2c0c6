#pragma once

#include "ui/frmDialogTemplate.h"

class QCheckBox;
class QComboBox;
class TLwkField;

// The first reason a field name cannot be saved, with the message the user is shown.
struct TFieldNameProblem
{
    enum Kind { None, Empty, EqualsSign, Taken } kind = None;
    QString message;
};

// Checks the trimmed `name` for `field`: not empty, no "=", not the name of another field of its list.
TFieldNameProblem CheckFieldName(const TLwkField& field, const QString& name);

// The custom-field dialog: name (with the usual names offered), value and whether it shows in pop-up menus.
class TfrmEditCustomField : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmEditCustomField(IDialogSeam& dialogs, const TLwkField& field, bool isNew, QWidget* parent = nullptr);

    // Writes the trimmed name, the value and the visibility into `field`.
    void apply(TLwkField& field) const;
    void accept() override;

    QComboBox* cbName;
    QLineEdit* edtValue;
    QCheckBox* chkVisible;

private:
    void updateButtons();

    const TLwkField& FField;
};
