#pragma once

#include <bitset>
#include <cstddef>

// The generator draws only 7-bit ASCII characters; a character set is one bit per code point 0..127.
using TCharSet = std::bitset<128>;

enum TCharClass { ccNone = -1, ccLower = 0, ccUpper, ccNumbers, ccSpecial };
inline constexpr int CharClassCount = 4;

// The only punctuation the generator ever produces. Deliberately without the section sign and the dollar sign,
// whatever the option's caption shows.
inline constexpr char SpecialChars[] = "!\"#%&()*+-./:;=?@[]{}";

// Characters that are easily mistaken for one another when read or typed; removed on request.
inline constexpr char LookAlikeChars[] = "\"',01IO`l|";

// The class a generated character counts for; ccNone for anything outside the four classes.
TCharClass CharClassOf(char32_t c);

bool IsLookAlike(char32_t c);

// All characters of one class.
TCharSet CharClassSet(TCharClass charClass);

// The set the look-alikes form.
TCharSet LookAlikeSet();
