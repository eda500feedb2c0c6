/*
 * Holds the entry list's rows as one flat vector of header rows and item pointers, and turns each
 * row into a title, detail, image or check state only when the view asks through data(). SetRows
 * and RemoveItems reset the whole model, while AppendRows inserts at the end without a reset.
 * Every change goes through the begin/end pairs, so attached views stay in step. Checks are kept
 * in FChecked by item pointer, apart from the rows; SetRows and SetCheckMode clear them, and
 * CheckedItems reads them back in row order.
 */
#include "ui/EntryListModel.h"

#include "model/Info2Item.h"
#include "ui/ViewImages.h"

#include <utility>

TEntryListModel::TEntryListModel(QObject* parent) : QAbstractListModel(parent) {}

// The database pointer is only stored, and each later data() call reads images through it, so it
// must stay valid until the next SetRows or Clear.
void TEntryListModel::SetRows(TListRows rows, bool searchMode, const TPassFile* database)
{
    beginResetModel();
    FRows = std::move(rows);
    FSearchMode = searchMode;
    FDatabase = database;
    // Old checks are dropped so that none carries over to the new rows, even when these hold the
    // same item pointer.
    FChecked.clear();
    endResetModel();
}

void TEntryListModel::Clear()
{
    SetRows({}, false, nullptr);
}

void TEntryListModel::AppendRows(const TListRows& rows)
{
    if (rows.isEmpty())
        return;
    // The range is inclusive: with 5 rows and 3 appended it is rows 5 to 7. The empty case returns
    // early because the last row would fall below the first.
    beginInsertRows({}, int(FRows.size()), int(FRows.size() + rows.size() - 1));
    FRows.append(rows);
    endInsertRows();
}

void TEntryListModel::RemoveItems(const QSet<const TInfo2Item*>& items)
{
    if (items.isEmpty())
        return;
    beginResetModel();
    // Header rows have a null Item and never match, so a header stays even when its whole group is
    // removed.
    FRows.removeIf([&items](const TListRow& row) { return row.Item && items.contains(row.Item); });
    // Only the removed items lose their checks; checked rows that stay keep theirs.
    for (const TInfo2Item* item : items)
        FChecked.remove(item);
    endResetModel();
}

void TEntryListModel::RefreshItem(const TInfo2Item* item)
{
    // Only the first row holding the item is redrawn, since RowOf stops at the first match; no
    // role list is given, so every role is signalled.
    if (const int row = RowOf(item); row >= 0)
        emit dataChanged(index(row), index(row));
}

TInfo2Item* TEntryListModel::ItemAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= FRows.size())
        return nullptr;
    return FRows[index.row()].Item;
}

int TEntryListModel::RowOf(const TInfo2Item* item) const
{
    if (!item)
        return -1;
    // A linear search over all rows, so each RefreshItem costs time in proportion to the list
    // length.
    for (qsizetype i = 0; i < FRows.size(); ++i)
        if (FRows[i].Item == item)
            return int(i);
    return -1;
}

int TEntryListModel::ItemRowCount() const
{
    int count = 0;
    for (const TListRow& row : FRows)
        count += row.isHeader() ? 0 : 1;
    return count;
}

void TEntryListModel::SetCheckMode(bool on)
{
    // Asking for the current mode does nothing, so the existing checks survive a repeated call.
    if (on == FCheckMode)
        return;
    beginResetModel();
    FCheckMode = on;
    FChecked.clear();
    endResetModel();
}

QList<TInfo2Item*> TEntryListModel::CheckedItems() const
{
    QList<TInfo2Item*> items;
    // Walks the rows rather than the set, so the result follows list order and a checked item that
    // is no longer in the rows is left out.
    for (const TListRow& row : FRows)
        if (row.Item && FChecked.contains(row.Item))
            items.append(row.Item);
    return items;
}

int TEntryListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : int(FRows.size());
}

QVariant TEntryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FRows.size())
        return {};
    const TListRow& row = FRows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return row.isHeader() ? row.Header : RowTitle(*row.Item, FSearchMode);
    case DetailRole:
        return row.isHeader() ? QVariant() : QVariant(RowDetail(*row.Item));
    case ImageIndexRole:
        return row.isHeader() ? QVariant() : QVariant(GetImageIndex(*row.Item, FDatabase));
    case Qt::DecorationRole:
        // Without images set, item rows show no icon, but ImageIndexRole still gives the position.
        if (row.isHeader() || !FImages)
            return {};
        return FImages->Icon(GetImageIndex(*row.Item, FDatabase));
    case IsHeaderRole:
        return row.isHeader();
    case Qt::CheckStateRole:
        // Outside check mode no check state is given, so views draw no check box.
        if (FCheckMode && !row.isHeader())
            return FChecked.contains(row.Item) ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

bool TEntryListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TInfo2Item* item = ItemAt(index);
    // Refuses header rows (null item), roles other than the check state, and any write outside
    // check mode.
    if (role != Qt::CheckStateRole || !FCheckMode || !item)
        return false;
    // Any value other than Qt::Checked, Qt::PartiallyChecked included, unchecks the item.
    if (value.toInt() == Qt::Checked)
        FChecked.insert(item);
    else
        FChecked.remove(item);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags TEntryListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= FRows.size())
        return Qt::NoItemFlags;
    // Headers are enabled but not selectable, so a selection never lands on them.
    if (FRows[index.row()].isHeader())
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (FCheckMode)
        f |= Qt::ItemIsUserCheckable;
    return f;
}
