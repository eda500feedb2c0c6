/*
 * Builds and runs the About box: a header with a drawn logo, the title and the version line, the
 * copying warning, the maker's notice beside a smaller logo, and two labels styled as links. Every
 * label gets the dialog as its event filter, so a mouse release on any label goes through
 * eventFilter. That handler opens a page for the small logo and the two links, then closes the
 * box. A release on the dialog's own area closes it through mouseReleaseEvent. Pages open only
 * through the IUrlOpener given at construction.
 */
#include "ui/frmAbout.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "settings/GlobalRoutines.h"
#include "ui/DialogSeam.h"
#include "ui/MakerAddresses.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr const char* ProgramTitle = "Lockwell";
// Kept as a plain literal here and passed through LwTr when the label is made.
constexpr const char* CopyingWarning =
    LwTrNoop("Warning: this program is protected by copyright law. Unauthorised copying or distribution of this "
             "program, or of any part of it, may be prosecuted.");
constexpr const char* MakerNotice = LwTrNoop("Copyright (C) the Lockwell developers. All rights reserved.");

// The program's mark: a padlock on a rounded square, drawn so that it needs no image files.
QPixmap drawLogo(int size, const QColor& colour)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The corner radius is a fifth of the side: 12.8 px for the 64 px header logo, 6.4 px for the
    // 32 px one.
    painter.drawRoundedRect(QRectF(0, 0, size, size), size * 0.2, size * 0.2);
    // Every shape below is laid out on a 16 by 16 grid, so one unit is 4 px at size 64 and 2 px at
    // size 32.
    const double unit = size / 16.0;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, unit * 1.5));
    // Qt angles count sixteenths of a degree, so 0 to 180*16 draws the upper half of the ellipse:
    // an arch from x 5 to 11 units whose ends sit at y 6 units.
    painter.drawArc(QRectF(5 * unit, 2.5 * unit, 6 * unit, 7 * unit), 0, 180 * 16);
    // These two short strokes carry the arch's ends down to the top of the body at y 7 units.
    painter.drawLine(QPointF(5 * unit, 6 * unit), QPointF(5 * unit, 7 * unit));
    painter.drawLine(QPointF(11 * unit, 6 * unit), QPointF(11 * unit, 7 * unit));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    QPainterPath body;
    body.addRoundedRect(QRectF(3.5 * unit, 7 * unit, 9 * unit, 6.5 * unit), unit, unit);
    QPainterPath keyhole;
    keyhole.addEllipse(QPointF(8 * unit, 9.6 * unit), 1.1 * unit, 1.1 * unit);
    keyhole.addRect(QRectF(7.5 * unit, 10 * unit, unit, 2 * unit));
    // The keyhole, a circle over a slot, is cut out of the body path, so the rounded square's
    // colour shows through the hole.
    painter.drawPath(body.subtracted(keyhole));
    return pixmap;
}

QLabel* newLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // With PlainText, text that looks like markup in a translation or an address is shown as
    // typed, not rendered.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A label that reads as a link; the box opens its page on a click.
QLabel* newLink(QWidget* parent, const char* name, const char* address)
{
    // It only looks like a link: an underline and the palette's Link colour. The click itself is
    // caught in eventFilter.
    QLabel* label = newLabel(parent, name, QString::fromLatin1(address));
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

TfrmAbout::TfrmAbout(IUrlOpener* opener, QWidget* parent) : QDialog(parent), FOpener(opener)
{
    setObjectName(QStringLiteral("frmAbout"));
    auto* outer = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    imgHeaderLogo = newLabel(this, "imgHeaderLogo", QString());
    header->addWidget(imgHeaderLogo, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    txtName = newLabel(this, "txtName", QString());
    QFont big = txtName->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    txtName->setFont(big);
    txtVersion = newLabel(this, "txtVersion", QString());
    titles->addWidget(txtName);
    titles->addWidget(txtVersion);
    titles->addStretch(1);
    header->addLayout(titles, 1);
    outer->addLayout(header);

    txtWarning = newLabel(this, "txtWarning", LwTr(CopyingWarning));
    txtWarning->setWordWrap(true);
    outer->addWidget(txtWarning);

    auto* maker = new QHBoxLayout;
    Image2 = newLabel(this, "Image2", QString());
    Image2->setPixmap(drawLogo(32, QColor(0x55, 0x5f, 0x6b)));
    Image2->setCursor(Qt::PointingHandCursor);
    maker->addWidget(Image2, 0, Qt::AlignTop);
    txtNotice = newLabel(this, "txtNotice", LwTr(MakerNotice));
    txtNotice->setWordWrap(true);
    maker->addWidget(txtNotice, 1);
    outer->addLayout(maker);

    auto* links = new QFormLayout;
    Text4 = newLink(this, "Text4", HomePageAddress);
    links->addRow(newLabel(this, "Text3", LwTr("Home page:")), Text4);
    Text6 = newLink(this, "Text6", OnlineSupportAddress);
    links->addRow(newLabel(this, "Text5", LwTr("Support:")), Text6);
    outer->addLayout(links);

    // Only labels that exist at this point are filtered, so this must follow the creation of all
    // of them.
    for (QLabel* label : findChildren<QLabel*>())
        label->installEventFilter(this);
    setMinimumWidth(420);
    // FormCreate fills labels made above, so it must run after them.
    FormCreate();
}

void TfrmAbout::FormCreate()
{
    const QString title = QString::fromLatin1(ProgramTitle);
    // The "%s" is replaced after translation, so a translation may put the title anywhere in the
    // sentence.
    setWindowTitle(LwTr("About %s").replace(QStringLiteral("%s"), title));
    txtName->setText(title.toUpper());
    txtVersion->setText(VersionText());
    imgHeaderLogo->setPixmap(drawLogo(64, QColor(0x1f, 0x5f, 0x9f)));
}

QString TfrmAbout::VersionText()
{
    QString version = QCoreApplication::applicationVersion();
    // An empty application version gives "Version unknown"; a version of 2.1 gives "Version 2.1".
    if (version.isEmpty())
        version = LwTr("unknown");
    return LwTr("Version %s").replace(QStringLiteral("%s"), version);
}

void TfrmAbout::Execute(IDialogSeam& dialogs, IUrlOpener* opener, QWidget* parent)
{
    // The box lives on the stack and is destroyed as soon as the dialog seam returns.
    TfrmAbout box(opener, parent);
    dialogs.execDialog(box);
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    // Only mouse releases are taken here; presses and every other event get the default handling.
    if (event->type() != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(watched, event);
    if (watched == Image2)
        Image2Click();
    else if (watched == Text4)
        Text4Click();
    else if (watched == Text6)
        Text6Click();
    // This runs for every filtered label, not just the three clickable ones, so releasing on any
    // label closes the box. Returning true keeps the label itself from handling the release.
    FormMouseUp();
    return true;
}

void TfrmAbout::mouseReleaseEvent(QMouseEvent*)
{
    FormMouseUp();
}

void TfrmAbout::FormMouseUp()
{
    reject();
}

void TfrmAbout::Image2Click()
{
    openPage(HomePageAddress);
}

void TfrmAbout::Text4Click()
{
    openPage(HomePageAddress);
}

void TfrmAbout::Text6Click()
{
    openPage(OnlineSupportAddress);
}

void TfrmAbout::openPage(const char* address)
{
    // With no opener the click opens nothing, but eventFilter still closes the box afterwards.
    if (FOpener)
        OpenURL(*FOpener, QString::fromLatin1(address));
}
