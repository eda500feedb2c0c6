#include "formats/FileTypes.h"

#include <QFile>

TFileType FileTypeOfBytes(const QByteArray& bytes)
{
    const QByteArray head = bytes.left(FileTypeProbeSize);
    if (head.startsWith("PK"))
        return ftLWKE;
    // The older binary format starts with the length of its version text followed by that text.
    if (head.size() >= 2 && head[0] == char(14) && head[1] == 'L')
        return ftLWK;
    if (head.contains("<passwordfile"))
        return ftLWKD;
    if (head.contains("<PASSWORDFILE"))
        return ftLWKX;
    return ftUnknown;
}

TFileType FileTypeOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ftUnknown;
    return FileTypeOfBytes(file.read(FileTypeProbeSize));
}
