#pragma once

#include "generator/StrengthEstimate.h"

#include <QColor>
#include <QWidget>

class QLabel;
class QProgressBar;

// Shows how strong a password is: a bar coloured by its level (red, orange, yellow-green, green) and a line with
// the level and the estimated bits. Empty for an empty password. Placed under a password input and given its text
// on every change (connect the input's textChanged to SetPassword).
class TStrengthBar : public QWidget
{
    Q_OBJECT
public:
    explicit TStrengthBar(QWidget* parent = nullptr);

    void SetPassword(const QString& password);
    const TStrengthEstimate& Estimate() const { return FEstimate; }
    // The colour the bar shows for a level.
    static QColor LevelColour(TStrengthLevel level);

    QProgressBar* pbStrength;
    QLabel* lblStrength;

private:
    TStrengthEstimate FEstimate;
};
