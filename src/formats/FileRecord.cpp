/*
 * Keeps a snapshot of one database file and compares it with the disk: its identity, its size, its
 * modification time in nanoseconds and, for a container, a digest of its directory. Read takes the
 * snapshot before the file is loaded. Check compares against it for work that reads the file
 * before saving it. Commit runs the same check inside TSafeFile's commit, then keeps the state of
 * the newly written temporary file as the new snapshot.
 */
#include "formats/FileRecord.h"

#include "formats/Container.h"
#include "formats/FileTypes.h"
#include "model/SafeFile.h"
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

TFileRecord::State TFileRecord::stateOf(const QString& path)
{
    State state;
    struct stat st;
    // A path that cannot be stat'ed gives Exists false, which Check treats as nothing to protect.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return state;
    state.Exists = true;
    state.Device = quint64(st.st_dev);
    state.Inode = quint64(st.st_ino);
    state.Size = qint64(st.st_size);
    state.ModifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    // The archive's directory, so that a member changed in place shows even where the file's times were kept.
    if (S_ISREG(st.st_mode) && FileTypeOfFile(path) == ftLWKE) {
        try {
            state.Members = TContainer::directoryDigest(path);
        } catch (const ELWException&) {
            // An unreadable archive still gets a fixed marker, so two readings compare equal only
            // while it stays unreadable and unchanged otherwise.
            state.Members = QByteArrayLiteral("unreadable");
        }
    }
    return state;
}

QString TFileRecord::canonical(const QString& path)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist yet, so the absolute path is used
    // instead.
    return resolved.isEmpty() ? QFileInfo(path).absoluteFilePath() : resolved;
}

void TFileRecord::Read(const QString& path)
{
    FPath = canonical(path);
    FState = stateOf(FPath);
}

void TFileRecord::Check(const QString& path) const
{
    const QString target = canonical(path);
    if (FPath.isEmpty() || FPath != target || !FState.Exists)
        return;
    const State now = stateOf(target);
    if (now.Exists && !(now == FState))
        throw EFileChanged(LwTr("The file \"%1\" was changed by another program after it was opened here; it was "
                                "not saved, so that the other change is not lost. Open it again or synchronise it "
                                "to keep both changes.")
                               .arg(path));
}

void TFileRecord::Commit(TSafeFile& out)
{
    const bool ours = FPath.isEmpty() || FPath == out.target();
    if (!ours) {
        out.commit();
        return;
    }
    State written;
    out.commit([&] {
        Check(out.target());
        // The temporary file's state becomes the record, so the next save compares against what
        // this process wrote.
        written = stateOf(out.temporaryPath());
    });
    FPath = out.target();
    FState = written;
}
