#include "crypto/Pbkdf2.h"

#include "crypto/Wiping.h"
#include <algorithm>
#include <cstring>
#include <qendian.h>

// The HMAC pad states are hashed once per output block and each iteration then costs exactly two SHA-1
// compressions on a prepared block. That needs the block-level SHA-1 interface, deprecated but still provided.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

namespace {

constexpr int kDigest = SHA_DIGEST_LENGTH; // 20
constexpr int kBlock = SHA_CBLOCK;         // 64
constexpr int kDefaultIterations = 4096;

// The two HMAC-SHA1 states after absorbing the key xor ipad and the key xor opad.
struct HmacStates
{
    SHA_CTX inner;
    SHA_CTX outer;

    explicit HmacStates(QByteArrayView password)
    {
        quint8 key[kBlock] = {};
        if (password.size() > kBlock)
            SHA1(reinterpret_cast<const unsigned char*>(password.data()), std::size_t(password.size()), key);
        else if (!password.isEmpty())
            std::memcpy(key, password.data(), std::size_t(password.size()));
        quint8 pad[kBlock];
        for (int i = 0; i < kBlock; ++i)
            pad[i] = key[i] ^ 0x36;
        SHA1_Init(&inner);
        SHA1_Update(&inner, pad, kBlock);
        for (int i = 0; i < kBlock; ++i)
            pad[i] = key[i] ^ 0x5C;
        SHA1_Init(&outer);
        SHA1_Update(&outer, pad, kBlock);
        WipeMemory(key, sizeof key);
        WipeMemory(pad, sizeof pad);
    }
    HmacStates(const HmacStates&) = delete;
    HmacStates& operator=(const HmacStates&) = delete;
    ~HmacStates()
    {
        WipeMemory(&inner, sizeof inner);
        WipeMemory(&outer, sizeof outer);
    }
};

void storeState(const SHA_CTX& state, quint8* out)
{
    qToBigEndian(state.h0, out);
    qToBigEndian(state.h1, out + 4);
    qToBigEndian(state.h2, out + 8);
    qToBigEndian(state.h3, out + 12);
    qToBigEndian(state.h4, out + 16);
}

// A 20-byte message after a 64-byte pad block, padded as SHA-1 pads it: 0x80, zeros, and the bit length 84 * 8.
void prepareBlock(quint8 block[kBlock])
{
    std::memset(block, 0, kBlock);
    block[kDigest] = 0x80;
    qToBigEndian(quint64(kBlock + kDigest) * 8, block + kBlock - 8);
}

// T_i = U_1 ^ ... ^ U_c with U_1 = HMAC(P, S || INT(i)) and U_j = HMAC(P, U_{j-1}).
void computeBlock(const HmacStates& hmac, QByteArrayView salt, quint32 index, int iterations, quint8 out[kDigest])
{
    quint8 innerBlock[kBlock], outerBlock[kBlock];
    prepareBlock(innerBlock);
    prepareBlock(outerBlock);

    SHA_CTX work = hmac.inner;
    quint8 counter[4];
    qToBigEndian(index, counter);
    SHA1_Update(&work, salt.data(), std::size_t(salt.size()));
    SHA1_Update(&work, counter, 4);
    SHA1_Final(outerBlock, &work);
    work = hmac.outer;
    SHA1_Update(&work, outerBlock, kDigest);
    SHA1_Final(innerBlock, &work); // U_1, placed where the next iteration hashes it
    std::memcpy(out, innerBlock, kDigest);

    for (int j = 1; j < iterations; ++j) {
        work = hmac.inner;
        SHA1_Transform(&work, innerBlock);
        storeState(work, outerBlock);
        work = hmac.outer;
        SHA1_Transform(&work, outerBlock);
        storeState(work, innerBlock);
        for (int k = 0; k < kDigest; ++k)
            out[k] ^= innerBlock[k];
    }
    WipeMemory(&work, sizeof work);
    WipeMemory(innerBlock, sizeof innerBlock);
    WipeMemory(outerBlock, sizeof outerBlock);
}

} // namespace

SecureBytes PBKDF2Raw(int keySize, QByteArrayView password, QByteArrayView salt, int iterations)
{
    if (keySize <= 0)
        return {};
    if (iterations <= 0)
        iterations = kDefaultIterations;
    const HmacStates hmac(password);
    SecureBytes result(keySize);
    quint8 block[kDigest];
    for (int offset = 0, index = 1; offset < keySize; offset += kDigest, ++index) {
        computeBlock(hmac, salt, quint32(index), iterations, block);
        std::memcpy(result.data() + offset, block, std::size_t(std::min(kDigest, keySize - offset)));
    }
    WipeMemory(block, sizeof block);
    return result;
}

SecureBytes PBKDF2(int keySize, const QString& password, const QString& salt, int iterations)
{
    QByteArray passwordBytes = password.toUtf8();
    ScopedWipe wipe(passwordBytes);
    return PBKDF2Raw(keySize, QByteArrayView(passwordBytes), QByteArrayView(salt.toUtf8()), iterations);
}
