#pragma once

#include "ui/ViewImages.h"

#include <QListWidget>

// A list of the file browser: rows with a name, a detail line below it and a 32 x 32 image, plus the group headers
// of the recent page. The name, the tag (1 for a folder) and a page's own value travel with each row.
class TFileList : public QListWidget
{
    Q_OBJECT
public:
    explicit TFileList(const QString& name, QWidget* parent = nullptr);

    enum Role { NameRole = Qt::UserRole, TagRole, ValueRole, HeaderRole };
    static constexpr int FolderTag = 1;

    QListWidgetItem* AddRow(const QString& name, const QString& detail, int image, int tag = 0,
                            const QVariant& value = QVariant());
    // A bold row that cannot be chosen, tagged with `tag`.
    QListWidgetItem* AddHeader(const QString& caption, int tag);

    // The chosen row (never a header), or null.
    QListWidgetItem* SelectedRow() const;
    static QString RowName(const QListWidgetItem* row);
    static int RowTag(const QListWidgetItem* row);
    static bool IsHeader(const QListWidgetItem* row);
    // The names of all rows but the headers.
    QStringList RowNames() const;

private:
    QIcon icon(int image) const;

    TViewImages FImages;
    QIcon FBackupIcon;
};
