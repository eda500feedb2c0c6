#pragma once

#include "generator/RandomSource.h"

#include <array>
#include <cstddef>

// Bytes from OpenSSL's cryptographically secure generator, fetched in blocks. Every byte is cleared from the
// block as it is handed out and the rest is wiped (with the filler) on destruction, because the bytes become parts of
// passwords. A failing generator raises ECipherException; there is no weaker fallback.
class TSecureRandom : public TRandomSource
{
public:
    TSecureRandom() = default;
    TSecureRandom(const TSecureRandom&) = delete;
    TSecureRandom& operator=(const TSecureRandom&) = delete;
    ~TSecureRandom() override;

    quint8 NextByte() override;

private:
    void refill();

    std::array<quint8, 256> FPool{};
    std::size_t FPos = FPool.size();
};
