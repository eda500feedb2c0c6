/*
 * Turns a 16-byte key into round subkeys and runs 16-byte blocks through a Feistel network whose
 * round function is the shared LMD word mix. LbcSetup must fill a context before LbcEncryptBlock
 * uses it, and LbcWipe clears the subkeys afterwards.
 */
#include "crypto/LBCContext.h"

#include "crypto/LmdMix.h"
#include "crypto/Wiping.h"
#include <algorithm>
#include <qendian.h>
#include <utility>

void LbcSetup(TLBCContext& context, const quint8 key[16], int rounds, bool decrypt)
{
    static constexpr quint32 salts[4] = {0x55555555u, 0xAAAAAAAAu, 0x33333333u, 0xCCCCCCCCu};
    const quint32 k0 = qFromLittleEndian<quint32>(key), k1 = qFromLittleEndian<quint32>(key + 4),
                  k2 = qFromLittleEndian<quint32>(key + 8), k3 = qFromLittleEndian<quint32>(key + 12);
    context.Decrypt = decrypt;
    context.Rounds = std::clamp(rounds, 4, 16);
    // Each of the four salts seeds an eight-word state from the key words and yields eight words,
    // so 4 × 8 fills all 32 words, that is, sixteen subkeys.
    for (int i = 0; i < 4; ++i) {
        const quint32 s = salts[i];
        quint32 a = k0, b = s, c = k1, d = s, e = k2, f = s, g = k3, h = s;
        for (int n = 0; n < 8; ++n) {
            // clang-format off
            a ^= b << 11; d += a; b += c;
            b ^= c >> 2;  e += b; c += d;
            c ^= d << 8;  f += c; d += e;
            d ^= e >> 16; g += d; e += f;
            e ^= f << 10; h += e; f += g;
            f ^= g >> 4;  a += f; g += h;
            g ^= h << 8;  b += g; h += a;
            h ^= a >> 9;  c += h; a += b;
            // clang-format on
        }
        const quint32 words[8] = {a, b, c, d, e, f, g, h};
        std::copy(words, words + 8, context.SubKeys + 8 * i);
    }
    if (decrypt) {
        // Example: with 8 rounds, subkeys 0↔7, 1↔6, 2↔5 and 3↔4 are swapped, and subkeys 8..15
        // stay as they are because no round reads them.
        for (int lo = 0, hi = context.Rounds - 1; lo < hi; ++lo, --hi) {
            std::swap(context.SubKeys[2 * lo], context.SubKeys[2 * hi]);
            std::swap(context.SubKeys[2 * lo + 1], context.SubKeys[2 * hi + 1]);
        }
    }
}

void LbcEncryptBlock(const TLBCContext& context, TLBCBlock& block)
{
    quint32 l0 = qFromLittleEndian<quint32>(block.Bytes), l1 = qFromLittleEndian<quint32>(block.Bytes + 4);
    quint32 r0 = qFromLittleEndian<quint32>(block.Bytes + 8), r1 = qFromLittleEndian<quint32>(block.Bytes + 12);
    for (int r = 0; r < context.Rounds; ++r) {
        // The round function mixes the left half with this round's subkey twice, swapping the word
        // pairs in between.
        quint32 aa = l0, bb = context.SubKeys[2 * r], cc = l1, dd = context.SubKeys[2 * r + 1];
        LmdMixWords(aa, bb, cc, dd);
        std::swap(aa, cc);
        std::swap(bb, dd);
        LmdMixWords(aa, bb, cc, dd);
        const quint32 newL0 = r0 ^ aa ^ bb, newL1 = r1 ^ cc ^ dd;
        r0 = l0;
        r1 = l1;
        l0 = newL0;
        l1 = newL1;
    }
    // The halves are stored right-first, which undoes the last round's swap, so the same routine
    // with reversed subkeys inverts the cipher.
    qToLittleEndian(r0, block.Bytes);
    qToLittleEndian(r1, block.Bytes + 4);
    qToLittleEndian(l0, block.Bytes + 8);
    qToLittleEndian(l1, block.Bytes + 12);
}

void LbcWipe(TLBCContext& context)
{
    WipeMemory(context.SubKeys, sizeof context.SubKeys);
}
