#include "ui/Backups.h"

#include "crypto/LWException.h"
#include "formats/DatabaseFile.h"
#include "model/PassFile.h"
#include "model/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString couldNotWrite(const QString& path)
{
    return LwTr("Could not access file \"%s\"").replace(QStringLiteral("%s"), path);
}

// Copies source over target through a sibling, so that an existing target is replaced only by a complete copy.
void copyReplacing(const QString& source, const QString& target)
{
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(source, partial) || !ReplaceFile(partial, target)) {
        QFile::remove(partial);
        throw ELWException(couldNotWrite(target));
    }
}

// Whether both files exist and hold the same bytes.
bool sameContent(const QString& a, const QString& b)
{
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    constexpr qint64 Chunk = 1 << 16;
    while (!first.atEnd()) {
        if (first.read(Chunk) != second.read(Chunk))
            return false;
    }
    return true;
}

} // namespace

QString BackupFileName(const QString& backupFolder, const TCurFile& file, int number)
{
    const QString ext = file.FileType == ftLWKX ? QStringLiteral(".bckx") : QStringLiteral(".bckd");
    const QString base = QFileInfo(file.LocalFileName).completeBaseName();
    return QDir(backupFolder).filePath(base + QLatin1Char('.') + QString::number(number) + ext);
}

void RotateBackups(const QString& backupFolder, const TCurFile& file, int backupNumber)
{
    for (int n = backupNumber; n >= 2; --n) {
        const QString newer = BackupFileName(backupFolder, file, n - 1);
        const QString older = BackupFileName(backupFolder, file, n);
        if (QFileInfo::exists(older) && !QFile::remove(older))
            throw ELWException(couldNotWrite(older));
        if (QFileInfo::exists(newer) && !QFile::rename(newer, older))
            throw ELWException(couldNotWrite(older));
    }
}

void WriteBackup(const QString& backupFolder, int backupNumber, const TCurFile& file, const TPassFile& database,
                 bool modified)
{
    // An expired database is emptied in memory: no copy of it may push a real version out of the rotation.
    if (database.AccessExpired())
        return;
    if (!QDir().mkpath(backupFolder))
        throw ELWException(couldNotWrite(backupFolder));
    const QString target = BackupFileName(backupFolder, file, 1);
    const bool localExists = QFileInfo(file.LocalFileName).isFile();
    // A copy of what the newest backup already holds would only push an older, different version out.
    if (localExists && !modified && sameContent(file.LocalFileName, target))
        return;
    RotateBackups(backupFolder, file, backupNumber);
    if (localExists && !modified) {
        copyReplacing(file.LocalFileName, target);
        return;
    }
    if (file.FileType != ftLWKD && file.FileType != ftLWKE && file.FileType != ftLWKX)
        return;
    TCurFile copy = file;
    copy.LocalFileName = target;
    if (file.FileType == ftLWKE && localExists)
        copyReplacing(file.LocalFileName, target); // the stored documents travel with the container
    SaveDatabase(database, copy);
}
