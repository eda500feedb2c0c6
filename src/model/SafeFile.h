#pragma once

#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

// Writes a file so that at every moment its path holds either the complete old content or the complete new one.
//
// The new content goes to an exclusive temporary sibling with an unpredictable name ("<name>.tmp-<pid>.XXXXXX"),
// which is flushed to the disk and renamed over the target; the folder is flushed after the rename. A target that
// is a symbolic link is resolved first, so the link stays and its file gets the new content. An existing file keeps
// its mode (and its group where the process may keep it; otherwise the group bits are dropped rather than given to
// another group); a new file is readable and writable by its owner only. A read-only target is refused before
// anything is written. Temporaries of the same target left by a process that no longer runs (a crash, a kill) are
// removed when the next save begins.
//
// Every failure throws ELWException "Cannot save file \"<target>\". Error: <reason>", with "The disk is full." for a
// full disk or quota; the temporary is removed and the target is left as it was.
class TSafeFile
{
public:
    explicit TSafeFile(const QString& target);
    TSafeFile(const TSafeFile&) = delete;
    TSafeFile& operator=(const TSafeFile&) = delete;
    ~TSafeFile();

    // The file that is replaced: the target with symbolic links resolved.
    const QString& target() const { return FTarget; }
    // Where the new content is written; writers that open files by name (the archive library) write here.
    const QString& temporaryPath() const { return FTemporary; }
    // Runs `writer` on the temporary, open for writing. An ELWException of the writer fails the save with the
    // writer's message, or with the disk's reason when the disk refused a write, whatever the writer made of it.
    void write(const std::function<void(QIODevice&)>& writer);

    // Flushes the temporary, gives it the target's mode, runs `beforeReplace` (which may refuse by throwing) and
    // moves it over the target.
    void commit(const std::function<void()>& beforeReplace = {});

    // The reason text for an errno value, worded for the user where the system's words are unclear.
    static QString reasonText(int error);

private:
    class Device;

    [[noreturn]] void fail(const QString& reason);
    void discard();

    QString FName; // as the caller gave it, for messages
    QString FTarget;
    QString FTemporary;
    std::unique_ptr<Device> FDevice;
    bool FCommitted = false;
};

// Moves the complete file `source` over `target` (a sibling on the same volume) as TSafeFile::commit does: flushed,
// through a symbolic link at `target`, keeping the target's mode, the folder flushed afterwards. False with the
// reason in errorText when it fails; `source` then stays.
bool ReplaceFile(const QString& source, const QString& target, QString* errorText = nullptr);
