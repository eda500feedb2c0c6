/*
 * Saves two databases in order. Before the first save, the first file's bytes are read, or its
 * absence is noted. When the second save throws, the first file is rewritten with those bytes, or
 * deleted if it did not exist, and the error is rethrown. A throw from the first save propagates
 * without any restore.
 */
#include "formats/SyncSave.h"

#include "crypto/LWException.h"
#include "formats/CurFile.h"
#include "formats/DatabaseFile.h"
#include "model/SafeFile.h"
#include <QFile>
#include <optional>

namespace {

// nullopt means no file existed. An existing empty file yields an empty array instead, and restore
// then writes it back empty rather than deleting it.
std::optional<QByteArray> currentBytes(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw ELWException(LwTr("Could not access file \"%s\"").replace(QStringLiteral("%s"), path));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ELWException(LwTr("Could not access file \"%s\"").replace(QStringLiteral("%s"), path));
    return bytes;
}

// Puts `bytes` back as the file's content (no file when there was none) and lets the file's record follow.
void restore(const TCurFile& file, const std::optional<QByteArray>& bytes)
{
    if (!bytes) {
        QFile::remove(file.LocalFileName);
        return;
    }
    TSafeFile out(file.LocalFileName);
    out.write([&](QIODevice& stream) {
        if (stream.write(*bytes) != bytes->size())
            throw ELWException(stream.errorString());
    });
    file.AsRead->Commit(out);
}

} // namespace

void SaveDatabasePair(const TPassFile& AFirst, const TCurFile& AFirstFile, const TPassFile& ASecond,
                      const TCurFile& ASecondFile, const TSyncDocuments& ADocuments)
{
    // Read before the first save so that it holds the content from before this run.
    const std::optional<QByteArray> before = currentBytes(AFirstFile.LocalFileName);
    SaveDatabase(AFirst, AFirstFile, ADocuments.For(AFirstFile.LocalFileName));
    try {
        SaveDatabase(ASecond, ASecondFile, ADocuments.For(ASecondFile.LocalFileName));
    } catch (...) {
        restore(AFirstFile, before);
        throw;
    }
}
