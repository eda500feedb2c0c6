/*
 * Builds the icons of the view's image list: built-in pictures are painted with QPainter on a
 * 32-unit grid, and the open database's custom pictures are decoded from their stored bytes. Each
 * draw function only paints in grid units, and paint scales the painter so that one drawing fills
 * both the 32- and the 64-pixel pixmap of an icon. The constructor fills every built-in position
 * first, SetDatabase then replaces the custom list, and Icon looks in the built-ins, then in the
 * custom icons shifted by CustomImageOffset, falling back to the default entry image.
 */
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

// The outline pen is a darker shade of the fill; the white hole is drawn last so that it sits on
// top of the bow's fill.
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

// The tab path is left open, but its brush still fills it; the body's rounded rectangle is drawn
// after it and covers the tab's lower edge.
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

// A cylinder: the outlined body and bottom ellipse, then a pen-less rectangle inset by 0.8 units
// repaints the inside over the bottom ellipse's upper arc while keeping the side outlines, and the
// lighter top ellipse goes on last.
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

// Ten points, 36 degrees apart, alternate between radius 13 (even i) and 5.5; the start angle of
// minus 90 degrees puts point 0 straight up, at (16, 4).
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

// The handle is drawn first so that the lens, drawn over it, hides its inner end; the lens fill
// does not depend on `colour`.
void drawMagnifier(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    p.setPen(QPen(colour, 2.5));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QRectF(4, 4, 17, 17));
}

// The body narrows towards the bottom (16 units wide at the top, 13 at the bottom); the three ribs
// use the outline pen.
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

// The stripe is inset by 0.8 units so that the card's outline stays visible at both ends; the
// stripe and chip colours are fixed.
void drawCard(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour.darker(170), 1.5));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(2, 7, 28, 19), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(QRectF(2.8, 11, 26.4, 4));
    p.setBrush(QColor(235, 205, 110));
    p.drawRoundedRect(QRectF(6, 18, 6, 5), 1, 1);
}

// A sheet of paper with a folded corner; `lines` rules on it.
void drawSheet(QPainter& p, const QColor& colour, int lines)
{
    p.setPen(QPen(colour.darker(170), 1.5));
    p.setBrush(Qt::white);
    QPolygonF sheet;
    // The top-right corner is cut off from (20, 3) to (26, 9); the triangle drawn next fills that
    // cut in a lighter shade.
    sheet << QPointF(7, 3) << QPointF(20, 3) << QPointF(26, 9) << QPointF(26, 29) << QPointF(7, 29);
    p.drawPolygon(sheet);
    p.setBrush(colour.lighter(150));
    QPolygonF corner;
    corner << QPointF(20, 3) << QPointF(20, 9) << QPointF(26, 9);
    p.drawPolygon(corner);
    p.setPen(QPen(colour, 1.5));
    // Rule i lies at y = 13 + 3.5i, so four rules reach y = 23.5; zero rules leave a plain sheet.
    for (int i = 0; i < lines; ++i)
        p.drawLine(QPointF(10, 13 + 3.5 * i), QPointF(23, 13 + 3.5 * i));
}

void drawNote(QPainter& p, const QColor& colour)
{
    drawSheet(p, colour, 4);
}

void drawLicense(QPainter& p, const QColor& colour)
{
    // Only two rules, so that the red seal at y 19 to 27 does not cross them.
    drawSheet(p, colour, 2);
    p.setPen(QPen(colour.darker(150), 1.2));
    p.setBrush(QColor(220, 60, 60));
    p.drawEllipse(QRectF(14, 19, 8, 8));
}

void drawIdentity(QPainter& p, const QColor& colour)
{
    p.setPen(QPen(colour.darker(160), 1.5));
    p.setBrush(colour);
    p.drawEllipse(QRectF(10, 3, 12, 12));
    QPainterPath body;
    body.moveTo(4, 29);
    body.cubicTo(4, 17, 28, 17, 28, 29);
    body.closeSubpath();
    p.drawPath(body);
}

// The translation is applied after the scale, so it is in scaled units: the database's grid origin
// lands at (7.15, 9.9) and its top ellipse, x 6 to 26, spans x 10.45 to 21.45 on the sheet.
void drawDatabaseFile(QPainter& p, const QColor& colour)
{
    drawSheet(p, colour, 0);
    p.scale(0.55, 0.55);
    p.translate(13, 18);
    drawDatabase(p, colour);
}

// Each pass uses a new transparent pixmap of 32 or 64 pixels and scales the painter by 1 or 2, so
// the grid units map onto it; the painter is ended before the pixmap is added to the icon.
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
    // An empty picture, or bytes that loadFromData cannot read, leave the pixmap null, and callers
    // test for that.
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
    // The loop must run first: it makes every position up to CustomImageOffset exist, and the
    // assignments that follow overwrite chosen positions by index. With hue = position * 47 mod
    // 360, position 3 gets hue 141 and position 8 gets 376 mod 360 = 16.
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
    FBuiltIn[ImageCreditCard] = paint(drawCard, QColor(70, 120, 200));
    FBuiltIn[ImageLicense] = paint(drawLicense, QColor(90, 110, 140));
    FBuiltIn[ImageIdentity] = paint(drawIdentity, QColor(110, 170, 110));
    FBuiltIn[ImageInformation] = paint(drawNote, QColor(200, 160, 60));
    // The card types in their own colours, so that cards of different kinds stay apart in a list.
    for (int type = 0; type < CardTypeImages; ++type)
        FBuiltIn[ImageCardTypes + type] = paint(drawCard, QColor::fromHsv((200 + type * 51) % 360, 160, 200));
    FBuiltIn[ImageDatabaseFile] = paint(drawDatabaseFile, QColor(70, 130, 200));
}

void TViewImages::SetDatabase(const TPassFile* database)
{
    // Cleared first, so that a new database, or none, never keeps the icons of the one before.
    FCustom.clear();
    if (!database)
        return;
    FCustom.reserve(database->IconItems.Count());
    // Exactly one icon per icon item, so the item's index in IconItems is its index in FCustom;
    // the small and the large picture both go into the same icon.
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
    // FBuiltIn holds CustomImageOffset icons, so a position past it is a custom one:
    // CustomImageOffset + 2 gives FCustom[2]; a negative position, or one past both lists, gives
    // the default entry image.
    if (position >= 0 && position < FBuiltIn.size())
        return FBuiltIn[position];
    const int custom = position - CustomImageOffset;
    if (custom >= 0 && custom < FCustom.size())
        return FCustom[custom];
    return FBuiltIn[ImageDefaultEntry];
}
