#pragma once

#include <QByteArray>
#include <optional>

class QIODevice;

// Cuts packets out of a stream of bytes as they arrive. Before a packet, the stream is read four bytes at a time
// until those four are the magic; anything else is skipped. The length field is checked (at least the header, at
// most MaxPacketLength) before anything is set aside for the rest; room for the announced length is reserved but
// only filled, and so only paid for, as bytes actually arrive.
class TPacketReader
{
public:
    // Appends received bytes.
    void Feed(const char* AData, qsizetype ASize);
    void Feed(const QByteArray& ABytes) { Feed(ABytes.constData(), ABytes.size()); }
    // Appends what the device has ready, read straight into the buffer.
    void Feed(QIODevice& ADevice);

    // The next whole packet, header included (TCSDataPacket::LoadFromStream reads it from offset 8), or nothing
    // while it is still incomplete. A length field out of range raises EInvalidFileFormat: the stream cannot be
    // trusted any further and the connection is to be closed.
    std::optional<QByteArray> Next();

    // Bytes held but not yet given out as a packet (a part of a packet, or skipped bytes not yet four).
    qsizetype Pending() const { return FBuffer.size() - FStart; }
    void Clear();

private:
    // Drops consumed bytes once they are the larger part, so that a long session does not keep growing the buffer.
    void Compact();

    QByteArray FBuffer;
    qsizetype FStart = 0; // bytes of FBuffer already consumed
};
