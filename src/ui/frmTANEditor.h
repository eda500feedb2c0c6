#pragma once

#include "model/Currency.h"
#include "ui/frmDialogTemplate.h"

class QCheckBox;
class QDateEdit;
class QPlainTextEdit;
class TTANItem;

// The number a new TAN (standing in its list) is offered: the count of the list, raised above every number in use
// (non-numbers count as 0), as decimal text.
QString NextTANNumber(const TTANItem& tan);

// The first unused TAN of `tan`'s list, other than `tan`, that has the typed number or the typed value (ASCII
// letters compared without regard to case).
struct TTANConflict
{
    enum Kind { None, Number, Value } kind = None;
    QString message;
};
TTANConflict FindTANConflict(const TTANItem& tan, const QString& number, const QString& value);

// The amount as the dialog shows it, and the typed text read back (0 when it is not a number).
QString TANAmountText(TCurrency amount);
TCurrency ParseTANAmount(const QString& text);

// The TAN dialog: number, TAN, BEN (the additional code), when it was used and for what amount, comments.
class TfrmTANEditor : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmTANEditor(IDialogSeam& dialogs, const TTANItem& tan, bool isNew, QWidget* parent = nullptr);

    void apply(TTANItem& tan) const;
    // Asks before saving a TAN that repeats an unused one; No goes back to the repeated input.
    void accept() override;
    void chkUsedChange();

    QLineEdit* edtNumber;
    QLineEdit* edtTAN;
    QLineEdit* edtBEN;
    QCheckBox* chkUsed;
    QDateEdit* dtUsed;
    QLineEdit* edtAmount;
    QPlainTextEdit* memComments;

private:
    const TTANItem& FTanItem;
    QWidget* FAmountRow;
};
