#include "model/SafeFile.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A failure of one step, carrying errno (or 0 with a text of its own).
struct StepError
{
    int error;
    QString text;
};

[[noreturn]] void throwErrno()
{
    throw StepError{errno, {}};
}

// The file a path names once symbolic links are followed; the path itself when it does not exist yet. A link
// whose target is missing is followed too, so that the save creates the target rather than replacing the link.
QString resolvedTarget(const QString& path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int depth = 0; depth < 40; ++depth) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            break;
        QString next = info.symLinkTarget();
        if (next.isEmpty())
            break;
        current = QFileInfo(next).absoluteFilePath();
    }
    const QString canonical = QFileInfo(current).canonicalFilePath();
    return canonical.isEmpty() ? current : canonical;
}

bool existingFile(const QByteArray& path, struct stat& st)
{
    if (::stat(path.constData(), &st) == 0)
        return true;
    if (errno != ENOENT)
        throwErrno();
    return false;
}

// Gives the new file the old file's mode, and its group where the process may; a group it cannot keep loses its
// rights rather than handing them to the process's own group. A new file is for its owner only.
void applyMode(int fd, const struct stat* old)
{
    mode_t mode = S_IRUSR | S_IWUSR;
    if (old) {
        mode = old->st_mode & 07777;
        struct stat now;
        if (::fstat(fd, &now) != 0)
            throwErrno();
        if (now.st_gid != old->st_gid && ::fchown(fd, uid_t(-1), old->st_gid) != 0)
            mode &= ~mode_t(S_IRWXG | S_ISGID);
    }
    if (::fchmod(fd, mode) != 0)
        throwErrno();
}

// Flushes the folder so that the rename itself reaches the disk. Done as well as the file system allows: the file
// has been replaced by now, and reporting the save as failed would leave the caller believing the old file stands.
void syncFolderOf(const QByteArray& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Flushes `source`, gives it `old`'s mode and moves it over `target`, then flushes the folder.
void moveIntoPlace(const QByteArray& source, const QByteArray& target, const struct stat* old,
                   const std::function<void()>& beforeReplace)
{
    const int fd = ::open(source.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throwErrno();
    struct stat st;
    const int error = ::fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
    if (error != 0) {
        ::close(fd);
        throw StepError{error, {}};
    }
    try {
        applyMode(fd, old);
        if (::fsync(fd) != 0)
            throwErrno();
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0)
        throwErrno();
    if (beforeReplace)
        beforeReplace();
    if (std::rename(source.constData(), target.constData()) != 0)
        throwErrno();
    syncFolderOf(target);
}

bool processRuns(qint64 pid)
{
    if (pid <= 0 || pid > INT_MAX)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Removes "<name>.tmp-<pid>[.XXXXXX[.XXXXXX]]" siblings (ours, and those the archive library makes beside ours)
// whose process no longer runs, when they are plain files of this user. Anything else is left alone, this
// process's own included: a save of its own may be under way.
void removeStaleTemporaries(const QString& target)
{
    const QFileInfo info(target);
    const QRegularExpression pattern(
        QStringLiteral("^%1\\.tmp-(\\d+)(\\.[A-Za-z0-9]{6}){0,2}$").arg(QRegularExpression::escape(info.fileName())));
    const QDir folder = info.absoluteDir();
    const QStringList names =
        folder.entryList({info.fileName() + QStringLiteral(".tmp-*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (!match.hasMatch())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        if (pid == ::getpid() || processRuns(pid))
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        struct stat st;
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid())
            ::unlink(path.constData());
    }
}

} // namespace

// The temporary's descriptor as a device that remembers why the system refused a write. Small writes are gathered
// into blocks; the block is wiped after each write, as a clear export passes plain secrets through it.
class TSafeFile::Device : public QIODevice
{
public:
    explicit Device(int fd) : FFd(fd)
    {
        FBlock.reserve(BlockSize);
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    ~Device() override { abandon(); }

    int failure() const { return FError; }
    // Closes the descriptor without writing what is gathered (the temporary is being thrown away).
    void abandon()
    {
        WipeMemory(FBlock.data(), std::size_t(FBlock.size()));
        FBlock.resize(0);
        if (FFd >= 0)
            ::close(FFd);
        FFd = -1;
    }
    // Writes what is gathered and closes the descriptor; false when that fails.
    bool release()
    {
        if (FFd < 0)
            return FError == 0;
        bool ok = writeBlock();
        if (::close(FFd) != 0 && ok) {
            FError = errno;
            ok = false;
        }
        FFd = -1;
        return ok;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (FError != 0)
            return -1;
        if (FBlock.size() + size > BlockSize && !writeBlock())
            return -1;
        if (size >= BlockSize)
            return writeOut(data, size) ? size : -1;
        FBlock.append(data, qsizetype(size));
        return size;
    }

private:
    static constexpr qsizetype BlockSize = qsizetype(1) << 18;

    bool writeBlock()
    {
        const bool ok = writeOut(FBlock.constData(), FBlock.size());
        WipeMemory(FBlock.data(), std::size_t(FBlock.size()));
        FBlock.resize(0);
        return ok;
    }
    bool writeOut(const char* data, qint64 size)
    {
        qint64 done = 0;
        while (done < size) {
            const ssize_t n = ::write(FFd, data + done, size_t(size - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                FError = n < 0 ? errno : EIO;
                setErrorString(TSafeFile::reasonText(FError));
                return false;
            }
            done += n;
        }
        return true;
    }

    int FFd;
    int FError = 0;
    QByteArray FBlock;
};

QString TSafeFile::reasonText(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return LwTr("The disk is full.");
    if (error == 0)
        return LwTr("Unknown error");
    return QString::fromLocal8Bit(std::strerror(error));
}

TSafeFile::TSafeFile(const QString& target) : FName(target), FTarget(resolvedTarget(target))
{
    try {
        struct stat st;
        const QByteArray path = QFile::encodeName(FTarget);
        // As with any file: a target without write permission is not replaced behind the user's back. The bits
        // are looked at as well as access(), which lets the superuser write anything.
        if (existingFile(path, st) && (::access(path.constData(), W_OK) != 0 || (st.st_mode & 0222) == 0))
            throw StepError{0, LwTr("The file is read-only.")};
        removeStaleTemporaries(FTarget);
        QByteArray name = path + ".tmp-" + QByteArray::number(::getpid()) + ".XXXXXX";
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            throwErrno();
        FTemporary = QFile::decodeName(name);
        FDevice = std::make_unique<Device>(fd);
    } catch (const StepError& e) {
        fail(e.text.isEmpty() ? reasonText(e.error) : e.text);
    }
}

TSafeFile::~TSafeFile()
{
    if (!FCommitted)
        discard();
}

void TSafeFile::discard()
{
    FDevice.reset();
    if (!FTemporary.isEmpty())
        ::unlink(QFile::encodeName(FTemporary).constData());
    FTemporary.clear();
}

void TSafeFile::fail(const QString& reason)
{
    discard();
    throw ELWException(LwTr("Cannot save file \"%1\". Error: %2").arg(FName, reason));
}

void TSafeFile::write(const std::function<void(QIODevice&)>& writer)
{
    try {
        writer(*FDevice);
    } catch (const ELWException& e) {
        fail(FDevice->failure() != 0 ? reasonText(FDevice->failure()) : e.message());
    }
    if (FDevice->failure() != 0)
        fail(reasonText(FDevice->failure()));
}

void TSafeFile::commit(const std::function<void()>& beforeReplace)
{
    // A write the disk refused fails the save even when the writer did not look; closing can report one too.
    if (!FDevice->release() || FDevice->failure() != 0)
        fail(reasonText(FDevice->failure()));
    try {
        struct stat st;
        const QByteArray path = QFile::encodeName(FTarget);
        const bool exists = existingFile(path, st);
        moveIntoPlace(QFile::encodeName(FTemporary), path, exists ? &st : nullptr, beforeReplace);
    } catch (const StepError& e) {
        fail(e.text.isEmpty() ? reasonText(e.error) : e.text);
    } catch (...) {
        discard();
        throw;
    }
    FCommitted = true;
}

bool ReplaceFile(const QString& source, const QString& target, QString* errorText)
{
    try {
        const QByteArray path = QFile::encodeName(resolvedTarget(target));
        struct stat st;
        const bool exists = existingFile(path, st);
        moveIntoPlace(QFile::encodeName(source), path, exists ? &st : nullptr, {});
        return true;
    } catch (const StepError& e) {
        if (errorText)
            *errorText = e.text.isEmpty() ? TSafeFile::reasonText(e.error) : e.text;
        return false;
    }
}
