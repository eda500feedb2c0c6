#pragma once

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <openssl/crypto.h>

// A fixed-size key that wipes itself when it goes away and compares in constant time.
template <std::size_t N>
class TKey
{
public:
    static constexpr std::size_t Size = N;

    TKey() { bytes.fill(0); }
    TKey(const TKey&) = default;
    TKey& operator=(const TKey&) = default;
    ~TKey() { clear(); }

    quint8* data() { return bytes.data(); }
    const quint8* data() const { return bytes.data(); }
    static constexpr std::size_t size() { return N; }

    void clear() { OPENSSL_cleanse(bytes.data(), N); }
    bool isZero() const
    {
        quint8 acc = 0;
        for (quint8 b : bytes)
            acc |= b;
        return acc == 0;
    }
    bool operator==(const TKey& other) const { return CRYPTO_memcmp(bytes.data(), other.bytes.data(), N) == 0; }
    bool operator!=(const TKey& other) const { return !(*this == other); }

    std::array<quint8, N> bytes;
};

using TKey128 = TKey<16>; // value protection and second passwords
using TKey256 = TKey<32>; // database keys
