// Feeds arbitrary bytes to the packet reader as a server's stream would bring them (in two pieces, split where the
// first byte says), and reads every packet it cuts out. Nothing may crash or allocate beyond the ceilings; a packet
// that reads must write again and read back the same.
#include "crypto/BuiltInKeys.h"
#include "crypto/LWException.h"
#include "server/CSDataPacket.h"
#include "server/PacketReader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const char* bytes = reinterpret_cast<const char*>(data) + 1;
    const qsizetype length = qsizetype(size) - 1;
    const qsizetype split = std::min<qsizetype>(data[0], length);
    TPacketReader reader;
    try {
        reader.Feed(bytes, split);
        for (int piece = 0; piece < 2; ++piece) {
            while (std::optional<QByteArray> bytes = reader.Next()) {
                TCSDataPacket packet;
                try {
                    packet.LoadFromStream(QByteArrayView(*bytes).sliced(8), TransportKey());
                } catch (const ELWException&) {
                    continue;
                }
                const QByteArray again = packet.SaveToStream(TransportKey());
                TCSDataPacket reread;
                reread.LoadFromStream(QByteArrayView(again).sliced(8), TransportKey());
                if (reread.dwRequestType != packet.dwRequestType || reread.dwResult != packet.dwResult ||
                    reread.lpText != packet.lpText || reread.lpData != packet.lpData ||
                    reread.lpData2 != packet.lpData2)
                    std::abort();
            }
            if (piece == 0)
                reader.Feed(bytes + split, length - split);
        }
    } catch (const ELWException&) {
        // A length out of range: the connection would be closed.
    }
    return 0;
}
