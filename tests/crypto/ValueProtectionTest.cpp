#include "crypto/ValueProtection.h"
#include "crypto/Base64.h"
#include "crypto/BuiltInKeys.h"
#include "crypto/CipherStreams.h"
#include "crypto/LWException.h"
#include <QBuffer>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

TKey128 keyOf(quint8 seed)
{
    TKey128 key;
    for (std::size_t i = 0; i < key.size(); ++i)
        key.bytes[i] = quint8(seed + i * 7);
    return key;
}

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
        EXPECT_EQ(UnprotectValue(withDefault, &ProtectionKey()), text) << "no key means the built-in key";
    }
}

TEST(ValueProtection, IsDeterministicAndSizedByBlocks)
{
    for (const QString& text : kTexts) {
        const QString once = ProtectValue(text);
        EXPECT_EQ(once, ProtectValue(text));
        const qsizetype utf8 = text.toUtf8().size();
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
    EXPECT_GT(rejected, 198 * 8 * 9 / 10);
}

TEST(ValueProtection, RandomInputGivesCleanErrorOrValidText)
{
    QRandomGenerator rng(12345);
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes(rng.bounded(1, 80), Qt::Uninitialized);
        for (auto& b : bytes)
            b = char(rng.bounded(256));
        // Half the inputs are valid Base64 so that the cipher path is reached, half arbitrary characters.
        const QString input = round % 2 ? QString::fromLatin1(Base64Encode(bytes)) : QString::fromLatin1(bytes);
        try {
            const QString text = UnprotectValue(input);
            EXPECT_EQ(QString::fromUtf8(text.toUtf8()), text);
        } catch (const ECipherException&) {
        } catch (const EBase64Exception&) {
        }
    }
}

TEST(ValueProtection, DamagedInputRaisesTheDocumentedErrors)
{
    const QString good = ProtectValue(QStringLiteral("secret"));
    EXPECT_THROW((void)UnprotectValue(good.left(good.size() - 4)), ECipherException); // short of a block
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
    EXPECT_EQ(UnprotectValue(protectRaw("\xF4\x8F\xBF\xBF")), QString::fromUtf8("\xF4\x8F\xBF\xBF"));
    EXPECT_EQ(UnprotectValue(protectRaw("\xED\x9F\xBF")), QString(QChar(0xD7FF)));
}

} // namespace
