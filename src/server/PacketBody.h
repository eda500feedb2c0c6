#pragma once

#include <QtGlobal>

struct TCSDataPacket;

// Fills a packet's fields from its plain body as the body comes in pieces (out of the decipherer or the inflater),
// so that no copy of the whole body is ever made: each block is allocated once, at its announced length, after
// that length has been checked against the most the body can still bring.
class TPacketBodyReader
{
public:
    // `ACeiling`: the longest the whole plain body can be (what was received, or the inflation ceiling).
    TPacketBodyReader(TCSDataPacket& APacket, qsizetype ACeiling);
    ~TPacketBodyReader();
    TPacketBodyReader(const TPacketBodyReader&) = delete;
    TPacketBodyReader& operator=(const TPacketBodyReader&) = delete;

    void Write(const char* AData, qsizetype ASize);
    // Raises EInvalidFileFormat when the body ended before its last block. Bytes after it are ignored.
    void Finish();
    // After a failure: wipes what was written of the block being filled and empties the packet.
    void Abandon();

private:
    enum class TStep { RequestType, Result, TextSize, Text, DataSize, Data, Data2Size, Data2, Done };
    void Advance();
    void StartBlock(quint32 ALength);
    QByteArray* Block() const;

    TCSDataPacket& FPacket;
    qsizetype FCeiling;
    qsizetype FConsumed = 0;
    TStep FStep = TStep::RequestType;
    char FWord[4] = {};
    qsizetype FFill = 0; // bytes of the current word or block filled
};
