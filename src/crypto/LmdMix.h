#pragma once

#include <QtGlobal>

// The word-mixing sequence shared by the LMD key mixing and the LBC round function (wrapping 32-bit arithmetic).
inline void LmdMixWords(quint32& a, quint32& b, quint32& c, quint32& d)
{
    // clang-format off
    a += d; d += a; a ^= a >> 7;
    b += a; a += b; b ^= b << 13;
    c += b; b += c; c ^= c >> 17;
    d += c; c += d; d ^= d << 9;
    a += d; d += a; a ^= a >> 3;
    b += a; a += b; b ^= b << 7;
    c += b; b += c; c ^= d >> 15;
    d += c; c += d; d ^= d << 11;
    // clang-format on
}
