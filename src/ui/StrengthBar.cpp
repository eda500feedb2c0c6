/*
 * A widget that shows a password's strength. It stacks a thin progress bar over a label.
 * SetPassword estimates the strength, then sets the bar's length from the rounded bits, its chunk
 * colour from the level and the label's text. The constructor calls it with an empty password, so
 * the widget starts out in its empty state.
 */
#include "ui/StrengthBar.h"

#include "crypto/LWException.h"
#include "ui/EntryListLogic.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The bar is full at this many bits; stronger passwords add nothing a user could act on.
constexpr int FullBarBits = 128;

} // namespace

TStrengthBar::TStrengthBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StrengthBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    pbStrength = new QProgressBar(this);
    pbStrength->setObjectName(QStringLiteral("pbStrength"));
    // The bar's range is 0 to FullBarBits, so its value is in bits.
    pbStrength->setRange(0, FullBarBits);
    pbStrength->setTextVisible(false);
    pbStrength->setFixedHeight(8);
    lblStrength = new QLabel(this);
    lblStrength->setObjectName(QStringLiteral("lblStrength"));
    layout->addWidget(pbStrength);
    layout->addWidget(lblStrength);
    SetPassword(QString());
}

QColor TStrengthBar::LevelColour(TStrengthLevel level)
{
    switch (level) {
    case slPoor:
        return QColor(0xd3, 0x2f, 0x2f);
    case slWeak:
        return QColor(0xef, 0x8a, 0x17);
    case slGood:
        return QColor(0x9c, 0xb8, 0x2b);
    case slExcellent:
        return QColor(0x2e, 0x8b, 0x3a);
    }
    // A level not handled above gives a default, invalid QColor.
    return {};
}

void TStrengthBar::SetPassword(const QString& password)
{
    FEstimate = TStrengthEstimate::Of(password);
    // Bits are rounded and capped, e.g. 140.3 bits fills the bar at 128 while the label still says
    // 140.
    pbStrength->setValue(std::min(FullBarBits, int(std::lround(FEstimate.Bits))));
    pbStrength->setStyleSheet(
        QStringLiteral("QProgressBar::chunk { background-color: %1; }").arg(LevelColour(FEstimate.Level).name()));
    // The label is emptied for an empty password, while the bar still shows the estimate of the
    // empty text.
    lblStrength->setText(password.isEmpty() ? QString()
                                            : FormatPlaces(LwTr("Strength: %s (%d bits)"),
                                                           {StrengthLevelName(FEstimate.Level),
                                                            QString::number(std::lround(FEstimate.Bits))}));
}
