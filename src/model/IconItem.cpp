#include "model/IconItem.h"

#include "crypto/Base64.h"
#include "crypto/LWException.h"
#include "model/Compression.h"
#include <QIODevice>
#include <zlib.h>

namespace {
// A picture of 32 by 32 pixels in any common format is far below this; larger output means damaged data.
constexpr qsizetype MaxIconPictureSize = qsizetype(16) << 20;

// A short write (a full disk, a closed device) must not pass for a written icon.
void writeAll(QIODevice& stream, const QByteArray& bytes)
{
    if (stream.write(bytes) != bytes.size())
        throw ELWException(stream.errorString());
}
} // namespace

void TIconItem::LoadFromStream(QIODevice& AStream, bool ASmall)
{
    LoadFromBytes(AStream.readAll(), ASmall);
}

void TIconItem::LoadFromBytes(const QByteArray& picture, bool ASmall)
{
    QByteArray& target = stream(ASmall);
    target.clear();
    if (!picture.isEmpty())
        target = compression::zlibCompress(picture, 1);
}

QByteArray TIconItem::Picture(bool ASmall) const
{
    const QByteArray& source = stream(ASmall);
    if (source.size() < 9)
        return {};
    return compression::zlibDecompress(source, MaxIconPictureSize);
}

void TIconItem::SaveToStream(QIODevice& AStream, bool ASmall) const
{
    const QByteArray picture = Picture(ASmall);
    if (!picture.isEmpty())
        writeAll(AStream, picture);
}

void TIconItem::EncodeToStream(QIODevice& AStream, bool ASmall) const
{
    const QByteArray& source = stream(ASmall);
    if (!source.isEmpty())
        writeAll(AStream, Base64Encode(source));
}

void TIconItem::UpdateCRC()
{
    CRC = IconChecksum(Picture(true));
}

quint32 TIconItem::IconChecksum(const QByteArray& picture)
{
    // zlib's crc32 starts from and finally inverts 0xFFFFFFFF; inverting its result undoes the final inversion.
    const quint32 crc = ~quint32(crc32(0L, reinterpret_cast<const Bytef*>(picture.constData()), uInt(picture.size())));
    return crc & 0x80FFFFFFu;
}

int TIconItems::FindIcon(quint32 ACRC) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->CRC == ACRC)
            return int(i);
    return -1;
}
