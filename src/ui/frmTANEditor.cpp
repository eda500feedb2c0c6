/*
 * Builds and runs the dialog that edits one TAN, together with the free helpers it relies on. The
 * constructor fills the fields from the item and offers NextTANNumber for a new one. accept() runs
 * FindTANConflict on the typed text before the dialog may close. apply() copies every field back
 * into a TTANItem, and IDialogSeam::editTAN calls it only after the dialog was accepted. The form
 * keeps a reference to the item it was built from and checks conflicts against that item's list,
 * so the item must outlive the dialog.
 */
#include "ui/frmTANEditor.h"

#include "crypto/LWException.h"
#include "model/DateTimeUtils.h"
#include "model/TANItem.h"
#include "model/TANItems.h"
#include "model/TextUtils.h"
#include "ui/DialogSeam.h"
#include "ui/InputEdits.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

namespace {

// A TAN counts as used once its used date lies after the first day.
bool isUnused(const TTANItem& tan)
{
    // apply() stores 0 when the Used box is unchecked, so a TAN edited back to unused passes this
    // test again.
    return !(tan.Used > 1);
}

} // namespace

// Returns "1" for a TAN that belongs to no list; otherwise it scans every other member once,
// keeping the offer above each parseable number.
QString NextTANNumber(const TTANItem& tan)
{
    const TTANItems* list = tan.Collection();
    if (!list)
        return QStringLiteral("1");
    // Example: a list of 3 whose other members hold "5" and "x". The offer starts at 3; "5" >= 3
    // raises it to 6; "x" fails toLongLong and is skipped; the result is "6".
    qint64 number = list->Count();
    for (const TTANItem* other : *list) {
        if (other == &tan)
            continue;
        bool ok = false;
        const qint64 used = other->sNumber.toLongLong(&ok);
        // A number equal to the offer is taken too: the offer must lie above it.
        if (ok && used >= number)
            number = used + 1;
    }
    return QString::number(number);
}

TTANConflict FindTANConflict(const TTANItem& tan, const QString& number, const QString& value)
{
    const TTANItems* list = tan.Collection();
    if (!list)
        return {};
    for (const TTANItem* other : *list) {
        // Used TANs never conflict, and the edited TAN itself is skipped so that saving it
        // unchanged raises no question.
        if (other == &tan || !isUnused(*other))
            continue;
        // For each candidate the number is tested first, with an exact QString compare, so a TAN
        // matching on both reports Number; the loop stops at the first candidate that matches
        // either way.
        if (other->sNumber == number)
            return {TTANConflict::Number, LwTr("Another unused TAN with the same number already exists. Continue?")};
        if (SameTextAscii(other->GetValue(), value))
            return {TTANConflict::Value, LwTr("Another unused TAN with the same value already exists. Continue?")};
    }
    return {};
}

QString TANAmountText(TCurrency amount)
{
    // Uses the user's locale with exactly two decimals, so 12.5 shows as "12,50" where the comma
    // is the decimal sign.
    return QLocale().toString(amount.ToDouble(), 'f', 2);
}

TCurrency ParseTANAmount(const QString& text)
{
    bool ok = false;
    // Trying the user's locale first and the C locale second accepts both "12,50" and "12.50"
    // under a comma locale; text that fails both yields a default TCurrency.
    double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? TCurrency::FromDouble(value) : TCurrency{};
}

TfrmTANEditor::TfrmTANEditor(IDialogSeam& dialogs, const TTANItem& tan, bool isNew, QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FTanItem(tan)
{
    setObjectName(QStringLiteral("frmTANEditor"));
    setCaption(isNew ? LwTr("Add new TAN") : LwTr("Edit TAN"));

    edtNumber = new QLineEdit(this);
    edtNumber->setObjectName(QStringLiteral("edtNumber"));
    edtNumber->setText(isNew ? NextTANNumber(tan) : tan.sNumber);
    rows()->addRow(LwTr("Number:"), edtNumber);

    // A new TAN is typed in the clear; stored codes stay hidden until revealed.
    const bool clear = isNew || !FHideData;
    // Each NewPasswordEdit call writes its own reveal action into this pointer, so every
    // setChecked must follow the call whose edit it belongs to.
    QAction* reveal = nullptr;
    edtTAN = NewPasswordEdit(this, QStringLiteral("edtTAN"), QString(), &reveal);
    edtTAN->setText(tan.GetValue());
    reveal->setChecked(clear);
    rows()->addRow(LwTr("TAN:"), edtTAN);
    edtBEN = NewPasswordEdit(this, QStringLiteral("edtBEN"), QString(), &reveal);
    edtBEN->setText(tan.CCode);
    reveal->setChecked(clear);
    rows()->addRow(LwTr("BEN:"), edtBEN);

    auto* usedRow = new QWidget(this);
    auto* usedLayout = new QHBoxLayout(usedRow);
    usedLayout->setContentsMargins(0, 0, 0, 0);
    chkUsed = new QCheckBox(usedRow);
    chkUsed->setObjectName(QStringLiteral("chkUsed"));
    dtUsed = new QDateEdit(usedRow);
    dtUsed->setObjectName(QStringLiteral("dtUsed"));
    dtUsed->setCalendarPopup(true);
    // Uses the same threshold as isUnused; an unused TAN's date field starts at today, so ticking
    // the box offers the current date.
    const bool used = tan.Used > 1;
    chkUsed->setChecked(used);
    dtUsed->setDate(used ? QDateTimeFromDateTime(tan.Used).date() : QDate::currentDate());
    usedLayout->addWidget(chkUsed);
    usedLayout->addWidget(dtUsed, 1);
    rows()->addRow(LwTr("Used:"), usedRow);

    edtAmount = new QLineEdit(TANAmountText(tan.Amount), this);
    edtAmount->setObjectName(QStringLiteral("edtAmount"));
    rows()->addRow(LwTr("Amount:"), edtAmount);
    // setRowVisible is given the field widget, which hides or shows the whole "Amount:" row
    // including its label.
    FAmountRow = edtAmount;

    memComments = new QPlainTextEdit(tan.Comment, this);
    memComments->setObjectName(QStringLiteral("memComments"));
    memComments->setTabChangesFocus(true);
    rows()->addRow(LwTr("Comments:"), memComments);

    moveOnEnter(edtNumber, edtTAN);
    moveOnEnter(edtBEN, chkUsed);
    connect(chkUsed, &QCheckBox::toggled, this, &TfrmTANEditor::chkUsedChange);
    // toggled fires only on later changes, so this direct call sets the amount row's starting
    // visibility.
    chkUsedChange();
    focusAndSelect(edtNumber);
}

void TfrmTANEditor::chkUsedChange()
{
    rows()->setRowVisible(FAmountRow, chkUsed->isChecked());
}

void TfrmTANEditor::accept()
{
    const TTANConflict conflict = FindTANConflict(FTanItem, edtNumber->text(), edtTAN->text());
    // With no conflict, or with a Yes answer, the dialog closes. No keeps it open and focuses the
    // repeated input: the number edit for a number clash, otherwise the TAN edit.
    if (conflict.kind != TTANConflict::None &&
        FDialogs.messageDlg(conflict.message, mtConfirmation, MsgButtons::YesNo) != mrYes) {
        focusAndSelect(conflict.kind == TTANConflict::Number ? edtNumber : edtTAN);
        return;
    }
    TfrmDialogTemplate::accept();
}

void TfrmTANEditor::apply(TTANItem& tan) const
{
    tan.sNumber = edtNumber->text();
    tan.SetValue(edtTAN->text());
    tan.CCode = edtBEN->text();
    tan.Comment = memComments->toPlainText();
    // An unchecked box stores 0 and a checked one stores the start of the chosen day. The amount
    // is parsed even when its row is hidden, so it keeps the value of whatever text the edit
    // holds.
    tan.Used = chkUsed->isChecked() ? DateTimeFromQDateTime(dtUsed->date().startOfDay()) : 0;
    tan.Amount = ParseTANAmount(edtAmount->text());
}

// The depth guard lives as long as the dialog. The TAN is written only on acceptance; on Cancel it
// is left untouched and false is returned.
bool IDialogSeam::editTAN(TTANItem& tan, bool isNew)
{
    TDialogDepthGuard guard(depth());
    TfrmTANEditor form(*this, tan, isNew, dialogParent());
    if (doExecDialog(form) != QDialog::Accepted)
        return false;
    form.apply(tan);
    return true;
}
