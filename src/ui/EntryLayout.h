#pragma once

#include "model/InfoTypes.h"

#include <QString>
#include <QStringList>
#include <span>

class TInfo2Item;

// Kinds of input of an entry row. The numbers are the stored layout codes.
enum TRowKind : int {
    rkText = 1,          // one-line text
    rkSecret = 2,        // masked, with a reveal toggle
    rkAddress = 3,       // text with an open button
    rkName = 4,          // one-line text
    rkDate = 5,          // date picker
    rkMonthYear = 6,     // date picker showing "MM/YYYY"
    rkMemo = 7,          // multi-line memo
    rkIconText = 8,      // the entry's icon beside a one-line text
    rkEditList = 9,      // editable drop-down
    rkFixedList = 10,    // fixed drop-down
    rkGenerated = 11,    // masked, reveal toggle and generator
    rkOptionalDate = 12, // date picker with a check box; unchecked means no date
    rkPath = 13,         // text with browse and open buttons
};

// What a row reads and writes.
enum class TRowBinding { ID, User, Password, URL, Category, Importance, EDate, Comment, Field };

// Further values a row writes on saving, besides its own binding.
enum TRowAlso : unsigned {
    raNone = 0,
    raUser = 1,           // the text also becomes the user name
    raPassword = 2,       // ... the password
    raURL = 4,            // ... the URL
    raCardImage = 8,      // the chosen card type also sets the entry image (54 + the type)
    raMonthYearText = 16, // the date is also written to field 3 as "MM/yyyy"
    raExpiryText = 32,    // the date is also written to field 12 as a short date, or "Never" when unchecked
};

// The fixed lists of kind rkFixedList rows.
enum class TRowList { None, Importance, CardTypes };

// One row of an entry's layout, shared by the entry editor and the details panel.
struct TEntryRow
{
    const char* Control; // the input's object name
    int Kind;
    TRowBinding Binding;
    int Field = -1;              // for TRowBinding::Field: the custom field's number
    unsigned Also = raNone;      // TRowAlso flags
    const char* Label = nullptr; // English label; null: the field's display caption
    TRowList List = TRowList::None;
    const char* PanelLabel = nullptr; // the details panel's label where it differs
};

// The rows of a class in order, the "Description" row first; empty for Document, which has its own dialog.
std::span<const TEntryRow> EntryRows(TInfoClass infoClass);

// The translated label of `row` for `item` (a field row without a label of its own shows the field's display
// caption); ":" appended unless it holds one. `panel` picks the details panel's label where it differs.
QString RowLabel(const TEntryRow& row, const TInfo2Item& item, bool panel = false);
// The items of a fixed list, translated where the program translates them.
QStringList RowListItems(TRowList list);
// A whole day number stored as text; `fallback` when the text is no number.
qint64 DayNumberOf(const QString& text, qint64 fallback);
