#pragma once

#include <QString>

// How strong a password is judged to be, from the bits of the estimate.
enum TStrengthLevel { slPoor, slWeak, slGood, slExcellent };

// An estimate of how hard a password is to guess, in bits: the base-2 logarithm of the guesses an attacker who
// knows common words, names, keyboard patterns, repeats, sequences and dates would need. A typed password made of
// dictionary words scores far below a random one of the same length.
struct TStrengthEstimate
{
    double Bits = 0;
    TStrengthLevel Level = slPoor;

    static TStrengthEstimate Of(const QString& password);
};

// The level for an estimate of `bits`: below 40 poor, below 64 weak, below 100 good, else excellent.
TStrengthLevel StrengthLevelOf(double bits);
// The level's name as the user reads it ("Poor", "Weak", "Good", "Excellent"), translated.
QString StrengthLevelName(TStrengthLevel level);
