#pragma once

#include <QString>
#include <QVector>
#include <functional>

class TInfo2Item;
class TPassFile;

// One row of the details panel. Kinds: 0 text, 1 and 4 text with Copy, 2 secret (masked, Copy and Reveal),
// 3 address (Copy and Open URL), 7 memo.
struct TDetailRow
{
    QString Label; // ":" appended unless it holds one
    QString Value; // for kind 2 the mask, one "*" per character
    int Kind = 0;
    // Kind 2: unprotects the real value at the moment it is revealed or copied.
    std::function<QString()> Secret;
    QString realValue() const { return Secret ? Secret() : Value; }
};

// What the details panel shows for an entry, a folder or nothing.
struct TDetailsContent
{
    QString Title;
    int Image = 0;
    QString TypeLine;
    bool ShowFavorite = false;
    bool Favorite = false; // the entry is in the database's favourites
    bool ShowMemo = false; // the Information class: the memo fills the panel
    QString MemoText;
    QVector<TDetailRow> Rows;
};

// The content for `item` (null: nothing chosen). `nodeCaption` is the chosen tree node's caption (empty: none),
// `itemRows` the number of item rows in the list.
TDetailsContent MakeDetailsContent(TInfo2Item* item, const TPassFile* database, const QString& nodeCaption,
                                   int itemRows);
// Appends a row unless `value` is empty.
void AddDetailRow(QVector<TDetailRow>& rows, const QString& label, const QString& value, int kind);
// Short date of a day number; a date and time of it.
QString ShortDateText(double day);
QString DateTimeText(double day);
