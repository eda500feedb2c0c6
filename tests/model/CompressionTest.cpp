// zlib streams: round trips through the one-shot and the incremental coders, compatibility with zlib itself in both
// directions, stored blocks at level 0, the output ceiling, trailing bytes and damaged input.
#include "model/Compression.h"

#include <QList>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <stdexcept>
#include <zlib.h>

namespace {

// Selects which generator `sample` uses. `textLike` gives compressible markup and Base64 text;
// `randomBytes` gives input that deflate can hardly shrink.
enum class TKind { Text, Random };

// Document-like text: markup, words, and long runs of Base64 as protected values are stored.
QByteArray textLike(qsizetype size, unsigned seed)
{
    static const char* const words[] = {"<entry>", "</entry>", "<name>", "</name>", "mail", "server", "bank",
                                        "login",   "home",     "notes",  "the",     "of",   "and",    "\n  "};
    static const char base64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::mt19937 rng(seed);
    QByteArray out;
    // The last append can pass `size` by at most one Base64 run of up to 63 characters, or by one
    // word and its space. The 64 spare bytes avoid regrowing, and `truncate` then cuts the
    // overshoot.
    out.reserve(size + 64);
    while (out.size() < size) {
        // One step in four writes a Base64 run of 24 to 63 characters (24 plus 0..39). The other
        // three steps write one word followed by a space.
        if (rng() % 4 == 0) {
            const int length = 24 + int(rng() % 40);
            for (int i = 0; i < length; ++i)
                out.append(base64[rng() % 64]);
        } else {
            out.append(words[rng() % std::size(words)]);
            out.append(' ');
        }
    }
    out.truncate(size);
    return out;
}

QByteArray randomBytes(qsizetype size, unsigned seed)
{
    std::mt19937 rng(seed);
    // Allocated without initialising, because the loop below overwrites every byte with the low
    // eight bits of each draw.
    QByteArray out(size, Qt::Uninitialized);
    for (char& c : out)
        c = char(rng());
    return out;
}

// The same kind, size and seed always give the same bytes, so a failing case repeats exactly. Seed
// 7 is used where a test picks none.
QByteArray sample(TKind kind, qsizetype size, unsigned seed = 7)
{
    return kind == TKind::Text ? textLike(size, seed) : randomBytes(size, seed);
}

// Random piece lengths that cover [0, total): many tiny pieces mixed with large ones.
QList<qsizetype> randomSplit(qsizetype total, unsigned seed)
{
    std::mt19937 rng(seed);
    QList<qsizetype> pieces;
    for (qsizetype at = 0; at < total;) {
        // A quarter of the pieces are 1 to 3 bytes and the rest are 1 to total/5+1 bytes. Each
        // piece is clamped to what is left, so the lengths always sum to `total`. For total 100 a
        // large piece is 1 to 21 bytes; for total 0 the list is empty.
        const qsizetype piece =
            std::min(total - at, rng() % 4 == 0 ? qsizetype(1 + rng() % 3) : qsizetype(1 + rng() % (total / 5 + 1)));
        pieces.append(piece);
        at += piece;
    }
    return pieces;
}

// Hands `data` to `feed` in the given pieces.
template <typename TFeed> void inPieces(const QByteArray& data, const QList<qsizetype>& pieces, TFeed feed)
{
    qsizetype at = 0;
    for (qsizetype piece : pieces) {
        // The pieces must not sum past `data.size()`, since nothing here checks the offset.
        feed(data.constData() + at, piece);
        at += piece;
    }
}

QByteArray deflateInPieces(int level, const QByteArray& data, const QList<qsizetype>& pieces)
{
    QByteArray out;
    // Every piece the deflater emits is appended in order, so `out` collects the stream as it is
    // produced.
    compression::TDeflater deflater(level, [&out](const char* piece, qsizetype size) { out.append(piece, size); });
    inPieces(data, pieces, [&deflater](const char* piece, qsizetype size) { deflater.Write(piece, size); });
    // Called after the last Write; the round-trip tests read `out` as a complete stream only from
    // this point on.
    deflater.Finish();
    return out;
}

QByteArray inflateInPieces(const QByteArray& packed, const QList<qsizetype>& pieces, qsizetype maxOutput)
{
    QByteArray out;
    compression::TInflater inflater(maxOutput, [&out](const char* piece, qsizetype size) {
        // The sink checks that the inflater never hands over an empty piece, in every test that
        // goes through this helper.
        EXPECT_GT(size, 0);
        out.append(piece, size);
    });
    inPieces(packed, pieces, [&inflater](const char* piece, qsizetype size) { inflater.Feed(piece, size); });
    // Called even after the last piece, so a stream cut short still has a point at which it can be
    // refused.
    inflater.Finish();
    return out;
}

// zlib's own inflate: what any other reader of the stored data would do. Empty when zlib refuses the stream.
std::optional<QByteArray> zlibInflate(const QByteArray& packed)
{
    // Zero-initialised, so zalloc, zfree and opaque are null, which makes inflateInit use zlib's
    // default allocator.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    QByteArray out;
    char buffer[65536];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    int code = Z_OK;
    // inflate returns Z_OK while it makes progress. The loop stops on Z_STREAM_END, on an error
    // code, or on Z_BUF_ERROR once the input runs out before the end. Only Z_STREAM_END counts as
    // success, and bytes after the stream's end stay unread in avail_in without causing a failure.
    while (code == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        code = inflate(&stream, Z_NO_FLUSH);
        // Keeps what inflate wrote this round, sizeof(buffer) minus the space it left, before the
        // buffer is reused.
        out.append(buffer, qsizetype(sizeof(buffer) - stream.avail_out));
    }
    inflateEnd(&stream);
    return code == Z_STREAM_END ? std::optional<QByteArray>(out) : std::nullopt;
}

// Parameters for deflateInit2 plus a flush pattern, so zlibDeflate can produce the range of stream
// shapes the inflater is tested against.
struct TZlibSettings
{
    const char* name;
    int level;
    int windowBits;
    int memLevel;
    int strategy;
    int flush;            // applied after every `flushEvery` input bytes
    qsizetype flushEvery; // 0: one piece
};

QByteArray zlibDeflate(const QByteArray& data, const TZlibSettings& settings)
{
    z_stream stream{};
    EXPECT_EQ(
        deflateInit2(&stream, settings.level, Z_DEFLATED, settings.windowBits, settings.memLevel, settings.strategy),
        Z_OK);
    // One preallocated output buffer. deflateBound covers a single finish, 4096 bytes give slack,
    // and each flush is allowed 16 more bytes. For 410000 bytes flushed every 1000 that adds 410 *
    // 16 = 6560 bytes; too small a buffer would surface as a failed expectation on deflate.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))) + 4096 +
                       (settings.flushEvery ? data.size() / settings.flushEvery * 16 : 0),
                   Qt::Uninitialized);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    // Without flushes the input goes in as one step of its whole size. The max with 1 keeps the
    // step positive for empty data, where the loop then does not run at all.
    const qsizetype step = settings.flushEvery ? settings.flushEvery : std::max<qsizetype>(data.size(), 1);
    for (qsizetype at = 0; at < data.size(); at += step) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData() + at));
        stream.avail_in = uInt(std::min(step, data.size() - at));
        EXPECT_EQ(deflate(&stream, settings.flushEvery ? settings.flush : Z_NO_FLUSH), Z_OK);
    }
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // total_out is how much deflate wrote, so the unused end of the oversized buffer is dropped.
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// The content of a zlib stream made only of stored blocks, or nothing when any part of it is not a stored block.
std::optional<QByteArray> storedContent(const QByteArray& packed)
{
    // Reads bytes as unsigned, so the shifts and sums below never see negative chars.
    const auto byte = [&packed](qsizetype at) { return quint8(packed.at(at)); };
    // The stream needs at least two header bytes plus four checksum bytes. The low nibble of the
    // first byte must be the deflate method. The two header bytes, read as a big-endian number,
    // must be a multiple of 31, as zlib's header check requires.
    if (packed.size() < 6 || (byte(0) & 0x0f) != Z_DEFLATED || (byte(0) * 256 + byte(1)) % 31 != 0)
        return std::nullopt;
    QByteArray content;
    qsizetype at = 2;
    for (bool final = false; !final;) {
        // After a stored block's three header bits the data is padded to the next byte. So in a
        // stream of stored blocks only, every block header sits in the low bits of one byte. Bits
        // 1 and 2 are the block type and must both be zero.
        if (at + 5 > packed.size() || (byte(at) & 0x06) != 0) // block type 00: stored
            return std::nullopt;
        final = (byte(at) & 1) != 0;
        // LEN follows as two little-endian bytes, then its one's complement NLEN.
        const qsizetype length = byte(at + 1) | (byte(at + 2) << 8);
        // A valid pair XORs to 0xffff; for example, LEN 5 goes with NLEN 0xfffa. The stated length
        // must also fit inside the stream.
        if ((length ^ (byte(at + 3) | (byte(at + 4) << 8))) != 0xffff || at + 5 + length > packed.size())
            return std::nullopt;
        content.append(packed.constData() + at + 5, length);
        at += 5 + length;
    }
    // After the final block exactly the four checksum bytes must remain; a stream with any extra
    // byte is rejected.
    if (at + 4 != packed.size())
        return std::nullopt;
    const quint32 check =
        quint32(byte(at)) << 24 | quint32(byte(at + 1)) << 16 | quint32(byte(at + 2)) << 8 | quint32(byte(at + 3));
    // The trailer is the big-endian Adler-32 of the content; adler32 is started from 1, its
    // initial value.
    if (check != adler32(1, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())))
        return std::nullopt;
    return content;
}

// The error text of inflating `packed` whole (piece 0) or fed in pieces of `piece` bytes; empty when it inflates.
QString errorOf(const QByteArray& packed, qsizetype maxOutput = 1 << 24, qsizetype piece = 0)
{
    try {
        // Piece 0 goes through the one-shot decoder. Any other size becomes a list of full pieces
        // plus the remainder: for 23 bytes in pieces of 5 that is 5, 5, 5, 5, 3. When the size
        // divides evenly, or the stream is empty, the list ends with a zero-length piece.
        if (piece == 0)
            (void)compression::zlibDecompress(packed, maxOutput);
        else
            (void)inflateInPieces(packed, QList<qsizetype>(packed.size() / piece, piece) << packed.size() % piece,
                                  maxOutput);
    } catch (const ECompressionException& e) {
        // Only the decoders' two exception types become text; any other exception escapes and
        // fails the test.
        return e.message();
    } catch (const ELimitExceeded& e) {
        return e.message();
    }
    return QString();
}

// zlib's stream of `content` compressed with a preset dictionary.
QByteArray withPresetDictionary(const QByteArray& dictionary, const QByteArray& content)
{
    // Level 1 with a dictionary set before the first deflate call gives a stream whose header asks
    // its reader for that dictionary.
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 1), Z_OK);
    deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.constData()), uInt(dictionary.size()));
    QByteArray out(qsizetype(deflateBound(&z, uLong(content.size()))) + 64, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.constData()));
    z.avail_in = uInt(content.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

// ---------------------------------------------------------------------------------------------------------------

struct TRoundTrip
{
    int level;
    TKind kind;
    qsizetype size;
};

// Gives readable instance names, such as Level1Text100 for level 1, Text, 100 bytes.
std::string roundTripName(const testing::TestParamInfo<TRoundTrip>& info)
{
    return "Level" + std::to_string(info.param.level) + (info.param.kind == TKind::Text ? "Text" : "Random") +
           std::to_string(info.param.size);
}

class CompressionRoundTrip : public testing::TestWithParam<TRoundTrip>
{
};

TEST_P(CompressionRoundTrip, OneShotAndPiecewiseAgreeWithZlib)
{
    const TRoundTrip& c = GetParam();
    // Each case gets its own seed; size 100 at level 1 gives 100 * 31 + 1 = 3101. The seed + 1
    // used below splits the input differently from the packed stream.
    const unsigned seed = unsigned(c.size) * 31 + unsigned(c.level);
    const QByteArray data = sample(c.kind, c.size, seed);

    const QByteArray packed = compression::zlibCompress(data, c.level);
    EXPECT_EQ(zlibInflate(packed), data) << "zlib itself reads the stream";
    EXPECT_EQ(compression::zlibDecompress(packed, c.size), data) << "a ceiling equal to the size is enough";
    // The piecewise inflater reads the same stream split at random points, with the same ceiling
    // as the one-shot call.
    EXPECT_EQ(inflateInPieces(packed, randomSplit(packed.size(), seed), c.size), data);

    // The incremental deflater gets the input in random pieces, so its stream may differ from
    // zlibCompress's, but both must decode to the same data.
    const QByteArray streamed = deflateInPieces(c.level, data, randomSplit(c.size, seed + 1));
    EXPECT_EQ(zlibInflate(streamed), data);
    EXPECT_EQ(compression::zlibDecompress(streamed, c.size), data);

    // Level 0 is checked by structure: storedContent accepts only a stream made wholly of stored
    // blocks with a correct checksum.
    if (c.level == 0) {
        EXPECT_EQ(storedContent(packed), data) << "level 0 writes stored blocks only";
        EXPECT_EQ(storedContent(streamed), data);
    } else if (c.level == 1 && c.kind == TKind::Text && c.size >= 4096) {
        // As small as zlib's own level 1, give or take a few percent, however the input was split.
        const qsizetype reference = zlibDeflate(data, {"level1", 1, 15, 8, Z_DEFAULT_STRATEGY, Z_NO_FLUSH, 0}).size();
        // reference * 105 / 100 allows five percent over zlib's own level-1 size; for a 1000-byte
        // reference that is 1050 bytes.
        EXPECT_LT(packed.size(), reference * 105 / 100);
        EXPECT_LT(streamed.size(), reference * 105 / 100);
    }
}

QList<TRoundTrip> roundTrips()
{
    // Around igzip's 32 KiB window and 64 KiB buffer, the 64 KiB stored block and the 256 KiB output run.
    const qsizetype sizes[] = {0, 1, 100, 32767, 32768, 65535, 65536, 65537, 262143, 262144, 262145, (1 << 20) + 7};
    // Two levels, two kinds and twelve sizes give 48 cases. With the two 3 MiB random cases and
    // the one level-9 case below, that is 51 in all.
    QList<TRoundTrip> cases;
    for (int level : {0, 1})
        for (TKind kind : {TKind::Text, TKind::Random})
            for (qsizetype size : sizes)
                cases.append({level, kind, size});
    for (int level : {0, 1})
        cases.append({level, TKind::Random, qsizetype(3) << 20}); // several output runs
    cases.append({9, TKind::Text, 100000});                       // other levels still go through zlib
    return cases;
}

// roundTripName names each instance, so a failure shows its level, kind and size.
INSTANTIATE_TEST_SUITE_P(Sizes, CompressionRoundTrip, testing::ValuesIn(roundTrips()), roundTripName);

TEST(Compression, ByteByBytePiecesOnBothSides)
{
    // 9700 bytes: compressible text on both sides of 700 random bytes, so the pieces cross from
    // one kind of input to the other.
    const QByteArray data = textLike(6000, 3) + randomBytes(700, 4) + textLike(3000, 5);
    for (int level : {0, 1}) {
        // 9700 pieces of one byte each, so Write is called once per input byte.
        const QList<qsizetype> ones(data.size(), 1);
        const QByteArray packed = deflateInPieces(level, data, ones);
        EXPECT_EQ(zlibInflate(packed), data) << level;
        // The byte-by-byte stream may be at most two percent larger than the one-shot stream at
        // the same level.
        EXPECT_LE(packed.size(), compression::zlibCompress(data, level).size() * 102 / 100)
            << level << ": tiny writes compress as well as one piece";
        // The stream is also read back with one byte per Feed.
        EXPECT_EQ(inflateInPieces(packed, QList<qsizetype>(packed.size(), 1), data.size()), data) << level;
    }
}

TEST(Compression, InflatesZlibStreamsOfEverySetting)
{
    // 410000 bytes of text, random bytes and a 70000-byte run of one letter, so every setting
    // meets matches, literals and long runs.
    const QByteArray data = textLike(300000, 11) + randomBytes(40000, 12) + QByteArray(70000, 'z');
    const TZlibSettings settings[] = {
        {"level1", 1, 15, 8, Z_DEFAULT_STRATEGY, Z_NO_FLUSH, 0},
        {"level6", 6, 15, 8, Z_DEFAULT_STRATEGY, Z_NO_FLUSH, 0},
        {"level9", 9, 15, 9, Z_DEFAULT_STRATEGY, Z_NO_FLUSH, 0},
        {"level0", 0, 15, 8, Z_DEFAULT_STRATEGY, Z_NO_FLUSH, 0},
        {"filtered", 6, 15, 8, Z_FILTERED, Z_NO_FLUSH, 0},
        {"huffmanOnly", 6, 15, 8, Z_HUFFMAN_ONLY, Z_NO_FLUSH, 0},
        {"rle", 6, 15, 8, Z_RLE, Z_NO_FLUSH, 0},
        {"fixedCodes", 6, 15, 8, Z_FIXED, Z_NO_FLUSH, 0},
        {"smallWindow", 9, 9, 1, Z_DEFAULT_STRATEGY, Z_NO_FLUSH, 0},
        {"syncFlushes", 1, 15, 8, Z_DEFAULT_STRATEGY, Z_SYNC_FLUSH, 1000},
        {"fullFlushes", 6, 15, 8, Z_DEFAULT_STRATEGY, Z_FULL_FLUSH, 5000},
        {"blockFlushes", 1, 15, 8, Z_DEFAULT_STRATEGY, Z_BLOCK, 777},
    };
    // Each setting's stream is read whole and in random pieces, with a ceiling equal to the exact
    // output size.
    for (const TZlibSettings& s : settings) {
        const QByteArray packed = zlibDeflate(data, s);
        EXPECT_EQ(compression::zlibDecompress(packed, data.size()), data) << s.name;
        EXPECT_EQ(inflateInPieces(packed, randomSplit(packed.size(), 99), data.size()), data) << s.name;
    }
}

TEST(Compression, OutputAndInputAreHandedOnAsTheyCome)
{
    // Neither side holds the whole stream: output reaches the sink before the stream is finished or fully fed.
    const QByteArray data = randomBytes(2 << 20, 21);
    // Counts bytes as they reach the sink, so the check before Finish sees only what Write has
    // already handed on.
    qsizetype deflated = 0;
    QByteArray packed;
    compression::TDeflater deflater(1, [&](const char* piece, qsizetype size) {
        deflated += size;
        packed.append(piece, size);
    });
    deflater.Write(data.constData(), data.size());
    EXPECT_GT(deflated, 0) << "output before Finish";
    deflater.Finish();

    qsizetype inflated = 0;
    compression::TInflater inflater(data.size(), [&](const char*, qsizetype size) { inflated += size; });
    // Only the first half of the stream is fed, yet more than a quarter of the 2 MiB output must
    // already have reached the sink.
    inflater.Feed(packed.constData(), packed.size() / 2);
    EXPECT_GT(inflated, data.size() / 4) << "output before the rest of the input";
    inflater.Feed(packed.constData() + packed.size() / 2, packed.size() - packed.size() / 2);
    inflater.Finish();
    EXPECT_EQ(inflated, data.size());
}

TEST(Compression, SinkFailurePropagates)
{
    const QByteArray data = randomBytes(600000, 5);
    const QByteArray packed = compression::zlibCompress(data);
    // A sink that throws on its first call. Each coder must let that same exception type leave its
    // own call.
    const auto failing = [](const char*, qsizetype) { throw std::runtime_error("sink full"); };
    for (int level : {0, 1}) {
        compression::TDeflater deflater(level, failing);
        EXPECT_THROW(
            {
                deflater.Write(data.constData(), data.size());
                deflater.Finish();
            },
            std::runtime_error)
            << level;
    }
    // For the inflater the throw must come from Feed itself, without Finish being reached.
    compression::TInflater inflater(data.size(), failing);
    EXPECT_THROW(inflater.Feed(packed.constData(), packed.size()), std::runtime_error);
}

TEST(Compression, CeilingHoldsForPiecewiseInflation)
{
    // 8 MiB of zeros compress to a few KiB; with a 1 MiB ceiling the sink never gets more than the ceiling.
    const QByteArray bomb = compression::zlibCompress(QByteArray(8 << 20, '\0'), 1);
    // One ceiling well under the 8 MiB output and one just a byte under it. Both must throw
    // ELimitExceeded, and `delivered` must still not pass the limit.
    for (qsizetype limit : {qsizetype(1) << 20, (qsizetype(8) << 20) - 1}) {
        qsizetype delivered = 0;
        compression::TInflater inflater(limit, [&delivered](const char*, qsizetype size) { delivered += size; });
        EXPECT_THROW(
            {
                for (qsizetype at = 0; at < bomb.size(); at += 100)
                    inflater.Feed(bomb.constData() + at, std::min<qsizetype>(100, bomb.size() - at));
                inflater.Finish();
            },
            ELimitExceeded)
            << limit;
        EXPECT_LE(delivered, limit);
    }
    // With a ceiling equal to the exact output size the same stream inflates in full, so a ceiling
    // counts as reached only when passed.
    EXPECT_EQ(inflateInPieces(bomb, randomSplit(bomb.size(), 8), 8 << 20), QByteArray(8 << 20, '\0'));
}

TEST(Compression, TrailingBytesAreIgnored)
{
    const QByteArray data = textLike(70000, 9);
    for (int level : {0, 1}) {
        const QByteArray packed = compression::zlibCompress(data, level);
        // Tails of one byte, 5000 random bytes and a whole second copy of the stream; each must be
        // ignored once the first stream ends.
        for (const QByteArray& tail : {QByteArray("x"), randomBytes(5000, 2), packed}) {
            const QByteArray joined = packed + tail;
            EXPECT_EQ(compression::zlibDecompress(joined, data.size()), data) << level;
            // The tail in its own pieces after the stream, and split across the end of the stream.
            EXPECT_EQ(inflateInPieces(joined, {packed.size(), 1, tail.size() - 1}, data.size()), data) << level;
            // The line above hands the tail over separately, and for the one-byte tail its last
            // piece is empty. Here the last three stream bytes share one piece with the tail, so
            // the stream's end and the ignored bytes meet inside a single Feed.
            EXPECT_EQ(inflateInPieces(joined, {packed.size() - 3, 4 + tail.size() - 1}, data.size()), data) << level;
        }
    }
}

struct TDamage
{
    const char* name;
    QByteArray stream;
    const char* message; // a word of the error text
};

QList<TDamage> damages()
{
    const QByteArray plain = textLike(3000, 17);
    const QByteArray good = compression::zlibCompress(plain, 1);
    // Returns a copy of `good` with `value` at position `at`, counting from the end when `at` is
    // negative.
    const auto changed = [&good](qsizetype at, quint8 value) {
        QByteArray s = good;
        s[at < 0 ? s.size() + at : at] = char(value);
        return s;
    };
    const auto header = [&good](quint8 cmf) {
        QByteArray s = good;
        s[0] = char(cmf);
        // Picks the second byte so the 16-bit header is a multiple of 31. For cmf 0x77: 119 * 256
        // = 30464, and 30464 % 31 = 22, so the byte is 9 and 30473 = 31 * 983.
        s[1] = char((31 - (cmf * 256) % 31) % 31); // a header check that holds
        return s;
    };

    // A preset dictionary, and the same data with the dictionary flag and identifier taken away: the matches then
    // reach back before the start of the output.
    const QByteArray withDictionary = withPresetDictionary(plain.left(2000), plain.mid(2000));
    // mid(6) drops the two header bytes and the four-byte dictionary identifier. The deflate data
    // that follows still refers to dictionary bytes the reader never gets.
    const QByteArray reachingBack = QByteArray("\x78\x01") + withDictionary.mid(6);

    // Each damage pairs a broken stream with a word its error text must contain. OR-ing 0x06 into
    // byte 2 sets both block-type bits of the first block. An empty stream, a bare header and a
    // stream one byte short must all report the end.
    return {
        {"wrongChecksum", changed(-1, quint8(good.back()) ^ 0x01), "checksum"},
        {"wrongHeaderCheck", changed(1, quint8(good[1]) ^ 0x01), "checksum"},
        {"notDeflate", header(0x77), "method"},
        {"reservedBlockType", changed(2, quint8(good[2]) | 0x06), "block"},
        {"presetDictionary", withDictionary, "dictionary"},
        {"presetDictionaryUnused", withPresetDictionary("some dictionary", QByteArray()), "dictionary"},
        {"distanceTooFarBack", reachingBack, "back"},
        {"truncated", good.left(good.size() - 1), "end"},
        {"headerOnly", good.left(2), "end"},
        {"empty", QByteArray(), "end"},
    };
}

TEST(Compression, DamagedStreamsAreRefusedWithAClearText)
{
    for (const TDamage& d : damages()) {
        for (qsizetype piece : {0, 1, 5}) { // whole, and with the header split from what follows it
            // The 1 MiB ceiling is far above the 3000-byte content, so no damage can be reported
            // as a size limit instead.
            const QString message = errorOf(d.stream, 1 << 20, piece);
            EXPECT_TRUE(message.contains(QLatin1String(d.message)))
                << d.name << " in pieces of " << piece << ": " << message.toStdString();
        }
    }
    // 5000 bytes of output against a ceiling of 4999: one byte over is enough to be refused with a
    // size-limit message.
    EXPECT_TRUE(errorOf(compression::zlibCompress(QByteArray(5000, 'a')), 4999).contains("size limit"));
}

TEST(Compression, TruncationsAndBitFlipsAreRefusedOrHarmless)
{
    // Every cut and every bit near the ends (header, first block header, checksum), one bit of every other byte.
    const QByteArray plain = textLike(1200, 23) + randomBytes(200, 24);
    // The first eight and the last eight bytes count as near the ends.
    const auto nearEnd = [](qsizetype at, qsizetype size) { return at < 8 || at >= size - 8; };
    for (int level : {0, 1}) {
        const QByteArray good = compression::zlibCompress(plain, level);
        for (qsizetype length = 0; length < good.size(); ++length) {
            // Every cut near the ends and every seventh cut elsewhere must be refused. The full
            // length itself is never tried, since the loop stops before good.size().
            if (nearEnd(length, good.size()) || length % 7 == 0) {
                EXPECT_FALSE(errorOf(good.left(length)).isEmpty()) << level << " cut at " << length;
            }
        }
        int refused = 0;
        int total = 0;
        for (qsizetype at = 0; at < good.size(); ++at) {
            for (int bit = 0; bit < 8; ++bit) {
                // Near the ends all eight bits of a byte are flipped; elsewhere only bit at % 8,
                // for example bit 5 of byte 13.
                if (!nearEnd(at, good.size()) && bit != at % 8)
                    continue;
                ++total;
                QByteArray damaged = good;
                damaged[at] = char(damaged[at] ^ (1 << bit));
                try {
                    // What is accepted can only be the original (a flipped bit in the padding after the last block).
                    EXPECT_EQ(compression::zlibDecompress(damaged, 1 << 20), plain) << level << " " << at << ":" << bit;
                } catch (const ECompressionException&) {
                    // Whatever is refused must also be refused by zlib, so the decoder is never
                    // stricter than zlib on these inputs.
                    ++refused;
                    EXPECT_EQ(zlibInflate(damaged), std::nullopt)
                        << "zlib accepts what is refused: " << level << " " << at << ":" << bit;
                }
            }
        }
        // More than nine in ten flips must be refused; the rest must decode to exactly `plain`.
        EXPECT_GT(refused, total * 9 / 10) << level;
    }
}

TEST(Compression, UnknownLevelIsRefused)
{
    // Level 10 lies outside the accepted levels and must throw.
    EXPECT_THROW((void)compression::zlibCompress(QByteArray("abc"), 10), ECompressionException);
}

} // namespace
