#include "crypto/Base64.h"

#include "crypto/ByteTransform.h"

#include "crypto/LWException.h"
#include "crypto/SecureBytes.h"
#include <QIODevice>
#include <algorithm>
#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Encoding works in multiples of 45 bytes (60 characters), decoding in multiples of 4 characters.
constexpr qint64 kEncodeChunk = 45 * 1456;
constexpr qint64 kDecodeChunk = 4 * 16384;

constexpr quint8 kInvalid = 0xFF;
constexpr quint8 kPad = 0xFE;

constexpr std::array<quint8, 256> makeDecodeTable()
{
    std::array<quint8, 256> table{};
    for (auto& v : table)
        v = kInvalid;
    for (int i = 0; i < 64; ++i)
        table[quint8(kAlphabet[i])] = quint8(i);
    table[quint8('=')] = kPad;
    return table;
}
constexpr std::array<quint8, 256> kDecode = makeDecodeTable();

[[noreturn]] void throwInvalidCharacter()
{
    throw EBase64Exception(LwTr("Invalid Base64 Character"));
}

// Reads up to length bytes, stopping early only at the end of the source.
qint64 readFull(QIODevice& source, char* data, qint64 length)
{
    qint64 got = 0;
    while (got < length) {
        const qint64 n = source.read(data + got, length - got);
        if (n <= 0)
            break;
        got += n;
    }
    return got;
}

void writeAll(QIODevice& target, const char* data, qint64 length)
{
    if (length > 0 && target.write(data, length) != length)
        throw ELWException(target.errorString());
}

qint64 sizeHint(QIODevice& source)
{
    return std::max<qint64>(0, source.size() - source.pos());
}

// Encodes length bytes; only the last piece of a stream may have a length that is not a multiple of 3.
qint64 encodeGroups(const quint8* in, qint64 length, char* out)
{
    char* const start = out;
    qint64 i = 0;
    for (; i + 3 <= length; i += 3) {
        const quint32 v = quint32(in[i]) << 16 | quint32(in[i + 1]) << 8 | in[i + 2];
        *out++ = kAlphabet[v >> 18];
        *out++ = kAlphabet[(v >> 12) & 63];
        *out++ = kAlphabet[(v >> 6) & 63];
        *out++ = kAlphabet[v & 63];
    }
    if (const qint64 left = length - i; left > 0) {
        const quint32 v = quint32(in[i]) << 16 | (left == 2 ? quint32(in[i + 1]) << 8 : 0);
        *out++ = kAlphabet[v >> 18];
        *out++ = kAlphabet[(v >> 12) & 63];
        *out++ = left == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        *out++ = '=';
    }
    return out - start;
}

// Decodes whole groups of four characters; returns the number of bytes written.
qint64 decodeGroups(const quint8* in, qint64 length, quint8* out)
{
    quint8* const start = out;
    for (qint64 i = 0; i < length; i += 4) {
        const quint8 a = kDecode[in[i]], b = kDecode[in[i + 1]], c = kDecode[in[i + 2]], d = kDecode[in[i + 3]];
        if ((a | b | c | d) < 64) {
            const quint32 v = quint32(a) << 18 | quint32(b) << 12 | quint32(c) << 6 | d;
            *out++ = quint8(v >> 16);
            *out++ = quint8(v >> 8);
            *out++ = quint8(v);
            continue;
        }
        if (a >= 64 || b >= 64)
            throwInvalidCharacter();
        if (c == kPad) {
            if (d != kPad)
                throwInvalidCharacter();
            *out++ = quint8(a << 2 | b >> 4);
        } else if (c < 64 && d == kPad) {
            *out++ = quint8(a << 2 | b >> 4);
            *out++ = quint8(b << 4 | c >> 2);
        } else {
            throwInvalidCharacter();
        }
    }
    return out - start;
}

} // namespace

void Base64EncodeStream(QIODevice& source, QIODevice& target)
{
    const qint64 hint = sizeHint(source);
    const qint64 inSize = std::clamp<qint64>((hint + 44) / 45 * 45, 45, kEncodeChunk);
    SecureBytes in(inSize);
    SecureBytes out(inSize / 3 * 4);
    for (;;) {
        const qint64 got = readFull(source, reinterpret_cast<char*>(in.data()), inSize);
        writeAll(target, out.constData(), encodeGroups(in.data(), got, reinterpret_cast<char*>(out.data())));
        if (got < inSize)
            break;
    }
}

void Base64DecodeStream(QIODevice& source, QIODevice& target)
{
    const qint64 hint = sizeHint(source);
    const qint64 inSize = std::clamp<qint64>((hint + 3) / 4 * 4, 4, kDecodeChunk);
    SecureBytes in(inSize);
    SecureBytes out(inSize / 4 * 3);
    for (;;) {
        qint64 got = readFull(source, reinterpret_cast<char*>(in.data()), inSize);
        const bool last = got < inSize;
        // A group cut short at the end reads as padded.
        while (got % 4 != 0)
            in.data()[got++] = '=';
        writeAll(target, out.constData(), decodeGroups(in.data(), got, out.data()));
        if (last)
            break;
    }
}

QByteArray Base64Encode(const QByteArray& bytes)
{
    return TransformBytes(bytes, (bytes.size() + 2) / 3 * 4, Base64EncodeStream);
}

QByteArray Base64Decode(const QByteArray& text)
{
    return TransformBytes(text, text.size() / 4 * 3 + 3, Base64DecodeStream);
}
