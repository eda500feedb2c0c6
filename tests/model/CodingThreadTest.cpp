#include "model/CodingThread.h"

#include "crypto/LWException.h"
#include <QByteArray>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>

namespace {

// A chain that repeats every byte `factor` times, changed so that the output shows it went through the chain; after
// `failAfter` input bytes it raises an error instead.
TCodingThread::TMakeChain repeatingChain(int factor, qsizetype failAfter = -1)
{
    return [factor, failAfter](TByteSink output) {
        auto seen = std::make_shared<qsizetype>(0);
        return TCodingThread::TChain{[=](const char* data, qsizetype size) {
                                         for (qsizetype i = 0; i < size; ++i) {
                                             if (failAfter >= 0 && *seen == failAfter)
                                                 throw ECipherException(QStringLiteral("chain failed"));
                                             ++*seen;
                                             const QByteArray repeated(factor, char(data[i] ^ 0x5A));
                                             output(repeated.constData(), repeated.size());
                                         }
                                     },
                                     [output] { output("END", 3); }};
    };
}

QByteArray repeated(const QByteArray& input, int factor)
{
    QByteArray out;
    for (char c : input)
        out.append(QByteArray(factor, char(c ^ 0x5A)));
    return out;
}

QByteArray randomBytes(qsizetype size, std::mt19937& random)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random());
    return bytes;
}

// Writes `input` in random pieces; returns what was delivered, checking that delivery happens on this thread.
QByteArray runThrough(const TCodingThread::TMakeChain& chain, const QByteArray& input, std::mt19937& random)
{
    QByteArray delivered;
    const auto caller = std::this_thread::get_id();
    bool elsewhere = false;
    TCodingThread coding(chain, [&](const char* data, qsizetype size) {
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
        delivered.append(data, size);
    });
    for (qsizetype at = 0; at < input.size();) {
        const qsizetype piece = std::min<qsizetype>(input.size() - at, 1 + qsizetype(random() % 100000));
        coding.Write(input.constData() + at, piece);
        at += piece;
    }
    coding.Finish();
    EXPECT_FALSE(elsewhere) << "output is delivered on the caller's thread only";
    return delivered;
}

} // namespace

// Sizes around the run size (256 KiB) and beyond what the queues hold, and a chain whose output is ten times its
// input, so that both directions fill up and wait for each other.
TEST(CodingThread, DeliversTheChainsOutputInOrder)
{
    std::mt19937 random(7);
    const qsizetype run = 256 * 1024;
    for (int factor : {1, 10}) {
        for (qsizetype size : {qsizetype(0), qsizetype(1), run - 1, run, run + 1, 11 * run + 17}) {
            const QByteArray input = randomBytes(size, random);
            const QByteArray out = runThrough(repeatingChain(factor), input, random);
            ASSERT_EQ(out.size(), size * factor + 3) << size << "x" << factor;
            EXPECT_TRUE(out == repeated(input, factor) + "END") << size << "x" << factor;
        }
    }
}

// What the chain put out before it failed arrives first; then the chain's own error reaches the caller.
TEST(CodingThread, ChainErrorsComeAfterTheOutputBeforeThem)
{
    std::mt19937 random(11);
    for (qsizetype failAfter : {qsizetype(0), qsizetype(5), qsizetype(300000), qsizetype(2000000)}) {
        const QByteArray input = randomBytes(3000000, random);
        QByteArray delivered;
        try {
            TCodingThread coding(repeatingChain(1, failAfter),
                                 [&](const char* data, qsizetype size) { delivered.append(data, size); });
            coding.Write(input.constData(), input.size());
            coding.Finish();
            ADD_FAILURE() << "no error after " << failAfter;
        } catch (const ECipherException& error) {
            EXPECT_EQ(error.message(), QStringLiteral("chain failed"));
        }
        EXPECT_TRUE(delivered == repeated(input.left(failAfter), 1)) << failAfter;
    }
}

// The caller's sink fails: the error leaves Write, and the worker is stopped without hanging, in the middle of a
// stream that fills both queues.
TEST(CodingThread, CallerErrorsStopTheWorker)
{
    std::mt19937 random(13);
    const QByteArray input = randomBytes(4 << 20, random);
    qsizetype delivered = 0;
    EXPECT_THROW(
        {
            TCodingThread coding(repeatingChain(4), [&](const char*, qsizetype size) {
                delivered += size;
                if (delivered > (1 << 20))
                    throw std::runtime_error("device full");
            });
            coding.Write(input.constData(), input.size());
            coding.Finish();
        },
        std::runtime_error);
    // Abandoned before Finish: the destructor alone stops the worker.
    TCodingThread abandoned(repeatingChain(10), [](const char*, qsizetype) {});
    abandoned.Write(input.constData(), input.size() / 2);
}
