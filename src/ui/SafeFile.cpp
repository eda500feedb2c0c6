/*
 * Replaces a target file with a source file: it flushes the source to disk, then renames it over
 * the target. On failure it returns false and, when asked, the system's error text.
 */
#include "ui/SafeFile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

bool ReplaceFile(const QString& source, const QString& target, QString* errorText)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    // fsync makes the source's data reach the disk before the name changes. errno is saved first
    // because close may overwrite it.
    if (fd < 0 || ::fsync(fd) != 0) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        if (errorText)
            *errorText = QString::fromLocal8Bit(std::strerror(error));
        return false;
    }
    ::close(fd);
    // On POSIX systems, std::rename replaces an existing target in one step.
    if (std::rename(from.constData(), to.constData()) != 0) {
        if (errorText)
            *errorText = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}
