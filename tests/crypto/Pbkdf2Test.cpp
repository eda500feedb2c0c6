/*
 * Checks PBKDF2 with HMAC-SHA1 against the RFC 6070 vectors, and against OpenSSL's
 * PKCS5_PBKDF2_HMAC_SHA1 over a grid of output sizes, iteration counts, and password and salt
 * lengths. It also checks that the QString form encodes both texts as UTF-8 and treats zero
 * iterations as 4096.
 */
#include "crypto/Pbkdf2.h"
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace {

// OpenSSL's output of size bytes for the same inputs, used as ground truth.
QByteArray reference(int size, const QByteArray& password, const QByteArray& salt, int iterations)
{
    QByteArray out(size, '\0');
    PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                           reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations, size,
                           reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

// RFC 6070, without its 16777216-iteration case.
struct Rfc6070Case
{
    QByteArray password;
    QByteArray salt;
    int iterations;
    const char* derived;
};

TEST(PBKDF2, Rfc6070Vectors)
{
    const Rfc6070Case cases[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Rfc6070Case& c : cases) {
        const QByteArray expected = QByteArray::fromHex(c.derived);
        EXPECT_EQ(PBKDF2Raw(int(expected.size()), c.password, c.salt, c.iterations).toByteArray().toHex(),
                  QByteArray(c.derived));
        // fromUtf8 of a QByteArray keeps every byte, NULs included, so the text form gets the same
        // bytes back after encoding.
        EXPECT_EQ(PBKDF2(int(expected.size()), QString::fromUtf8(c.password), QString::fromUtf8(c.salt), c.iterations)
                      .toByteArray(),
                  expected);
    }
}

TEST(PBKDF2, EqualsOpenSslForSizesIterationsAndPasswordLengths)
{
    QRandomGenerator rng(8);
    auto random = [&](int size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (auto& b : bytes)
            b = char(rng.bounded(256));
        return bytes;
    };
    // Lengths 63, 64 and 65 straddle the 64-byte HMAC-SHA1 block, beyond which HMAC hashes the key
    // first. 200 is well past it.
    const QByteArray passwords[] = {QByteArray(), random(1), random(63), random(64), random(65), random(200)};
    const QByteArray salts[] = {QByteArray(), random(8), random(100)};
    // One SHA-1 output is 20 bytes, so 40 is exactly two blocks, while 32 and 64 end partway into
    // the second and fourth blocks.
    for (int size : {1, 20, 32, 40, 64})
        for (int iterations : {1, 2, 3, 1000})
            for (const QByteArray& password : passwords)
                for (const QByteArray& salt : salts)
                    ASSERT_EQ(PBKDF2Raw(size, password, salt, iterations).toByteArray(),
                              reference(size, password, salt, iterations))
                        << size << "/" << iterations << "/" << password.size() << "/" << salt.size();
}

TEST(PBKDF2, TextsAreUtf8AndZeroIterationsMeans4096)
{
    const QString password = QStringLiteral("Pässwörd 東京");
    const QString salt = QStringLiteral("sälz");
    EXPECT_EQ(PBKDF2(32, password, salt, 0).toByteArray(), reference(32, password.toUtf8(), salt.toUtf8(), 4096));
    EXPECT_EQ(PBKDF2(32, password, salt, 0), PBKDF2(32, password, salt, 4096));
    // A requested size of zero gives an empty result.
    EXPECT_TRUE(PBKDF2(0, password, salt, 1).isEmpty());
}

} // namespace
