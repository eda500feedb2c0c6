#include "model/Compression.h"

#include "crypto/Wiping.h"
#include <algorithm>
#include <isa-l/igzip_lib.h>
#include <iterator>
#include <zlib.h>

// Level 1 and all inflation run on ISA-L's igzip, several times faster than zlib on documents and producing
// ordinary zlib streams; zlib writes the other levels, in particular level 0, whose stored blocks keep the data
// uncompressed as the stored documents of a container require.

namespace compression {

namespace {

constexpr qsizetype ChunkLimit = qsizetype(1) << 30; // both libraries count in 32-bit units
constexpr qsizetype RunSize = 256 * 1024;            // output handed on per call of the sink
constexpr qsizetype SmallData = 64 * 1024;           // below this, a deflater's buffers are sized to the data
constexpr qsizetype HoldSize = 64 * 1024;            // writes gathered before they reach the encoder

[[noreturn]] void failZlib(const z_stream& stream, int code)
{
    const char* message = stream.msg ? stream.msg : zError(code);
    throw ECompressionException(QString::fromLatin1(message ? message : "compression error"));
}

// igzip has codes, not texts; these say what each one means. Inflate and deflate codes overlap, hence two tables.
struct TCodeText
{
    int code;
    const char* text;
};

constexpr TCodeText InflateTexts[] = {
    {ISAL_INVALID_BLOCK, "invalid block in compressed data"},
    {ISAL_INVALID_SYMBOL, "invalid code in compressed data"},
    {ISAL_INVALID_LOOKBACK, "invalid distance too far back in compressed data"},
    {ISAL_INVALID_WRAPPER, "incorrect header of compressed data"},
    {ISAL_UNSUPPORTED_METHOD, "unknown compression method"},
    {ISAL_INCORRECT_CHECKSUM, "incorrect checksum of compressed data"},
    {ISAL_NEED_DICT, "compressed data needs a preset dictionary"},
};

constexpr TCodeText DeflateTexts[] = {
    {INVALID_FLUSH, "compression failed: invalid flush mode"},
    {INVALID_PARAM, "compression failed: invalid parameter"},
    {ISAL_INVALID_LEVEL, "compression failed: invalid compression level"},
    {ISAL_INVALID_LEVEL_BUF, "compression failed: work buffer too small for the level"},
    {ISAL_INVALID_STATE, "compression failed: invalid stream state"},
    {ISAL_INVALID_OPERATION, "compression failed: invalid stream state"},
};

template <size_t N> [[noreturn]] void failWith(const TCodeText (&texts)[N], int code, const char* otherwise)
{
    const auto* found =
        std::find_if(std::begin(texts), std::end(texts), [code](const TCodeText& t) { return t.code == code; });
    throw ECompressionException(QString::fromLatin1(found != std::end(texts) ? found->text : otherwise));
}

[[noreturn]] void failInflate(int code)
{
    failWith(InflateTexts, code, "damaged compressed data");
}

[[noreturn]] void failDeflate(int code)
{
    failWith(DeflateTexts, code, "compression failed");
}

// A heap block for library state that sees plain data (history windows, match tokens): wiped before release.
template <typename T> struct TWipedDeleter
{
    void operator()(T* p) const
    {
        WipeTouchedMemory(p, sizeof(T));
        delete p;
    }
};
template <typename T> using TWipedPtr = std::unique_ptr<T, TWipedDeleter<T>>;

} // namespace

struct TDeflater::State
{
    QByteArray chunk;
    qsizetype chunkUsed = 0; // how much of `chunk` has ever held output: the part to wipe
    QByteArray held;         // small writes not yet compressed
    TChunkSink sink;
    bool finished = false;
    // Level 1: igzip.
    TWipedPtr<isal_zstream> fast;
    QByteArray levelBuffer;
    // Other levels: zlib.
    std::unique_ptr<z_stream> zlib;

    ~State()
    {
        if (zlib)
            deflateEnd(zlib.get());
        // Only what was used: wiping untouched memory would fault it in for nothing.
        WipeMemory(chunk.data(), size_t(chunkUsed));
        WipeTouchedMemory(levelBuffer.data(), size_t(levelBuffer.size()));
        dropHeld();
    }

    void dropHeld()
    {
        if (held.isEmpty())
            return;
        WipeMemory(held.data(), size_t(held.size()));
        held.truncate(0);
    }

    // Compresses `size` bytes, handing every filled run of `chunk` to the sink; with `last`, ends the stream after
    // them.
    void run(const char* data, qsizetype size, bool last)
    {
        if (fast)
            runFast(data, size, last);
        else
            runZlib(data, size, last);
    }

    void runFast(const char* data, qsizetype size, bool last)
    {
        static uint8_t none = 0;
        isal_zstream& s = *fast;
        s.next_in = size > 0 ? reinterpret_cast<uint8_t*>(const_cast<char*>(data)) : &none;
        s.avail_in = uint32_t(size);
        s.end_of_stream = last ? 1 : 0;
        for (;;) {
            s.next_out = reinterpret_cast<uint8_t*>(chunk.data());
            s.avail_out = uint32_t(chunk.size());
            const int code = isal_deflate(&s);
            if (code != COMP_OK)
                failDeflate(code);
            const qsizetype got = chunk.size() - qsizetype(s.avail_out);
            chunkUsed = std::max(chunkUsed, got);
            if (got > 0)
                sink(chunk.constData(), got);
            if (last ? s.internal_state.state == ZSTATE_END : (s.avail_in == 0 && s.avail_out != 0))
                return;
        }
    }

    void runZlib(const char* data, qsizetype size, bool last)
    {
        z_stream& s = *zlib;
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        s.avail_in = uInt(size);
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        for (;;) {
            s.next_out = reinterpret_cast<Bytef*>(chunk.data());
            s.avail_out = uInt(chunk.size());
            const int code = deflate(&s, flush);
            if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR)
                failZlib(s, code);
            const qsizetype got = chunk.size() - qsizetype(s.avail_out);
            chunkUsed = std::max(chunkUsed, got);
            if (got > 0)
                sink(chunk.constData(), got);
            if (code == Z_STREAM_END || (!last && s.avail_out != 0))
                return;
        }
    }
};

TDeflater::TDeflater(int level, TChunkSink sink, qsizetype expectedSize) : FState(std::make_unique<State>())
{
    State& s = *FState;
    s.sink = std::move(sink);
    // Short data (an icon, a stored document's header) gets small buffers: each call starts on fresh memory.
    const bool small = expectedSize >= 0 && expectedSize < SmallData;
    s.chunk = QByteArray(small ? std::max<qsizetype>(expectedSize + 1024, 4096) : RunSize, Qt::Uninitialized);
    if (level == 1) {
        s.fast.reset(new isal_zstream{});
        s.levelBuffer = QByteArray(small ? ISAL_DEF_LVL1_MIN : ISAL_DEF_LVL1_DEFAULT, Qt::Uninitialized);
        isal_deflate_init(s.fast.get());
        s.fast->level = 1;
        s.fast->level_buf = reinterpret_cast<uint8_t*>(s.levelBuffer.data());
        s.fast->level_buf_size = uint32_t(s.levelBuffer.size());
        s.fast->gzip_flag = IGZIP_ZLIB;
        s.fast->flush = NO_FLUSH;
    } else {
        s.zlib = std::make_unique<z_stream>();
        const int code = deflateInit(s.zlib.get(), level);
        if (code != Z_OK) {
            const z_stream failed = *s.zlib;
            s.zlib.reset(); // nothing to end
            failZlib(failed, code);
        }
    }
}

TDeflater::~TDeflater() = default;

void TDeflater::Write(const char* data, qsizetype size)
{
    State& s = *FState;
    // Small writes are gathered first: igzip compresses a stream noticeably worse when its first call brings only a
    // few bytes, and every call has a fixed cost.
    if (s.held.size() + size < HoldSize) {
        if (s.held.capacity() < HoldSize)
            s.held.reserve(HoldSize); // once, so that appending never leaves an unwiped copy behind
        s.held.append(data, size);
        return;
    }
    if (!s.held.isEmpty()) {
        s.run(s.held.constData(), s.held.size(), false);
        s.dropHeld();
    }
    while (size > 0) {
        const qsizetype piece = std::min(size, ChunkLimit);
        s.run(data, piece, false);
        data += piece;
        size -= piece;
    }
}

void TDeflater::Finish()
{
    State& s = *FState;
    if (s.finished)
        return;
    s.finished = true;
    s.run(s.held.constData(), s.held.size(), true);
    s.dropHeld();
}

QByteArray zlibCompress(const char* data, qsizetype size, int level)
{
    QByteArray out;
    out.reserve(qsizetype(compressBound(uLong(std::min(size, ChunkLimit)))) + 64);
    TDeflater deflater(
        level, [&out](const char* piece, qsizetype length) { out.append(piece, length); }, size);
    deflater.Write(data, size);
    deflater.Finish();
    return out;
}

struct TInflater::State
{
    TWipedPtr<inflate_state> stream{new inflate_state{}};
    QByteArray chunk{RunSize, Qt::Uninitialized};
    qsizetype chunkUsed = 0; // how much of `chunk` has ever held output: the part to wipe
    qsizetype maxOutput = 0;
    qsizetype produced = 0;
    bool ended = false;
    int headerSeen = 0; // bytes of the two-byte zlib header seen so far
    TChunkSink sink;

    // igzip notices the preset-dictionary flag only when the header and the dictionary identifier come in one call;
    // split over calls, it skips the identifier and inflates without the dictionary. The flag is checked here.
    void checkHeader(const char* data, qsizetype size)
    {
        for (; headerSeen < 2 && size > 0; ++headerSeen, ++data, --size) {
            if (headerSeen == 1 && (quint8(*data) & 0x20) != 0)
                failInflate(ISAL_NEED_DICT);
        }
    }
};

TInflater::TInflater(qsizetype maxOutput, TChunkSink sink) : FState(std::make_unique<State>())
{
    FState->maxOutput = maxOutput;
    FState->sink = std::move(sink);
    isal_inflate_init(FState->stream.get());
    FState->stream->crc_flag = ISAL_ZLIB; // parses the zlib header and checks the Adler-32 at the end
}

TInflater::~TInflater()
{
    WipeMemory(FState->chunk.data(), size_t(FState->chunkUsed));
}

void TInflater::Feed(const char* data, qsizetype size)
{
    State& s = *FState;
    inflate_state& stream = *s.stream;
    // Bytes after the end of the stream are ignored.
    while (!s.ended && size > 0) {
        const qsizetype piece = std::min(size, ChunkLimit);
        s.checkHeader(data, piece);
        stream.next_in = reinterpret_cast<uint8_t*>(const_cast<char*>(data));
        stream.avail_in = uint32_t(piece);
        while (!s.ended) {
            // igzip checks match distances against its 32-bit output count; held well below the wrap, the check stays
            // right for streams beyond 4 GiB (only distances up to 32 KiB are ever checked against it).
            if (stream.total_out > (1u << 31))
                stream.total_out = 1u << 30;
            stream.next_out = reinterpret_cast<uint8_t*>(s.chunk.data());
            stream.avail_out = uint32_t(s.chunk.size());
            const int code = isal_inflate(&stream);
            const qsizetype got = s.chunk.size() - qsizetype(stream.avail_out);
            s.chunkUsed = std::max(s.chunkUsed, got);
            if (got > s.maxOutput - s.produced)
                throw ELimitExceeded(LwTr("The compressed data expands beyond the size limit."));
            s.produced += got;
            if (got > 0)
                s.sink(s.chunk.constData(), got);
            if (code != ISAL_DECOMP_OK)
                failInflate(code); // a preset dictionary (ISAL_NEED_DICT) is refused as well
            if (stream.block_state == ISAL_BLOCK_FINISH)
                s.ended = true;
            else if (stream.avail_out != 0)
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
                ResizeWiping(out, produced, std::max(produced + length, std::min(maxOutput, out.size() * 2)));
            std::copy_n(piece, length, out.data() + produced);
            produced += length;
        });
    } catch (...) {
        WipeBytes(out);
        throw;
    }
    if (out.size() - produced > 65536)
        ResizeWiping(out, produced, produced); // give back the slack of the estimate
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
