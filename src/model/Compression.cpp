#include "model/Compression.h"

#include "crypto/Wiping.h"
#include <algorithm>
#include <zlib.h>

namespace compression {

namespace {

constexpr qsizetype ChunkLimit = qsizetype(1) << 30; // zlib counts in 32-bit units

[[noreturn]] void fail(const z_stream& stream, int code)
{
    const char* message = stream.msg ? stream.msg : zError(code);
    throw ECompressionException(QString::fromLatin1(message ? message : "compression error"));
}

// Resizes a buffer holding secret bytes without leaving an unwiped copy behind.
void resizeWiping(QByteArray& buffer, qsizetype newSize)
{
    QByteArray other(newSize, Qt::Uninitialized);
    std::copy_n(buffer.constData(), std::min(buffer.size(), newSize), other.data());
    WipeBytes(buffer);
    buffer.swap(other);
}

} // namespace

struct TDeflater::State
{
    z_stream stream{};
    QByteArray chunk;
    TChunkSink sink;
    bool finished = false;

    // Deflates the pending input with `flush`, handing every filled output run on.
    void run(int flush)
    {
        for (;;) {
            stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
            stream.avail_out = uInt(chunk.size());
            const int code = deflate(&stream, flush);
            if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR)
                fail(stream, code);
            const qsizetype got = chunk.size() - qsizetype(stream.avail_out);
            if (got > 0)
                sink(chunk.constData(), got);
            if (code == Z_STREAM_END || (flush == Z_NO_FLUSH && stream.avail_out != 0))
                return;
        }
    }
};

TDeflater::TDeflater(int level, TChunkSink sink) : FState(std::make_unique<State>())
{
    FState->sink = std::move(sink);
    const int code = deflateInit(&FState->stream, level);
    if (code != Z_OK)
        fail(FState->stream, code);
    FState->chunk = QByteArray(256 * 1024, Qt::Uninitialized);
}

TDeflater::~TDeflater()
{
    deflateEnd(&FState->stream);
    WipeBytes(FState->chunk);
}

void TDeflater::Write(const char* data, qsizetype size)
{
    State& s = *FState;
    while (size > 0) {
        const qsizetype piece = std::min(size, ChunkLimit);
        s.stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        s.stream.avail_in = uInt(piece);
        s.run(Z_NO_FLUSH);
        data += piece;
        size -= piece;
    }
}

void TDeflater::Finish()
{
    if (FState->finished)
        return;
    FState->finished = true;
    FState->stream.avail_in = 0;
    FState->run(Z_FINISH);
}

QByteArray zlibCompress(const char* data, qsizetype size, int level)
{
    QByteArray out;
    out.reserve(qsizetype(compressBound(uLong(std::min(size, ChunkLimit)))) + 64);
    TDeflater deflater(level, [&out](const char* piece, qsizetype length) { out.append(piece, length); });
    deflater.Write(data, size);
    deflater.Finish();
    return out;
}

struct TInflater::State
{
    z_stream stream{};
    QByteArray chunk;
    qsizetype maxOutput = 0;
    qsizetype produced = 0;
    bool ended = false;
    TChunkSink sink;
};

TInflater::TInflater(qsizetype maxOutput, TChunkSink sink) : FState(std::make_unique<State>())
{
    FState->maxOutput = maxOutput;
    FState->sink = std::move(sink);
    const int code = inflateInit(&FState->stream);
    if (code != Z_OK)
        fail(FState->stream, code);
    FState->chunk = QByteArray(256 * 1024, Qt::Uninitialized);
}

TInflater::~TInflater()
{
    inflateEnd(&FState->stream);
    WipeBytes(FState->chunk);
}

void TInflater::Feed(const char* data, qsizetype size)
{
    State& s = *FState;
    // Bytes after the end of the stream are ignored.
    while (!s.ended && size > 0) {
        const qsizetype piece = std::min(size, ChunkLimit);
        s.stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        s.stream.avail_in = uInt(piece);
        while (!s.ended) {
            s.stream.next_out = reinterpret_cast<Bytef*>(s.chunk.data());
            s.stream.avail_out = uInt(s.chunk.size());
            const int code = inflate(&s.stream, Z_NO_FLUSH);
            const qsizetype got = s.chunk.size() - qsizetype(s.stream.avail_out);
            if (got > s.maxOutput - s.produced)
                throw ECompressionException(QStringLiteral("decompressed data exceeds the size limit"));
            s.produced += got;
            if (got > 0)
                s.sink(s.chunk.constData(), got);
            if (code == Z_STREAM_END)
                s.ended = true;
            else if (code != Z_OK && code != Z_BUF_ERROR)
                fail(s.stream, code == Z_NEED_DICT ? Z_DATA_ERROR : code);
            else if ((s.stream.avail_in == 0 && s.stream.avail_out != 0) || got == 0)
                break; // everything given is used up: wait for more
        }
        data += piece;
        size -= piece;
    }
}

void TInflater::Finish()
{
    if (!FState->ended)
        throw ECompressionException(QStringLiteral("unexpected end of compressed data"));
}

void zlibDecompressChunks(const char* data, qsizetype size, qsizetype maxOutput, const TChunkSink& sink)
{
    TInflater inflater(maxOutput, sink);
    inflater.Feed(data, size);
    inflater.Finish();
}

QByteArray zlibDecompress(const char* data, qsizetype size, qsizetype maxOutput)
{
    // Typical documents expand two- to four-fold; start there and grow geometrically up to the limit.
    QByteArray out(std::min(maxOutput, std::max<qsizetype>(size * 3, 4096)), Qt::Uninitialized);
    qsizetype produced = 0;
    try {
        zlibDecompressChunks(data, size, maxOutput, [&](const char* piece, qsizetype length) {
            if (out.size() - produced < length)
                resizeWiping(out, std::max(produced + length, std::min(maxOutput, out.size() * 2)));
            std::copy_n(piece, length, out.data() + produced);
            produced += length;
        });
    } catch (...) {
        WipeBytes(out);
        throw;
    }
    if (out.size() - produced > 65536)
        resizeWiping(out, produced); // give back the slack of the estimate
    out.resize(produced);
    return out;
}

qsizetype documentDecompressLimit(qsizetype compressedSize)
{
    constexpr qsizetype Floor = qsizetype(16) << 20;
    constexpr qsizetype Ceiling = qsizetype(1) << 30;
    if (compressedSize > Ceiling / 100)
        return Ceiling;
    return std::clamp(compressedSize * 100, Floor, Ceiling);
}

} // namespace compression
