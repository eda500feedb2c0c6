#include "generator/PasswordGenerator.h"
#include "FakeRandom.h"

#include <QSet>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

using generatortest::TScriptedRandom;

namespace {

TGeneratorOptions makeOptions(int length, bool lower, bool upper, bool numbers, bool special, bool excludeBad)
{
    TGeneratorOptions o;
    o.MaxLength = length;
    o.Lower = lower;
    o.Upper = upper;
    o.Numbers = numbers;
    o.Special = special;
    o.ExcludeBad = excludeBad;
    return o;
}

QByteArray repeated(const QByteArray& part, int times)
{
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

struct ScriptedCase
{
    const char* name;
    TGeneratorOptions options;
    QByteArray script; // every byte must be used: the generator draws exactly these
    QString expected;
    int attempts;
};

const TGeneratorOptions kAll = makeOptions(8, true, true, true, true, true);

std::vector<ScriptedCase> scriptedCases()
{
    return {
        // The low seven bits are used (0xB5 -> '5'); characters outside the set are drawn again.
        {"masking and rejection", makeOptions(8, false, false, true, false, true),
         "01\xB5"
         "a2349876",
         "52349876", 1},
        {"other classes rejected", makeOptions(8, true, false, false, false, false), "A1!abcdefgh", "abcdefgh", 1},
        {"look-alikes rejected", makeOptions(8, false, true, false, false, true), "IOABCDEFGH", "ABCDEFGH", 1},
        {"look-alikes kept when not excluded", makeOptions(8, false, true, false, false, false), "IOABCDEF", "IOABCDEF",
         1},
        {"second attempt supplies the missing special", kAll, "aB3cdefgaB3#efgh", "aB3#efgh", 2},
        {"eleven misses keep the eleventh", kAll, repeated("aaaaaaaa", 10) + "bbbbbbbb", "bbbbbbbb", 11},
        {"shorter than five is accepted at once", makeOptions(3, true, true, true, true, true), "abc", "abc", 1},
        {"five characters must hold every class", makeOptions(5, true, true, true, true, true), "abcdeaB3#e", "aB3#e",
         2},
        {"no class checked draws nothing", makeOptions(12, false, false, false, false, true), "", "", 0},
        {"length zero", makeOptions(0, true, true, true, true, true), "", "", 1},
        {"negative length counts as zero", makeOptions(-3, true, true, true, true, true), "", "", 1},
    };
}

} // namespace

TEST(PasswordGenerator, ScriptedDrawsGiveExactlyTheExpectedPassword)
{
    for (const ScriptedCase& c : scriptedCases()) {
        SCOPED_TRACE(c.name);
        TScriptedRandom random(c.script);
        TPasswordGenerator generator(&random);
        int attempts = -1;
        EXPECT_EQ(generator.Generate(c.options, &attempts), c.expected);
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(random.Remaining(), 0);
    }
}

TEST(PasswordGenerator, LengthAboveTheMaximumIsCapped)
{
    TScriptedRandom random(repeated("a", 255));
    TPasswordGenerator generator(&random);
    EXPECT_EQ(generator.Generate(makeOptions(1000, true, false, false, false, true)), QString(255, u'a'));
}

// Feeding every byte value once must give every allowed character exactly twice: the mapping from random bytes to
// characters has no bias at all, for a set size (77, 83) that does not divide 256.
TEST(PasswordGenerator, EveryByteValueOnceGivesEveryAllowedCharacterTwice)
{
    for (bool excludeBad : {true, false}) {
        SCOPED_TRACE(excludeBad);
        TGeneratorOptions options = makeOptions(0, true, true, true, true, excludeBad);
        const TCharSet allowed = options.AllowedSet();
        options.MaxLength = static_cast<int>(2 * allowed.count());
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        TScriptedRandom random(all);
        TPasswordGenerator generator(&random);
        int attempts = 0;
        const QString password = generator.Generate(options, &attempts);
        EXPECT_EQ(attempts, 1);
        // The last allowed character ('}') comes from byte 0xFD; the bytes for '~' and DEL are left over.
        EXPECT_EQ(random.Remaining(), 2);
        std::array<int, 128> counts{};
        for (QChar ch : password)
            ++counts.at(ch.unicode());
        for (int c = 0; c < 128; ++c)
            EXPECT_EQ(counts[c], allowed.test(c) ? 2 : 0) << c;
    }
}

// With the secure source: the length, the set, and (whenever an attempt succeeded) every checked class present.
TEST(PasswordGenerator, SecureSourceGivesPasswordsOfTheChosenShape)
{
    const TGeneratorOptions shapes[] = {
        TGeneratorOptions{},
        makeOptions(8, true, true, true, true, false),
        makeOptions(8, false, true, true, false, true),
        makeOptions(255, true, true, true, true, true),
    };
    TPasswordGenerator generator;
    for (const TGeneratorOptions& options : shapes) {
        SCOPED_TRACE(options.MaxLength);
        const TCharSet allowed = options.AllowedSet();
        QSet<QString> seen;
        for (int i = 0; i < 200; ++i) {
            int attempts = 0;
            const QString password = generator.Generate(options, &attempts);
            ASSERT_EQ(password.size(), options.MaxLength);
            ASSERT_GE(attempts, 1);
            ASSERT_LE(attempts, TPasswordGenerator::GeneratorAttempts);
            std::array<bool, CharClassCount> used{};
            for (QChar ch : password) {
                ASSERT_LT(ch.unicode(), 128);
                ASSERT_TRUE(allowed.test(ch.unicode())) << int(ch.unicode());
                used[CharClassOf(ch.unicode())] = true;
            }
            if (attempts < TPasswordGenerator::GeneratorAttempts) {
                for (int k = 0; k < CharClassCount; ++k)
                    EXPECT_EQ(used[k], options.Includes(static_cast<TCharClass>(k))) << k;
            }
            seen.insert(password);
        }
        // Two equal passwords of 8 or more characters from 70+ symbols: chance below 1e-10.
        EXPECT_EQ(seen.size(), 200);
    }
}

namespace {

// Smallest threshold x with P(chi-square_df >= x) <= e^-50, from the Chernoff bound
// P(X >= t*df) <= (t * e^(1-t))^(df/2) for t > 1.
double chiSquareThreshold(int df)
{
    double lo = 1.0, hi = 1000.0;
    for (int i = 0; i < 200; ++i) {
        const double t = (lo + hi) / 2;
        if (df / 2.0 * (t - 1 - std::log(t)) >= 50.0)
            hi = t;
        else
            lo = t;
    }
    return hi * df;
}

} // namespace

// Every allowed character is drawn, and the counts fit a uniform distribution: a chi-square bound whose false
// alarm probability is below e^-50 per set, while a modulo bias (some characters 4/3 as likely as others) would
// exceed it more than tenfold at this sample size. Single classes cannot fail an attempt, so no retry skews them;
// the full set uses length 255, where a retry happens with probability below 1e-12.
TEST(PasswordGenerator, SecureSourceDrawsEveryAllowedCharacterUniformly)
{
    const TGeneratorOptions sets[] = {
        makeOptions(255, true, false, false, false, true), makeOptions(255, true, false, false, false, false),
        makeOptions(255, false, true, false, false, true), makeOptions(255, false, true, false, false, false),
        makeOptions(255, false, false, true, false, true), makeOptions(255, false, false, true, false, false),
        makeOptions(255, false, false, false, true, true), makeOptions(255, false, false, false, true, false),
        makeOptions(255, true, true, true, true, true),    makeOptions(255, true, true, true, true, false),
    };
    constexpr int kExpectedPerCharacter = 2000;
    TPasswordGenerator generator;
    for (const TGeneratorOptions& options : sets) {
        const TCharSet allowed = options.AllowedSet();
        const int m = static_cast<int>(allowed.count());
        SCOPED_TRACE(m);
        const qint64 total = qint64(kExpectedPerCharacter) * m;
        std::array<qint64, 128> counts{};
        qint64 drawn = 0;
        while (drawn < total) {
            const QString password = generator.Generate(options);
            for (QChar ch : password) {
                if (drawn == total)
                    break;
                ++counts.at(ch.unicode());
                ++drawn;
            }
        }
        double chiSquare = 0;
        for (int c = 0; c < 128; ++c) {
            if (!allowed.test(c)) {
                EXPECT_EQ(counts[c], 0) << c;
                continue;
            }
            EXPECT_GT(counts[c], 0) << c;
            const double d = counts[c] - double(kExpectedPerCharacter);
            chiSquare += d * d / kExpectedPerCharacter;
        }
        EXPECT_LT(chiSquare, chiSquareThreshold(m - 1));
    }
}

TEST(PasswordGenerator, ChiSquareThresholdIsTightEnoughToCatchModuloBias)
{
    // The bias `byte % 77` would cause: 25 characters at 4/256, 52 at 3/256, 2000 expected each.
    const int m = 77;
    const double n = 2000.0 * m;
    double chiSquare = 25 * std::pow(n * 4 / 256 - 2000, 2) / 2000 + 52 * std::pow(n * 3 / 256 - 2000, 2) / 2000;
    EXPECT_GT(chiSquare, 10 * chiSquareThreshold(m - 1));
    // and the threshold is far above the mean (df) so that honest samples pass.
    EXPECT_GT(chiSquareThreshold(m - 1), 2.5 * (m - 1));
    EXPECT_GT(chiSquareThreshold(7), 8.0 * 7);
}
