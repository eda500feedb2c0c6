/*
 * Tests the LMD digest and the LBC block cipher it uses. The initial digest is checked against hex
 * digits of pi computed here by the Bailey-Borwein-Plouffe formula. Further tests check digests
 * against fixed values, key derivation as a prefix-stable hash of UTF-8 text, incremental updates,
 * and the padding rule, which is rebuilt from the cipher's interface. The last tests cover LBC
 * decryption as the inverse of encryption and the clamping of its round count.
 */
#include "crypto/Lmd.h"
#include "crypto/LBCContext.h"
#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Hexadecimal digit n (from 0) of the fraction of pi by the Bailey-Borwein-Plouffe formula, computed here
// independently of the table the digest starts from.
double bbpSeries(int j, int n)
{
    // Computes frac(sum of 16^(n-k)/(8k+j)). For k <= n, the power is reduced mod r so only
    // fractions are added. The tail k > n adds 20 quickly shrinking terms.
    double sum = 0;
    for (int k = 0; k <= n; ++k) {
        const long long r = 8LL * k + j;
        // This is square-and-multiply for 16^(n-k) mod r. Each product is below r squared, and r
        // is at most 8n+6, so the products fit in long long for the n used here.
        long long power = 1, base = 16 % r;
        for (int e = n - k; e > 0; e >>= 1) {
            if (e & 1)
                power = power * base % r;
            base = base * base % r;
        }
        sum += double(power) / double(r);
        // Dropping the integer part after each term keeps the double's precision for the fraction.
        sum -= std::floor(sum);
    }
    for (int k = n + 1; k <= n + 20; ++k)
        sum += std::pow(16.0, n - k) / double(8 * k + j);
    return sum - std::floor(sum);
}

int piHexDigit(int n)
{
    // By the formula, pi is the sum of 16^-k (4/(8k+1) - 2/(8k+4) - 1/(8k+5) - 1/(8k+6)). Sixteen
    // times the fraction of 16^n pi, truncated, is digit n. Digits 0 and 1 are 2 and 4, which give
    // the byte 0x24.
    double x = 4 * bbpSeries(1, n) - 2 * bbpSeries(4, n) - bbpSeries(5, n) - bbpSeries(6, n);
    x -= std::floor(x);
    return int(x * 16);
}

QByteArray bytesOf(const SecureBytes& bytes)
{
    return bytes.toByteArray();
}

QByteArray randomBytes(QRandomGenerator& rng, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (auto& b : bytes)
        b = char(rng.bounded(256));
    return bytes;
}

TEST(Lmd, InitialDigestIsTheFractionOfPi)
{
    TLMDContext context;
    LmdInit(context);
    const quint8 start[8] = {0x24, 0x3F, 0x6A, 0x88, 0x85, 0xA3, 0x08, 0xD3};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(context.Digest[i], start[i]);
    for (int i = 0; i < 256; ++i) {
        // Each byte holds two hex digits: digit 2i is the high nibble of byte i and digit 2i+1 the
        // low nibble.
        const int expected = piHexDigit(2 * i) << 4 | piHexDigit(2 * i + 1);
        ASSERT_EQ(context.Digest[i], expected) << "byte " << i;
    }
    // A fresh context starts with both indexes at zero and every key word set to 0x55555555.
    EXPECT_EQ(context.DigestIndex, 0u);
    EXPECT_EQ(context.KeyIndex, 0u);
    for (quint32 word : context.Key)
        EXPECT_EQ(word, 0x55555555u);
}

TEST(Lmd, KnownDigests)
{
    // Computed by a separate reference script written from the algorithm description.
    struct Case
    {
        QByteArray input;
        const char* digest32;
    };
    const Case cases[] = {
        {QByteArray(), "0bd132aa831c56ac1f92e61084a342d27e4f9a70b731ca1d0b76a3b9da8ece2c"},
        {QByteArray("password"), "e6d129417c7f3b655d7905303d0522195caaeb171b18a1f68c646b9bafcf4508"},
        {QByteArray("The quick brown fox jumps over the lazy dog"),
         "058958eff07c0273462d697195c0b58debfe999ae9923a497dc3b496e2540a5e"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bytesOf(LmdHash(32, c.input)).toHex(), QByteArray(c.digest32)) << c.input.constData();
}

TEST(Lmd, DeriveKeyIsStableAndShorterKeysArePrefixes)
{
    const QString texts[] = {QString(), QStringLiteral("secret"), QStringLiteral("Pässwörd 東京"),
                             QString(300, QChar(u'z'))};
    for (const QString& text : texts) {
        // For each text, checks that derivation is deterministic and that a 16-byte key is the
        // first 16 bytes of the 32-byte one. It also checks that the result equals the hash of the
        // UTF-8 bytes and that a request above 256 bytes yields only 256.
        const QByteArray key32 = bytesOf(LmdDeriveKey(32, text));
        ASSERT_EQ(key32.size(), 32);
        EXPECT_EQ(bytesOf(LmdDeriveKey(32, text)), key32);
        EXPECT_EQ(bytesOf(LmdDeriveKey(16, text)), key32.left(16));
        EXPECT_EQ(bytesOf(LmdDeriveKey(32, text)), bytesOf(LmdHash(32, text.toUtf8())));
        EXPECT_EQ(LmdDeriveKey(300, text).size(), 256);
    }
    EXPECT_NE(bytesOf(LmdDeriveKey(32, QStringLiteral("secret"))), bytesOf(LmdDeriveKey(32, QStringLiteral("secreT"))));
}

TEST(Lmd, UpdateInPiecesEqualsOneUpdate)
{
    QRandomGenerator rng(7);
    const QByteArray input = randomBytes(rng, 1000);
    const QByteArray whole = bytesOf(LmdHash(32, input));
    // The split points fall on each side of 8 and of 256 bytes, at the very start and one byte
    // before the end.
    for (int split : {1, 7, 8, 9, 255, 256, 257, 999}) {
        TLMDContext context;
        LmdInit(context);
        LmdUpdate(context, QByteArrayView(input).first(split));
        LmdUpdate(context, QByteArrayView(input).sliced(split));
        EXPECT_EQ(bytesOf(LmdFinish(context, 32)), whole) << split;
    }
}

// Finishes without padding: what LmdFinish does after its padding step, built from the cipher's own interface.
QByteArray finishWithoutPadding(const TLMDContext& context)
{
    // The four key words become 16 bytes, low byte first: byte 4i+b is bits 8b..8b+7 of word i.
    // For example, 0x55555555 in every word gives sixteen 0x55 bytes.
    quint8 key[16];
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 4; ++b)
            key[4 * i + b] = quint8(context.Key[i] >> (8 * b));
    TLBCContext cipher;
    // Uses eight rounds, encrypting. Each of the sixteen 16-byte blocks of the 256-byte digest is
    // encrypted on its own, in place.
    LbcSetup(cipher, key, 8, false);
    QByteArray digest(reinterpret_cast<const char*>(context.Digest), 256);
    for (int offset = 0; offset < 256; offset += 16) {
        TLBCBlock block;
        memcpy(block.Bytes, digest.constData() + offset, 16);
        LbcEncryptBlock(cipher, block);
        memcpy(digest.data() + offset, block.Bytes, 16);
    }
    return digest;
}

TEST(Lmd, PadsToTheNextKeyBoundaryAndAFullEightBytesOnIt)
{
    QRandomGenerator rng(11);
    for (int length = 0; length <= 25; ++length) {
        const QByteArray input = randomBytes(rng, length);
        // The padding is a 0x01 byte followed by zeros up to the next multiple of 8. Length 5 gets
        // 01 00 00, and length 8 gets 01 and seven zeros.
        const int padLength = 8 - length % 8; // a full eight bytes when the length is a multiple of 8
        QByteArray padded = input + QByteArray(1, '\x01') + QByteArray(padLength - 1, '\0');
        TLMDContext reference;
        LmdInit(reference);
        LmdUpdate(reference, padded);
        // A key index of zero after the padding confirms that the padded input ends on an 8-byte
        // boundary.
        ASSERT_EQ(reference.KeyIndex, 0u);
        // Asking LmdHash for 256 bytes returns the whole digest, so all sixteen blocks are
        // compared.
        EXPECT_EQ(bytesOf(LmdHash(256, input)), finishWithoutPadding(reference)) << "length " << length;
    }
}

TEST(Lbc, DecryptionContextInvertsEncryptionForEveryRoundCount)
{
    QRandomGenerator rng(3);
    quint8 key[16];
    for (auto& b : key)
        b = quint8(rng.bounded(256));
    for (int rounds = 1; rounds <= 20; ++rounds) {
        TLBCContext enc, dec;
        LbcSetup(enc, key, rounds, false);
        LbcSetup(dec, key, rounds, true);
        // Round counts outside 4..16 are clamped to that range, so rounds 1 to 3 run as 4 and 17
        // to 20 run as 16.
        EXPECT_EQ(enc.Rounds, std::clamp(rounds, 4, 16));
        TLBCBlock block;
        for (auto& b : block.Bytes)
            b = quint8(rng.bounded(256));
        const TLBCBlock original = block;
        LbcEncryptBlock(enc, block);
        // Encryption must change the block before the decryption context restores it.
        EXPECT_NE(memcmp(block.Bytes, original.Bytes, 16), 0);
        LbcEncryptBlock(dec, block);
        EXPECT_EQ(memcmp(block.Bytes, original.Bytes, 16), 0) << "rounds " << rounds;
    }
}

TEST(Lbc, RoundCountsBeyondTheLimitsBehaveAsTheLimits)
{
    const quint8 key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    auto encrypt = [&](int rounds) {
        TLBCContext context;
        LbcSetup(context, key, rounds, false);
        TLBCBlock block;
        LbcEncryptBlock(context, block);
        return QByteArray(reinterpret_cast<const char*>(block.Bytes), 16);
    };
    // 0 clamps to 4 and 100 clamps to 16. The comparison of 4 with 5 shows that the count does
    // matter inside the range.
    EXPECT_EQ(encrypt(0), encrypt(4));
    EXPECT_EQ(encrypt(100), encrypt(16));
    EXPECT_NE(encrypt(4), encrypt(5));
}

} // namespace
