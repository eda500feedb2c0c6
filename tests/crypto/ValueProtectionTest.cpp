/*
 * Tests ProtectValue and UnprotectValue, which map text to Base64 of the AES-ECB encryption of its
 * UTF-8 bytes, under the built-in key or a given one. Beyond round trips, sizes and error kinds,
 * the tests pin the in-memory routines to composedUnprotect on 20000 random inputs.
 * composedUnprotect is built from Base64Decode, CipherBytesECB and a strict UTF-8 decoder. A last
 * test checks that threads running side by side all get the expected results.
 */
#include "crypto/ValueProtection.h"
#include "crypto/Base64.h"
#include "crypto/BuiltInKeys.h"
#include "crypto/CipherStreams.h"
#include "crypto/LWException.h"
#include <QBuffer>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Key bytes step by 7 from the seed and wrap mod 256, so seed 3 gives 3, 10, 17 and so on.
TKey128 keyOf(quint8 seed)
{
    TKey128 key;
    for (std::size_t i = 0; i < key.size(); ++i)
        key.bytes[i] = quint8(seed + i * 7);
    return key;
}

// The texts cover a single byte, exactly one 16-byte block, multi-byte UTF-8, a four-byte
// character, a leading BOM, an embedded NUL and a long run.
const QString kTexts[] = {
    QStringLiteral("a"),
    QStringLiteral("password"),
    QStringLiteral("exactly16bytes!!"),
    QStringLiteral("Grüße, 東京, Ωmega"),
    QString::fromUtf8("\xF0\x9F\x94\x91 key emoji"), // outside the basic plane
    QString::fromUtf8("\xEF\xBB\xBF"
                      "leading byte order mark"), // must survive as a character
    QString(QChar(0)) + QStringLiteral("embedded nul"),
    QString(1000, QChar(u'x')),
};

TEST(ValueProtection, EmptyStaysEmpty)
{
    EXPECT_TRUE(ProtectValue(QString()).isEmpty());
    EXPECT_TRUE(ProtectValue(QStringLiteral("")).isEmpty());
    EXPECT_TRUE(UnprotectValue(QString()).isEmpty());
}

TEST(ValueProtection, RoundTripsWithBuiltInAndGivenKeys)
{
    const TKey128 key = keyOf(3);
    for (const QString& text : kTexts) {
        const QString withDefault = ProtectValue(text);
        const QString withKey = ProtectValue(text, &key);
        EXPECT_NE(withDefault, text);
        EXPECT_NE(withDefault, withKey);
        EXPECT_EQ(UnprotectValue(withDefault), text);
        EXPECT_EQ(UnprotectValue(withKey, &key), text);
        // Passing the built-in key explicitly must decode the same as passing no key.
        EXPECT_EQ(UnprotectValue(withDefault, &ProtectionKey()), text) << "no key means the built-in key";
    }
}

TEST(ValueProtection, IsDeterministicAndSizedByBlocks)
{
    for (const QString& text : kTexts) {
        const QString once = ProtectValue(text);
        EXPECT_EQ(once, ProtectValue(text));
        const qsizetype utf8 = text.toUtf8().size();
        // The cipher size is the next multiple of 16 strictly above the UTF-8 length, so 8 bytes
        // give 16 and 16 bytes give 32. Base64 then uses 4 characters per 3 bytes, rounded up, so
        // 32 bytes become 44 characters.
        const qsizetype cipher = 16 * (utf8 / 16 + 1);
        EXPECT_EQ(once.size(), (cipher + 2) / 3 * 4);
        EXPECT_EQ(Base64Decode(once.toLatin1()).size(), cipher);
    }
}

TEST(ValueProtection, WrongKeyIsRejectedNotGarbage)
{
    const TKey128 right = keyOf(1);
    int rejected = 0;
    for (quint8 seed = 2; seed < 200; ++seed) {
        const TKey128 wrong = keyOf(seed);
        for (const QString& text : kTexts) {
            const QString protectedText = ProtectValue(text, &right);
            try {
                const QString result = UnprotectValue(protectedText, &wrong);
                // A wrong key can by chance give a valid count byte and valid UTF-8; it never gives the text.
                EXPECT_NE(result, text);
            } catch (const ECipherException&) {
                ++rejected;
            }
        }
    }
    // There are 198 wrong keys times 8 texts, which is 1584 attempts. More than 1425 of them must
    // raise.
    EXPECT_GT(rejected, 198 * 8 * 9 / 10);
}

TEST(ValueProtection, RandomInputGivesCleanErrorOrValidText)
{
    QRandomGenerator rng(12345);
    for (int round = 0; round < 4000; ++round) {
        // Input lengths run from 1 to 79 bytes.
        QByteArray bytes(rng.bounded(1, 80), Qt::Uninitialized);
        for (auto& b : bytes)
            b = char(rng.bounded(256));
        // Half the inputs are valid Base64 so that the cipher path is reached, half arbitrary characters.
        const QString input = round % 2 ? QString::fromLatin1(Base64Encode(bytes)) : QString::fromLatin1(bytes);
        try {
            const QString text = UnprotectValue(input);
            // Any returned text must survive a UTF-8 round trip unchanged.
            EXPECT_EQ(QString::fromUtf8(text.toUtf8()), text);
        } catch (const ECipherException&) {
        } catch (const EBase64Exception&) {
        }
    }
}

TEST(ValueProtection, DamagedInputRaisesTheDocumentedErrors)
{
    const QString good = ProtectValue(QStringLiteral("secret"));
    // Dropping four Base64 characters removes three bytes: for "secret", 16 cipher bytes become
    // 15, which is not a whole block.
    EXPECT_THROW((void)UnprotectValue(good.left(good.size() - 4)), ECipherException); // short of a block
    // Non-Base64 characters, a trailing newline and letters outside Latin-1 all fail at the Base64
    // stage, not the cipher stage.
    EXPECT_THROW((void)UnprotectValue(QStringLiteral("!!!!")), EBase64Exception);
    EXPECT_THROW((void)UnprotectValue(good + QStringLiteral("\n")), EBase64Exception);
    EXPECT_THROW((void)UnprotectValue(QStringLiteral("Łódź")), EBase64Exception);
}

// Builds a protected text from raw bytes, bypassing the text encoder, as a wrong key's garbage would look.
QString protectRaw(const QByteArray& bytes)
{
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    // Encrypts with the built-in key through the stream framing, so the given bytes reach the
    // decoder exactly as they are.
    CipherStreamECB(source, target, ProtectionKey().data(), 16, true);
    return QString::fromLatin1(Base64Encode(target.data()));
}

TEST(ValueProtection, RejectsInvalidUtf8UnderTheRightKey)
{
    const QByteArray invalid[] = {
        "\xC0\xAF",         // overlong "/"
        "\xE0\x80\xAF",     // overlong, three bytes
        "\xED\xA0\x80",     // surrogate
        "\xF4\x90\x80\x80", // above U+10FFFF
        "\xF8\x88\x80\x80\x80",
        "abc\xC3",      // cut-off sequence
        "\x80",         // lone continuation byte
        "\xE2\x82",     // cut-off three-byte sequence
        "\xE2\x28\xA1", // bad continuation byte
        "\xFF",
    };
    for (const QByteArray& bytes : invalid)
        EXPECT_THROW((void)UnprotectValue(protectRaw(bytes)), ECipherException) << bytes.toHex().constData();
    // These must still decode: U+10FFFF, the highest code point, and U+D7FF, just below the
    // surrogates.
    EXPECT_EQ(UnprotectValue(protectRaw("\xF4\x8F\xBF\xBF")), QString::fromUtf8("\xF4\x8F\xBF\xBF"));
    EXPECT_EQ(UnprotectValue(protectRaw("\xED\x9F\xBF")), QString(QChar(0xD7FF)));
}

// The composition of the public stream routines that value protection stands for: Base64 over the block-by-block
// AES framing over strict UTF-8, an empty text standing for itself. The in-memory routines must agree with it on
// every input, errors included.
QString composedUnprotect(const QString& input, const TKey128& key)
{
    // Empty input returns empty before any decoding, as EmptyStaysEmpty expects.
    if (input.isEmpty())
        return {};
    const QByteArray cipher = Base64Decode(input.toLatin1());
    const QByteArray plain = CipherBytesECB(cipher, key.data(), 16, false);
    // The decoder is stateless, so a sequence cut off at the end counts as an error.
    // ConvertInitialBom keeps a leading BOM as a character instead of dropping it.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(plain);
    // Invalid UTF-8 is reported as a cipher error, the same kind a wrong key raises.
    if (utf8.hasError())
        throw ECipherException(QStringLiteral("invalid UTF-8"));
    return text;
}

enum class Outcome { Text, CipherError, Base64Error };

// Stores the text only on success and maps the two exception types to outcomes. Any other
// exception passes through.
Outcome outcomeOf(const std::function<QString()>& run, QString& text)
{
    try {
        text = run();
        return Outcome::Text;
    } catch (const ECipherException&) {
        return Outcome::CipherError;
    } catch (const EBase64Exception&) {
        return Outcome::Base64Error;
    }
}

QByteArray randomBytes(QRandomGenerator& rng, int size, bool mostlyText)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (auto& b : bytes)
        b = char(mostlyText && rng.bounded(8) != 0 ? rng.bounded(0x20, 0x7F) : rng.bounded(256));
    return bytes;
}

// Inputs of every kind: protected texts, raw cipher bytes, bytes that decrypt to near-UTF-8, cut and damaged
// Base64, padding in odd places and arbitrary characters.
QString randomInput(QRandomGenerator& rng, const TKey128& key)
{
    // Seven input kinds, each chosen about one time in seven.
    switch (rng.bounded(7)) {
    case 0:
        return ProtectValue(QString::fromUtf8(randomBytes(rng, rng.bounded(0, 70), true)), &key);
    case 1: {
        const QByteArray raw = randomBytes(rng, rng.bounded(0, 70), true);
        return QString::fromLatin1(Base64Encode(CipherBytesECB(raw, key.data(), 16, true)));
    }
    case 2:
        return QString::fromLatin1(Base64Encode(randomBytes(rng, rng.bounded(1, 80), false)));
    case 3: {
        QString text = ProtectValue(QStringLiteral("some secret value"), &key);
        // Keeps between 1 character and the full length, so the intact text is sometimes kept and
        // then decodes.
        return text.left(rng.bounded(1, int(text.size()) + 1));
    }
    case 4: {
        QString text = ProtectValue(QStringLiteral("damaged here"), &key);
        // Replaces one character with one from 0x20..0x17F. The new character may be valid Base64,
        // other Latin-1, or outside Latin-1.
        text[rng.bounded(int(text.size()))] = QChar(char16_t(rng.bounded(0x20, 0x180)));
        return text;
    }
    case 5: {
        QString text = QString::fromLatin1(Base64Encode(randomBytes(rng, 32, false)));
        // Inserts one to three '=' at a random position before the last character.
        text.insert(rng.bounded(int(text.size())), QStringLiteral("=").repeated(rng.bounded(1, 4)));
        return text;
    }
    default:
        return QString::fromLatin1(randomBytes(rng, rng.bounded(1, 60), false));
    }
}

TEST(ValueProtection, AgreesWithTheStreamRoutinesOnRandomInput)
{
    QRandomGenerator rng(777);
    const TKey128 second = keyOf(9);
    int texts = 0, cipherErrors = 0, base64Errors = 0;
    for (int round = 0; round < 20000; ++round) {
        // Two rounds in three use the built-in key, which UnprotectValue receives as nullptr.
        // Every third round passes the second key explicitly.
        const TKey128& key = round % 3 ? ProtectionKey() : second;
        const QString input = randomInput(rng, key);
        QString fast, composed;
        const Outcome expected = outcomeOf([&] { return composedUnprotect(input, key); }, composed);
        const Outcome actual = outcomeOf([&] { return UnprotectValue(input, round % 3 ? nullptr : &second); }, fast);
        // The two paths must give the same kind of outcome and, when both give text, the same
        // text.
        ASSERT_EQ(int(actual), int(expected))
            << input.toUtf8().toHex().constData() << " -> " << fast.toUtf8().toHex().constData();
        if (expected == Outcome::Text) {
            ASSERT_EQ(fast, composed) << qPrintable(input);
            ++texts;
        }
        cipherErrors += expected == Outcome::CipherError;
        base64Errors += expected == Outcome::Base64Error;
    }
    // Every kind of outcome was reached often enough to mean something.
    EXPECT_GT(texts, 2000);
    EXPECT_GT(cipherErrors, 2000);
    EXPECT_GT(base64Errors, 2000);
}

TEST(ValueProtection, ProtectsAsTheStreamRoutinesDo)
{
    QRandomGenerator rng(4242);
    const TKey128 second = keyOf(5);
    for (int round = 0; round < 2000; ++round) {
        const QString text = QString::fromUtf8(randomBytes(rng, rng.bounded(1, 600), true));
        const TKey128& key = round % 2 ? ProtectionKey() : second;
        // The expected value comes from the stream routines, and ProtectValue must match it
        // exactly.
        const QString expected = QString::fromLatin1(Base64Encode(CipherBytesECB(text.toUtf8(), key.data(), 16, true)));
        ASSERT_EQ(ProtectValue(text, round % 2 ? nullptr : &second), expected);
    }
}

TEST(ValueProtection, ThreadsUnprotectSideBySide)
{
    const TKey128 second = keyOf(11);
    std::vector<std::pair<QString, QString>> cases; // protected, clear
    for (int i = 0; i < 200; ++i) {
        const QString clear = QStringLiteral("value %1 ").arg(i).repeated(i % 7 + 1);
        // Cases alternate between the second key and the built-in key, so every thread mixes both.
        cases.emplace_back(ProtectValue(clear, i % 2 ? &second : nullptr), clear);
    }
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int pass = 0; pass < 50; ++pass)
                for (std::size_t i = 0; i < cases.size(); ++i)
                    if (UnprotectValue(cases[i].first, i % 2 ? &second : nullptr) != cases[i].second ||
                        ProtectValue(cases[i].second, i % 2 ? &second : nullptr) != cases[i].first)
                        ++wrong;
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
