/*
 * Keeps an attachment's content zlib-compressed in memory and turns it into plain bytes only on
 * its way to or from a stream or file, wiping the plain buffers after use. Loading reads the rest
 * of a stream, compresses it at level 1 and swaps it in for the old Data. Saving inflates Data
 * under a size cap and writes it out whole. The file methods wrap the stream ones.
 */
#include "model/Attachment.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "model/Clock.h"
#include "model/Compression.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <limits>

namespace {
// Attachments carry no size of their own; any size the machine can hold is accepted.
constexpr qsizetype AttachmentSizeLimit = std::numeric_limits<qsizetype>::max() / 4;

// Everything from the stream's position to its end. A random-access stream is read into one buffer of the right
// size, so that no outgrown copy of the (possibly secret) content is left behind unwiped.
QByteArray readRest(QIODevice& stream)
{
    if (stream.isSequential())
        return stream.readAll();
    const qint64 rest = std::max<qint64>(stream.size() - stream.pos(), 0);
    QByteArray bytes(rest, Qt::Uninitialized);
    qint64 done = 0;
    while (done < rest) {
        const qint64 got = stream.read(bytes.data() + done, rest - done);
        if (got < 0) {
            WipeBytes(bytes);
            throw ELWException(stream.errorString());
        }
        // A read of zero means the data ended early; the truncate below keeps only what arrived.
        if (got == 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}
} // namespace

TAttachment::TAttachment() : LastModified(TClock::Now()) {}

TAttachment::~TAttachment()
{
    WipeBytes(Data);
}

void TAttachment::LoadFromStream(QIODevice& AStream)
{
    QByteArray plain = readRest(AStream);
    ScopedWipe wipePlain(plain);
    // If reading fails above, the old Data is left untouched; otherwise it is wiped before being
    // replaced.
    WipeBytes(Data);
    Data = compression::zlibCompress(plain, 1);
}

void TAttachment::SaveToStream(QIODevice& AStream) const
{
    // Empty Data writes nothing, so an empty attachment saves as an empty file.
    if (Data.isEmpty())
        return;
    QByteArray plain = compression::zlibDecompress(Data, AttachmentSizeLimit);
    ScopedWipe wipePlain(plain);
    if (AStream.write(plain) != plain.size())
        throw ELWException(AStream.errorString());
}

void TAttachment::LoadFromFile(const QString& AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ELWException(file.errorString());
    LoadFromStream(file);
    const QDateTime modified = QFileInfo(file).lastModified();
    LastModified = DateTimeFromQDateTime(modified);
}

void TAttachment::SaveToFile(const QString& AFileName) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves the old file as it was.
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ELWException(file.errorString());
    SaveToStream(file);
    if (!file.commit())
        throw ELWException(file.errorString());
}

void TAttachment::EncodeToStream(QIODevice& AStream) const
{
    if (Data.isEmpty())
        return;
    const QByteArray text = Data.toBase64();
    if (AStream.write(text) != text.size())
        throw ELWException(AStream.errorString());
}

void TAttachment::Assign(const TAttachment& source)
{
    // Self-assignment returns early. FCollection is not copied.
    if (&source == this)
        return;
    FileName = source.FileName;
    OriginalPath = source.OriginalPath;
    LastModified = source.LastModified;
    Data = source.Data;
}
