/*
 * Helpers shared by the crypto tests. runFraming drives a framing function from an in-memory
 * source buffer into a target buffer and returns what was written. rawAes runs OpenSSL AES over
 * whole blocks to give reference values. ecbFor and cbcFor pick the AES variant by key length, and
 * randomBytes fills test input from a seeded generator.
 */
#pragma once

#include "crypto/CipherStreams.h"
#include <QBuffer>
#include <QByteArray>
#include <QRandomGenerator>
#include <openssl/evp.h>

// Small helpers of the crypto tests: running the framings over byte arrays and raw AES for reference values.
namespace cryptotest {

using Framing = void (*)(QIODevice&, QIODevice&, const quint8*, int, bool, const TProgressCallback&);

// The source is opened read-only and the target write-only before the call. Everything the framing
// writes lands in the target's internal array, which is returned whole.
inline QByteArray runFraming(Framing framing, const QByteArray& input, const QByteArray& key, bool encrypt,
                             const TProgressCallback& progress = {})
{
    QBuffer source;
    source.setData(input);
    source.open(QIODevice::ReadOnly);
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    framing(source, target, reinterpret_cast<const quint8*>(key.constData()), int(key.size()), encrypt, progress);
    return target.data();
}

// Plain AES of whole blocks without padding, in the mode given (EVP_aes_*_ecb or _cbc).
inline QByteArray rawAes(const EVP_CIPHER* cipher, const QByteArray& key, const QByteArray& data, bool encrypt,
                         const QByteArray& iv = {})
{
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, cipher, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                      iv.isEmpty() ? nullptr : reinterpret_cast<const unsigned char*>(iv.constData()), encrypt);
    // With padding off, data must be a whole number of 16-byte blocks. No EVP_CipherFinal_ex call
    // follows, so the update step alone produces the output.
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    QByteArray out(data.size(), '\0');
    int len = 0;
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                     reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
    EVP_CIPHER_CTX_free(ctx);
    // Shrinks the output to the byte count EVP_CipherUpdate reported.
    out.resize(len);
    return out;
}

inline const EVP_CIPHER* ecbFor(int keyLength)
{
    // Any length other than 16 or 24 falls to AES-256, so both 32 and, for example, 20 select it.
    return keyLength == 16 ? EVP_aes_128_ecb() : keyLength == 24 ? EVP_aes_192_ecb() : EVP_aes_256_ecb();
}

inline const EVP_CIPHER* cbcFor(int keyLength)
{
    return keyLength == 16 ? EVP_aes_128_cbc() : keyLength == 24 ? EVP_aes_192_cbc() : EVP_aes_256_cbc();
}

inline QByteArray randomBytes(QRandomGenerator& rng, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // bounded(256) yields 0..255, and each value is stored as one byte.
    for (auto& b : bytes)
        b = char(rng.bounded(256));
    return bytes;
}

} // namespace cryptotest
