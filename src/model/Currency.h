#pragma once

#include <QtGlobal>
#include <cmath>

// Fixed-point money amount with four decimal places, held as an integer count of ten-thousandths.
struct TCurrency
{
    qint64 Scaled = 0;

    static constexpr qint64 Scale = 10000;

    static TCurrency FromDouble(double value) { return TCurrency{std::llround(value * Scale)}; }
    double ToDouble() const { return static_cast<double>(Scaled) / Scale; }

    friend bool operator==(TCurrency a, TCurrency b) { return a.Scaled == b.Scaled; }
    friend bool operator!=(TCurrency a, TCurrency b) { return a.Scaled != b.Scaled; }
    friend bool operator<(TCurrency a, TCurrency b) { return a.Scaled < b.Scaled; }
    friend bool operator>(TCurrency a, TCurrency b) { return a.Scaled > b.Scaled; }
};
