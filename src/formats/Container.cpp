/*
 * Reads and writes ZIP containers through libzip. Every reader opens the archive again through
 * openForReading, which turns any open failure into EInvalidFileFormat. readIndex reads a whole
 * member under MaxMemberSize, and openMember passes the open archive to TMemberDevice, so the
 * member streams. Update collects puts and removals in FChanges. Its commit gathers the kept
 * source members and the changes, has libzip write them at TSafeFile's temporary path, and commits
 * that file, through the file record when there is one.
 */
#include "formats/Container.h"

#include "crypto/LWException.h"
#include "formats/FileRecord.h"
#include "model/SafeFile.h"
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <vector>
#include <zip.h>

const char* const TContainer::DatabaseMember = "_database.lwkd";
const char* const TContainer::OfflineMember = ".offline";

namespace {

struct ArchiveCloser
{
    // zip_discard closes the archive without writing anything back.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

ArchivePtr openForReading(const QString& path)
{
    int error = 0;
    // libzip's error code is dropped here: every failure reads as an invalid file.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        throw EInvalidFileFormat(LwTr("Invalid file format."));
    return ArchivePtr(archive);
}

// A failure of the system (a full disk above all) in the same words as every other save; libzip's own otherwise.
QString archiveError(zip_t* archive)
{
    zip_error_t* error = zip_get_error(archive);
    // A system error number goes to TSafeFile::reasonText; any other error keeps libzip's wording.
    if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0)
        return TSafeFile::reasonText(zip_error_code_system(error));
    return QString::fromUtf8(zip_error_strerror(error));
}

// Reads a member by index, trusting neither the size the directory claims nor the data: the read stops at the
// limit and a member that does not decompress or check out is an invalid file.
// Opens a member by index; `size` is what the directory claims (0 when it says nothing), which may be anything.
zip_file_t* openIndex(zip_t* archive, zip_uint64_t index, qint64& size)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0)
        throw EInvalidFileFormat(LwTr("Invalid file format."));
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file)
        throw EInvalidFileFormat(LwTr("Invalid file format."));
    // A claim is capped at 2^62 so it fits qint64, e.g. a claimed 2^63 becomes 2^62 and is still
    // refused by readIndex.
    size = (stat.valid & ZIP_STAT_SIZE) ? qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(1) << 62)) : 0;
    return file;
}

QByteArray readIndex(zip_t* archive, zip_uint64_t index)
{
    qint64 size = 0;
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(openIndex(archive, index, size), zip_fclose);
    // Refuses an oversized claim up front; the loop below checks again, since the claim may be
    // false.
    if (size > TContainer::MaxMemberSize)
        throw EInvalidFileFormat(LwTr("Invalid file format."));
    QByteArray bytes;
    // Reserves at most 64 MiB, so a claim of 1 GiB reserves only 64 MiB until that much data
    // actually arrives.
    bytes.reserve(qsizetype(qMin<qint64>(size, 64 << 20)));
    char chunk[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), chunk, sizeof chunk);
        if (n < 0)
            throw EInvalidFileFormat(LwTr("Invalid file format."));
        if (n == 0)
            break;
        // Checked before appending: a member of exactly MaxMemberSize bytes is accepted.
        if (bytes.size() + n > TContainer::MaxMemberSize)
            throw EInvalidFileFormat(LwTr("Invalid file format."));
        bytes.append(chunk, qsizetype(n));
    }
    return bytes;
}

// A member read as it is needed. Sequential: the archive cannot go back within a stored or deflated member.
class TMemberDevice : public QIODevice
{
public:
    // Takes ownership of both the archive and the open member. FArchive is destroyed after the
    // destructor body has closed FFile.
    TMemberDevice(ArchivePtr archive, zip_file_t* file, qint64 size)
        : FArchive(std::move(archive)), FFile(file), FLeft(size)
    {
        open(QIODevice::ReadOnly);
    }
    ~TMemberDevice() override
    {
        close();
        zip_fclose(FFile);
    }
    bool isSequential() const override { return true; }
    // What the directory says is left: a hint for the reader's buffers, never trusted as the end.
    qint64 bytesAvailable() const override { return QIODevice::bytesAvailable() + std::max<qint64>(FLeft, 0); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const zip_int64_t n = zip_fread(FFile, data, zip_uint64_t(maxSize));
        // The limit counts the bytes really read, whatever the directory claimed.
        if (n < 0 || FRead + n > TContainer::MaxMemberSize) {
            setErrorString(LwTr("Invalid file format."));
            return -1;
        }
        FRead += n;
        // FLeft can go below zero when the data runs past the claim; bytesAvailable counts it as
        // zero.
        FLeft -= n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    ArchivePtr FArchive;
    zip_file_t* FFile;
    qint64 FLeft;
    qint64 FRead = 0;
};

// Writes the members into a new archive at `path` (libzip writes its own temporary there and renames it into place).
// Throws ELWException with libzip's reason.
void writeArchive(const QString& path, const std::vector<std::pair<QString, QByteArray>>& members)
{
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive even when a file already exists at the path.
    zip_t* raw = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!raw) {
        zip_error_t zerr;
        zip_error_init_with_code(&zerr, error);
        const QString reason = QString::fromUtf8(zip_error_strerror(&zerr));
        zip_error_fini(&zerr);
        throw ELWException(reason);
    }
    ArchivePtr archive(raw);
    for (const auto& [name, bytes] : members) {
        // The source points at the caller's bytes without owning them, so `members` must outlive
        // zip_close.
        zip_source_t* source = zip_source_buffer(archive.get(), bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source)
            throw ELWException(archiveError(archive.get()));
        const zip_int64_t index =
            zip_file_add(archive.get(), name.toUtf8().constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source that zip_file_add refused is still the caller's to free.
            zip_source_free(source);
            throw ELWException(archiveError(archive.get()));
        }
        if (zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_STORE, 0) != 0)
            throw ELWException(archiveError(archive.get()));
    }
    // On success zip_close frees the archive itself; on failure it stays valid, so the reason is
    // read before it is discarded.
    zip_t* closing = archive.release();
    if (zip_close(closing) != 0) {
        const QString reason = archiveError(closing);
        zip_discard(closing);
        throw ELWException(reason);
    }
}

} // namespace

QStringList TContainer::memberNames(const QString& path)
{
    ArchivePtr archive = openForReading(path);
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive.get(), zip_uint64_t(i), 0);
        if (name)
            names.append(QString::fromUtf8(name));
    }
    return names;
}

std::optional<QByteArray> TContainer::readMember(const QString& path, const QString& name)
{
    ArchivePtr archive = openForReading(path);
    // Flags 0: the name must match exactly, case included.
    const zip_int64_t index = zip_name_locate(archive.get(), name.toUtf8().constData(), 0);
    if (index < 0)
        return std::nullopt;
    return readIndex(archive.get(), zip_uint64_t(index));
}

QByteArray TContainer::directoryDigest(const QString& path)
{
    ArchivePtr archive = openForReading(path);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0)
            throw EInvalidFileFormat(LwTr("Invalid file format."));
        // The name's length goes into the hash with it, so "ab" then "c" differs from "a" then
        // "bc".
        const QByteArray name = stat.valid & ZIP_STAT_NAME ? QByteArray(stat.name) : QByteArray();
        // The four values are hashed as raw 64-bit words in the machine's byte order.
        const quint64 values[] = {quint64(name.size()), quint64(stat.size), quint64(stat.comp_size), quint64(stat.crc)};
        digest.addData(name);
        digest.addData(QByteArrayView(reinterpret_cast<const char*>(values), sizeof values));
    }
    return digest.result();
}

std::unique_ptr<QIODevice> TContainer::openMember(const QString& path, const QString& name)
{
    ArchivePtr archive = openForReading(path);
    const zip_int64_t index = zip_name_locate(archive.get(), name.toUtf8().constData(), 0);
    if (index < 0)
        return nullptr;
    qint64 size = 0;
    zip_file_t* file = openIndex(archive.get(), zip_uint64_t(index), size);
    // The device keeps the archive open until the device is destroyed.
    return std::make_unique<TMemberDevice>(std::move(archive), file, size);
}

void TContainer::readMembers(const QString& path, const std::function<void(const QString&, const QByteArray&)>& visit)
{
    ArchivePtr archive = openForReading(path);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive.get(), zip_uint64_t(i), 0);
        if (name)
            visit(QString::fromUtf8(name), readIndex(archive.get(), zip_uint64_t(i)));
    }
}

TContainer::Update::Update(QString source, QString target, TFileRecord* record)
    : FSource(std::move(source)), FTarget(std::move(target)), FRecord(record)
{
}

TContainer::Update::~Update() = default;

void TContainer::Update::put(const QString& name, QByteArray bytes)
{
    // A later put or remove of the same name replaces an earlier one.
    FChanges[name] = std::move(bytes);
}

void TContainer::Update::remove(const QString& name)
{
    FChanges[name] = std::nullopt;
}

void TContainer::Update::commit()
{
    // Gather the members of the new archive first; their buffers must live until the archive is closed.
    std::vector<std::pair<QString, QByteArray>> members;
    // A missing source makes a new archive that holds only the changes.
    if (!FSource.isEmpty() && QFileInfo(FSource).isFile()) {
        ArchivePtr source = openForReading(FSource);
        const zip_int64_t count = zip_get_num_entries(source.get(), 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const char* rawName = zip_get_name(source.get(), zip_uint64_t(i), 0);
            if (!rawName)
                continue;
            const QString name = QString::fromUtf8(rawName);
            // A changed name is never copied from the source, so it appears only once; the filter
            // applies to source members alone.
            if (FChanges.count(name) || (FFilter && !FFilter(name)))
                continue;
            members.emplace_back(name, readIndex(source.get(), zip_uint64_t(i)));
        }
    }
    // FChanges is ordered by name, so changed members come after the source members, sorted by
    // name.
    for (const auto& [name, bytes] : FChanges)
        if (bytes)
            members.emplace_back(name, *bytes);

    TSafeFile out(FTarget);
    out.write([&](QIODevice& device) {
        if (!members.empty()) {
            // libzip writes the archive itself at the temporary path; the device is not used here.
            writeArchive(out.temporaryPath(), members);
            return;
        }
        // libzip writes no file for an empty archive; an empty container is still a valid (if useless) file.
        static const char endOfDirectory[22] = {'P', 'K', 5, 6};
        if (device.write(endOfDirectory, sizeof endOfDirectory) != qint64(sizeof endOfDirectory))
            throw ELWException(device.errorString());
    });
    // With a record, the record performs the replacement and then follows the new file.
    if (FRecord)
        FRecord->Commit(out);
    else
        out.commit();
}
