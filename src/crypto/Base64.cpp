/*
 * Converts bytes to and from standard Base64, both in memory and over QIODevice streams.
 * encodeGroups and decodeGroups do the coding. TGroupBuffer gathers input written in pieces of any
 * size into runs of whole groups, codes each full run and hands it to a sink, and the encoder and
 * decoder classes wrap it. Write may be called any number of times, and Finish codes the partial
 * run that remains, so it must come last. The stream functions feed the source into such a coder,
 * and the byte-array functions run the stream functions through TransformBytes.
 */
#include "crypto/Base64.h"

#include "crypto/ByteTransform.h"

#include "crypto/LWException.h"
#include "crypto/SecureBytes.h"
#include <QIODevice>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Encoding works in multiples of 45 bytes (60 characters), decoding in multiples of 4 characters.
constexpr qint64 kEncodeChunk = 45 * 1456;
constexpr qint64 kDecodeChunk = 4 * 16384;

// Both markers lie outside 0..63, so one test (a | b | c | d) < 64 tells that all four characters
// of a group are data.
constexpr quint8 kInvalid = 0xFF;
constexpr quint8 kPad = 0xFE;

// Every byte value maps to kInvalid except the 64 alphabet characters, which map to their index,
// and "=", which maps to kPad.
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
    // A device may return fewer bytes than asked, so reading repeats until the length is reached
    // or a read gives 0 or an error.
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
    // The hint only sizes the read buffer, so a wrong or zero size costs nothing but a smaller
    // buffer; it is never negative.
    return std::max<qint64>(0, source.size() - source.pos());
}

// Encodes length bytes; only the last piece of a stream may have a length that is not a multiple of 3.
template <class Char> qint64 encodeGroups(const quint8* in, qint64 length, Char* out)
{
    Char* const start = out;
    qint64 i = 0;
    for (; i + 3 <= length; i += 3) {
        // Three bytes make 24 bits, which are cut into four 6-bit indexes. For example "Man" (0x4D
        // 0x61 0x6E) gives 19, 22, 5, 46, which is "TWFu".
        const quint32 v = quint32(in[i]) << 16 | quint32(in[i + 1]) << 8 | in[i + 2];
        *out++ = Char(kAlphabet[v >> 18]);
        *out++ = Char(kAlphabet[(v >> 12) & 63]);
        *out++ = Char(kAlphabet[(v >> 6) & 63]);
        *out++ = Char(kAlphabet[v & 63]);
    }
    if (const qint64 left = length - i; left > 0) {
        // One leftover byte gives two characters and "==", and two leftover bytes give three
        // characters and "="; the missing bytes count as zero bits.
        const quint32 v = quint32(in[i]) << 16 | (left == 2 ? quint32(in[i + 1]) << 8 : 0);
        *out++ = Char(kAlphabet[v >> 18]);
        *out++ = Char(kAlphabet[(v >> 12) & 63]);
        *out++ = Char(left == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        *out++ = Char('=');
    }
    return out - start;
}

// Decodes groups of four characters; "=" may end any group (a third "=" after one byte, a fourth after two), and a
// last group cut short reads as if padded. Returns the number of bytes written.
template <class Char> qint64 decodeGroups(const Char* in, qint64 length, quint8* out)
{
    auto sextet = [&](qint64 i) -> quint8 {
        // Positions past the end read as padding, so a last group that is cut short decodes as if
        // it were padded.
        if (i >= length)
            return kPad;
        const auto c = std::make_unsigned_t<Char>(in[i]);
        // The check against 256 keeps the table index in range for character types wider than a
        // byte.
        return c < 256 ? kDecode[c] : kInvalid;
    };
    quint8* const start = out;
    for (qint64 i = 0; i < length; i += 4) {
        const quint8 a = sextet(i), b = sextet(i + 1), c = sextet(i + 2), d = sextet(i + 3);
        if ((a | b | c | d) < 64) {
            const quint32 v = quint32(a) << 18 | quint32(b) << 12 | quint32(c) << 6 | d;
            *out++ = quint8(v >> 16);
            *out++ = quint8(v >> 8);
            *out++ = quint8(v);
            continue;
        }
        // The first two characters of a group must be data, so "=" in either place is rejected.
        if (a >= 64 || b >= 64)
            throwInvalidCharacter();
        // For example "TQ==" gives a = 19 and b = 16, which yields the single byte 19 << 2 | 16 >>
        // 4 = 77 ('M').
        if (c == kPad) {
            if (d != kPad)
                throwInvalidCharacter();
            *out++ = quint8(a << 2 | b >> 4);
        } else if (c < 64 && d == kPad) {
            *out++ = quint8(a << 2 | b >> 4);
            *out++ = quint8(b << 4 | c >> 2);
        } else {
            // A data character after "=", as in "TQ=A", ends up here and is rejected.
            throwInvalidCharacter();
        }
    }
    return out - start;
}

// Input collects in `in` until a whole run of groups is there; a run is coded into `out` and handed on.
template <qint64 InGroup, qint64 OutGroup, qint64 Chunk> struct TGroupBuffer
{
    // The output buffer holds exactly one coded run: 65,520 / 3 * 4 = 87,360 characters when
    // encoding, and 65,536 / 4 * 3 = 49,152 bytes when decoding.
    SecureBytes in{Chunk};
    SecureBytes out{Chunk / InGroup * OutGroup};
    qsizetype fill = 0;
    TByteSink sink;

    template <class Code> void write(const char* data, qsizetype size, Code code)
    {
        // Each time the input buffer fills, the whole run is coded and passed on. A partial run
        // stays in the buffer until the next Write or Finish.
        while (size > 0)
            if (FillRun(in.data(), fill, Chunk, data, size))
                flush(code);
    }
    template <class Code> void flush(Code code)
    {
        // A partial fill is coded as well. For the encoder, this pads the end of the run, so a
        // flush with a partial fill must come only from Finish.
        const qint64 n = code(in.data(), fill, out.data());
        fill = 0;
        if (n > 0)
            sink(out.constData(), qsizetype(n));
    }
};

} // namespace

struct TBase64Encoder::State : TGroupBuffer<3, 4, kEncodeChunk>
{
};

TBase64Encoder::TBase64Encoder(TByteSink sink) : F(std::make_unique<State>())
{
    F->sink = std::move(sink);
}

TBase64Encoder::~TBase64Encoder() = default;

void TBase64Encoder::Write(const char* data, qsizetype size)
{
    F->write(data, size,
             [](const quint8* in, qint64 n, quint8* out) { return encodeGroups(in, n, reinterpret_cast<char*>(out)); });
}

void TBase64Encoder::Finish()
{
    F->flush([](const quint8* in, qint64 n, quint8* out) { return encodeGroups(in, n, reinterpret_cast<char*>(out)); });
}

struct TBase64Decoder::State : TGroupBuffer<4, 3, kDecodeChunk>
{
};

TBase64Decoder::TBase64Decoder(TByteSink sink) : F(std::make_unique<State>())
{
    F->sink = std::move(sink);
}

TBase64Decoder::~TBase64Decoder() = default;

void TBase64Decoder::Write(const char* text, qsizetype size)
{
    F->write(text, size, decodeGroups<quint8>);
}

void TBase64Decoder::Finish()
{
    // A group cut short at the end reads as padded.
    while (F->fill % 4 != 0)
        F->in.data()[F->fill++] = '=';
    F->flush(decodeGroups<quint8>);
}

void Base64EncodeStream(QIODevice& source, QIODevice& target)
{
    TBase64Encoder encoder([&target](const char* data, qsizetype size) { writeAll(target, data, size); });
    // The read buffer matches the bytes left in the source, from 1 byte up to one run, so a short
    // value does not allocate a full chunk.
    SecureBytes in(qsizetype(std::clamp<qint64>(sizeHint(source), 1, kEncodeChunk)));
    for (qint64 got; (got = readFull(source, reinterpret_cast<char*>(in.data()), in.size())) > 0;)
        encoder.Write(in.constData(), qsizetype(got));
    encoder.Finish();
}

void Base64DecodeStream(QIODevice& source, QIODevice& target)
{
    TBase64Decoder decoder([&target](const char* data, qsizetype size) { writeAll(target, data, size); });
    SecureBytes in(qsizetype(std::clamp<qint64>(sizeHint(source), 1, kDecodeChunk)));
    for (qint64 got; (got = readFull(source, reinterpret_cast<char*>(in.data()), in.size())) > 0;)
        decoder.Write(in.constData(), qsizetype(got));
    decoder.Finish();
}

qsizetype Base64EncodeText(const quint8* bytes, qsizetype size, char* out)
{
    return qsizetype(encodeGroups(bytes, size, out));
}

qsizetype Base64DecodeText(const char* text, qsizetype size, quint8* out)
{
    return qsizetype(decodeGroups(text, size, out));
}

QByteArray Base64Encode(const QByteArray& bytes)
{
    // Four characters are reserved per started group of 3 bytes; for example, 4 bytes reserve 8
    // characters.
    return TransformBytes(bytes, (bytes.size() + 2) / 3 * 4, Base64EncodeStream);
}

QByteArray Base64Decode(const QByteArray& text)
{
    // Three bytes are reserved per full group of 4 characters, plus 3 for a last group cut short.
    // For example, 10 characters reserve 9 bytes and decode to 7.
    return TransformBytes(text, text.size() / 4 * 3 + 3, Base64DecodeStream);
}
