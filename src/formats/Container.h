#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class TFileRecord;

// A database container: a ZIP archive whose members are stored uncompressed. Members are only ever read into memory;
// their names never become paths on disk.
class TContainer
{
public:
    // Name of the member that holds the database document.
    static const char* const DatabaseMember;
    // Member left in place by every change, never written by the program.
    static const char* const OfflineMember;
    // Members larger than this are refused rather than read into memory.
    static constexpr qint64 MaxMemberSize = qint64(1) << 31;

    // Member names of the archive at `path`; throws EInvalidFileFormat when it is no readable ZIP archive.
    static QStringList memberNames(const QString& path);
    // A member's bytes, or nothing when the archive has no such member; throws when the archive cannot be read.
    static std::optional<QByteArray> readMember(const QString& path, const QString& name);

    // A digest of the archive's directory: every member's name, size and checksum, in order. Throws when the archive
    // cannot be read.
    static QByteArray directoryDigest(const QString& path);

    // A member as a stream that reads it piece by piece (nothing of it is held whole), or null when the archive has
    // no such member; throws when the archive cannot be read. The stream fails beyond MaxMemberSize bytes, whatever
    // size the archive claims, so that a reader that stops early (at the end of a header) never meets the limit.
    static std::unique_ptr<QIODevice> openMember(const QString& path, const QString& name);

    // Calls `visit(name, bytes)` for every member in archive order; throws when the archive cannot be read.
    static void readMembers(const QString& path, const std::function<void(const QString&, const QByteArray&)>& visit);

    // Collects changes to an archive and writes them in one go through TSafeFile: the new archive replaces the old
    // one only when it is complete, so a failure leaves the previous file as it was.
    class Update
    {
    public:
        // `source` is the archive whose members are kept unless replaced or removed (may be empty or missing: a
        // new archive), `target` the file to write (the same path to change an archive in place). With a record,
        // the target is replaced only while it is as the record says, and the record follows the new archive.
        Update(QString source, QString target, TFileRecord* record = nullptr);
        Update(const Update&) = delete;
        Update& operator=(const Update&) = delete;
        ~Update();

        void put(const QString& name, QByteArray bytes);
        void remove(const QString& name);
        // Keeps only the source members for which `keep(name)` is true (put members are not affected).
        template <typename Predicate> void filterSource(Predicate keep)
        {
            FFilter = [keep](const QString& name) { return keep(name); };
        }
        // Writes the archive; throws ELWException with the reason when it cannot.
        void commit();

    private:
        QString FSource;
        QString FTarget;
        TFileRecord* FRecord;
        std::map<QString, std::optional<QByteArray>> FChanges; // nullopt marks a removal
        std::function<bool(const QString&)> FFilter;
    };
};
