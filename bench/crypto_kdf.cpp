// Key derivations: our PBKDF2-HMAC-SHA1 beside OpenSSL's PKCS5_PBKDF2_HMAC_SHA1 (1,000,000 iterations, a 32-byte
// database key), the count a new database gets on this machine with the time its key then takes, and the LMD digest.
#include "crypto/Lmd.h"
#include "crypto/Pbkdf2.h"
#include "formats/KdfCalibration.h"
#include <QByteArray>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

namespace {

constexpr int kIterations = 1000000;
const QByteArray kPassword("correct horse battery staple");
const QByteArray kSalt("0123456789abcdef");

void BM_PBKDF2_Ours(benchmark::State& state)
{
    for (auto _ : state) {
        SecureBytes key = PBKDF2Raw(32, kPassword, kSalt, kIterations);
        benchmark::DoNotOptimize(key.data());
    }
}

void BM_PBKDF2_OpenSSL(benchmark::State& state)
{
    unsigned char key[32];
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC_SHA1(kPassword.constData(), int(kPassword.size()),
                               reinterpret_cast<const unsigned char*>(kSalt.constData()), int(kSalt.size()),
                               kIterations, 32, key);
        benchmark::DoNotOptimize(key);
    }
}

// The reported time is one derivation of a new database's key (aimed at half a second of processor time);
// "iterations" is the count chosen, "calibration_s" how long choosing it took.
void BM_NewDatabaseKey(benchmark::State& state)
{
    QElapsedTimer clock;
    clock.start();
    const qint32 iterations = CalibratePBKDF2Iterations();
    const double calibration = double(clock.nsecsElapsed()) / 1e9;
    for (auto _ : state) {
        SecureBytes key = PBKDF2Raw(32, kPassword, QByteArray(36, 'F'), iterations);
        benchmark::DoNotOptimize(key.data());
    }
    state.counters["iterations"] = iterations;
    state.counters["calibration_s"] = calibration;
}

void BM_LmdDeriveKey(benchmark::State& state)
{
    const QString password = QString::fromLatin1(kPassword);
    for (auto _ : state) {
        SecureBytes key = LmdDeriveKey(32, password);
        benchmark::DoNotOptimize(key.data());
    }
}

void BM_LmdHash_16KiB(benchmark::State& state)
{
    const QByteArray input(16 * 1024, 'x');
    for (auto _ : state) {
        SecureBytes digest = LmdHash(32, input);
        benchmark::DoNotOptimize(digest.data());
    }
    state.SetBytesProcessed(state.iterations() * input.size());
}

} // namespace

BENCHMARK(BM_PBKDF2_Ours)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_PBKDF2_OpenSSL)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_NewDatabaseKey)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_LmdDeriveKey);
BENCHMARK(BM_LmdHash_16KiB);
