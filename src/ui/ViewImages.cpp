#include "ui/ViewImages.h"

#include "model/IconItem.h"
#include "model/PassFile.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>
#include <exception>

namespace {

// Icons are drawn on a 32-unit grid at one and two times their size.
constexpr int IconUnits = 32;

using Drawing = void (*)(QPainter&, const QColor&);

void drawKey(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour.darker(160), 1.5));
    p.setBrush(colour);
    p.drawEllipse(QRectF(3, 9, 14, 14));
    p.drawRect(QRectF(15, 14, 14, 4));
    p.drawRect(QRectF(23, 18, 3, 5));
    p.drawRect(QRectF(18, 18, 3, 4));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7, 13.5, 5, 5));
}

void drawFolder(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour.darker(150), 1.5));
    p.setBrush(colour.lighter(115));
    QPainterPath tab;
    tab.moveTo(3, 9);
    tab.lineTo(3, 6);
    tab.lineTo(12, 6);
    tab.lineTo(15, 9);
    p.drawPath(tab);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(3, 9, 26, 18), 2, 2);
}

void drawDatabase(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour.darker(160), 1.5));
    p.setBrush(colour);
    p.drawRect(QRectF(6, 8, 20, 17));
    p.drawEllipse(QRectF(6, 20, 20, 8));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(6.8, 8, 18.4, 16));
    p.setPen(QPen(colour.darker(160), 1.5));
    p.setBrush(colour.lighter(130));
    p.drawEllipse(QRectF(6, 4, 20, 8));
}

void drawStar(QPainter& p, const QColor& colour)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? 5.5 : 13.0;
        const double angle = M_PI / 5 * i - M_PI / 2;
        star << QPointF(16 + radius * std::cos(angle), 17 + radius * std::sin(angle));
    }
    p.setPen(QPen(colour.darker(150), 1.5));
    p.setBrush(colour);
    p.drawPolygon(star);
}

void drawMagnifier(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    p.setPen(QPen(colour, 2.5));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QRectF(4, 4, 17, 17));
}

void drawBin(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour.darker(160), 1.5));
    p.setBrush(colour);
    QPolygonF body;
    body << QPointF(8, 10) << QPointF(24, 10) << QPointF(22.5, 28) << QPointF(9.5, 28);
    p.drawPolygon(body);
    p.drawRect(QRectF(5, 6, 22, 4));
    p.drawRect(QRectF(13, 3, 6, 3));
    for (double x : {12.5, 16.0, 19.5})
        p.drawLine(QPointF(x, 13), QPointF(x, 25));
}

QIcon paint(Drawing drawing, const QColor& colour)
{
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(IconUnits * scale, IconUnits * scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        drawing(p, colour);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A picture stored in the database; a null icon when it cannot be read.
QPixmap pictureOf(const TIconItem& item, bool small)
{
    QPixmap pixmap;
    try {
        const QByteArray picture = item.Picture(small);
        if (!picture.isEmpty())
            pixmap.loadFromData(picture);
    } catch (const std::exception&) {
        // A damaged picture stream: the icon falls back to the default image.
    }
    return pixmap;
}

} // namespace

TViewImages::TViewImages()
{
    FBuiltIn.reserve(CustomImageOffset);
    // The positions without a role of their own hold keys in colours spread round the colour wheel, so that
    // entries given different images stay apart.
    for (int position = 0; position < CustomImageOffset; ++position)
        FBuiltIn.append(paint(drawKey, QColor::fromHsv((position * 47) % 360, 150, 220)));
    FBuiltIn[ImageDefaultEntry] = paint(drawKey, QColor(230, 180, 40));
    FBuiltIn[ImageSearchResults] = paint(drawMagnifier, QColor(60, 90, 140));
    FBuiltIn[ImageDatabaseRoot] = paint(drawDatabase, QColor(70, 130, 200));
    FBuiltIn[ImageFavorites] = paint(drawStar, QColor(250, 200, 30));
    FBuiltIn[ImageDefaultFolder] = paint(drawFolder, QColor(240, 190, 80));
    FBuiltIn[ImageRecycleBin] = paint(drawBin, QColor(150, 160, 170));
}

void TViewImages::SetDatabase(const TPassFile* database)
{
    FCustom.clear();
    if (!database)
        return;
    FCustom.reserve(database->IconItems.Count());
    for (int i = 0; i < database->IconItems.Count(); ++i) {
        const TIconItem& item = *database->IconItems[i];
        QIcon icon;
        for (bool small : {true, false}) {
            const QPixmap pixmap = pictureOf(item, small);
            if (!pixmap.isNull())
                icon.addPixmap(pixmap);
        }
        FCustom.append(icon.isNull() ? FBuiltIn[ImageDefaultEntry] : icon);
    }
}

QIcon TViewImages::Icon(int position) const
{
    if (position >= 0 && position < FBuiltIn.size())
        return FBuiltIn[position];
    const int custom = position - CustomImageOffset;
    if (custom >= 0 && custom < FCustom.size())
        return FCustom[custom];
    return FBuiltIn[ImageDefaultEntry];
}
