#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Cuts packets out of a stream of bytes as they arrive. Before a packet, the stream is read four bytes at a time
// until those four are the magic; anything else is skipped. The length field is checked (at least the header,
// at most MaxPacketLength) before the reader waits for the rest, so a lying peer costs no memory; bytes are only
// kept as they actually arrive.
class TPacketReader
{
public:
    // Appends received bytes.
    void Feed(const QByteArray& ABytes);
    void Feed(const char* AData, qsizetype ASize);

    // The next whole packet's flags and body (what TCSDataPacket::LoadFromStream reads), or nothing while it is
    // still incomplete. A length field out of range raises EInvalidFileFormat: the stream cannot be trusted any
    // further and the connection is to be closed.
    std::optional<QByteArray> Next();

    // Bytes held but not yet given out as a packet (a part of a packet, or skipped bytes not yet four).
    qsizetype Pending() const { return FBuffer.size() - FStart; }
    void Clear();

private:
    QByteArray FBuffer;
    qsizetype FStart = 0; // bytes of FBuffer already consumed
};
