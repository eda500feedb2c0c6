#include "crypto/SelfTest.h"

#include "crypto/CipherStreams.h"
#include <QByteArray>
#include <openssl/crypto.h>
#include <openssl/sha.h>

namespace {

// FIPS-197 appendix C: the plaintext 00112233..eeff under the keys 000102..1f of each size.
const QByteArray kPlain = QByteArray::fromHex("00112233445566778899aabbccddeeff");
struct AesCase
{
    int keyLength;
    const char* cipher;
};
constexpr AesCase kAesCases[] = {
    {16, "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {24, "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {32, "8ea2b7ca516745bfeafc49904b496089"},
};

bool aesKnownAnswers()
{
    quint8 key[32];
    for (int i = 0; i < 32; ++i)
        key[i] = quint8(i);
    for (const AesCase& c : kAesCases) {
        // The framing's first block is the plain AES of the first 16 input bytes.
        const QByteArray encrypted = CipherBytesECB(kPlain, key, c.keyLength, true);
        if (encrypted.size() != 32 || encrypted.left(16) != QByteArray::fromHex(c.cipher))
            return false;
        if (CipherBytesECB(encrypted, key, c.keyLength, false) != kPlain)
            return false;
    }
    return true;
}

bool sha1KnownAnswer()
{
    // FIPS 180 example: SHA-1("abc").
    static const QByteArray expected = QByteArray::fromHex("a9993e364706816aba3e25717850c26c9cd0d89d");
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>("abc"), 3, digest);
    return CRYPTO_memcmp(digest, expected.constData(), SHA_DIGEST_LENGTH) == 0;
}

} // namespace

bool CryptoSelfTest()
{
    try {
        return aesKnownAnswers() && sha1KnownAnswer();
    } catch (...) {
        return false;
    }
}
