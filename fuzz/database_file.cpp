// Treats arbitrary bytes as a database file: recognition, header reading and, for archives, listing and reading
// every member and the database document. Everything must end in a clean error or a result; member names are
// only ever used as names, never as paths.
#include "crypto/LWException.h"
#include "formats/Container.h"
#include "formats/CurFile.h"
#include "formats/DatabaseFile.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = dir.filePath(QStringLiteral("input"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }

    QByteArray copy = bytes;
    QBuffer stream(&copy);
    stream.open(QIODevice::ReadOnly);
    TCurFile header;
    try {
        ReadHeader(stream, header);
    } catch (const ELWException&) {
    }

    TCurFile file;
    file.LocalFileName = path;
    try {
        ReadFileHeader(file);
    } catch (const ELWException&) {
    }
    if (file.FileType == ftLWKE) {
        try {
            TContainer::readMembers(path, [](const QString&, const QByteArray&) {});
        } catch (const ELWException&) {
        }
    }
    try {
        OpenDatabase(file, QStringLiteral("password"), nullptr);
    } catch (const ELWException&) {
    }
    // Nothing but the input itself may exist in the folder afterwards.
    if (QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size() != 1)
        std::abort();
    return 0;
}
