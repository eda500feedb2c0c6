/*
 * Tests the two stream framings, CipherStreamECB and CipherStreamCBC, together with their
 * byte-array, piecewise and key-length forms, against OpenSSL AES reached through the support
 * helpers. The input is cut into 16-byte blocks, then a final block holds the remaining 0 to 15
 * bytes, zero fill, and their count in byte 15. So the tested sizes come out as 16 * (length / 16
 * + 1) bytes. CBC puts an enciphered 16-byte initialisation block in front and chains from it.
 * Decryption must reject short input, count bytes above 15 and failing targets with distinct
 * exceptions, report progress, and honour cancellation.
 */
#include "CipherTestSupport.h"
#include "crypto/LWException.h"
#include <QRandomGenerator>
#include <QVector>
#include <gtest/gtest.h>

using namespace cryptotest;

namespace {

// FIPS-197 appendix C: plaintext 00112233..ff, key 000102.. of each length.
struct FipsCase
{
    int keyLength;
    const char* cipher;
};
const FipsCase kFips[] = {
    {16, "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {24, "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {32, "8ea2b7ca516745bfeafc49904b496089"},
};
const QByteArray kFipsPlain = QByteArray::fromHex("00112233445566778899aabbccddeeff");

// Gives the bytes 0, 1, 2 and so on up to length - 1, the key pattern of the FIPS vectors. For
// example, countingKey(3) is 00 01 02.
QByteArray countingKey(int length)
{
    QByteArray key(length, '\0');
    for (int i = 0; i < length; ++i)
        key[i] = char(i);
    return key;
}

// The final block as the framing builds it: the remaining bytes, zeros, and their count in byte 15.
QByteArray finalBlock(const QByteArray& rest)
{
    QByteArray block(16, '\0');
    block.replace(0, rest.size(), rest);
    block[15] = char(rest.size());
    return block;
}

TEST(CipherStreamECB, MatchesFips197AndFramesTheFinalBlock)
{
    for (const FipsCase& c : kFips) {
        const QByteArray key = countingKey(c.keyLength);
        // Sixteen bytes of the FIPS plaintext plus three more give two blocks. The first must
        // equal the published ciphertext, since ECB does not chain. The second, decrypted raw,
        // must be the framed final block.
        const QByteArray input = kFipsPlain + QByteArray("abc");
        const QByteArray out = runFraming(CipherStreamECB, input, key, true);
        ASSERT_EQ(out.size(), 32);
        EXPECT_EQ(out.left(16).toHex(), QByteArray(c.cipher));
        EXPECT_EQ(rawAes(ecbFor(c.keyLength), key, out.mid(16), false), finalBlock("abc"));
        EXPECT_EQ(runFraming(CipherStreamECB, out, key, false), input);
    }
}

TEST(CipherStreamCBC, DecryptsAHandMadeStream)
{
    for (const FipsCase& c : kFips) {
        const QByteArray key = countingKey(c.keyLength);
        const QByteArray first = QByteArray::fromHex("0f0e0d0c0b0a09080706050403020100");
        const QByteArray plain = kFipsPlain + finalBlock("xyz");
        // The stream starts with first as it is and uses it as the first chaining value. Each
        // plain block is XORed with the last cipher block and then enciphered. This checks that
        // decryption takes the leading block as the chain start without deciphering it.
        QByteArray stream = first;
        QByteArray chain = first;
        for (int offset = 0; offset < plain.size(); offset += 16) {
            QByteArray block = plain.mid(offset, 16);
            for (int i = 0; i < 16; ++i)
                block[i] = char(block[i] ^ chain[i]);
            chain = rawAes(ecbFor(c.keyLength), key, block, true);
            stream += chain;
        }
        EXPECT_EQ(runFraming(CipherStreamCBC, stream, key, false), kFipsPlain + QByteArray("xyz"));
    }
}

TEST(CipherStreamCBC, EncryptsAsChainedAesAfterAnEncipheredInitialisationBlock)
{
    const QByteArray key = countingKey(32);
    const QByteArray input = kFipsPlain + kFipsPlain + QByteArray("tail");
    const QByteArray out = runFraming(CipherStreamCBC, input, key, true);
    // 36 bytes of input make 36 / 16 + 1 = 3 blocks, or 48 bytes, after the 16-byte initialisation
    // block.
    ASSERT_EQ(out.size(), 16 + 48);
    // The leading block is deciphered on its own to read the initialisation. The rest decrypts as
    // plain AES-CBC, with the leading block itself as the IV.
    const QByteArray initialisation = rawAes(EVP_aes_256_ecb(), key, out.left(16), false);
    // Its first two bytes are the low byte of the millisecond tick read twice: equal, or one tick apart.
    EXPECT_LE(quint8(quint8(initialisation[1]) - quint8(initialisation[0])), 1);
    EXPECT_EQ(rawAes(EVP_aes_256_cbc(), key, out.mid(16), false, out.left(16)),
              kFipsPlain + kFipsPlain + finalBlock("tail"));
}

TEST(CipherStreamCBC, TwoEncryptionsDifferAndBothDecrypt)
{
    const QByteArray key = countingKey(32);
    const QByteArray input("the same plaintext twice");
    const QByteArray a = runFraming(CipherStreamCBC, input, key, true);
    const QByteArray b = runFraming(CipherStreamCBC, input, key, true);
    // Key and input are the same, so any difference starts in the leading block, which CBC chains
    // into every later block.
    EXPECT_NE(a, b);
    EXPECT_EQ(runFraming(CipherStreamCBC, a, key, false), input);
    EXPECT_EQ(runFraming(CipherStreamCBC, b, key, false), input);
}

struct FramingCase
{
    const char* name;
    Framing framing;
    int overhead; // bytes written before the blocks
};
const FramingCase kFramings[] = {{"ECB", CipherStreamECB, 0}, {"CBC", CipherStreamCBC, 16}};

class Framings : public ::testing::TestWithParam<FramingCase>
{
};

TEST_P(Framings, RoundTripsEveryLengthWithEveryKeySize)
{
    QRandomGenerator rng(42);
    for (int keyLength : {16, 24, 32}) {
        const QByteArray key = randomBytes(rng, keyLength);
        for (int length = 0; length <= 100; ++length) {
            const QByteArray input = randomBytes(rng, length);
            const QByteArray out = runFraming(GetParam().framing, input, key, true);
            // For length 0 this is one block, for 15 one, and for 16 two. A whole final block is
            // added even when the input fills its last block.
            ASSERT_EQ(out.size(), GetParam().overhead + 16 * (length / 16 + 1)) << length;
            ASSERT_EQ(runFraming(GetParam().framing, out, key, false), input) << keyLength << "/" << length;
        }
    }
}

TEST_P(Framings, RoundTripsAcrossChunkBoundaries)
{
    QRandomGenerator rng(5);
    const QByteArray key = randomBytes(rng, 32);
    // These lengths fall just below, at and just past 64 KiB, plus one beyond a multiple of it:
    // the points where the work is split into runs.
    for (int length : {65535, 65536, 65536 - 16, 65536 + 15, 3 * 65536 + 100}) {
        const QByteArray input = randomBytes(rng, length);
        const QByteArray out = runFraming(GetParam().framing, input, key, true);
        EXPECT_EQ(out.size(), GetParam().overhead + 16 * (length / 16 + 1));
        EXPECT_EQ(runFraming(GetParam().framing, out, key, false), input) << length;
    }
}

TEST_P(Framings, EdgeSizes)
{
    const QByteArray key = countingKey(16);
    EXPECT_EQ(runFraming(GetParam().framing, QByteArray(), key, true).size(), GetParam().overhead + 16);
    EXPECT_EQ(runFraming(GetParam().framing, QByteArray(16, 'a'), key, true).size(), GetParam().overhead + 32);
    const QByteArray empty = runFraming(GetParam().framing, QByteArray(), key, true);
    EXPECT_TRUE(runFraming(GetParam().framing, empty, key, false).isEmpty());
}

TEST_P(Framings, ShortInputIsAnInvalidFormat)
{
    const QByteArray key = countingKey(16);
    // None of these lengths leaves a whole block after the overhead. For ECB the overhead is 0, so
    // the lengths 0 and 15 appear twice.
    for (int length : {0, 1, 15, GetParam().overhead, GetParam().overhead + 15}) {
        try {
            runFraming(GetParam().framing, QByteArray(length, 'x'), key, false);
            ADD_FAILURE() << "accepted " << length << " bytes";
        } catch (const EFinalBlockException&) {
            ADD_FAILURE() << length << " bytes taken for a final block that does not check out (a wrong key)";
        } catch (const ECipherException& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Invalid file format."));
        }
    }
}

TEST_P(Framings, IgnoresBytesAfterTheLastWholeBlock)
{
    const QByteArray key = countingKey(32);
    const QByteArray out = runFraming(GetParam().framing, QByteArray("payload"), key, true);
    // The eight extra bytes are less than a block, so they are dropped rather than read as another
    // block.
    EXPECT_EQ(runFraming(GetParam().framing, out + QByteArray("trailing"), key, false), QByteArray("payload"));
}

TEST_P(Framings, RejectsCountBytesAboveFifteen)
{
    const QByteArray key = countingKey(16);
    for (int count : {16, 17, 128, 255}) {
        QByteArray block = finalBlock("abc");
        block[15] = char(count);
        QByteArray stream = rawAes(EVP_aes_128_ecb(), key, block, true);
        if (GetParam().overhead) {
            // Chained: a zero chaining value makes the single block a plain AES block.
            stream.prepend(QByteArray(16, '\0'));
        }
        // Told apart from other failures: this is what a wrong key gives.
        EXPECT_THROW(runFraming(GetParam().framing, stream, key, false), EFinalBlockException) << count;
    }
}

TEST_P(Framings, WrongKeyIsRejectedOrNeverGivesThePlaintext)
{
    QRandomGenerator rng(9);
    const QByteArray right = randomBytes(rng, 32);
    const QByteArray input = randomBytes(rng, 40);
    const QByteArray out = runFraming(GetParam().framing, input, right, true);
    // With 500 tries, about 500 * 15 / 16, or roughly 469, should be rejected, well over the bound
    // of 400.
    int rejected = 0;
    for (int i = 0; i < 500; ++i) {
        try {
            // A random 32-byte key may pass the count check by chance. The output is then at most
            // two whole blocks plus 15 bytes, and it must not equal the input.
            const QByteArray plain = runFraming(GetParam().framing, out, randomBytes(rng, 32), false);
            EXPECT_LE(plain.size(), 32 + 15);
            EXPECT_NE(plain, input);
        } catch (const ECipherException&) {
            ++rejected;
        }
    }
    EXPECT_GT(rejected, 400); // a random count byte is valid one time in sixteen
}

TEST_P(Framings, ProcessesFromTheCurrentPosition)
{
    const QByteArray key = countingKey(16);
    QBuffer source;
    source.setData(QByteArray("skipped|kept"));
    source.open(QIODevice::ReadOnly);
    // Seeking to 8 skips "skipped|", so only "kept" is enciphered. The framing must read from
    // there and not rewind.
    source.seek(8);
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    GetParam().framing(source, target, reinterpret_cast<const quint8*>(key.constData()), 16, true, {});
    EXPECT_EQ(runFraming(GetParam().framing, target.data(), key, false), QByteArray("kept"));
}

TEST_P(Framings, ReportsProgressUpToTheTotal)
{
    QRandomGenerator rng(1);
    const QByteArray key = countingKey(32);
    const QByteArray input = randomBytes(rng, 300000);
    for (bool encrypt : {true, false}) {
        const QByteArray source = encrypt ? input : runFraming(GetParam().framing, input, key, true);
        QVector<qint64> reports;
        qint64 reportedTotal = -1;
        // The callback gets the bytes done and the total, and returns true to go on. The total
        // must be the source size, and for 300000 bytes the reports must rise to it in at least
        // four steps.
        runFraming(GetParam().framing, source, key, encrypt, [&](qint64 done, qint64 total) {
            reports.append(done);
            reportedTotal = total;
            return true;
        });
        EXPECT_EQ(reportedTotal, source.size());
        ASSERT_GE(reports.size(), 4);
        EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
        EXPECT_EQ(reports.last(), source.size());
    }
}

TEST_P(Framings, CancelAbortsSilently)
{
    QRandomGenerator rng(2);
    const QByteArray input = randomBytes(rng, 300000);
    int calls = 0;
    EXPECT_THROW(
        runFraming(GetParam().framing, input, countingKey(16), true, [&](qint64, qint64) { return ++calls < 2; }),
        EAbort);
    EXPECT_EQ(calls, 2);
}

// A target that accepts a number of bytes and then fails, like a full disk.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(qint64 capacity) : FCapacity(capacity) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override
    {
        if (FWritten + length > FCapacity) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        FWritten += length;
        return length;
    }

private:
    qint64 FCapacity;
    qint64 FWritten = 0;
};

TEST_P(Framings, AFailingTargetIsAnErrorNotSuccess)
{
    QRandomGenerator rng(3);
    const QByteArray key = countingKey(32);
    const QByteArray input = randomBytes(rng, 200000);
    for (bool encrypt : {true, false}) {
        QBuffer source;
        source.setData(encrypt ? input : runFraming(GetParam().framing, input, key, true));
        source.open(QIODevice::ReadOnly);
        // Only half of the 200000 bytes fit, so the failure comes partway through, in both
        // directions. The device's error string must come out as the exception message.
        FailingDevice target(100000);
        try {
            GetParam().framing(source, target, reinterpret_cast<const quint8*>(key.constData()), 32, encrypt, {});
            ADD_FAILURE() << "a failed write went unnoticed";
        } catch (const ELWException& e) {
            EXPECT_EQ(e.message(), QStringLiteral("No space left on device"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Crypto, Framings, ::testing::ValuesIn(kFramings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CipherBytes, AreTheFramingsOverByteArrays)
{
    const QByteArray key = countingKey(32);
    const QByteArray input("byte array form of the framings");
    const auto* k = reinterpret_cast<const quint8*>(key.constData());
    const QByteArray ecb = CipherBytesECB(input, k, 32, true);
    EXPECT_EQ(ecb, runFraming(CipherStreamECB, input, key, true));
    EXPECT_EQ(CipherBytesECB(ecb, k, 32, false), input);
    const QByteArray cbc = CipherBytesCBC(input, k, 32, true);
    // The 31-byte input takes two blocks, plus the 16-byte initialisation block. CBC output
    // differs on each run, so it is checked by decrypting it both ways.
    EXPECT_EQ(cbc.size(), 16 + 32);
    EXPECT_EQ(runFraming(CipherStreamCBC, cbc, key, false), input);
    EXPECT_EQ(CipherBytesCBC(cbc, k, 32, false), input);
    // 20 bytes leave only 4 after the initialisation block, too few for a block.
    EXPECT_THROW((void)CipherBytesCBC(cbc.left(20), k, 32, false), ECipherException);
}

// Feeds `input` to a piecewise coder in pieces of random sizes (some empty, some longer than a working run) and
// collects what it passes on.
template <class Coder, class... Args> QByteArray inPieces(const QByteArray& input, QRandomGenerator& rng, Args... args)
{
    QByteArray out;
    // The coder is built with args followed by the sink that appends to out. Finish then flushes
    // the final block.
    Coder coder(args..., [&out](const char* data, qsizetype size) { out.append(data, size); });
    for (qsizetype at = 0; at < input.size();) {
        const qsizetype n =
            std::min<qsizetype>(input.size() - at, rng.bounded(3) == 0 ? rng.bounded(200000) : rng.bounded(40));
        coder.Write(input.constData() + at, n);
        at += n;
    }
    coder.Finish();
    return out;
}

TEST(CipherCoders, PiecewiseCodingEqualsTheStreamFramings)
{
    QRandomGenerator rng(4242);
    const QByteArray key = countingKey(32);
    const auto* k = reinterpret_cast<const quint8*>(key.constData());
    // Lengths around the block and the working run (64 KiB), where a piece boundary and the final block meet.
    for (int length : {0, 1, 15, 16, 17, 65535, 65536, 65537, 65536 + 15, 65536 + 16, 300000}) {
        QByteArray input(length, Qt::Uninitialized);
        for (char& c : input)
            c = char(rng.bounded(256));
        // The last argument chooses chaining. false gives the ECB form, which must equal the
        // stream framing byte for byte.
        const QByteArray ecb = inPieces<TCipherEncoder>(input, rng, k, 32, false);
        EXPECT_EQ(ecb, runFraming(CipherStreamECB, input, key, true)) << length;
        EXPECT_EQ(inPieces<TCipherDecoder>(ecb, rng, k, 32, false), input) << length;
        // CBC output starts with a fresh initialisation block, so only its size is compared
        // directly. Its content is checked by decrypting it both ways.
        const QByteArray cbc = inPieces<TCipherEncoder>(input, rng, k, 32, true);
        ASSERT_EQ(cbc.size(), 16 + (length / 16 + 1) * 16) << length;
        EXPECT_EQ(runFraming(CipherStreamCBC, cbc, key, false), input) << length;
        EXPECT_EQ(inPieces<TCipherDecoder>(cbc, rng, k, 32, true), input) << length;
        // Bytes after the last whole block are ignored, as by the stream routines.
        EXPECT_EQ(inPieces<TCipherDecoder>(cbc + "tail", rng, k, 32, true), input) << length;
    }
}

TEST(CipherCoders, DecoderRefusesMissingBlocksAndBadCountBytes)
{
    const QByteArray key = countingKey(16);
    const auto* k = reinterpret_cast<const quint8*>(key.constData());
    QRandomGenerator rng(7);
    const QByteArray badCount = rawAes(EVP_aes_128_ecb(), key, QByteArray(15, 'x') + char(16), true);
    const struct
    {
        QByteArray input;
        bool chained;
    } cases[] = {
        {{}, false}, {"short", false}, {QByteArray(16, 'i'), true}, {QByteArray(31, 'i'), true}, {badCount, false}};
    for (const auto& c : cases)
        EXPECT_THROW(inPieces<TCipherDecoder>(c.input, rng, k, 16, c.chained), ECipherException)
            << c.input.toHex().constData();
}

TEST(CipherKeys, ShortKeysAreZeroPaddedAndOthersRoundUpOrAreCut)
{
    const QByteArray input("key length rules");
    // input is exactly 16 bytes, so the first output block is that input enciphered alone.
    auto ecbBlock = [&](const QByteArray& key) { return runFraming(CipherStreamECB, input, key, true).left(16); };
    const QByteArray key40 = countingKey(40);
    // A 5-byte key is padded with zeros to 16 bytes for AES-128, and an empty key becomes 16
    // zeros. A 20-byte key is padded to 24 for AES-192. A 40-byte key is cut to its first 32 bytes
    // for AES-256.
    EXPECT_EQ(ecbBlock(key40.left(5)), rawAes(EVP_aes_128_ecb(), key40.left(5) + QByteArray(11, '\0'), input, true));
    EXPECT_EQ(ecbBlock(QByteArray()), rawAes(EVP_aes_128_ecb(), QByteArray(16, '\0'), input, true));
    EXPECT_EQ(ecbBlock(key40.left(20)), rawAes(EVP_aes_192_ecb(), key40.left(20) + QByteArray(4, '\0'), input, true));
    EXPECT_EQ(ecbBlock(key40), rawAes(EVP_aes_256_ecb(), key40.left(32), input, true));
}

} // namespace
