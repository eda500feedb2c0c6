/*
 * Sorts characters into the generator's four ASCII classes and builds 128-bit sets from them.
 * CharClassSet scans every code point 0..127 through CharClassOf, so the sets and the
 * classification always agree.
 */
#include "generator/CharClasses.h"

#include <string_view>

namespace {

bool inRange(char32_t c, char first, char last)
{
    return c >= static_cast<char32_t>(first) && c <= static_cast<char32_t>(last);
}

bool isOneOf(char32_t c, std::string_view chars)
{
    // The c < 128 test keeps a wider code point from being narrowed by the char cast into one of
    // the listed characters.
    return c < 128 && chars.find(static_cast<char>(c)) != std::string_view::npos;
}

TCharSet setOf(std::string_view chars)
{
    TCharSet set;
    for (char c : chars)
        set.set(static_cast<unsigned char>(c));
    return set;
}

} // namespace

TCharClass CharClassOf(char32_t c)
{
    if (inRange(c, 'a', 'z'))
        return ccLower;
    if (inRange(c, 'A', 'Z'))
        return ccUpper;
    if (inRange(c, '0', '9'))
        return ccNumbers;
    if (isOneOf(c, SpecialChars))
        return ccSpecial;
    return ccNone;
}

bool IsLookAlike(char32_t c)
{
    return isOneOf(c, LookAlikeChars);
}

TCharSet CharClassSet(TCharClass charClass)
{
    TCharSet set;
    if (charClass == ccNone)
        return set;
    for (char32_t c = 0; c < set.size(); ++c)
        if (CharClassOf(c) == charClass)
            set.set(c);
    return set;
}

TCharSet LookAlikeSet()
{
    return setOf(LookAlikeChars);
}
