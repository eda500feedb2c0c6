#include "server/CSDataPacket.h"

#include "crypto/CipherStreams.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "model/Compression.h"
#include "server/HugePages.h"
#include "server/PacketBody.h"
#include "server/PacketWords.h"
#include <zlib.h>

namespace {

constexpr qsizetype CipherBlock = 16;

QString MalformedPacket()
{
    return LwTr("The server sent a malformed packet.");
}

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
    const qsizetype bodySize = 5 * 4 + lpText.size() + lpData.size() + lpData2.size();

    // The body goes through the compressor (when flagged) and the cipher straight into the packet, so that it is
    // never copied whole on the way. Room for the largest outcome is set aside at once; pages are only touched as
    // the packet is written.
    QByteArray packet;
    const qsizetype bound = (flags & PacketCompressed) ? qsizetype(compressBound(uLong(bodySize))) : bodySize;
    packet.reserve(PacketHeaderSize + bound + CipherBlock);
    AdviseHugePages(packet.data(), packet.capacity());
    packetwords::Append(packet, PacketMagic);
    packetwords::Append(packet, 0); // the length, filled in at the end
    packetwords::Append(packet, flags);

    TCipherEncoder encoder(AKey.data(), int(AKey.size()), false,
                           [&packet](const char* AData, qsizetype ASize) { packet.append(AData, ASize); });
    std::unique_ptr<compression::TDeflater> deflater;
    if (flags & PacketCompressed)
        deflater = std::make_unique<compression::TDeflater>(
            1, [&encoder](const char* AData, qsizetype ASize) { encoder.Write(AData, ASize); }, bodySize);
    const auto write = [&](const char* AData, qsizetype ASize) {
        if (deflater)
            deflater->Write(AData, ASize);
        else
            encoder.Write(AData, ASize);
    };
    const auto writeWord = [&](quint32 AValue) {
        char bytes[4];
        qToLittleEndian(AValue, bytes);
        write(bytes, 4);
    };
    writeWord(dwRequestType);
    writeWord(dwResult);
    for (const QByteArray* block : {&lpText, &lpData, &lpData2}) {
        writeWord(quint32(block->size()));
        write(block->constData(), block->size());
    }
    if (deflater)
        deflater->Finish();
    encoder.Finish();
    qToLittleEndian(quint32(packet.size()), packet.data() + 4);
    return packet;
}

void TCSDataPacket::LoadFromStream(QByteArrayView AStream, const TKey256& AKey)
{
    Finalize();
    if (AStream.size() < 4)
        throw EInvalidFileFormat(MalformedPacket());
    const quint32 flags = packetwords::Read(AStream.data());
    const QByteArrayView body = AStream.sliced(4);
    // The plain body is at most as long as what was received, or what inflation may produce from it.
    const qsizetype ceiling =
        (flags & PacketCompressed) ? compression::documentDecompressLimit(body.size()) : body.size();
    TPacketBodyReader reader(*this, ceiling);
    try {
        std::unique_ptr<compression::TInflater> inflater;
        TByteSink plain = [&reader](const char* AData, qsizetype ASize) { reader.Write(AData, ASize); };
        if (flags & PacketCompressed) {
            inflater = std::make_unique<compression::TInflater>(ceiling, plain);
            plain = [&inflater](const char* AData, qsizetype ASize) { inflater->Feed(AData, ASize); };
        }
        if (flags & PacketEncrypted) {
            // Whole blocks only; bytes after the last whole block carry nothing.
            if (body.size() < CipherBlock)
                throw EInvalidFileFormat(MalformedPacket());
            TCipherDecoder decoder(AKey.data(), int(AKey.size()), false, plain);
            decoder.Write(body.data(), body.size());
            decoder.Finish();
        } else {
            plain(body.data(), body.size());
        }
        if (inflater)
            inflater->Finish();
        reader.Finish();
    } catch (const ELimitExceeded&) {
        reader.Abandon();
        throw ELimitExceeded(LwTr("The server sent a packet larger than this program accepts."));
    } catch (const ELWException&) {
        // A wrong key, a damaged stream or a block running past the end all mean the same to the reader.
        reader.Abandon();
        throw EInvalidFileFormat(MalformedPacket());
    }
}
