// The container's reading path on outside input: the input becomes the database document inside a well-formed
// archive (stored, with a right checksum, as the program writes it), so that the member is streamed to the header
// reader and the document reader whatever it holds. Raw archive bytes are the database_file target's part.
#include "crypto/LWException.h"
#include "formats/CurFile.h"
#include "formats/DatabaseFile.h"
#include "model/PassFile.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <zlib.h>

namespace {

void put16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// A ZIP archive with one stored member.
QByteArray storedArchive(const QByteArray& name, const QByteArray& content)
{
    const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())));
    auto common = [&](QByteArray& out) {
        put16(out, 20); // version needed
        put16(out, 0);  // flags
        put16(out, 0);  // stored
        put32(out, 0);  // time and date
        put32(out, crc);
        put32(out, quint32(content.size()));
        put32(out, quint32(content.size()));
        put16(out, quint16(name.size()));
        put16(out, 0); // extra field
    };
    QByteArray zip("PK\x03\x04", 4);
    common(zip);
    zip += name + content;
    const quint32 directoryAt = quint32(zip.size());
    QByteArray directory("PK\x01\x02", 4);
    put16(directory, 20); // made by
    common(directory);
    put16(directory, 0); // comment
    put16(directory, 0); // disk
    put16(directory, 0); // internal attributes
    put32(directory, 0); // external attributes
    put32(directory, 0); // local header offset
    directory += name;
    zip += directory;
    zip += QByteArray("PK\x05\x06", 4);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, 1);
    put16(zip, 1);
    put32(zip, quint32(directory.size()));
    put32(zip, directoryAt);
    put16(zip, 0);
    return zip;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.lwke"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(storedArchive("_database.lwkd", QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    }
    TCurFile file;
    file.LocalFileName = path;
    try {
        ReadFileHeader(file);
    } catch (const ELWException&) {
    }
    try {
        // An empty password keys with the built-in key, so unencrypted and empty-password documents get through.
        OpenDatabase(file, QString(), nullptr);
    } catch (const ELWException&) {
    }
    return 0;
}
