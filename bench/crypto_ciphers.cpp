// The AES stream framings beside raw OpenSSL EVP on the same 16 KiB buffers. The raw figures come in two kinds:
// with the key setup per buffer (what one framing call also pays) and a bare update on a prepared context.
#include "crypto/Base64.h"
#include "crypto/BuiltInKeys.h"
#include "crypto/CipherStreams.h"
#include "crypto/ValueProtection.h"
#include "crypto/Wiping.h"
#include <QBuffer>
#include <QByteArray>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

// 16 KiB is a whole number of AES blocks (16384 / 16 = 1024). With padding off, one raw update
// therefore consumes the whole buffer and writes exactly kSize bytes, so no final call is needed.
constexpr int kSize = 16 * 1024;

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), size);
    return bytes;
}

// Drawn on the first call and kept for the process. Every framing and raw run uses the same 32
// bytes, so the ciphertext that runOnce makes for the decrypt benchmarks decrypts under the key of
// the timed loop.
const QByteArray& key()
{
    static const QByteArray k = randomBytes(32);
    return k;
}

const quint8* keyData()
{
    return reinterpret_cast<const quint8*>(key().constData());
}

using Framing = void (*)(QIODevice&, QIODevice&, const quint8*, int, bool, const TProgressCallback&);

// Makes one pass of a framing into a new buffer and returns what it wrote. runFraming uses it to
// produce well-formed input for decryption.
QByteArray runOnce(Framing framing, const QByteArray& input, bool encrypt)
{
    QBuffer source;
    source.setData(input);
    source.open(QIODevice::ReadOnly);
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    framing(source, target, keyData(), 32, encrypt, {});
    return target.data();
}

// For decryption, the input is this framing's own encryption of random plain text. Source and
// target are set up once, and each round only seeks both back to 0, so buffer creation stays
// outside the timing.
void runFraming(benchmark::State& state, Framing framing, bool encrypt)
{
    const QByteArray plain = randomBytes(kSize);
    const QByteArray input = encrypt ? plain : runOnce(framing, plain, true);
    QBuffer source;
    source.setData(input);
    source.open(QIODevice::ReadOnly);
    QByteArray output;
    // Reserved before the loop, so growing the array is not counted in the first round.
    output.reserve(kSize + 64);
    QBuffer target(&output);
    target.open(QIODevice::WriteOnly);
    for (auto _ : state) {
        source.seek(0);
        target.seek(0);
        framing(source, target, keyData(), 32, encrypt, {});
        benchmark::DoNotOptimize(output.data());
    }
    // Throughput counts the plain size per round, not what the framing wrote, so the figure lines
    // up with the raw runs.
    state.SetBytesProcessed(state.iterations() * kSize);
}

// The context is initialised once before the loop. With setupPerBuffer, it is initialised again
// each round, which is the key setup one framing call pays. Without it, the loop times a bare
// update; CBC then chains on from the previous round's last block, while ECB keeps no state
// between blocks.
void runRaw(benchmark::State& state, const EVP_CIPHER* cipher, bool encrypt, bool setupPerBuffer)
{
    const QByteArray input = randomBytes(kSize);
    QByteArray output(kSize, '\0');
    const unsigned char iv[16] = {};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex2(ctx, cipher, keyData(), iv, encrypt, nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    for (auto _ : state) {
        if (setupPerBuffer) {
            EVP_CipherInit_ex2(ctx, cipher, keyData(), iv, encrypt, nullptr);
            EVP_CIPHER_CTX_set_padding(ctx, 0);
        }
        int len = 0;
        EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(output.data()), &len,
                         reinterpret_cast<const unsigned char*>(input.constData()), kSize);
        benchmark::DoNotOptimize(output.data());
    }
    EVP_CIPHER_CTX_free(ctx);
    state.SetBytesProcessed(state.iterations() * kSize);
}

// Fetched on the first call and kept for the process, so fetching the cipher is never part of a
// timed round.
const EVP_CIPHER* ecb()
{
    static EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
    return c;
}

const EVP_CIPHER* cbc()
{
    static EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    return c;
}

// Each mode and direction has three figures: the framing, raw with setup per buffer, and raw
// update alone.
void BM_FramingECB_Encrypt(benchmark::State& s)
{
    runFraming(s, CipherStreamECB, true);
}
void BM_RawECB_Encrypt_WithSetup(benchmark::State& s)
{
    runRaw(s, ecb(), true, true);
}
void BM_RawECB_Encrypt(benchmark::State& s)
{
    runRaw(s, ecb(), true, false);
}
void BM_FramingECB_Decrypt(benchmark::State& s)
{
    runFraming(s, CipherStreamECB, false);
}
void BM_RawECB_Decrypt_WithSetup(benchmark::State& s)
{
    runRaw(s, ecb(), false, true);
}
void BM_RawECB_Decrypt(benchmark::State& s)
{
    runRaw(s, ecb(), false, false);
}
void BM_FramingCBC_Encrypt(benchmark::State& s)
{
    runFraming(s, CipherStreamCBC, true);
}
void BM_RawCBC_Encrypt_WithSetup(benchmark::State& s)
{
    runRaw(s, cbc(), true, true);
}
void BM_RawCBC_Encrypt(benchmark::State& s)
{
    runRaw(s, cbc(), true, false);
}
void BM_FramingCBC_Decrypt(benchmark::State& s)
{
    runFraming(s, CipherStreamCBC, false);
}
void BM_RawCBC_Decrypt_WithSetup(benchmark::State& s)
{
    runRaw(s, cbc(), false, true);
}
void BM_RawCBC_Decrypt(benchmark::State& s)
{
    runRaw(s, cbc(), false, false);
}

// Value protection of a 200-character note, beside the same bytes through the stream routines (Base64 stream over
// the block-by-block framing), which is what protection cost when it was built on them.
const QString& note()
{
    // The 67-character sentence repeated three times gives 201 characters; left(200) drops the
    // final space.
    static const QString text =
        QStringLiteral("Note: call the bank before the 5th; PIN letter in the blue folder. ").repeated(3).left(200);
    return text;
}

void BM_UnprotectValue_Note200(benchmark::State& state)
{
    // Protected once outside the loop, so only unprotecting is timed. The wipe inside the loop is
    // counted.
    const QByteArray protectedNote = ProtectValue(note());
    for (auto _ : state) {
        QString clear = UnprotectValue(protectedNote);
        benchmark::DoNotOptimize(clear.constData());
        WipeString(clear);
    }
}

void BM_UnprotectNote200_ThroughStreams(benchmark::State& state)
{
    const QByteArray protectedNote = ProtectValue(note());
    for (auto _ : state) {
        // The stream route makes three copies: Base64-decoded bytes, ECB-decrypted bytes under the
        // 16-byte protection key, and the UTF-8 decoded string. Each is wiped inside the timed
        // loop.
        QByteArray cipher = Base64Decode(protectedNote);
        QByteArray plain = CipherBytesECB(cipher, ProtectionKey().data(), 16, false);
        QString clear = QString::fromUtf8(plain);
        benchmark::DoNotOptimize(clear.constData());
        WipeBytes(cipher);
        WipeBytes(plain);
        WipeString(clear);
    }
}

void BM_ProtectValue_Note200(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray protectedNote = ProtectValue(note());
        benchmark::DoNotOptimize(protectedNote.constData());
    }
}

} // namespace

BENCHMARK(BM_UnprotectValue_Note200);
BENCHMARK(BM_UnprotectNote200_ThroughStreams);
BENCHMARK(BM_ProtectValue_Note200);
BENCHMARK(BM_FramingECB_Encrypt);
BENCHMARK(BM_RawECB_Encrypt_WithSetup);
BENCHMARK(BM_RawECB_Encrypt);
BENCHMARK(BM_FramingECB_Decrypt);
BENCHMARK(BM_RawECB_Decrypt_WithSetup);
BENCHMARK(BM_RawECB_Decrypt);
BENCHMARK(BM_FramingCBC_Encrypt);
BENCHMARK(BM_RawCBC_Encrypt_WithSetup);
BENCHMARK(BM_RawCBC_Encrypt);
BENCHMARK(BM_FramingCBC_Decrypt);
BENCHMARK(BM_RawCBC_Decrypt_WithSetup);
BENCHMARK(BM_RawCBC_Decrypt);
