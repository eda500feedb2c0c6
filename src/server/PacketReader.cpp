#include "server/PacketReader.h"

#include "crypto/LWException.h"
#include "server/CSDataPacket.h"
#include "server/PacketWords.h"

void TPacketReader::Feed(const QByteArray& ABytes)
{
    Feed(ABytes.constData(), ABytes.size());
}

void TPacketReader::Feed(const char* AData, qsizetype ASize)
{
    // Consumed bytes are dropped once they are the larger part, so a long session does not keep growing the buffer.
    if (FStart > 0 && FStart >= FBuffer.size() / 2) {
        FBuffer.remove(0, FStart);
        FStart = 0;
    }
    FBuffer.append(AData, ASize);
}

std::optional<QByteArray> TPacketReader::Next()
{
    while (Pending() >= 4 && packetwords::Read(FBuffer.constData() + FStart) != PacketMagic)
        FStart += 4;
    if (Pending() < 8)
        return std::nullopt;
    const qsizetype length = packetwords::Read(FBuffer.constData() + FStart + 4);
    if (length < PacketHeaderSize || length > MaxPacketLength)
        throw EInvalidFileFormat(LwTr("The server sent a packet with an invalid length."));
    if (Pending() < length)
        return std::nullopt;
    QByteArray packet = FBuffer.mid(FStart + 8, length - 8);
    FStart += length;
    if (FStart == FBuffer.size()) {
        FBuffer.clear();
        FStart = 0;
    }
    return packet;
}

void TPacketReader::Clear()
{
    FBuffer.clear();
    FStart = 0;
}
