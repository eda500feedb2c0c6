#pragma once

#include "crypto/LWException.h"
#include <QByteArray>
#include <QString>

class TSafeFile;

// A save refused because another process changed the file since this process read it. The database in memory is
// untouched: the caller may offer to reload or synchronise.
class EFileChanged : public ELWException
{
public:
    using ELWException::ELWException;
};

// What this process last read from or wrote to one database file: the file itself (device and inode), its size and
// modification time, and for a container the names, sizes and checksums of its members. A save compares it with the
// file on disk before replacing the file, so that another process's change is never overwritten unseen.
//
// A TCurFile holds its record through a shared pointer: copies of a description share it, so that a save through
// any of them keeps the others current. A record is about one path; saves to other paths (backups, copies) neither
// check it nor change it.
class TFileRecord
{
public:
    // Records `path` as it is now. Called before the file is read, so that a change made while reading counts as
    // foreign.
    void Read(const QString& path);
    // Throws EFileChanged when `path` is the recorded file and no longer as recorded (a missing file passes:
    // writing it again loses nothing). For work that reads the file before saving it.
    void Check(const QString& path) const;
    // Replaces `out`'s target by its new content when the target is still as recorded (or gone: writing it again
    // loses nothing), and records the new content; throws EFileChanged otherwise, leaving the target alone. A record
    // of no file yet adopts the target.
    void Commit(TSafeFile& out);

private:
    struct State
    {
        bool Exists = false;
        quint64 Device = 0;
        quint64 Inode = 0;
        qint64 Size = 0;
        qint64 ModifiedNs = 0;
        QByteArray Members;
        bool operator==(const State&) const = default;
    };
    static State stateOf(const QString& path);
    static QString canonical(const QString& path);

    QString FPath;
    State FState;
};
