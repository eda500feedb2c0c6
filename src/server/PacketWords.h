#pragma once

#include <QByteArray>
#include <QtEndian>

// The packets' integers: unsigned 32-bit, little-endian.
namespace packetwords {

inline quint32 Read(const char* AData)
{
    return qFromLittleEndian<quint32>(AData);
}

inline void Append(QByteArray& ATarget, quint32 AValue)
{
    char bytes[4];
    qToLittleEndian(AValue, bytes);
    ATarget.append(bytes, 4);
}

} // namespace packetwords
