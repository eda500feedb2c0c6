/*
 * Keeps an INI-style settings file in memory as an ordered list of sections, each an ordered list
 * of key and value entries, with section and key names matched ignoring case. loadFromFile parses
 * the bytes into that list. saveToFile serializes the list and replaces the file through a synced
 * temporary file. In between, value, setValue and the typed helpers work only on the list. A value
 * holding a line break or NUL is written empty and reads back as absent, so a value cannot add
 * lines to the file.
 */
#include "settings/IniFile.h"

#include "crypto/LWException.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Flushes a written file or folder entry to the disk; false when the system reports a failure.
bool syncPath(const QByteArray& nativePath, bool directory)
{
    // A folder can only be opened read-only, which is enough for fsync.
    const int fd = ::open(nativePath.constData(), (directory ? O_RDONLY | O_DIRECTORY : O_WRONLY) | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

// A carriage return or line feed would turn one value into extra lines of the file.
bool TIniFile::isStorable(const QString& value)
{
    for (QChar c : value) {
        if (c == u'\n' || c == u'\r' || c == QChar(0))
            return false;
    }
    return true;
}

void TIniFile::parse(const QByteArray& text)
{
    FSections.clear();
    QByteArrayView bytes(text);
    // A UTF-8 byte-order mark is dropped so it does not become part of the first header or key.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    const QString content = QString::fromUtf8(bytes);

    TSection* current = nullptr;
    qsizetype start = 0;
    // "<=" also reads a last line that has no newline; after a final "\n" one empty line remains,
    // and it is skipped.
    while (start <= content.size()) {
        qsizetype end = content.indexOf(u'\n', start);
        if (end < 0)
            end = content.size();
        QStringView line = QStringView(content).sliced(start, end - start);
        start = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);

        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // A repeated header, in any letter case, continues the earlier section. sectionFor may
            // append to FSections, which can move its elements, so current is taken anew from each
            // call.
            current = &sectionFor(trimmed.sliced(1, trimmed.size() - 2).trimmed().toString());
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Lines before the first section header and lines without "=" are ignored.
        if (current == nullptr || equals < 0)
            continue;
        const QString key = line.first(equals).trimmed().toString();
        if (key.isEmpty())
            continue;
        bool known = false;
        for (const TEntry& entry : std::as_const(current->entries)) {
            if (entry.key.compare(key, Qt::CaseInsensitive) == 0) {
                known = true;
                break;
            }
        }
        // When a key repeats in a section, the first value wins; the value is everything after the
        // first "=", untrimmed.
        if (!known)
            current->entries.append({key, line.sliced(equals + 1).toString()});
    }
}

QByteArray TIniFile::serialize() const
{
    QString text;
    bool first = true;
    for (const TSection& section : FSections) {
        if (!first)
            text += u'\n';
        first = false;
        text += u'[' + section.name + QStringLiteral("]\n");
        for (const TEntry& entry : section.entries) {
            text += entry.key + u'=';
            // A value that isStorable rejects is written empty, as "key=".
            if (isStorable(entry.value))
                text += entry.value;
            text += u'\n';
        }
    }
    return text.toUtf8();
}

bool TIniFile::loadFromFile(const QString& path, QString* errorText)
{
    FSections.clear();
    QFile file(path);
    // A missing file loads as empty settings and counts as success.
    if (!file.exists())
        return true;
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = LwTr("Cannot read the file \"%1\".").arg(path);
        return false;
    }
    parse(file.readAll());
    return true;
}

bool TIniFile::saveToFile(const QString& path, QString* errorText) const
{
    // The target is replaced by rename only once the whole text is on disk, so an interrupted save
    // leaves the old file in place.
    const QString tempPath = path + QStringLiteral(".tmp");
    const QByteArray nativeTemp = QFile::encodeName(tempPath);
    const QByteArray nativeTarget = QFile::encodeName(path);
    const QByteArray text = serialize();

    auto fail = [&](int code, bool removeTemp) {
        if (removeTemp)
            ::unlink(nativeTemp.constData());
        if (errorText)
            *errorText = LwTr("Cannot write the file \"%1\": %2").arg(path, systemError(code));
        return false;
    };

    // O_NOFOLLOW: a link planted in place of the temporary file must not redirect the write elsewhere.
    const int fd = ::open(nativeTemp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return fail(errno, false);
    // The mode given to open applies only when the file is created; fchmod also restricts a
    // temporary file that already existed.
    if (::fchmod(fd, 0600) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(code, true);
    }
    qsizetype written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + written, size_t(text.size() - written));
        // A partial write continues from where it stopped, and an interrupted call is repeated; a
        // write of zero bytes counts as an I/O error.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int code = n < 0 ? errno : EIO;
            ::close(fd);
            return fail(code, true);
        }
        written += n;
    }
    // fsync comes before rename, so the renamed file has its content on disk and not only in the
    // cache.
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(code, true);
    }
    if (::close(fd) != 0)
        return fail(errno, true);
    if (::rename(nativeTemp.constData(), nativeTarget.constData()) != 0)
        return fail(errno, true);
    // Syncing the folder makes the rename itself durable; a failure here does not fail the save,
    // since the file is already replaced.
    syncPath(QFile::encodeName(QFileInfo(path).absolutePath()), true);
    return true;
}

const TIniFile::TSection* TIniFile::findSection(const QString& name) const
{
    for (const TSection& section : FSections) {
        if (section.name.compare(name, Qt::CaseInsensitive) == 0)
            return &section;
    }
    return nullptr;
}

TIniFile::TSection& TIniFile::sectionFor(const QString& name)
{
    for (TSection& section : FSections) {
        if (section.name.compare(name, Qt::CaseInsensitive) == 0)
            return section;
    }
    // Appending keeps sections in the order they were first named.
    FSections.append({name, {}});
    return FSections.last();
}

bool TIniFile::contains(const QString& section, const QString& key) const
{
    bool found = false;
    value(section, key, &found);
    return found;
}

QString TIniFile::value(const QString& section, const QString& key, bool* found) const
{
    if (found)
        *found = false;
    const TSection* s = findSection(section);
    if (s == nullptr)
        return {};
    for (const TEntry& entry : s->entries) {
        if (entry.key.compare(key, Qt::CaseInsensitive) == 0) {
            // A stored value holding a line break or NUL reads as absent, which matches what
            // serialize writes for it.
            if (!isStorable(entry.value))
                return {};
            if (found)
                *found = true;
            return entry.value;
        }
    }
    return {};
}

void TIniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    TSection& s = sectionFor(section);
    for (TEntry& entry : s.entries) {
        if (entry.key.compare(key, Qt::CaseInsensitive) == 0) {
            // An existing key keeps its spelling and position; only its value changes.
            entry.value = value;
            return;
        }
    }
    s.entries.append({key, value});
}

QString TIniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    bool found = false;
    const QString text = value(section, key, &found);
    return found ? text : defaultValue;
}

int TIniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    bool found = false;
    const QString text = value(section, key, &found).trimmed();
    if (!found || text.isEmpty())
        return defaultValue;
    // Plain decimal digits only; hexadecimal, grouped or fractional forms count as malformed.
    const qsizetype digitsFrom = (text.front() == u'-' || text.front() == u'+') ? 1 : 0;
    if (digitsFrom == text.size())
        return defaultValue;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return defaultValue;
    }
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    return ok ? number : defaultValue;
}

bool TIniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any integer other than 0 reads as true; text that is not an integer gives the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::writeInteger(const QString& section, const QString& key, int value)
{
    setValue(section, key, QString::number(value));
}

void TIniFile::writeBool(const QString& section, const QString& key, bool value)
{
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList TIniFile::sections() const
{
    QStringList names;
    for (const TSection& section : FSections)
        names << section.name;
    return names;
}

QStringList TIniFile::keys(const QString& section) const
{
    QStringList names;
    if (const TSection* s = findSection(section)) {
        for (const TEntry& entry : s->entries)
            names << entry.key;
    }
    return names;
}
