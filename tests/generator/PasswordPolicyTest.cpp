/*
 * Tests the password policy stored in a database: its defaults and the bit each character class
 * maps to, how it is read from a TPassFile, how OptionsConformingTo rewrites generator options to
 * match it, and which message CheckPasswordPolicy returns for the first unmet requirement. The
 * last test ties these together by running the generator on conforming options and checking its
 * output against the policy it followed.
 */
#include "generator/PasswordPolicy.h"
#include "generator/PasswordGenerator.h"
#include "model/Info2Item.h" // PassFile.h needs the complete entry type
#include "model/PassFile.h"

#include <gtest/gtest.h>

namespace {

TPasswordPolicy policy(qint32 minLength, qint32 groups)
{
    TPasswordPolicy p;
    p.PolicyMinLength = minLength;
    p.PolicySelectedGroups = groups;
    return p;
}

} // namespace

TEST(PasswordPolicy, DefaultsAreTheDatabaseDefaults)
{
    const TPasswordPolicy p;
    EXPECT_EQ(p.PolicyMinLength, 10);
    // 15 is 1|2|4|8, the OR of all four group bits below, so the default requires every class.
    EXPECT_EQ(p.PolicySelectedGroups, 15);
    EXPECT_EQ(PolicyGroupOf(ccUpper), 1);
    EXPECT_EQ(PolicyGroupOf(ccLower), 2);
    EXPECT_EQ(PolicyGroupOf(ccNumbers), 4);
    EXPECT_EQ(PolicyGroupOf(ccSpecial), 8);
    EXPECT_EQ(PolicyGroupOf(ccNone), 0);
}

TEST(PasswordPolicy, ReadFromTheDatabase)
{
    TPassFile database;
    // A fresh database must yield the default policy, so its policy fields start at 10 and 15 as
    // well.
    EXPECT_EQ(PasswordPolicyOf(database), TPasswordPolicy{});
    database.PolicyMinLength = 14;
    database.PolicySelectedGroups = 5;
    const TPasswordPolicy p = PasswordPolicyOf(database);
    EXPECT_EQ(p.PolicyMinLength, 14);
    EXPECT_EQ(p.PolicySelectedGroups, 5);
}

TEST(PasswordPolicy, OptionsConformingToThePolicy)
{
    // The length becomes the policy minimum clamped to 8..255, not the starting 40. Each class box
    // follows its group bit: groups 5 = 1|4 checks upper and numbers only, and -1 has every bit
    // set, so all four are checked.
    struct Case
    {
        qint32 minLength, groups;
        int length;
        bool lower, upper, numbers, special;
    } const cases[] = {
        {10, 5, 10, false, true, true, false},
        {10, 15, 10, true, true, true, true},
        {16, 2, 16, true, false, false, false},
        {12, 8, 12, false, false, false, true},
        {0, 15, 8, true, true, true, true}, // the length box's minimum
        {-7, 15, 8, true, true, true, true},
        {300, 15, 255, true, true, true, true}, // and its maximum
        {20, 0, 20, false, false, false, false},
        {10, 0x10 | 1, 10, false, true, false, false}, // bits without meaning are ignored
        {10, -1, 10, true, true, true, true},
    };
    // ExcludeBad is run both ways because the policy never touches it, so it must come out
    // unchanged.
    for (bool excludeBad : {true, false}) {
        TGeneratorOptions before;
        before.ExcludeBad = excludeBad;
        before.MaxLength = 40;
        // Every box starts checked, so an unchecked box in a result can only come from the policy.
        before.Lower = before.Upper = before.Numbers = before.Special = true;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.minLength << " " << c.groups << " " << excludeBad);
            const TGeneratorOptions o = OptionsConformingTo(before, policy(c.minLength, c.groups));
            EXPECT_EQ(o.MaxLength, c.length);
            EXPECT_EQ(o.Lower, c.lower);
            EXPECT_EQ(o.Upper, c.upper);
            EXPECT_EQ(o.Numbers, c.numbers);
            EXPECT_EQ(o.Special, c.special);
            EXPECT_EQ(o.ExcludeBad, excludeBad);
        }
    }
}

TEST(PasswordPolicy, CheckGivesTheFirstUnmetRequirement)
{
    // Messages are compared as exact text, so rewording them breaks these cases. The length
    // message embeds the minimum, as the case with minimum 3 shows.
    const QString tooShort10 = QStringLiteral("The password must be at least 10 characters long.");
    const QString upper = QStringLiteral("The password must contain at least one uppercase letter.");
    const QString lower = QStringLiteral("The password must contain at least one lowercase letter.");
    const QString number = QStringLiteral("The password must contain at least one number.");
    const QString special = QStringLiteral("The password must contain at least one special symbol.");
    // Length is counted in characters, not UTF-16 units: two emoji are four units yet fail a
    // minimum of 3. Case and digits follow Unicode properties, so 'é' is lowercase and U+0663 a
    // digit. Special accepts symbols such as '$', '_', the section sign and emoji, but not a
    // space.
    struct Case
    {
        qint32 minLength, groups;
        QString password;
        QString message;
    } const cases[] = {
        {10, 15, "aB3#efghij", ""},
        {10, 15, "aB3#efghi", tooShort10},
        {10, 15, "", tooShort10},
        {10, 15, "a", tooShort10}, // length is reported before the groups
        {10, 15, "ab3#efghij", upper},
        {10, 15, "AB3#EFGHIJ", lower},
        {10, 15, "aBc#efghij", number},
        {10, 15, "aB3defghij", special},
        {10, 15, "abcdefghij", upper}, // groups in bit order: upper, lower, numbers, special
        {10, 15, "ABCDEFGHIJ", lower},
        {10, 15, "aB3$efghij", ""}, // any punctuation or symbol is special, not only the generator's own
        {10, 15, "aB3_efghij", ""},
        {10, 15, "aB3\u00a7efghij", ""},
        {10, 15, "aB3 efghij", special}, // a space is not
        {10, 5, "AAAAA22222", ""},       // only the selected groups are required
        {10, 5, "aaaaa22222", upper},
        {10, 5, "AAAAAAAAAA", number},
        {10, 0, "          ", ""},
        {0, 15, "", upper},
        {-1, 0, "", ""},
        {1, pgLower, "\u00e9", ""}, // letters beyond ASCII count by their case
        {1, pgLower, "\u00c9", lower},
        {1, pgNumbers, "\u0663", ""}, // any decimal digit
        {3, 0, "\U0001F600\U0001F600", QStringLiteral("The password must be at least 3 characters long.")},
        {3, 0, "\U0001F600\U0001F600\U0001F600", ""}, // characters, not UTF-16 units
        {1, pgSpecial, "\U0001F600", ""},             // an emoji is a symbol
        {2, 0, QString(QChar(0xD800)) + "a", ""},     // a lone surrogate still counts as one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minLength << " " << c.groups << " '" << c.password.toStdString() << "'");
        // An empty message means every requirement is met.
        EXPECT_EQ(CheckPasswordPolicy(c.password, policy(c.minLength, c.groups)), c.message);
    }
}

// What the generator makes under a policy meets that policy, unless all eleven attempts missed a class.
TEST(PasswordPolicy, GeneratedPasswordsConformToThePolicyTheyFollow)
{
    TPasswordGenerator generator;
    // policy(4, 15) still produces 8-character options because conforming lengths never drop below
    // 8, and policy(255, 15) reaches the upper clamp.
    const TPasswordPolicy policies[] = {policy(10, 15), policy(10, 5), policy(8, 8),
                                        policy(4, 15),  policy(30, 3), policy(255, 15)};
    for (const TPasswordPolicy& p : policies) {
        for (bool excludeBad : {true, false}) {
            TGeneratorOptions base;
            base.ExcludeBad = excludeBad;
            // Only ExcludeBad is varied on the default base; the length and class boxes come from
            // the policy.
            const TGeneratorOptions options = OptionsConformingTo(base, p);
            for (int i = 0; i < 50; ++i) {
                int attempts = 0;
                const QString password = generator.Generate(options, &attempts);
                // After the last attempt the generator returns its final candidate even if a class
                // is missing, so only passwords from an earlier, successful attempt are held to
                // the policy.
                if (attempts < TPasswordGenerator::GeneratorAttempts) {
                    EXPECT_EQ(CheckPasswordPolicy(password, p), QString()) << p.PolicyMinLength;
                }
            }
        }
    }
}
