#include "generator/SecureRandom.h"

#include "crypto/LWException.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

TSecureRandom::~TSecureRandom()
{
    OPENSSL_cleanse(FPool.data(), FPool.size());
}

quint8 TSecureRandom::NextByte()
{
    if (FPos >= FPool.size())
        refill();
    const quint8 b = FPool[FPos];
    FPool[FPos++] = 0;
    return b;
}

void TSecureRandom::refill()
{
    if (RAND_bytes(FPool.data(), static_cast<int>(FPool.size())) != 1) {
        OPENSSL_cleanse(FPool.data(), FPool.size());
        FPos = FPool.size();
        throw ECipherException(LwTr("The secure random number generator failed."));
    }
    FPos = 0;
}
