// The small classes a database holds: generator templates, icons, and the zlib helper.
#include "crypto/LWException.h"
#include "model/Compression.h"
#include "model/GenTemplate.h"
#include "model/IconItem.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Checks the flags and numbers a new template from Add starts with. It also checks that Find
// ignores case, including for non-ASCII letters such as Ä and ä, and that the copy constructor
// makes new objects with equal contents.
TEST(GenTemplates, DefaultsAndCaseInsensitiveFind)
{
    TGenTemplates list;
    TGenTemplate* a = list.Add();
    EXPECT_TRUE(a->Lower && a->Upper && a->Numbers && a->Special && a->CheckDictionary);
    EXPECT_FALSE(a->UseOnlyChars || a->Additional || a->ForcePwd || a->Exclude2 || a->NoConsecutive);
    EXPECT_EQ(a->LowerPos, 20);
    EXPECT_EQ(a->AdditionalPos, 20);
    EXPECT_EQ(a->Rounds, 10);
    EXPECT_EQ(a->MaxLength, 0);
    a->TemplateName = QStringLiteral("Strong");
    TGenTemplate* b = list.Add();
    b->TemplateName = QStringLiteral("ÄRGER");
    TGenTemplate* c = list.Add();
    c->TemplateName = QStringLiteral("strong");
    // Both "Strong" and "strong" match "STRONG", and the earlier one is returned, so Find yields
    // the first match in list order.
    EXPECT_EQ(list.Find(QStringLiteral("STRONG")), a);
    EXPECT_EQ(list.Find(QStringLiteral("ärger")), b);
    EXPECT_EQ(list.Find(QStringLiteral("weak")), nullptr);
    TGenTemplates copy(list);
    ASSERT_EQ(copy.Count(), 3);
    // The copy holds distinct pointers, so changing a template in it leaves the original
    // untouched.
    EXPECT_NE(copy[0], a);
    EXPECT_EQ(*copy[0], *a);
}

TEST(Compression, RoundTripsAndRefusesDamagedOrOversizedData)
{
    const QByteArray plain = QByteArray(5000, 'q') + QByteArray("tail");
    const QByteArray packed = compression::zlibCompress(plain, 1);
    EXPECT_EQ(compression::zlibDecompress(packed, 1 << 20), plain);
    EXPECT_EQ(compression::zlibDecompress(packed, plain.size()), plain) << "a limit equal to the size is enough";
    // Compressing empty input still yields a valid stream that inflates to nothing. An empty byte
    // array passed directly to zlibDecompress is rejected instead.
    EXPECT_EQ(compression::zlibDecompress(compression::zlibCompress(QByteArray(), 0), 16), QByteArray());
    // Truncated, foreign and empty inputs all end in ECompressionException, never in a short or
    // empty result.
    EXPECT_THROW((void)compression::zlibDecompress(packed.left(packed.size() / 2), 1 << 20), ECompressionException);
    EXPECT_THROW((void)compression::zlibDecompress(QByteArray("not zlib at all"), 1 << 20), ECompressionException);
    EXPECT_THROW((void)compression::zlibDecompress(QByteArray(), 1 << 20), ECompressionException);
    QByteArray flipped = packed;
    flipped[flipped.size() - 2] = char(flipped[flipped.size() - 2] ^ 0x40); // Adler-32 no longer matches
    EXPECT_THROW((void)compression::zlibDecompress(flipped, 1 << 20), ECompressionException);
    // A bomb: 64 MiB of zeros compress to about 64 KiB; with a 1 MiB limit it is refused, not inflated.
    const QByteArray bomb = compression::zlibCompress(QByteArray(64 << 20, '\0'), 1);
    EXPECT_THROW((void)compression::zlibDecompress(bomb, 1 << 20), ELimitExceeded);
    // One byte under the inflated size already throws ELimitExceeded, so the limit counts the
    // output size inclusively.
    EXPECT_THROW((void)compression::zlibDecompress(packed, plain.size() - 1), ELimitExceeded);
}

TEST(Compression, DocumentLimitScalesWithInput)
{
    // Worked points: 10 input bytes allow 16 MiB, 1 MiB allows 100 MiB, and 1 GiB allows 1 GiB.
    // The last case shows the limit is not a plain multiple of the input.
    EXPECT_EQ(compression::documentDecompressLimit(10), qsizetype(16) << 20);
    EXPECT_EQ(compression::documentDecompressLimit(1 << 20), qsizetype(100) << 20);
    EXPECT_EQ(compression::documentDecompressLimit(qsizetype(1) << 30), qsizetype(1) << 30);
}

TEST(IconItem, CompressesPicturesAndComputesTheChecksum)
{
    TIconItem icon;
    const QByteArray small = QByteArray("\x89PNG small picture bytes", 24);
    const QByteArray large = QByteArray(3000, 'L');
    QBuffer smallSource;
    smallSource.setData(small);
    smallSource.open(QIODevice::ReadOnly);
    // The flag picks the picture: true loads into SmallData in compressed form, and false stores
    // the large picture exactly as given and writes it back unchanged.
    icon.LoadFromStream(smallSource, true);
    icon.LoadFromBytes(large, false);
    EXPECT_NE(icon.SmallData, small);
    EXPECT_EQ(compression::zlibDecompress(icon.SmallData, 1 << 20), small);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    icon.SaveToStream(out, false);
    EXPECT_EQ(out.data(), large);

    // The checksum is taken over the inflated small picture, because the expected value is
    // computed from small and not from the compressed SmallData.
    icon.UpdateCRC();
    // The reflected CRC-32 register without its final inversion, bits 24..30 cleared.
    const quint32 standard = quint32(crc32(0, reinterpret_cast<const Bytef*>(small.constData()), uInt(small.size())));
    EXPECT_EQ(icon.CRC, (~standard) & 0x80FFFFFFu);
    EXPECT_EQ(icon.CRC & 0x7F000000u, 0u);
    // Known value: CRC-32 of "123456789" is 0xCBF43926; its register before inversion is 0x340BC6D9.
    EXPECT_EQ(TIconItem::IconChecksum("123456789"), 0x340BC6D9u & 0x80FFFFFFu);

    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    icon.EncodeToStream(encoded, true);
    // EncodeToStream writes SmallData as Base64 on a single line.
    EXPECT_EQ(QByteArray::fromBase64(encoded.data()), icon.SmallData);
    EXPECT_FALSE(encoded.data().contains('\n'));
}

TEST(IconItem, ShortStreamsCountAsEmpty)
{
    TIconItem icon;
    for (int length : {0, 1, 8}) {
        // Cut-off zlib streams of 0, 1 and 8 bytes are treated as no picture: SaveToStream writes
        // nothing and does not throw.
        icon.SmallData = compression::zlibCompress(QByteArray("abc")).left(length);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        icon.SaveToStream(out, true);
        EXPECT_TRUE(out.data().isEmpty()) << length;
    }
    icon.LoadFromBytes(QByteArray(), true);
    EXPECT_TRUE(icon.SmallData.isEmpty());
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    icon.EncodeToStream(encoded, true);
    EXPECT_TRUE(encoded.data().isEmpty());
}

TEST(IconItems, FindIconAndDeepCopy)
{
    TIconItems icons;
    icons.Add()->CRC = 5;
    icons.Add()->CRC = 9;
    icons.Add()->CRC = 5;
    // The duplicate CRC at index 2 is never reported, because FindIcon returns the first index
    // that matches or -1.
    EXPECT_EQ(icons.FindIcon(5), 0);
    EXPECT_EQ(icons.FindIcon(9), 1);
    EXPECT_EQ(icons.FindIcon(7), -1);
    icons[1]->SmallData = "xyz";
    icons[1]->Hidden = true;
    TIconItems copy;
    // Assignment into an existing list gives equal but separate objects, as the copy constructor
    // does.
    copy = icons;
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(*copy[1], *icons[1]);
    EXPECT_NE(copy[1], icons[1]);
}

} // namespace

TEST(IconItem, FailedWritesAreReported)
{
    TIconItem icon;
    icon.LoadFromBytes(QByteArray(500, 'p'), true);
    using Writer = void (TIconItem::*)(QIODevice&, bool) const;
    // Both writers have the signature void(QIODevice&, bool) const, so one loop drives them
    // through member pointers. Each must throw ELWException instead of failing silently.
    for (Writer writer : {Writer(&TIconItem::SaveToStream), Writer(&TIconItem::EncodeToStream)}) {
        QBuffer readOnly; // a device that refuses every write
        readOnly.open(QIODevice::ReadOnly);
        EXPECT_THROW((icon.*writer)(readOnly, true), ELWException);
    }
}
