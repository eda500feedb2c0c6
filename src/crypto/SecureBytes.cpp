/*
 * Keeps a secret in a heap array with an explicit size. Every path that lets go of an array goes
 * through clear, which wipes the bytes before freeing them.
 */
#include "crypto/SecureBytes.h"

#include "crypto/Wiping.h"
#include <cstring>
#include <openssl/crypto.h>
#include <utility>

SecureBytes::SecureBytes(qsizetype size)
{
    resize(size);
}

SecureBytes::SecureBytes(const void* data, qsizetype size)
{
    // A size of zero or less leaves the buffer empty, with null data.
    if (size <= 0)
        return;
    FData.reset(new quint8[std::size_t(size)]);
    FSize = size;
    std::memcpy(FData.get(), data, std::size_t(size));
}

SecureBytes::SecureBytes(SecureBytes&& other) noexcept
    : FData(std::move(other.FData)), FSize(std::exchange(other.FSize, 0))
{
}

SecureBytes& SecureBytes::operator=(const SecureBytes& other)
{
    if (this != &other) {
        // The copy is built first, so if it throws, this buffer is left unchanged. The move
        // assignment then wipes the old bytes.
        SecureBytes copy(other);
        *this = std::move(copy);
    }
    return *this;
}

SecureBytes& SecureBytes::operator=(SecureBytes&& other) noexcept
{
    if (this != &other) {
        clear();
        FData = std::move(other.FData);
        FSize = std::exchange(other.FSize, 0);
    }
    return *this;
}

void SecureBytes::resize(qsizetype newSize)
{
    if (newSize <= 0) {
        clear();
        return;
    }
    if (newSize == FSize)
        return;
    // The new array is zero-initialised, so growing leaves zeros after the old bytes. The old
    // array is wiped only after its bytes have been copied.
    std::unique_ptr<quint8[]> fresh(new quint8[std::size_t(newSize)]());
    if (FSize > 0)
        std::memcpy(fresh.get(), FData.get(), std::size_t(qMin(FSize, newSize)));
    clear();
    FData = std::move(fresh);
    FSize = newSize;
}

void SecureBytes::clear()
{
    if (FData)
        WipeMemory(FData.get(), std::size_t(FSize));
    FData.reset();
    FSize = 0;
}

bool SecureBytes::operator==(const SecureBytes& other) const
{
    return ConstantTimeEqual(view(), other.view());
}

bool ConstantTimeEqual(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    // Two empty buffers count as equal without calling CRYPTO_memcmp, whose data pointers may both
    // be null.
    return a.isEmpty() || CRYPTO_memcmp(a.data(), b.data(), std::size_t(a.size())) == 0;
}
