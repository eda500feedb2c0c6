/*
 * Covers all screens with a dimmed, frameless, always-on-top overlay and returns the global point
 * of the user's first mouse press on it. A bar at the top offers Cancel, and Escape also rejects.
 * ChooseAutoCompletePoint runs the overlay through the dialog seam and fills `point` only when a
 * point was chosen.
 */
#include "ui/frmAutoCompleteOverlay.h"

#include "crypto/LWException.h"
#include "ui/DialogSeam.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

QRect allDisplays()
{
    // Starts as a null rectangle, so the first union gives that screen's rectangle; with no
    // screens the area stays empty.
    QRect area;
    for (const QScreen* screen : QGuiApplication::screens())
        area = area.united(screen->geometry());
    return area;
}

} // namespace

TfrmAutoCompleteOverlay::TfrmAutoCompleteOverlay(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAutoCompleteOverlay"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    // The translucent background lets the 60-alpha fill in paintEvent dim the windows beneath
    // without hiding them, so the user can aim at a field.
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::CrossCursor);
    setGeometry(allDisplays());

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlBar"));
    bar->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(bar);
    btnCancel = new QPushButton(LwTr("Cancel (Esc)"), bar);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(btnCancel);
    auto* hint = new QLabel(
        LwTr("To complete a form, place the mouse pointer exactly on the first input field and click."), bar);
    hint->setObjectName(QStringLiteral("lblHint"));
    row->addWidget(hint, 1);
    // The bar spans the overlay's full width at its top-left corner, which is the top-left of the
    // union of all screens.
    bar->setGeometry(0, 0, width(), bar->sizeHint().height());
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmAutoCompleteOverlay::choose(QPoint globalPoint)
{
    // The point is stored before accept so that ChosenPoint holds it when exec returns.
    FPoint = globalPoint;
    accept();
}

void TfrmAutoCompleteOverlay::mousePressEvent(QMouseEvent* event)
{
    // The choice is made on the press itself, in global coordinates, so it matches the screen
    // position of the field clicked.
    choose(event->globalPosition().toPoint());
}

void TfrmAutoCompleteOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 60));
    QFont font = painter.font();
    font.setPointSize(28);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QString caption = LwTr("Auto-Complete Mode").toUpper();
    for (const QScreen* screen : QGuiApplication::screens())
        painter.drawText(QRect(mapFromGlobal(screen->geometry().topLeft()), screen->geometry().size()), Qt::AlignCenter,
                         caption);
}

bool ChooseAutoCompletePoint(IDialogSeam& dialogs, QPoint& point)
{
    TfrmAutoCompleteOverlay overlay;
    if (dialogs.execDialog(overlay) != QDialog::Accepted)
        return false;
    // On Cancel or Escape, `point` keeps the value it had.
    point = overlay.ChosenPoint();
    return true;
}
