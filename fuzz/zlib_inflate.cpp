// The zlib stream coders on outside input. The first byte chooses the mode: bits 0-1 the piece size the input is fed
// in, bit 2 a valid zlib header put before the rest (so that the deflate blocks themselves get explored), bit 3 a
// round trip instead (the rest compressed at level 0 or 1, bit 4, then inflated again).
// Inflation is checked against zlib's own inflate: a stream zlib reads must be read alike, to the same bytes, and
// the one-shot and the piecewise inflater must agree.
#include "model/Compression.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <zlib.h>

namespace {

constexpr qsizetype Limit = 1 << 20;

std::optional<QByteArray> referenceInflate(const QByteArray& packed)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        abort();
    QByteArray out;
    char buffer[16384];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    int code = Z_OK;
    while (code == Z_OK && out.size() <= Limit) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        code = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof(buffer) - stream.avail_out));
    }
    inflateEnd(&stream);
    if (code != Z_STREAM_END || out.size() > Limit)
        return std::nullopt;
    return out;
}

std::optional<QByteArray> inflatePiecewise(const QByteArray& packed, qsizetype piece)
{
    QByteArray out;
    try {
        compression::TInflater inflater(Limit, [&out](const char* data, qsizetype size) { out.append(data, size); });
        for (qsizetype at = 0; at < packed.size(); at += piece)
            inflater.Feed(packed.constData() + at, std::min(piece, packed.size() - at));
        inflater.Finish();
    } catch (const ECompressionException&) {
        return std::nullopt;
    }
    return out;
}

std::optional<QByteArray> inflateWhole(const QByteArray& packed)
{
    try {
        return compression::zlibDecompress(packed, Limit);
    } catch (const ECompressionException&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1 << 18))
        return 0;
    const int mode = data[0];
    QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    static const qsizetype pieces[] = {1, 7, 4096, Limit};
    const qsizetype piece = pieces[mode & 3];

    if (mode & 8) {
        const QByteArray packed = compression::zlibCompress(rest, (mode & 16) ? 1 : 0);
        if (referenceInflate(packed) != rest || inflatePiecewise(packed, piece) != rest)
            abort();
        return 0;
    }
    if (mode & 4)
        rest.prepend("\x78\x01", 2);
    const std::optional<QByteArray> whole = inflateWhole(rest);
    if (inflatePiecewise(rest, piece) != whole)
        abort();
    const std::optional<QByteArray> reference = referenceInflate(rest);
    if (reference && whole != reference)
        abort();
    return 0;
}
