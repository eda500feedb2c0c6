#include "ui/Backups.h"

#include "crypto/LWException.h"
#include "formats/DatabaseFile.h"
#include "ui/SafeFile.h"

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
    if (!QDir().mkpath(backupFolder))
        throw ELWException(couldNotWrite(backupFolder));
    RotateBackups(backupFolder, file, backupNumber);
    const QString target = BackupFileName(backupFolder, file, 1);
    const bool localExists = QFileInfo(file.LocalFileName).isFile();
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
