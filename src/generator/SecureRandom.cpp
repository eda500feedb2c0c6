/*
 * Serves OpenSSL random bytes one at a time from a pool, refilling it whenever it runs out.
 */
#include "generator/SecureRandom.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"

#include <openssl/rand.h>

TSecureRandom::~TSecureRandom()
{
    WipeMemory(FPool.data(), FPool.size());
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
        WipeMemory(FPool.data(), FPool.size());
        // Marks the pool as spent, so a later NextByte tries the refill again instead of handing
        // out wiped zeros.
        FPos = FPool.size();
        throw ECipherException(LwTr("The secure random source failed."));
    }
    FPos = 0;
}
