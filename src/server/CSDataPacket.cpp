#include "server/CSDataPacket.h"

#include "crypto/CipherStreams.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "model/Compression.h"
#include "server/PacketWords.h"

namespace {

constexpr qsizetype CipherBlock = 16;

QString MalformedPacket()
{
    return LwTr("The server sent a malformed packet.");
}

// Reads the body fields in order, every length checked against what is left before anything is copied.
class TBodyReader
{
public:
    explicit TBodyReader(const QByteArray& ABody) : FBody(ABody) {}

    quint32 Word()
    {
        Need(4);
        const quint32 value = packetwords::Read(FBody.constData() + FPos);
        FPos += 4;
        return value;
    }

    QByteArray Block()
    {
        const qsizetype length = Word();
        Need(length);
        QByteArray block = FBody.mid(FPos, length);
        FPos += length;
        return block;
    }

private:
    void Need(qsizetype ACount) const
    {
        if (ACount > FBody.size() - FPos)
            throw EInvalidFileFormat(MalformedPacket());
    }

    const QByteArray& FBody;
    qsizetype FPos = 0;
};

} // namespace

void TCSDataPacket::ClearText()
{
    WipeBytes(lpText);
}

void TCSDataPacket::ClearData()
{
    WipeBytes(lpData);
}

void TCSDataPacket::ClearData2()
{
    WipeBytes(lpData2);
}

void TCSDataPacket::Finalize()
{
    ClearText();
    ClearData();
    ClearData2();
    dwRequestType = 0;
    dwResult = 0;
}

QByteArray TCSDataPacket::SaveToStream(const TKey256& AKey) const
{
    quint32 flags = PacketEncrypted;
    if (qsizetype(lpData.size()) + lpData2.size() > PacketCompressAbove)
        flags |= PacketCompressed;

    QByteArray body;
    body.reserve(5 * 4 + lpText.size() + lpData.size() + lpData2.size());
    packetwords::Append(body, dwRequestType);
    packetwords::Append(body, dwResult);
    for (const QByteArray* block : {&lpText, &lpData, &lpData2}) {
        packetwords::Append(body, quint32(block->size()));
        body.append(*block);
    }
    if (flags & PacketCompressed) {
        QByteArray compressed = compression::zlibCompress(body, 1);
        WipeBytes(body);
        body = std::move(compressed);
    }
    const QByteArray cipher = CipherBytesECB(body, AKey.data(), int(AKey.size()), true);
    WipeBytes(body);

    QByteArray packet;
    packet.reserve(PacketHeaderSize + cipher.size());
    packetwords::Append(packet, PacketMagic);
    packetwords::Append(packet, quint32(PacketHeaderSize + cipher.size()));
    packetwords::Append(packet, flags);
    packet.append(cipher);
    return packet;
}

void TCSDataPacket::LoadFromStream(const QByteArray& AStream, const TKey256& AKey)
{
    Finalize();
    if (AStream.size() < 4)
        throw EInvalidFileFormat(MalformedPacket());
    const quint32 flags = packetwords::Read(AStream.constData());
    QByteArray body = AStream.mid(4);
    try {
        if (flags & PacketEncrypted) {
            // Whole blocks only; bytes after the last whole block carry nothing.
            const qsizetype whole = body.size() - body.size() % CipherBlock;
            if (whole == 0)
                throw EInvalidFileFormat(MalformedPacket());
            body.truncate(whole);
            QByteArray plain = CipherBytesECB(body, AKey.data(), int(AKey.size()), false);
            WipeBytes(body);
            body = std::move(plain);
        }
        if (flags & PacketCompressed) {
            QByteArray plain = compression::zlibDecompress(body, compression::documentDecompressLimit(body.size()));
            WipeBytes(body);
            body = std::move(plain);
        }
        TBodyReader reader(body);
        dwRequestType = reader.Word();
        dwResult = reader.Word();
        lpText = reader.Block();
        lpData = reader.Block();
        lpData2 = reader.Block();
    } catch (const ELimitExceeded&) {
        WipeBytes(body);
        Finalize();
        throw ELimitExceeded(LwTr("The server sent a packet larger than this program accepts."));
    } catch (const ELWException&) {
        // A wrong key, a damaged stream or a block running past the end all mean the same to the reader.
        WipeBytes(body);
        Finalize();
        throw EInvalidFileFormat(MalformedPacket());
    }
    WipeBytes(body);
}
