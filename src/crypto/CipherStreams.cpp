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
    void process(quint8* data, qint64 length)
    {
        int out = 0;
        if (EVP_CipherUpdate(FCtx, data, &out, data, int(length)) != 1 || out != length)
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

// A working buffer sized to the input, so that short values do not pay for a large fresh allocation.
SecureBytes makeBuffer(qint64 total)
{
    return SecureBytes(qsizetype(std::min(kChunk, (total / kBlock + 2) * kBlock)));
}

void encryptStream(QIODevice& source, QIODevice& target, const AesKey& key, bool chained,
                   const TProgressCallback& progress)
{
    const qint64 total = std::max<qint64>(0, source.size() - source.pos());
    const qint64 rest = total % kBlock;
    SecureBytes buffer = makeBuffer(total);
    quint8* data = buffer.data();

    quint8 initialisation[kBlock] = {};
    if (chained) {
        initialisation[0] = tickLowByte();
        initialisation[1] = tickLowByte();
        if (RAND_bytes(initialisation + 2, int(kBlock - 2)) != 1)
            throw ECipherException(LwTr("The secure random source failed."));
    }
    // Chaining from a zero value enciphers the initialisation block as one plain AES block, and the result is the
    // chaining value of the first data block: one cipher context serves for both.
    const quint8 zero[kBlock] = {};
    AesRun run(key, chained, chained ? zero : nullptr, true);
    if (chained) {
        run.process(initialisation, kBlock);
        writeAll(target, initialisation, kBlock);
    }

    // Whole blocks go through in large runs; the last run also carries the final block with the count byte.
    qint64 remaining = total - rest;
    qint64 done = 0;
    for (;;) {
        const bool last = remaining <= buffer.size() - kBlock;
        const qint64 n = last ? remaining : buffer.size() - kBlock;
        readExactly(source, data, n);
        qint64 length = n;
        if (last) {
            std::memset(data + n, 0, kBlock);
            readExactly(source, data + n, rest);
            data[n + kBlock - 1] = quint8(rest);
            length += kBlock;
        }
        run.process(data, length);
        writeAll(target, data, length);
        remaining -= n;
        done += last ? n + rest : n;
        report(progress, done, total);
        if (last)
            break;
    }
}

void decryptStream(QIODevice& source, QIODevice& target, const AesKey& key, bool chained,
                   const TProgressCallback& progress)
{
    const qint64 total = std::max<qint64>(0, source.size() - source.pos());
    quint8 iv[kBlock] = {};
    qint64 done = 0;
    if (chained) {
        readExactly(source, iv, kBlock);
        done = kBlock;
    }
    // Bytes after the last whole block are ignored; with no whole block left there is no final block to read.
    qint64 remaining = (total - done) / kBlock * kBlock;
    if (remaining == 0)
        throwInvalidFormat();

    SecureBytes buffer = makeBuffer(remaining);
    quint8* data = buffer.data();
    AesRun run(key, chained, chained ? iv : nullptr, false);
    while (remaining > 0) {
        const qint64 n = std::min<qint64>(remaining, buffer.size());
        readExactly(source, data, n);
        run.process(data, n);
        remaining -= n;
        done += n;
        qint64 length = n;
        if (remaining == 0) {
            // The count byte of a wrong key's garbage may be anything; only 0..15 stays inside the block.
            const quint8 count = data[n - 1];
            if (count >= kBlock)
                throwInvalidFormat();
            length = n - kBlock + count;
        }
        writeAll(target, data, length);
        report(progress, done, total);
    }
}

void cipherStream(QIODevice& source, QIODevice& target, const quint8* key, int keyLength, bool encrypt, bool chained,
                  const TProgressCallback& progress)
{
    const AesKey aesKey(key, keyLength);
    if (encrypt)
        encryptStream(source, target, aesKey, chained, progress);
    else
        decryptStream(source, target, aesKey, chained, progress);
}

} // namespace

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
