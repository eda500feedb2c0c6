#pragma once

#include "model/DateTimeUtils.h"
#include <QByteArray>
#include <QString>

class QIODevice;
class TAttachments;
template <class TItem, class TList> class TOwnedList;

// One attached file. Its content is held zlib-compressed in Data; the plain bytes exist only while they pass
// through LoadFromStream / SaveToStream.
class TAttachment
{
public:
    TAttachment(); // LastModified: now
    ~TAttachment();
    TAttachment(const TAttachment&) = delete;
    TAttachment& operator=(const TAttachment&) = delete;

    QString FileName;
    QString OriginalPath;
    QByteArray Data; // zlib stream (RFC 1950) of the content
    TDateTime LastModified;

    // Replaces Data by the compressed content from the stream's current position to its end (level 1).
    void LoadFromStream(QIODevice& AStream);
    // Writes the plain content. Damaged Data raises the compression library's error.
    void SaveToStream(QIODevice& AStream) const;
    // Loads the file's content and takes its modification time; OriginalPath is the caller's business.
    // A file that cannot be opened raises ELWException with the system's message.
    void LoadFromFile(const QString& AFileName);
    // Writes the plain content to the file, replacing it only once the whole content has been written.
    void SaveToFile(const QString& AFileName) const;
    // Base64 (no line breaks) of the compressed Data; nothing when Data is empty.
    void EncodeToStream(QIODevice& AStream) const;

    // Copies FileName, OriginalPath, LastModified and Data.
    void Assign(const TAttachment& source);

    TAttachments* Collection() const { return FCollection; }

private:
    friend class TOwnedList<TAttachment, TAttachments>;
    TAttachments* FCollection = nullptr;
};
