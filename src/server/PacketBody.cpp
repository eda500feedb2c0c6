/*
 * Walks a step machine over the plain body: two 32-bit codes, then three blocks, each preceded by
 * its length word. A word is gathered in FWord across pieces, and a block is copied straight into
 * its packet field. FConsumed counts the body bytes taken so far, which lets StartBlock refuse a
 * length the rest of the body cannot bring. On failure, Abandon wipes the partly filled block and
 * empties the packet.
 */
#include "server/PacketBody.h"

#include "crypto/ByteSink.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "server/CSDataPacket.h"
#include "server/HugePages.h"
#include "server/PacketWords.h"
#include <algorithm>
#include <cstring>

TPacketBodyReader::TPacketBodyReader(TCSDataPacket& APacket, qsizetype ACeiling) : FPacket(APacket), FCeiling(ACeiling)
{
}

TPacketBodyReader::~TPacketBodyReader() = default;

// Only the three block steps map to a field; the word steps and Done give nullptr, which is how
// Write tells a word step from a block step.
QByteArray* TPacketBodyReader::Block() const
{
    switch (FStep) {
    case TStep::Text:
        return &FPacket.lpText;
    case TStep::Data:
        return &FPacket.lpData;
    case TStep::Data2:
        return &FPacket.lpData2;
    default:
        return nullptr;
    }
}

void TPacketBodyReader::StartBlock(quint32 ALength)
{
    // Example: a ceiling of 100 with 28 bytes consumed leaves 72, so a length of 80 is refused
    // before anything is allocated.
    if (qsizetype(ALength) > FCeiling - FConsumed)
        throw EInvalidFileFormat(LwTr("The server sent a malformed packet."));
    QByteArray* block = Block();
    // Not touched until the bytes arrive: a large block costs memory only as it is filled.
    *block = QByteArray(ALength, Qt::Uninitialized);
    AdviseHugePages(block->data(), block->size());
}

void TPacketBodyReader::Advance()
{
    // Relies on the enum order: each size step is followed directly by its block step, and the
    // last block by Done.
    FStep = TStep(int(FStep) + 1);
    FFill = 0;
}

void TPacketBodyReader::Write(const char* AData, qsizetype ASize)
{
    while (FStep != TStep::Done) {
        if (QByteArray* block = Block()) {
            // A zero-length block gives n = 0 and moves straight on to the next step.
            const qsizetype n = std::min(ASize, block->size() - FFill);
            if (n > 0) {
                std::memcpy(block->data() + FFill, AData, std::size_t(n));
                FFill += n;
                FConsumed += n;
                AData += n;
                ASize -= n;
            }
            if (FFill < block->size())
                return;
            Advance();
            continue;
        }
        if (!FillRun(FWord, FFill, 4, AData, ASize))
            return;
        FConsumed += 4;
        const quint32 value = packetwords::Read(FWord);
        const TStep step = FStep;
        Advance();
        // The first two words become the codes; each later word is a block length and allocates
        // that block.
        if (step == TStep::RequestType)
            FPacket.dwRequestType = value;
        else if (step == TStep::Result)
            FPacket.dwResult = value;
        else
            StartBlock(value);
    }
}

void TPacketBodyReader::Finish()
{
    if (FStep != TStep::Done)
        throw EInvalidFileFormat(LwTr("The server sent a malformed packet."));
}

void TPacketBodyReader::Abandon()
{
    // Block() still names the block being filled, so only that one is wiped here; Finalize wipes
    // the blocks already completed.
    if (QByteArray* block = Block()) {
        // Only the part that was written can hold anything; wiping the rest would only touch fresh pages.
        WipeMemory(block->data(), std::size_t(FFill));
        *block = QByteArray();
    }
    FPacket.Finalize();
}
