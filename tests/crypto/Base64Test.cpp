#include "crypto/Base64.h"
#include "CipherTestSupport.h"
#include "crypto/LWException.h"
#include <gtest/gtest.h>

using namespace cryptotest;

namespace {

// RFC 4648 section 10.
const std::pair<QByteArray, QByteArray> kRfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, Rfc4648Vectors)
{
    for (const auto& [plain, encoded] : kRfcVectors) {
        EXPECT_EQ(Base64Encode(plain), encoded);
        EXPECT_EQ(Base64Decode(encoded), plain);
    }
}

TEST(Base64, AgreesWithQtAcrossChunkSizes)
{
    QRandomGenerator rng(4);
    for (int length : {1, 44, 45, 46, 89, 90, 91, 1000, 65519, 65520, 65521, 200001}) {
        const QByteArray bytes = randomBytes(rng, length);
        const QByteArray encoded = Base64Encode(bytes);
        EXPECT_EQ(encoded, bytes.toBase64()) << length;
        EXPECT_FALSE(encoded.contains('\n'));
        EXPECT_EQ(Base64Decode(encoded), bytes) << length;
    }
}

// Runs a piecewise coder over the input in pieces of every size from 1 to 7 characters, in turn.
template <class Coder> QByteArray inSmallPieces(const QByteArray& input)
{
    QByteArray out;
    Coder coder([&out](const char* data, qsizetype size) { out.append(data, size); });
    for (qsizetype at = 0, n = 1; at < input.size(); at += n, n = n % 7 + 1)
        coder.Write(input.constData() + at, std::min(n, input.size() - at));
    coder.Finish();
    return out;
}

TEST(Base64, PiecewiseCodersEqualTheStreamRoutines)
{
    QRandomGenerator rng(5);
    for (int length : {0, 1, 2, 3, 4, 1000, 87360, 87361, 200001}) {
        const QByteArray bytes = randomBytes(rng, length);
        const QByteArray encoded = inSmallPieces<TBase64Encoder>(bytes);
        EXPECT_EQ(encoded, bytes.toBase64()) << length;
        EXPECT_EQ(inSmallPieces<TBase64Decoder>(encoded), bytes) << length;
    }
    // A group cut short at the end, padding inside, and an invalid character behave as in the stream routines.
    EXPECT_EQ(inSmallPieces<TBase64Decoder>("Zg==Zm8=Zm9vYg"), Base64Decode("Zg==Zm8=Zm9vYg"));
    EXPECT_THROW(inSmallPieces<TBase64Decoder>("Zm9vYmFy\n"), EBase64Exception);
}

TEST(Base64, StreamsWorkFromTheCurrentPosition)
{
    QBuffer source;
    source.setData("ignored:Zm9vYmFy");
    source.open(QIODevice::ReadOnly);
    source.seek(8);
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    Base64DecodeStream(source, target);
    EXPECT_EQ(target.data(), QByteArray("foobar"));
}

TEST(Base64, InvalidCharactersOfEveryClassFail)
{
    const QByteArray invalid[] = {
        "Zm9v\nYmFy", "Zm9vYmFy\r\n", "Zm9v YmFy", "\tZm9v",  QByteArray("Zm\0v", 4),
        "Zm9*",                                                          // below "+"
        "Zm9{",       "Zm9~",         "Zm9\x7f",   "Zm9\x80", "Zm9\xff", // above "z"
        "Zm9,",       "Zm9-",         "Zm9.",      "Zm9:",    "Zm9;",
        "Zm9<",       "Zm9>",         "Zm9?",      "Zm9@",    "Zm9[",
        "Zm9\\",      "Zm9]",         "Zm9^",      "Zm9_",    "Zm9`", // between "+" and "z" but outside the alphabet
        "=m9v",       "Z=9v",         "Zm=v",      "Zg=A",            // padding where a group cannot end
        "Z",                                                          // a single character cannot make a byte
    };
    for (const QByteArray& text : invalid) {
        try {
            (void)Base64Decode(text);
            ADD_FAILURE() << "accepted " << text.toHex().constData();
        } catch (const EBase64Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Invalid Base64 Character"));
        }
    }
}

TEST(Base64, GroupsCutShortAndPaddedGroupsInside)
{
    EXPECT_EQ(Base64Decode("Zm9vYg"), QByteArray("foob"));
    EXPECT_EQ(Base64Decode("Zm9vYmE"), QByteArray("fooba"));
    EXPECT_EQ(Base64Decode("Zm9vYg="), QByteArray("foob"));
    // A padded group ends its group only; decoding goes on with the next one.
    EXPECT_EQ(Base64Decode("Zg==Zm8="), QByteArray("ffo"));
}

} // namespace
