/*
 * Checks the character classification and generator option code against a reference model written
 * out here as plain tables. Each of the 128 ASCII code points is classified by expectedClass and
 * expectedLookAlike and compared with CharClassOf, IsLookAlike and LookAlikeSet. The tests then
 * fix the set sizes, compare AllowedSet bit by bit for all 32 checkbox combinations, and pin the
 * option defaults and the length clamp.
 */
#include "generator/CharClasses.h"
#include "generator/GeneratorOptions.h"

#include <QtGlobal>
#include <gtest/gtest.h>
#include <string_view>

namespace {

// Reference tables are kept apart from the code under test, so a change to either side shows up as
// a mismatch here.
constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";
constexpr char kSpecial[] = {'!', '"', '#', '%', '&', '(', ')', '*', '+', '-', '.',
                             '/', ':', ';', '=', '?', '@', '[', ']', '{', '}'};
// Of these, only '"', '0', '1', 'I', 'O' and 'l' fall in a class; the apostrophe, comma, backtick
// and pipe stay ccNone, so excluding them shrinks no class.
constexpr char kLookAlikes[] = {'"', '\'', ',', '0', '1', 'I', 'O', '`', 'l', '|'};

// Tables are searched in the order lower, upper, digits, special, and every other code point,
// control characters and space included, is ccNone.
TCharClass expectedClass(char c)
{
    if (kLower.find(c) != std::string_view::npos)
        return ccLower;
    if (kUpper.find(c) != std::string_view::npos)
        return ccUpper;
    if (kDigits.find(c) != std::string_view::npos)
        return ccNumbers;
    for (char s : kSpecial)
        if (s == c)
            return ccSpecial;
    return ccNone;
}

bool expectedLookAlike(char c)
{
    for (char l : kLookAlikes)
        if (l == c)
            return true;
    return false;
}

} // namespace

TEST(CharClasses, EveryAsciiCodePointHasItsClassAndLookAlikeMark)
{
    for (int c = 0; c < 128; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(CharClassOf(static_cast<char32_t>(c)), expectedClass(static_cast<char>(c)));
        EXPECT_EQ(IsLookAlike(static_cast<char32_t>(c)), expectedLookAlike(static_cast<char>(c)));
        EXPECT_EQ(LookAlikeSet().test(c), expectedLookAlike(static_cast<char>(c)));
    }
}

TEST(CharClasses, NothingOutsideAsciiBelongsToAClass)
{
    // The list also holds '$', which is ASCII but absent from kSpecial, and 0x80 + 'a' (0xE1);
    // both must still be ccNone.
    for (char32_t c : {U'\u00a7', U'$', U'\u00e9', U'\u0100', U'\u2014', U'\U0001F600', char32_t(0x80 + 'a')}) {
        EXPECT_EQ(CharClassOf(c), ccNone) << static_cast<quint32>(c);
        EXPECT_FALSE(IsLookAlike(c)) << static_cast<quint32>(c);
    }
}

TEST(CharClasses, ClassSizes)
{
    EXPECT_EQ(CharClassSet(ccLower).count(), 26u);
    EXPECT_EQ(CharClassSet(ccUpper).count(), 26u);
    EXPECT_EQ(CharClassSet(ccNumbers).count(), 10u);
    EXPECT_EQ(CharClassSet(ccSpecial).count(), 21u);
    EXPECT_EQ(CharClassSet(ccNone).count(), 0u);
    EXPECT_EQ(LookAlikeSet().count(), 10u);
}

// Every combination of the four class boxes and the exclusion box gives the union of the checked classes, less
// the look-alikes when excluded: 1 lower, 2 upper, 2 digits and 1 special character are look-alikes.
TEST(CharClasses, AllowedSetForEveryCombinationOfOptions)
{
    // Sizes are in class-index order. Dropping look-alikes removes 'l' from lower, 'I' and 'O'
    // from upper, '0' and '1' from digits and '"' from special.
    const int full[CharClassCount] = {26, 26, 10, 21};
    const int withoutLookAlikes[CharClassCount] = {25, 24, 8, 20};
    // Bits 0 to 3 select lower, upper, numbers and special, and bit 4 the exclusion; e.g. mask 21
    // (1+4+16) expects 25 + 8 = 33 characters.
    for (int mask = 0; mask < 32; ++mask) {
        TGeneratorOptions options;
        options.Lower = mask & 1;
        options.Upper = mask & 2;
        options.Numbers = mask & 4;
        options.Special = mask & 8;
        options.ExcludeBad = mask & 16;
        SCOPED_TRACE(mask);

        const TCharSet set = options.AllowedSet();
        std::size_t expectedSize = 0;
        for (int k = 0; k < CharClassCount; ++k)
            if (options.Includes(static_cast<TCharClass>(k)))
                expectedSize += options.ExcludeBad ? withoutLookAlikes[k] : full[k];
        EXPECT_EQ(set.count(), expectedSize);
        for (int c = 0; c < 128; ++c) {
            const TCharClass k = expectedClass(static_cast<char>(c));
            const bool expected =
                k != ccNone && options.Includes(k) && !(options.ExcludeBad && expectedLookAlike(static_cast<char>(c)));
            EXPECT_EQ(set.test(c), expected) << c;
        }
    }
}

// The default length is 12 with every box checked. ClampGeneratorLength holds lengths to 8..255,
// so negatives and zero become 8 and 256 becomes 255.
TEST(GeneratorOptions, DefaultsAndLengthLimits)
{
    const TGeneratorOptions defaults;
    EXPECT_EQ(defaults.MaxLength, 12);
    EXPECT_TRUE(defaults.Lower && defaults.Upper && defaults.Numbers && defaults.Special && defaults.ExcludeBad);

    const struct
    {
        int in, out;
    } cases[] = {{-5, 8}, {0, 8}, {4, 8}, {7, 8}, {8, 8}, {12, 12}, {255, 255}, {256, 255}, {100000, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampGeneratorLength(c.in), c.out) << c.in;
}
