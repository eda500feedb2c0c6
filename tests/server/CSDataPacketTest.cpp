/*
 * Tests the packet record exchanged with the server and the reader that cuts whole packets out of
 * a byte stream. A packet starts with a 12-byte header of magic, total length and flags. The body
 * follows: two code words, then text, data and second data, each after its length. The body is
 * zlib-compressed when the data blocks are large and enciphered with AES-256 in ECB mode under the
 * transport key. Helpers build packets both through SaveToStream and by hand, so that
 * LoadFromStream, which takes the bytes after the length field, can also be fed bodies that no
 * writer produces.
 */
#include "server/CSDataPacket.h"
#include "crypto/BuiltInKeys.h"
#include "crypto/CipherTestSupport.h"
#include "crypto/CipherStreams.h"
#include "crypto/LWException.h"
#include "model/Compression.h"
#include "server/PacketReader.h"
#include "server/PacketWords.h"

#include <gtest/gtest.h>

namespace {

const TKey256& Key()
{
    // Used both to write and to read every packet here, so the round trips do not depend on which
    // key is built in.
    return TransportKey();
}

quint32 WordAt(const QByteArray& ABytes, qsizetype AOffset)
{
    // Reads one packet word at a byte offset, with the same byte order the writer uses.
    return packetwords::Read(ABytes.constData() + AOffset);
}

// Deciphers whole blocks with the plain library cipher, without any framing, to see what the framing put there.
QByteArray DecipherBlocks(const QByteArray& ACipher)
{
    const QByteArray key(reinterpret_cast<const char*>(Key().data()), qsizetype(Key().size()));
    // No padding is removed, so the framing's final block stays visible to the test.
    return cryptotest::rawAes(EVP_aes_256_ecb(), key, ACipher, false);
}

TCSDataPacket Packet(qsizetype ATextSize, qsizetype ADataSize, qsizetype AData2Size)
{
    TCSDataPacket packet;
    packet.dwRequestType = 0x00014101;
    packet.lpText = QByteArray(ATextSize, 't');
    packet.lpData = QByteArray(ADataSize, 'd');
    packet.lpData2 = QByteArray(AData2Size, 'e');
    return packet;
}

// The bytes after the length field, which LoadFromStream reads.
QByteArray AfterLength(const QByteArray& APacket)
{
    // Skips the 4-byte magic and the 4-byte length.
    return APacket.mid(8);
}

// A packet whose plain body is given as it stands (for bodies no writer would produce).
QByteArray RawPacket(const QByteArray& APlainBody, quint32 AFlags = PacketEncrypted)
{
    // The header's length field counts the header plus the body after compression and enciphering,
    // just as the writer's does.
    QByteArray body = APlainBody;
    if (AFlags & PacketCompressed)
        body = compression::zlibCompress(body, 1);
    if (AFlags & PacketEncrypted)
        body = CipherBytesECB(body, Key().data(), 32, true);
    QByteArray packet;
    packetwords::Append(packet, PacketMagic);
    packetwords::Append(packet, quint32(PacketHeaderSize + body.size()));
    packetwords::Append(packet, AFlags);
    return packet + body;
}

TEST(CSDataPacketTest, CompressesOnlyWhenTheDataBlocksHoldMoreThan65536Bytes)
{
    struct Case
    {
        qsizetype Text, Data, Data2;
        quint32 Flags;
    };
    // Only the two data blocks count toward the threshold: 65536 bytes alone or split 32768 +
    // 32768 stay at flags 1. One byte more sets flags 3, which adds compression to encryption.
    // 200000 bytes of text do not trigger compression.
    for (const Case& c : {Case{0, 65536, 0, 1}, Case{0, 65537, 0, 3}, Case{0, 32768, 32768, 1},
                          Case{0, 32768, 32769, 3}, Case{200000, 0, 0, 1}, Case{0, 0, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.Text << "/" << c.Data << "/" << c.Data2);
        const TCSDataPacket packet = Packet(c.Text, c.Data, c.Data2);
        const QByteArray bytes = packet.SaveToStream(Key());
        EXPECT_EQ(WordAt(bytes, 0), PacketMagic);
        // The length field covers the whole packet, header included.
        EXPECT_EQ(WordAt(bytes, 4), quint32(bytes.size()));
        EXPECT_EQ(WordAt(bytes, 8), c.Flags);
        TCSDataPacket read;
        read.LoadFromStream(AfterLength(bytes), Key());
        EXPECT_EQ(read.dwRequestType, packet.dwRequestType);
        EXPECT_EQ(read.lpText, packet.lpText);
        EXPECT_EQ(read.lpData, packet.lpData);
        EXPECT_EQ(read.lpData2, packet.lpData2);
    }
}

TEST(CSDataPacketTest, CompressedBodyIsAZlibStreamOfTheBody)
{
    const TCSDataPacket packet = Packet(3, 70000, 5);
    const QByteArray bytes = packet.SaveToStream(Key());
    const QByteArray cipher = bytes.mid(PacketHeaderSize);
    QByteArray deciphered = DecipherBlocks(cipher);
    // The last byte of the last block tells how many of that block's bytes are data. Chopping 16
    // minus that count drops the padding, so a count of 5 removes 11 bytes.
    const int count = quint8(deciphered.back());
    deciphered.chop(16 - count);
    // Inflates with a 1 MiB ceiling, which is ample for the 70028 bytes expected.
    const QByteArray body = compression::zlibDecompress(deciphered, 1 << 20);
    ASSERT_EQ(body.size(), 20 + 3 + 70000 + 5);
    EXPECT_EQ(WordAt(body, 0), 0x00014101u);
    EXPECT_EQ(WordAt(body, 8), 3u);
    // The data length sits at 12 + 3: after the two codes, the text length and the three text
    // bytes.
    EXPECT_EQ(WordAt(body, 15), 70000u);
}

TEST(CSDataPacketTest, BodyFramingOf32And33Bytes)
{
    // 20 bytes of codes and lengths plus the text.
    struct Case
    {
        qsizetype Text;
        QByteArray LastBlock; // the last block before encryption
    };
    const QByteArray zeros(16, '\0');
    QByteArray oneByte(16, '\0');
    // The 33rd byte is the last of the second data block's length.
    oneByte[15] = 1;
    for (const Case& c : {Case{12, zeros}, Case{13, oneByte}}) {
        SCOPED_TRACE(c.Text);
        TCSDataPacket packet = Packet(c.Text, 0, 0);
        const QByteArray bytes = packet.SaveToStream(Key());
        ASSERT_EQ(bytes.size(), 60);
        EXPECT_EQ(WordAt(bytes, 4), 60u);
        const QByteArray plain = DecipherBlocks(bytes.mid(PacketHeaderSize));
        ASSERT_EQ(plain.size(), 48);
        EXPECT_EQ(plain.right(16), c.LastBlock);
        EXPECT_EQ(WordAt(plain, 0), 0x00014101u);
        EXPECT_EQ(WordAt(plain, 8), quint32(c.Text));
    }
}

TEST(CSDataPacketTest, BlocksAreReadAsUtf8Text)
{
    TCSDataPacket packet;
    // The dash is not ASCII, so Text() must decode UTF-8 to get it back.
    packet.lpText = QStringLiteral("Bank – Konten.lwkd").toUtf8();
    TCSDataPacket read;
    read.LoadFromStream(AfterLength(packet.SaveToStream(Key())), Key());
    EXPECT_EQ(read.Text(), QStringLiteral("Bank – Konten.lwkd"));
    EXPECT_EQ(read.dwDataSize(), 0u);
}

TEST(CSDataPacketTest, FinalizeEmptiesTheRecord)
{
    // Starts with non-empty blocks and a result, so that Finalize visibly clears each of them.
    TCSDataPacket packet = Packet(4, 5, 6);
    packet.dwResult = 3;
    packet.Finalize();
    EXPECT_EQ(packet.dwRequestType, 0u);
    EXPECT_EQ(packet.dwResult, 0u);
    EXPECT_EQ(packet.dwTextSize() + packet.dwDataSize() + packet.dwDataSize2(), 0u);
}

// Writes the codes and a text size as given, even when ARest does not match them, so the reader's
// length checks can be hit.
QByteArray PlainBody(quint32 ATextSize, const QByteArray& ARest)
{
    QByteArray body;
    packetwords::Append(body, 0x00014002);
    packetwords::Append(body, 0);
    packetwords::Append(body, ATextSize);
    return body + ARest;
}

// Flagged as compressed, but the deciphered body is no zlib stream.
QByteArray NotZlib()
{
    // Already in the form that follows the length field: the flags word, then the cipher, with no
    // magic and no length.
    QByteArray flags;
    packetwords::Append(flags, PacketEncrypted | PacketCompressed);
    return flags + CipherBytesECB(QByteArray("certainly not a zlib stream"), Key().data(), 32, true);
}

TEST(CSDataPacketTest, MalformedBodiesAreRefusedAndLeaveTheRecordEmpty)
{
    // A second key filled with one repeated byte. The row that uses it must be refused.
    TKey256 otherKey;
    otherKey.bytes.fill(0x42);
    struct Case
    {
        const char* Name;
        QByteArray AfterLength;
        const TKey256* Key;
    };
    const QByteArray good = AfterLength(Packet(10, 10, 10).SaveToStream(Key()));
    // The rows cover input too short for the flags word, 15 cipher bytes where a whole block is
    // needed, and a text length of 1000 with 20 bytes present. They also cover text with no second
    // length after it, a text length close to 2^32, and an undecodable compressed body.
    const Case cases[] = {
        {"no flags", QByteArray(2, '\1'), &Key()},
        {"no whole block", good.left(4 + 15), &Key()},
        {"wrong key", good, &otherKey},
        {"text past the end", AfterLength(RawPacket(PlainBody(1000, QByteArray(20, 'x')))), &Key()},
        {"second length missing", AfterLength(RawPacket(PlainBody(2, "ab"))), &Key()},
        {"huge block length", AfterLength(RawPacket(PlainBody(0xFFFFFFF0u, QByteArray(8, '\0')))), &Key()},
        {"damaged zlib stream", NotZlib(), &Key()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The record starts non-empty, so the zero sizes after the throw show that a failed load
        // clears it.
        TCSDataPacket packet = Packet(1, 1, 1);
        EXPECT_THROW(packet.LoadFromStream(c.AfterLength, *c.Key), EInvalidFileFormat);
        EXPECT_EQ(packet.dwTextSize() + packet.dwDataSize() + packet.dwDataSize2(), 0u);
    }
}

TEST(CSDataPacketTest, InflationStopsAtItsCeiling)
{
    // 64 MiB of zeros compress to some 64 KiB; inflating is refused well before the whole of it.
    const QByteArray bomb =
        RawPacket(PlainBody(0, QByteArray(qsizetype(64) << 20, '\0')), PacketEncrypted | PacketCompressed);
    // Under 1 MiB on the wire, while inflating it would give 64 MiB. The reader must stop at its
    // ceiling with ELimitExceeded, not with a format error.
    ASSERT_LT(bomb.size(), 1 << 20);
    TCSDataPacket packet;
    EXPECT_THROW(packet.LoadFromStream(AfterLength(bomb), Key()), ELimitExceeded);
}

TEST(CSDataPacketTest, AnUnencryptedBodyIsReadAsItStands)
{
    TCSDataPacket packet;
    // Flags 0 means neither encrypted nor compressed. The eight zero bytes after "ok" are the two
    // empty data lengths.
    packet.LoadFromStream(AfterLength(RawPacket(PlainBody(2, "ok" + QByteArray(8, '\0')), 0)), Key());
    EXPECT_EQ(packet.Text(), QStringLiteral("ok"));
}

// ---- the reader

TEST(PacketReaderTest, SkipsBytesBeforeTheMagicFourAtATime)
{
    // The eight stray bytes are two whole words, which the reader drops before it finds the magic.
    const QByteArray packet = Packet(5, 0, 0).SaveToStream(Key());
    TPacketReader reader;
    reader.Feed(QByteArray::fromHex("0102030405060708") + packet);
    const std::optional<QByteArray> read = reader.Next();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, packet);
    // The whole fed buffer was consumed: the stray words and the one packet.
    EXPECT_EQ(reader.Pending(), 0);
}

TEST(PacketReaderTest, StrayBytesNotAMultipleOfFourHideTheMagic)
{
    // Skipping goes in words: three stray bytes put the magic across two words, where it is never seen.
    const QByteArray packet = Packet(5, 0, 0).SaveToStream(Key());
    TPacketReader reader;
    reader.Feed(QByteArray("abc") + packet);
    // No exception is thrown: the reader only reports no packet, and the misaligned magic is never
    // found.
    EXPECT_FALSE(reader.Next());
}

TEST(PacketReaderTest, PacketsArrivingByteByByteAndBackToBack)
{
    const QByteArray first = Packet(5, 0, 0).SaveToStream(Key());
    const QByteArray second = Packet(0, 70000, 0).SaveToStream(Key());
    const QByteArray stream = first + second;
    TPacketReader reader;
    QList<QByteArray> packets;
    // One byte can complete a packet, so Next is drained in a loop after each Feed. The second
    // packet is compressed, since it holds 70000 data bytes.
    for (char c : stream) {
        reader.Feed(&c, 1);
        while (std::optional<QByteArray> packet = reader.Next())
            packets.append(*packet);
    }
    ASSERT_EQ(packets.size(), 2);
    EXPECT_EQ(packets[0], first);
    EXPECT_EQ(packets[1], second);
}

TEST(PacketReaderTest, LengthFieldsOutOfRangeAreRefused)
{
    // Lengths 0, 8 and 11 are smaller than the 12-byte header, and the other three are above
    // MaxPacketLength. The reader must throw as soon as it sees the header.
    for (quint32 length : {0u, 8u, 11u, quint32(MaxPacketLength) + 1, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(length);
        QByteArray bytes;
        packetwords::Append(bytes, PacketMagic);
        packetwords::Append(bytes, length);
        packetwords::Append(bytes, 1);
        TPacketReader reader;
        reader.Feed(bytes);
        EXPECT_THROW(reader.Next(), EInvalidFileFormat);
    }
}

TEST(PacketReaderTest, AnAnnouncedLengthCostsNothingUntilTheBytesArrive)
{
    QByteArray bytes;
    packetwords::Append(bytes, PacketMagic);
    // The largest allowed length passes the check, but the packet is incomplete, so Next gives
    // nothing and only the 12 bytes fed are pending.
    packetwords::Append(bytes, quint32(MaxPacketLength));
    packetwords::Append(bytes, 1);
    TPacketReader reader;
    reader.Feed(bytes);
    EXPECT_FALSE(reader.Next());
    EXPECT_EQ(reader.Pending(), 12);
}

} // namespace
