/*
 * Keeps received bytes in one buffer, with FStart marking how much has been handed out. Next skips
 * to the magic, checks the length, reserves room for the rest, and hands over a whole packet. It
 * either takes the buffer as it is or copies the packet out. Each Feed compacts first, so consumed
 * bytes are dropped once they make up at least half the buffer.
 */
#include "server/PacketReader.h"

#include "crypto/LWException.h"
#include "server/CSDataPacket.h"
#include "server/HugePages.h"
#include "server/PacketWords.h"
#include <QIODevice>

namespace {

constexpr qsizetype ReserveAhead = qsizetype(64) << 20;

} // namespace

void TPacketReader::Compact()
{
    // Example: with a size of 100, an FStart of 60 removes 60 bytes, while an FStart of 40 keeps
    // them.
    if (FStart > 0 && FStart >= FBuffer.size() / 2) {
        FBuffer.remove(0, FStart);
        FStart = 0;
    }
}

void TPacketReader::Feed(const char* AData, qsizetype ASize)
{
    Compact();
    FBuffer.append(AData, ASize);
}

void TPacketReader::Feed(QIODevice& ADevice)
{
    Compact();
    const qsizetype available = ADevice.bytesAvailable();
    if (available <= 0)
        return;
    const qsizetype old = FBuffer.size();
    FBuffer.resize(old + available);
    const qint64 got = ADevice.read(FBuffer.data() + old, available);
    // A failed read returns -1, which shrinks the buffer back to its old size.
    FBuffer.resize(old + std::max<qint64>(got, 0));
}

std::optional<QByteArray> TPacketReader::Next()
{
    // Skipping goes in steps of four from FStart, so only magic words at those offsets are
    // matched.
    while (Pending() >= 4 && packetwords::Read(FBuffer.constData() + FStart) != PacketMagic)
        FStart += 4;
    if (Pending() < 8)
        return std::nullopt;
    const qsizetype length = packetwords::Read(FBuffer.constData() + FStart + 4);
    if (length < PacketHeaderSize || length > MaxPacketLength)
        throw EInvalidFileFormat(LwTr("The server sent a packet with an invalid length."));
    if (Pending() < length) {
        // Room is set aside at once rather than grown step by step (untouched room costs no memory until written),
        // but never far ahead of what arrived: a peer announcing a large packet and sending little gets little.
        const qsizetype wanted = FStart + std::min(length, Pending() + ReserveAhead);
        if (FBuffer.capacity() < wanted) {
            FBuffer.reserve(wanted);
            AdviseHugePages(FBuffer.data(), FBuffer.capacity());
        }
        return std::nullopt;
    }
    QByteArray packet;
    // A buffer holding exactly one packet from its start is moved out without copying.
    if (FStart == 0 && length == FBuffer.size()) {
        packet = std::exchange(FBuffer, QByteArray());
    } else {
        packet = FBuffer.mid(FStart, length);
        FStart += length;
    }
    if (FStart == FBuffer.size())
        Clear();
    return packet;
}

void TPacketReader::Clear()
{
    FBuffer.clear();
    FStart = 0;
}
