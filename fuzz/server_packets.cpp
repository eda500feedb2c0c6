// Two ways in, chosen by the first byte. Odd: the rest is the plain body of a packet (compressed when the second byte
// is odd), enciphered as a server would and read back, so that the body's lengths and the inflation are reached.
// Even: the rest is what a server's stream brings, fed to the packet reader in two pieces split where the second
// byte says, and every packet cut out is read. Nothing may crash or allocate beyond the ceilings; a packet that
// reads must write again and read back the same.
#include "crypto/BuiltInKeys.h"
#include "crypto/CipherStreams.h"
#include "crypto/LWException.h"
#include "model/Compression.h"
#include "server/CSDataPacket.h"
#include "server/PacketReader.h"
#include "server/PacketWords.h"

#include <cstdlib>

namespace {

// A packet that reads must come out the same after writing it again.
void CheckRoundTrip(QByteArrayView AAfterLength)
{
    TCSDataPacket packet;
    try {
        packet.LoadFromStream(AAfterLength, TransportKey());
    } catch (const ELWException&) {
        return;
    }
    const QByteArray again = packet.SaveToStream(TransportKey());
    TCSDataPacket reread;
    reread.LoadFromStream(QByteArrayView(again).sliced(8), TransportKey());
    if (reread.dwRequestType != packet.dwRequestType || reread.dwResult != packet.dwResult ||
        reread.lpText != packet.lpText || reread.lpData != packet.lpData || reread.lpData2 != packet.lpData2)
        std::abort();
}

void PlainBody(const char* AData, qsizetype ASize, bool ACompress)
{
    QByteArray body(AData, ASize);
    quint32 flags = PacketEncrypted;
    if (ACompress) {
        body = compression::zlibCompress(body, 1);
        flags |= PacketCompressed;
    }
    QByteArray afterLength;
    packetwords::Append(afterLength, flags);
    afterLength += CipherBytesECB(body, TransportKey().data(), int(TransportKey().size()), true);
    CheckRoundTrip(afterLength);
}

void Stream(const char* AData, qsizetype ASize, qsizetype ASplit)
{
    TPacketReader reader;
    try {
        reader.Feed(AData, ASplit);
        for (int piece = 0; piece < 2; ++piece) {
            while (std::optional<QByteArray> bytes = reader.Next())
                CheckRoundTrip(QByteArrayView(*bytes).sliced(8));
            if (piece == 0)
                reader.Feed(AData + ASplit, ASize - ASplit);
        }
    } catch (const ELWException&) {
        // A length out of range: the connection would be closed.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data) + 2;
    const qsizetype length = qsizetype(size) - 2;
    if (data[0] & 1)
        PlainBody(bytes, length, data[1] & 1);
    else
        Stream(bytes, length, std::min<qsizetype>(data[1], length));
    return 0;
}
