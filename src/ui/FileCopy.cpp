/*
 * Copies through a ".part" file beside the target, then swaps it in with ReplaceFile, removing the
 * leftover on failure.
 */
#include "ui/FileCopy.h"

#include "crypto/LWException.h"
#include "model/SafeFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

ELWException accessError(const QString& path)
{
    return ELWException(LwTr("Could not access file \"%s\"").replace(QStringLiteral("%s"), path));
}

} // namespace

void CopyFileOver(const QString& source, const QString& target)
{
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
        return;
    const QString partial = target + QStringLiteral(".part");
    // A leftover from an earlier attempt goes first, since QFile::copy does not overwrite an
    // existing file.
    QFile::remove(partial);
    if (!QFile::copy(source, partial))
        throw accessError(source);
    QString error;
    if (!ReplaceFile(partial, target, &error)) {
        QFile::remove(partial);
        throw accessError(target);
    }
}
