#include "crypto/ValueProtection.h"

#include "crypto/Base64.h"
#include "crypto/BuiltInKeys.h"
#include "crypto/CipherStreams.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"

namespace {

// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF, no cut-off sequences.
// A wrong key decrypts to random bytes, which almost never pass this.
bool isValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const quint8*>(bytes.constData());
    const auto* const end = p + bytes.size();
    while (p < end) {
        const quint8 c = *p++;
        if (c < 0x80)
            continue;
        int follow;
        quint8 low = 0x80, high = 0xBF; // allowed range of the first continuation byte
        if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (end - p < follow || *p < low || *p > high)
            return false;
        for (int i = 1; i < follow; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += follow;
    }
    return true;
}

const TKey128& keyOrDefault(const TKey128* key)
{
    return key != nullptr ? *key : ProtectionKey();
}

QByteArray cipherBytes(const QByteArray& input, const TKey128& key, bool encrypt)
{
    return CipherBytesECB(input, key.data(), int(key.size()), encrypt);
}

} // namespace

QString ProtectValue(const QString& text, const TKey128* key)
{
    if (text.isEmpty())
        return {};
    QByteArray plain = text.toUtf8();
    ScopedWipe wipePlain(plain);
    QByteArray cipher = cipherBytes(plain, keyOrDefault(key), true);
    ScopedWipe wipeCipher(cipher);
    return QString::fromLatin1(Base64Encode(cipher));
}

QString UnprotectValue(const QString& protectedText, const TKey128* key)
{
    if (protectedText.isEmpty())
        return {};
    QByteArray cipher = Base64Decode(protectedText.toLatin1());
    ScopedWipe wipeCipher(cipher);
    QByteArray plain = cipherBytes(cipher, keyOrDefault(key), false);
    ScopedWipe wipePlain(plain);
    if (!isValidUtf8(plain))
        throw ECipherException(LwTr("Invalid file format."));
    return QString::fromUtf8(plain);
}
