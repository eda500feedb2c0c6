#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <memory>
#include <vector>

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
    // Writes the decompressed picture; a stream shorter than 9 bytes counts as empty and writes nothing.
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

class TIconItems
{
public:
    TIconItems() = default;
    TIconItems(const TIconItems& other) { *this = other; }
    TIconItems& operator=(const TIconItems& other);

    TIconItem* Add();
    // Index of the first icon whose CRC equals ACRC, or -1.
    int FindIcon(quint32 ACRC) const;

    int Count() const { return int(FItems.size()); }
    TIconItem* operator[](int index) const { return FItems[size_t(index)].get(); }
    void Delete(int index) { FItems.erase(FItems.begin() + index); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TIconItem>> FItems;
};
