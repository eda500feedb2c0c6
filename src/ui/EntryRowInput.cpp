/*
 * Builds the input widgets for one row of the entry editor from its TEntryRow description, and
 * moves that row's value between the widgets and a TInfo2Item. The constructor chooses one main
 * input by row kind: a line edit, a memo, a combo box, or a date edit (optionally behind a check
 * box). It then adds side buttons whose clicks go to the caller's callbacks. load and save switch
 * on the row's binding; save also writes the extra targets flagged in Also, so one input can fill
 * several values. The item stores dates as day values, which are converted through QDateTime on
 * each load and save.
 */
#include "ui/EntryRowInput.h"

#include "crypto/LWException.h"
#include "model/Clock.h"
#include "model/Info2Item.h"
#include "ui/InputEdits.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// Turns a stored day value into a calendar date, dropping any time of day.
QDate dateOfDay(double day)
{
    return QDateTimeFromDateTime(day).date();
}

// The reverse of dateOfDay: the date is taken at the start of its day, so no time part enters the
// stored value.
double dayOfDate(QDate date)
{
    return DateOf(DateTimeFromQDateTime(date.startOfDay()));
}

QToolButton* newButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    return button;
}

// The value a field row binds to, or an empty text when the entry lacks the field.
QString fieldValue(const TInfo2Item& item, int n)
{
    return n >= 0 && n < item.Fields().Count() ? item.Fields()[n]->GetValue() : QString();
}

void setFieldValue(TInfo2Item& item, int n, const QString& value)
{
    // Writes to a missing field are dropped silently, in line with the empty read above.
    if (n >= 0 && n < item.Fields().Count())
        item.Fields()[n]->SetValue(value);
}

} // namespace

QDate ShownExpiryDate(double stored)
{
    // A stored value at or above NoExpiryDate means no expiry; the picker then proposes the date
    // 365 days after today.
    return stored < NoExpiryDate ? dateOfDay(stored) : dateOfDay(TClock::Today()).addDays(365);
}

bool ExpiryDateSet(double stored)
{
    // Values of 1 or below also count as unset, so both 0 and NoExpiryDate leave the check box
    // clear.
    return stored > 1 && stored < NoExpiryDate;
}

TEntryRowInput::TEntryRowInput(const TEntryRow& row, QWidget* parent, const QStringList& categories,
                               const Callbacks& callbacks)
    : FRow(row)
{
    // The row's control name goes to the main input, and its helpers get it plus a suffix: "Set",
    // "Generate", "Browse" or "Open".
    const QString name = QString::fromLatin1(row.Control);
    FWidget = new QWidget(parent);
    auto* line = new QHBoxLayout(FWidget);
    line->setContentsMargins(0, 0, 0, 0);
    switch (row.Kind) {
    case rkMemo:
        FMemo = new QPlainTextEdit(FWidget);
        FMemo->setObjectName(name);
        line->addWidget(FMemo);
        break;
    case rkDate:
    case rkMonthYear:
    case rkOptionalDate:
        if (row.Kind == rkOptionalDate) {
            FDateSet = new QCheckBox(FWidget);
            FDateSet->setObjectName(name + QStringLiteral("Set"));
            line->addWidget(FDateSet);
        }
        FDate = new QDateEdit(FWidget);
        FDate->setObjectName(name);
        FDate->setCalendarPopup(true);
        if (row.Kind == rkMonthYear)
            FDate->setDisplayFormat(QStringLiteral("MM/yyyy"));
        line->addWidget(FDate, 1);
        if (FDateSet) {
            // The date edit starts disabled and follows the check box, so checking it in load also
            // enables the date.
            QObject::connect(FDateSet, &QCheckBox::toggled, FDate, &QWidget::setEnabled);
            FDate->setEnabled(false);
        }
        break;
    case rkEditList:
    case rkFixedList:
        FCombo = new QComboBox(FWidget);
        FCombo->setObjectName(name);
        FCombo->setEditable(row.Kind == rkEditList);
        // Rows without a list of their own offer the categories passed in by the caller.
        FCombo->addItems(row.List == TRowList::None ? categories : RowListItems(row.List));
        line->addWidget(FCombo, 1);
        break;
    default: {
        const bool masked = row.Kind == rkSecret || row.Kind == rkGenerated;
        if (masked) {
            QAction* reveal = nullptr;
            FEdit = NewPasswordEdit(FWidget, name, QString(), &reveal);
        } else {
            FEdit = new QLineEdit(FWidget);
            FEdit->setObjectName(name);
        }
        if (row.Kind == rkIconText) {
            FIcon = newButton(FWidget, QStringLiteral("imgEntryIcon"), QString());
            FIcon->setIconSize(QSize(32, 32));
            FIcon->setAutoRaise(true);
            // The callback is copied into the lambda, and a missing one makes the click do
            // nothing.
            QObject::connect(FIcon, &QToolButton::clicked, FWidget, [cb = callbacks.chooseIcon] {
                if (cb)
                    cb();
            });
            // The icon button goes into FButtons so that setReadOnly disables it, but it is placed
            // before the edit here and skipped by the loop below.
            FButtons << FIcon;
            line->addWidget(FIcon);
        }
        line->addWidget(FEdit, 1);
        // The edit pointer is captured instead of this, and the connections use FWidget as
        // context, so the lambdas only run while the widgets exist.
        QLineEdit* edit = FEdit;
        if (row.Kind == rkGenerated) {
            auto* generate = newButton(FWidget, name + QStringLiteral("Generate"), LwTr("Generate"));
            QObject::connect(generate, &QToolButton::clicked, FWidget, [cb = callbacks.generate, edit] {
                if (cb)
                    cb(*edit);
            });
            FButtons << generate;
        }
        if (row.Kind == rkPath) {
            auto* browse = newButton(FWidget, name + QStringLiteral("Browse"), QStringLiteral("..."));
            QObject::connect(browse, &QToolButton::clicked, FWidget, [cb = callbacks.browse, edit] {
                if (cb)
                    cb(*edit);
            });
            FButtons << browse;
        }
        // Path rows get both Browse and Open buttons; address rows get only Open.
        if (row.Kind == rkAddress || row.Kind == rkPath) {
            auto* open = newButton(FWidget, name + QStringLiteral("Open"), LwTr("Open"));
            QObject::connect(open, &QToolButton::clicked, FWidget, [cb = callbacks.openURL, edit] {
                if (cb)
                    cb(edit->text());
            });
            FButtons << open;
        }
        for (QWidget* button : FButtons)
            if (button != FIcon)
                line->addWidget(button);
        break;
    }
    }
}

QWidget* TEntryRowInput::input() const
{
    // The first widget that exists is the main input; the date edit is the fallback for date rows.
    if (FEdit)
        return FEdit;
    if (FMemo)
        return FMemo;
    if (FCombo)
        return FCombo;
    return FDate;
}

int TEntryRowInput::height() const
{
    return FMemo ? 120 : 44;
}

QString TEntryRowInput::text() const
{
    if (FEdit)
        return FEdit->text();
    if (FMemo)
        return FMemo->toPlainText();
    // Date rows give an empty text; their value goes through date().
    return FCombo ? FCombo->currentText() : QString();
}

void TEntryRowInput::setText(const QString& text)
{
    if (FEdit)
        FEdit->setText(text);
    else if (FMemo)
        FMemo->setPlainText(text);
    else if (FCombo)
        FCombo->setCurrentText(text);
}

QDate TEntryRowInput::date() const
{
    return FDate ? FDate->date() : QDate();
}

void TEntryRowInput::setDate(QDate date)
{
    if (FDate)
        FDate->setDate(date);
}

void TEntryRowInput::load(const TInfo2Item& item)
{
    switch (FRow.Binding) {
    case TRowBinding::ID:
        setText(item.ID);
        break;
    case TRowBinding::User:
        setText(item.GetLogin());
        break;
    case TRowBinding::Password:
        setText(item.GetPass());
        break;
    case TRowBinding::URL:
        setText(item.GetURL());
        break;
    case TRowBinding::Category:
        setText(item.Category);
        break;
    case TRowBinding::Comment:
        setText(item.GetComment());
        break;
    case TRowBinding::Importance:
        // The index is clamped into the importance range, e.g. a stored value above imHigh selects
        // imHigh, so the combo's items must be in importance order.
        FCombo->setCurrentIndex(qBound(int(imLow), int(item.Importance), int(imHigh)));
        break;
    case TRowBinding::EDate:
        // An entry without expiry still shows a date, a year ahead, but with the check box clear.
        setDate(ShownExpiryDate(item.EDate));
        if (FDateSet)
            FDateSet->setChecked(ExpiryDateSet(item.EDate));
        break;
    case TRowBinding::Field: {
        const QString value = fieldValue(item, FRow.Field);
        if (FRow.List == TRowList::CardTypes) {
            // The field holds the card type as a number, read with 0 as the default; an
            // out-of-range number also selects the first type.
            const int type = int(DayNumberOf(value, 0));
            FCombo->setCurrentIndex(type >= 0 && type < FCombo->count() ? type : 0);
        } else if (FRow.Kind == rkDate) {
            // Date fields hold a day number as text; when it cannot be read, today is shown.
            setDate(dateOfDay(double(DayNumberOf(value, qint64(TClock::Today())))));
        } else {
            setText(value);
        }
        break;
    }
    }
}

void TEntryRowInput::save(TInfo2Item& item) const
{
    // Read once for every binding; date rows give an empty text here, which reaches any Also
    // targets below.
    const QString value = text();
    switch (FRow.Binding) {
    case TRowBinding::ID:
        item.ID = value;
        break;
    case TRowBinding::User:
        item.SetLogin(value);
        break;
    case TRowBinding::Password:
        item.SetPass(value);
        break;
    case TRowBinding::URL:
        item.SetURL(value);
        break;
    case TRowBinding::Category:
        item.Category = value;
        break;
    case TRowBinding::Comment:
        item.SetComment(value);
        break;
    case TRowBinding::Importance:
        // Stored as the selected index, so the list order must match the importance values.
        item.Importance = FCombo->currentIndex();
        break;
    case TRowBinding::EDate: {
        // Rows without a check box always save a date.
        const bool set = !FDateSet || FDateSet->isChecked();
        item.EDate = set ? dayOfDate(date()) : NoExpiryDate;
        if (FRow.Also & raMonthYearText)
            setFieldValue(item, 3, date().toString(QStringLiteral("MM/yyyy")));
        if (FRow.Also & raExpiryText)
            setFieldValue(item, 12, set ? QLocale().toString(date(), QLocale::ShortFormat) : LwTr("Never"));
        break;
    }
    case TRowBinding::Field:
        if (FRow.List == TRowList::CardTypes) {
            // With no selection (index -1), type 0 is saved.
            const int type = qMax(0, FCombo->currentIndex());
            setFieldValue(item, FRow.Field, QString::number(type));
            if (FRow.Also & raCardImage) {
                // The card pictures are built-in images, whatever icon the entry had before.
                item.ImageIndex = 54 + type;
                item.ImageCustom = false;
            }
        } else if (FRow.Kind == rkDate) {
            // The date is written as a whole day number in text form, the form load reads back.
            setFieldValue(item, FRow.Field, QString::number(qint64(dayOfDate(date()))));
        } else {
            setFieldValue(item, FRow.Field, value);
        }
        break;
    }
    // The Also flags copy the same text to the login, password or URL after the binding's own
    // write, so they win wherever both set the same value.
    if (FRow.Also & raUser)
        item.SetLogin(value);
    if (FRow.Also & raPassword)
        item.SetPass(value);
    if (FRow.Also & raURL)
        item.SetURL(value);
}

void TEntryRowInput::setReadOnly()
{
    if (FEdit) {
        FEdit->setReadOnly(true);
        // The edit's own actions are disabled as well, since a read-only line edit would still run
        // them.
        for (QAction* action : FEdit->actions())
            action->setEnabled(false);
    }
    if (FMemo)
        FMemo->setReadOnly(true);
    // Combo boxes, date edits and check boxes are disabled instead, and the null ones for this row
    // kind are skipped.
    for (QWidget* w : std::initializer_list<QWidget*>{FCombo, FDate, FDateSet})
        if (w)
            w->setEnabled(false);
    for (QWidget* button : FButtons)
        button->setEnabled(false);
}
