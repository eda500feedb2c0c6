/*
 * Converts a portable document's section between plain text and its stored form: UTF-8, enciphered
 * in ECB mode under the 256-bit key, then Base64. The QString pair works on whole strings. The
 * byte-view overload streams instead: a Base64 decoder feeds a cipher decoder, which appends to
 * APlain. Plain intermediate buffers are wiped by ScopedWipe when they go out of scope.
 */
#include "formats/PortableSections.h"

#include "crypto/Base64.h"
#include "crypto/CipherStreams.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "model/DocumentScanner.h"
#include "model/XmlText.h"
#include <algorithm>

QString ProtectPortableSection(const QString& AText, const TKey256& AKey)
{
    // An empty section stays empty rather than becoming an enciphered block, and the decoders
    // return nothing for it.
    if (AText.isEmpty())
        return {};
    QByteArray plain = AText.toUtf8();
    ScopedWipe wipePlain(plain);
    // The last argument picks the direction: true enciphers, and false, as in the decoding call
    // below, deciphers.
    QByteArray cipher = CipherBytesECB(plain, AKey.data(), int(AKey.size()), true);
    return QString::fromLatin1(Base64Encode(cipher));
}

QString UnprotectPortableSection(const QString& AText, const TKey256& AKey)
{
    if (AText.isEmpty())
        return {};
    // Base64 text is ASCII, so the Latin-1 conversion passes it through byte for byte.
    const QByteArray cipher = Base64Decode(AText.toLatin1());
    QByteArray plain = CipherBytesECB(cipher, AKey.data(), int(AKey.size()), false);
    ScopedWipe wipePlain(plain);
    QString text = QString::fromUtf8(plain);
    return text;
}

void UnprotectPortableSection(QByteArrayView AText, const TKey256& AKey, QByteArray& APlain)
{
    // The whitespace and line breaks the writer puts around the Base64 line are dropped first.
    AText = scantext::trimmed(AText);
    if (AText.isEmpty())
        return;
    // Base64 is plain ASCII; anything else (entities, other characters) takes the way through text that the
    // document's reader takes, so that such input fails or decodes exactly as it would there.
    QByteArray unusual;
    // "&" may begin an entity, and any byte of 0x80 or above belongs to a multi-byte UTF-8
    // character.
    const bool plainAscii = AText.indexOf('&') < 0 && std::none_of(AText.begin(), AText.end(), [](char c) {
                                return static_cast<unsigned char>(c) >= 0x80;
                            });
    if (!plainAscii) {
        // AText then views `unusual`, which must stay alive until decoding ends.
        unusual = xmlUnescape(QString::fromUtf8(AText)).toLatin1();
        AText = unusual;
    }
    // Base64 yields 3 bytes per 4 characters; 44 characters reserve 33 + 3 = 36 more bytes.
    APlain.reserve(APlain.size() + AText.size() / 4 * 3 + 3);
    TCipherDecoder decipher(AKey.data(), int(AKey.size()), false,
                            [&APlain](const char* data, qsizetype size) { APlain.append(data, size); });
    // Data flows from decode to decipher to APlain, and the Finish calls follow that order, so the
    // last Base64 bytes reach the cipher before it finishes.
    TBase64Decoder decode([&decipher](const char* data, qsizetype size) { decipher.Write(data, size); });
    decode.Write(AText.data(), AText.size());
    decode.Finish();
    decipher.Finish();
}
