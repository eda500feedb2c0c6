#include "crypto/CipherStreams.h"

#include "crypto/ByteTransform.h"
#include "crypto/LWException.h"
#include "crypto/SecureBytes.h"
#include "crypto/Wiping.h"
#include <QIODevice>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

constexpr qint64 kBlock = 16;
// Large enough to hand EVP long runs of blocks at once, small enough to stay in cache.
constexpr qint64 kChunk = 64 * 1024;

[[noreturn]] void throwInvalidFormat()
{
    throw ECipherException(LwTr("Invalid file format."));
}

// The fetched cipher implementations are looked up once; fetching on every call costs more than a short run.
const EVP_CIPHER* aesCipher(int keyBytes, bool chained)
{
    static EVP_CIPHER* const ciphers[2][3] = {
        {EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr), EVP_CIPHER_fetch(nullptr, "AES-192-ECB", nullptr),
         EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr)},
        {EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr), EVP_CIPHER_fetch(nullptr, "AES-192-CBC", nullptr),
         EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr)}};
    const EVP_CIPHER* cipher = ciphers[chained ? 1 : 0][(keyBytes - 16) / 8];
    if (cipher == nullptr)
        throw ECipherException(LwTr("The AES cipher is not available."));
    return cipher;
}

// The key as AES takes it: 16, 24 or 32 bytes.
struct AesKey
{
    quint8 bytes[32] = {};
    int length = 16;

    AesKey(const quint8* key, int keyLength)
    {
        keyLength = std::clamp(keyLength, 0, 32);
        length = keyLength <= 16 ? 16 : keyLength <= 24 ? 24 : 32;
        if (keyLength > 0)
            std::memcpy(bytes, key, std::size_t(keyLength));
    }
    AesKey(const AesKey&) = delete;
    AesKey& operator=(const AesKey&) = delete;
    ~AesKey() { WipeMemory(bytes, sizeof bytes); }
};

// One AES run in one direction; EVP keeps the chaining value between calls in the chained mode.
class AesRun
{
public:
    AesRun(const AesKey& key, bool chained, const quint8* iv, bool encrypt) : FCtx(EVP_CIPHER_CTX_new())
    {
        if (FCtx == nullptr ||
            EVP_CipherInit_ex2(FCtx, aesCipher(key.length, chained), key.bytes, iv, encrypt ? 1 : 0, nullptr) != 1 ||
            EVP_CIPHER_CTX_set_padding(FCtx, 0) != 1)
            fail();
    }
    AesRun(const AesRun&) = delete;
    AesRun& operator=(const AesRun&) = delete;
    ~AesRun() { EVP_CIPHER_CTX_free(FCtx); } // also cleanses the key schedule

    // Enciphers a whole number of blocks in place.
    void process(quint8* data, qint64 length) { process(data, data, length); }
    // Enciphers a whole number of blocks from `in` to `out` (which may be the same place).
    void process(const quint8* in, quint8* out, qint64 length)
    {
        int done = 0;
        if (EVP_CipherUpdate(FCtx, out, &done, in, int(length)) != 1 || done != length)
            fail();
    }

private:
    [[noreturn]] void fail()
    {
        EVP_CIPHER_CTX_free(FCtx);
        FCtx = nullptr;
        throw ECipherException(LwTr("The AES cipher failed."));
    }

    EVP_CIPHER_CTX* FCtx;
};

void readExactly(QIODevice& source, quint8* data, qint64 length)
{
    while (length > 0) {
        const qint64 got = source.read(reinterpret_cast<char*>(data), length);
        if (got <= 0)
            throwInvalidFormat();
        data += got;
        length -= got;
    }
}

void writeAll(QIODevice& target, const quint8* data, qint64 length)
{
    while (length > 0) {
        const qint64 put = target.write(reinterpret_cast<const char*>(data), length);
        if (put <= 0)
            throw ELWException(target.errorString());
        data += put;
        length -= put;
    }
}

void report(const TProgressCallback& progress, qint64 done, qint64 total)
{
    if (progress && !progress(done, total))
        throw EAbort();
}

quint8 tickLowByte()
{
    using namespace std::chrono;
    return quint8(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() & 0xFF);
}

// Reads the source's remaining bytes (as its size gave them at the start) in runs and hands them on.
void pumpStream(QIODevice& source, const std::function<void(const char*, qsizetype)>& write,
                const TProgressCallback& progress)
{
    const qint64 total = std::max<qint64>(0, source.size() - source.pos());
    SecureBytes buffer(qsizetype(std::min(kChunk, std::max<qint64>(total, 1))));
    qint64 done = 0;
    while (done < total) {
        const qint64 n = std::min<qint64>(buffer.size(), total - done);
        readExactly(source, buffer.data(), n);
        write(buffer.constData(), qsizetype(n));
        done += n;
        report(progress, done, total);
    }
}

void cipherStream(QIODevice& source, QIODevice& target, const quint8* key, int keyLength, bool encrypt, bool chained,
                  const TProgressCallback& progress)
{
    auto toTarget = [&target](const char* data, qsizetype size) {
        writeAll(target, reinterpret_cast<const quint8*>(data), size);
    };
    if (encrypt) {
        TCipherEncoder encoder(key, keyLength, chained, toTarget);
        pumpStream(
            source, [&](const char* data, qsizetype size) { encoder.Write(data, size); }, progress);
        encoder.Finish();
    } else {
        TCipherDecoder decoder(key, keyLength, chained, toTarget);
        pumpStream(
            source, [&](const char* data, qsizetype size) { decoder.Write(data, size); }, progress);
        decoder.Finish();
    }
}

} // namespace

// The working run of a coder: sized on first use to what is written (a short value does not pay for a large
// buffer), grown up to kChunk when more comes; `extra` bytes beyond the run are kept for the final block.
qsizetype ensureRun(SecureBytes& buffer, qsizetype want, qsizetype extra)
{
    const qsizetype run =
        std::min<qsizetype>(kChunk, std::max<qsizetype>((want + kBlock - 1) / kBlock * kBlock, kBlock));
    if (buffer.size() < run + extra)
        buffer.resize(run + extra); // keeps what is buffered
    return buffer.size() - extra;
}

// Whole blocks collect in `buffer` and go through AES a full run at a time; fewer wait there.
struct TCipherEncoder::State
{
    State(const quint8* key, int keyLength, bool chained) : key(key, keyLength)
    {
        const quint8 zero[kBlock] = {};
        run = std::make_unique<AesRun>(this->key, chained, chained ? zero : nullptr, true);
    }
    AesKey key;
    std::unique_ptr<AesRun> run;
    SecureBytes buffer;
    qsizetype fill = 0;
    bool finished = false;
    TByteSink sink;
};

TCipherEncoder::TCipherEncoder(const quint8* key, int keyLength, bool chained, TByteSink sink)
    : F(std::make_unique<State>(key, keyLength, chained))
{
    F->sink = std::move(sink);
    if (chained) {
        // Chaining from a zero value enciphers the initialisation block as one plain AES block, and the result is
        // the chaining value of the first data block: one cipher context serves for both.
        quint8 initialisation[kBlock] = {};
        initialisation[0] = tickLowByte();
        initialisation[1] = tickLowByte();
        if (RAND_bytes(initialisation + 2, int(kBlock - 2)) != 1)
            throw ECipherException(LwTr("The secure random source failed."));
        F->run->process(initialisation, kBlock);
        F->sink(reinterpret_cast<const char*>(initialisation), kBlock);
    }
}

TCipherEncoder::~TCipherEncoder() = default;

void TCipherEncoder::Write(const char* data, qsizetype size)
{
    State& s = *F;
    const qsizetype run = ensureRun(s.buffer, s.fill + size, kBlock);
    while (size > 0) {
        if (s.fill == 0 && size >= kBlock) {
            // Whole blocks go straight from the input to the output run, without a copy first.
            const qsizetype n = std::min<qsizetype>(size / kBlock * kBlock, run);
            s.run->process(reinterpret_cast<const quint8*>(data), s.buffer.data(), n);
            s.sink(s.buffer.constData(), n);
            data += n;
            size -= n;
        } else if (FillRun(s.buffer.data(), s.fill, run, data, size)) {
            s.run->process(s.buffer.data(), run);
            s.sink(s.buffer.constData(), run);
            s.fill = 0;
        }
    }
}

void TCipherEncoder::Finish()
{
    State& s = *F;
    if (s.finished)
        return;
    s.finished = true;
    ensureRun(s.buffer, s.fill, kBlock);
    // The remaining 0..15 bytes go into the final block with their count in its last byte.
    const qsizetype whole = s.fill / kBlock * kBlock;
    const qsizetype rest = s.fill - whole;
    quint8* last = s.buffer.data() + whole;
    std::memset(last + rest, 0, std::size_t(kBlock - rest));
    last[kBlock - 1] = quint8(rest);
    s.run->process(s.buffer.data(), whole + kBlock);
    s.sink(s.buffer.constData(), whole + kBlock);
    s.fill = 0;
}

// The initialisation block of the chained framing collects first; then whole buffers are deciphered and all but
// their last block passed on, that block being held until more follows or the stream ends.
struct TCipherDecoder::State
{
    State(const quint8* key, int keyLength) : key(key, keyLength) {}
    AesKey key;
    bool chained = false;
    std::unique_ptr<AesRun> run;
    quint8 iv[kBlock] = {};
    qsizetype ivFill = 0;
    SecureBytes buffer;
    qsizetype fill = 0;
    quint8 held[kBlock] = {};
    bool hasHeld = false;
    TByteSink sink;

    ~State() { WipeMemory(held, sizeof held); }

    // Deciphers `length` bytes (whole blocks) from `in` into the buffer and passes on all but the last block.
    void decipher(const quint8* in, qsizetype length)
    {
        if (length == 0)
            return;
        run->process(in, buffer.data(), length);
        if (hasHeld)
            sink(reinterpret_cast<const char*>(held), kBlock);
        sink(buffer.constData(), length - kBlock);
        std::memcpy(held, buffer.data() + length - kBlock, kBlock);
        hasHeld = true;
    }
};

TCipherDecoder::TCipherDecoder(const quint8* key, int keyLength, bool chained, TByteSink sink)
    : F(std::make_unique<State>(key, keyLength))
{
    F->sink = std::move(sink);
    F->chained = chained;
    if (!chained)
        F->run = std::make_unique<AesRun>(F->key, false, nullptr, false);
}

TCipherDecoder::~TCipherDecoder() = default;

void TCipherDecoder::Write(const char* data, qsizetype size)
{
    State& s = *F;
    if (!s.run) {
        if (!FillRun(s.iv, s.ivFill, kBlock, data, size))
            return;
        s.run = std::make_unique<AesRun>(s.key, true, s.iv, false);
    }
    const qsizetype run = ensureRun(s.buffer, s.fill + size, 0);
    while (size > 0) {
        if (s.fill == 0 && size >= kBlock) {
            const qsizetype n = std::min<qsizetype>(size / kBlock * kBlock, run);
            s.decipher(reinterpret_cast<const quint8*>(data), n);
            data += n;
            size -= n;
        } else if (FillRun(s.buffer.data(), s.fill, run, data, size)) {
            s.decipher(s.buffer.data(), run);
            s.fill = 0;
        }
    }
}

void TCipherDecoder::Finish()
{
    State& s = *F;
    if (s.run) {
        s.decipher(s.buffer.data(), s.fill / kBlock * kBlock);
        s.fill = 0;
    }
    if (!s.hasHeld)
        throwInvalidFormat();
    // The count byte of a wrong key's garbage may be anything; only 0..15 stays inside the block. Told apart from
    // other failures so that a reader can report it as the wrong key it almost always is.
    if (s.held[kBlock - 1] >= kBlock)
        throw EFinalBlockException(LwTr("Invalid file format."));
    s.hasHeld = false;
    s.sink(reinterpret_cast<const char*>(s.held), s.held[kBlock - 1]);
}

void CipherStreamECB(QIODevice& source, QIODevice& target, const quint8* key, int keyLength, bool encrypt,
                     const TProgressCallback& progress)
{
    cipherStream(source, target, key, keyLength, encrypt, false, progress);
}

void CipherStreamCBC(QIODevice& source, QIODevice& target, const quint8* key, int keyLength, bool encrypt,
                     const TProgressCallback& progress)
{
    cipherStream(source, target, key, keyLength, encrypt, true, progress);
}

QByteArray CipherBytesECB(const QByteArray& input, const quint8* key, int keyLength, bool encrypt)
{
    return TransformBytes(input, input.size() + kBlock, [&](QIODevice& source, QIODevice& target) {
        cipherStream(source, target, key, keyLength, encrypt, false, {});
    });
}

QByteArray CipherBytesCBC(const QByteArray& input, const quint8* key, int keyLength, bool encrypt)
{
    return TransformBytes(input, input.size() + 2 * kBlock, [&](QIODevice& source, QIODevice& target) {
        cipherStream(source, target, key, keyLength, encrypt, true, {});
    });
}
