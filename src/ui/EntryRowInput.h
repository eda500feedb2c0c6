#pragma once

#include "ui/EntryLayout.h"

#include <QDate>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;
class TInfo2Item;

// The input of one row of the editor's main page: made from the row of the class layout, filled from an entry and
// written back into one. The buttons beside an input (reveal, open, browse, generate, the icon) are made here too;
// what they do outside the input is left to the callbacks.
class TEntryRowInput
{
public:
    struct Callbacks
    {
        std::function<void(const QString& url)> openURL; // open buttons
        std::function<void(QLineEdit& edit)> browse;     // kind rkPath's browse button
        std::function<void(QLineEdit& edit)> generate;   // kind rkGenerated's generate button
        std::function<void()> chooseIcon;                // the icon beside the description
    };

    // Makes the input inside `parent`; `categories` fill the category drop-down.
    TEntryRowInput(const TEntryRow& row, QWidget* parent, const QStringList& categories, const Callbacks& callbacks);

    const TEntryRow& row() const { return FRow; }
    // The widget to place beside the label (the input with its buttons).
    QWidget* widget() const { return FWidget; }
    // The widget that takes the focus.
    QWidget* input() const;
    QToolButton* iconButton() const { return FIcon; }
    // Height of the row in layout units: 44, a memo 120.
    int height() const;

    void load(const TInfo2Item& item);
    void save(TInfo2Item& item) const;
    // Text inputs become read-only; lists, dates, check boxes and buttons are disabled.
    void setReadOnly();

private:
    QString text() const;
    void setText(const QString& text);
    QDate date() const;
    void setDate(QDate date);

    const TEntryRow& FRow;
    QWidget* FWidget = nullptr;
    QLineEdit* FEdit = nullptr;
    QPlainTextEdit* FMemo = nullptr;
    QComboBox* FCombo = nullptr;
    QDateEdit* FDate = nullptr;
    QCheckBox* FDateSet = nullptr;
    QToolButton* FIcon = nullptr;
    QList<QWidget*> FButtons;
};

// The date a date row shows for a stored date: the date itself while it is below "never", otherwise a year from
// today.
QDate ShownExpiryDate(double stored);
// Whether an optional date row's box is ticked for a stored date.
bool ExpiryDateSet(double stored);
