#pragma once

#include "ui/EntryListLogic.h"

#include <QAbstractListModel>
#include <QSet>

class TViewImages;

// The rows of the entry list over the database's own entries: header rows and item rows. Texts are made when a
// row is drawn, so refilling the list costs one pointer per row.
class TEntryListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        DetailRole = Qt::UserRole + 1, // the detail line
        ImageIndexRole,
        IsHeaderRole,
    };

    explicit TEntryListModel(QObject* parent = nullptr);

    // Replaces the rows; `database` decides the images (null: none open).
    void SetRows(TListRows rows, bool searchMode, const TPassFile* database);
    void Clear();
    // Adds rows at the end, keeping the mode, the database, the checks and the selection.
    void AppendRows(const TListRows& rows);
    const TListRows& Rows() const { return FRows; }
    // Removes the item rows of `items` in one pass (the headers stay); the checks of the rest stay.
    void RemoveItems(const QSet<const TInfo2Item*>& items);
    // The row of `item` shows its texts and image again.
    void RefreshItem(const TInfo2Item* item);
    // The entry of an item row; null for a header row or an invalid index.
    TInfo2Item* ItemAt(const QModelIndex& index) const;
    // The row of the first item row holding `item`, or -1.
    int RowOf(const TInfo2Item* item) const;
    // Number of item rows.
    int ItemRowCount() const;
    bool SearchMode() const { return FSearchMode; }
    // The images item rows show (null: none); owned by the caller.
    void SetImages(const TViewImages* images) { FImages = images; }

    // Check mode: item rows carry a check box.
    void SetCheckMode(bool on);
    bool CheckMode() const { return FCheckMode; }
    QList<TInfo2Item*> CheckedItems() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    TListRows FRows;
    bool FSearchMode = false;
    bool FCheckMode = false;
    const TPassFile* FDatabase = nullptr;
    const TViewImages* FImages = nullptr;
    QSet<const TInfo2Item*> FChecked;
};
