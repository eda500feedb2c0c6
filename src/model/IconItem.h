#pragma once

#include "model/ValueList.h"
#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// A custom icon of the database: a 16-by-16 and a 32-by-32 picture, each held zlib-compressed, identified by a
// checksum of the small picture.
class TIconItem
{
public:
    quint32 CRC = 0;
    bool Hidden = false;
    QByteArray SmallData; // compressed
    QByteArray LargeData; // compressed

    // Empties the small (or large) stream and compresses everything from the source's position to its end into it.
    void LoadFromStream(QIODevice& AStream, bool ASmall);
    void LoadFromBytes(const QByteArray& picture, bool ASmall);
    // Writes the decompressed picture; a stream shorter than 9 bytes counts as empty and writes nothing. This and
    // EncodeToStream throw ELWException with the device's reason when it takes less than the whole picture.
    void SaveToStream(QIODevice& AStream, bool ASmall) const;
    QByteArray Picture(bool ASmall) const;
    // Base64 of the compressed stream (no line breaks), nothing when it is empty.
    void EncodeToStream(QIODevice& AStream, bool ASmall) const;
    // CRC := checksum of the decompressed small picture.
    void UpdateCRC();

    // The icon checksum: reflected CRC-32 (polynomial 0xEDB88320, register from 0xFFFFFFFF) without the final
    // inversion, bits 24 to 30 cleared.
    static quint32 IconChecksum(const QByteArray& picture);

    bool operator==(const TIconItem&) const = default;

private:
    QByteArray& stream(bool small) { return small ? SmallData : LargeData; }
    const QByteArray& stream(bool small) const { return small ? SmallData : LargeData; }
};

class TIconItems : public TValueList<TIconItem>
{
public:
    // Index of the first icon whose CRC equals ACRC, or -1.
    int FindIcon(quint32 ACRC) const;
};
