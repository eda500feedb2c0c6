/*
 * Builds the file browser's rows on a QListWidget. Each row's name, tag and value ride in item
 * data roles, and headers are marked by HeaderRole. The static accessors read these roles back, so
 * callers never parse the shown two-line text.
 */
#include "ui/FileList.h"

#include "ui/EntryListLogic.h"
#include "ui/FileRows.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The database image with a circular arrow in its corner: a copy kept for going back to.
QIcon backupIcon(const QIcon& database)
{
    // Drawn on a 32 x 32 copy of the database image: a white disc in the lower-right corner, a
    // green arc of 270 degrees starting at 60 degrees (Qt counts in sixteenths, hence 60 * 16),
    // and a triangle as its arrowhead.
    QPixmap picture = database.pixmap(32, 32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(QRectF(15, 15, 17, 17));
    p.setPen(QPen(QColor(40, 140, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(18.5, 18.5, 10, 10), 60 * 16, 270 * 16);
    p.setBrush(QColor(40, 140, 60));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(25, 15.5), QPointF(30, 18.5), QPointF(25, 21.5)}));
    return QIcon(picture);
}

} // namespace

TFileList::TFileList(const QString& name, QWidget* parent) : QListWidget(parent)
{
    setObjectName(name);
    setIconSize(QSize(32, 32));
    setUniformItemSizes(false);
    // Built once here; icon() hands out this same icon for every backup row.
    FBackupIcon = backupIcon(FImages.Icon(ImageDatabaseFile));
}

QIcon TFileList::icon(int image) const
{
    if (image == ImageBackupFile)
        return FBackupIcon;
    return image == ImageNoFile ? QIcon() : FImages.Icon(image);
}

QListWidgetItem* TFileList::AddRow(const QString& name, const QString& detail, int image, int tag,
                                   const QVariant& value)
{
    // The shown text holds the name and the detail on two lines; the bare name is kept in NameRole
    // for RowName.
    auto* row = new QListWidgetItem(icon(image), name + QLatin1Char('\n') + detail, this);
    row->setData(NameRole, name);
    row->setData(TagRole, tag);
    row->setData(ValueRole, value);
    row->setToolTip(detail);
    return row;
}

QListWidgetItem* TFileList::AddHeader(const QString& caption, int tag)
{
    auto* header = new QListWidgetItem(caption, this);
    header->setData(TagRole, tag);
    header->setData(HeaderRole, true);
    header->setFlags(Qt::ItemIsEnabled);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    return header;
}

QListWidgetItem* TFileList::SelectedRow() const
{
    QListWidgetItem* row = currentItem();
    // The current item can be unselected, for example after the selection was cleared, so both are
    // checked.
    return row && row->isSelected() && !IsHeader(row) ? row : nullptr;
}

QString TFileList::RowName(const QListWidgetItem* row)
{
    return row ? row->data(NameRole).toString() : QString();
}

int TFileList::RowTag(const QListWidgetItem* row)
{
    return row ? row->data(TagRole).toInt() : 0;
}

bool TFileList::IsHeader(const QListWidgetItem* row)
{
    return row && row->data(HeaderRole).toBool();
}

QStringList TFileList::RowNames() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i)
        if (!IsHeader(item(i)))
            names << RowName(item(i));
    return names;
}
