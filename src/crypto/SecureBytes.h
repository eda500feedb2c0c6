#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <memory>

// A byte buffer for secrets that is never shared: copies are deep, and every buffer it lets go of (on
// destruction, resize, clear or assignment) is wiped with the filler first.
class SecureBytes
{
public:
    SecureBytes() = default;
    explicit SecureBytes(qsizetype size); // zero-filled
    SecureBytes(const void* data, qsizetype size);
    explicit SecureBytes(QByteArrayView bytes) : SecureBytes(bytes.data(), bytes.size()) {}
    SecureBytes(const SecureBytes& other) : SecureBytes(other.data(), other.size()) {}
    SecureBytes(SecureBytes&& other) noexcept;
    SecureBytes& operator=(const SecureBytes& other);
    SecureBytes& operator=(SecureBytes&& other) noexcept;
    ~SecureBytes() { clear(); }

    quint8* data() { return FData.get(); }
    const quint8* data() const { return FData.get(); }
    const char* constData() const { return reinterpret_cast<const char*>(FData.get()); }
    qsizetype size() const { return FSize; }
    bool isEmpty() const { return FSize == 0; }

    // Keeps the first min(size, newSize) bytes; new bytes are zero.
    void resize(qsizetype newSize);
    void clear();

    // A view of the bytes without copying; valid while this buffer is unchanged.
    QByteArrayView view() const { return QByteArrayView(constData(), FSize); }
    // A copy as a QByteArray; the caller owns the copy and must wipe it (WipeBytes).
    QByteArray toByteArray() const { return QByteArray(constData(), FSize); }

    // Constant-time comparison of equally long buffers.
    bool operator==(const SecureBytes& other) const;
    bool operator!=(const SecureBytes& other) const { return !(*this == other); }

private:
    std::unique_ptr<quint8[]> FData;
    qsizetype FSize = 0;
};

// Whether two byte strings are equal, in time that depends on their lengths only (for secrets and values derived
// from them, where an early exit would tell how much of a guess was right).
bool ConstantTimeEqual(QByteArrayView a, QByteArrayView b);
