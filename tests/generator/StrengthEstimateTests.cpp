/*
 * Checks the password strength estimate. StrengthLevelOf turns a bit count into one of four levels
 * and is tested at and just below each threshold of 40, 64 and 100. TStrengthEstimate::Of scores
 * text so that words, keyboard rows, sequences and repeats fall below random text of the same
 * length, and its Level always equals StrengthLevelOf(Bits).
 */
#include "generator/StrengthEstimate.h"

#include <gtest/gtest.h>

TEST(StrengthEstimate, LevelsFollowTheBits)
{
    const struct
    {
        double bits;
        TStrengthLevel level;
    } cases[] = {
        {0, slPoor},  {39.9, slPoor}, {40, slWeak},       {63.9, slWeak},
        {64, slGood}, {99.9, slGood}, {100, slExcellent}, {300, slExcellent},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrengthLevelOf(c.bits), c.level) << c.bits;
    EXPECT_EQ(StrengthLevelName(slPoor), QStringLiteral("Poor"));
    EXPECT_EQ(StrengthLevelName(slExcellent), QStringLiteral("Excellent"));
}

TEST(StrengthEstimate, WordsAndPatternsScoreBelowRandomTextOfTheSameLength)
{
    const struct
    {
        const char* password;
        // Each case gives a range, since the estimate only has to land between atLeast and atMost;
        // the failure message shows the bits.
        TStrengthLevel atMost;
        TStrengthLevel atLeast;
    } cases[] = {
        {"", slPoor, slPoor},
        {"password", slPoor, slPoor},
        {"qwertyuiop", slPoor, slPoor},   // a keyboard row
        {"1234567890", slPoor, slPoor},   // a sequence
        {"aaaaaaaaaaaa", slPoor, slPoor}, // a repeat
        {"Password2024!", slWeak, slPoor},
        {"k#9Qv!2xTm@7Lp", slExcellent, slGood},
        {"Xq7!mR2#vL9@tP4$wK8^", slExcellent, slExcellent},
    };
    for (const auto& c : cases) {
        const TStrengthEstimate estimate = TStrengthEstimate::Of(QString::fromLatin1(c.password));
        EXPECT_LE(estimate.Level, c.atMost) << c.password << " " << estimate.Bits;
        EXPECT_GE(estimate.Level, c.atLeast) << c.password << " " << estimate.Bits;
        EXPECT_EQ(estimate.Level, StrengthLevelOf(estimate.Bits));
    }
    // A null string scores exactly zero bits.
    EXPECT_EQ(TStrengthEstimate::Of(QString()).Bits, 0);
    // Same length, same classes: the dictionary word scores far lower.
    EXPECT_LT(TStrengthEstimate::Of(QStringLiteral("Sunshine")).Bits + 10,
              TStrengthEstimate::Of(QStringLiteral("Snhuesni")).Bits);
    // Text beyond ASCII is judged, not refused.
    EXPECT_GT(TStrengthEstimate::Of(QStringLiteral("Grüße aus Köln, Straße 7")).Bits, 40);
}
