#pragma once

#include "crypto/Keys.h"
#include "formats/FileRecord.h"
#include "formats/FileTypes.h"
#include "model/DateTimeUtils.h"
#include "settings/FileLocation.h"
#include <QIODevice>
#include <QString>
#include <memory>

// The description of one database file: where it is, what it is, how its key is made, and the key once made.
// Copied by value between the file browser, the login, the open and save operations and the dialogs.
struct TCurFile
{
    QString DisplayFileName;
    QString LocalFileName;
    QString RemoteFileName;
    TFileLocation Location = TFileLocation::flLocal;
    bool IsReadOnly = false;
    TFileType FileType = ftUnknown;
    bool Offline = false;
    TKey256 Key;
    TAuthenticationType AuthType = atPasswordOnly;
    TEncryptionType EncType = etAES_ECB;
    TKDFType KDFType = kdfLMD;
    QString KDFSalt;
    qint32 KDFIterations = 4096;
    QString Comments;
    QString Hint;
    QString LWServer;
    QString ServerUser;
    qint32 ServerPort = 0;
    TDateTime ServerTime = 0;
    // The file at LocalFileName as this process last read or wrote it, shared by copies of the description; set
    // when the database is opened, checked and moved on by every save to that path.
    std::shared_ptr<TFileRecord> AsRead = std::make_shared<TFileRecord>();
    // The full path of the key file the database was opened or made with; empty without one. Not stored in the
    // file: the master-password confirmation makes the key with it again.
    QString KeyFileName;
};

class TDocumentPart;

// Reads the clear header of a database document from the stream's current position into `file`, reading the stream
// only as far as the header reaches (the first 8192 bytes when it ends within them, further when the hint or the
// comments are long). Throws EInvalidFileFormat "Invalid file format." when the document has no header, and the
// errors of ReadHeaderValues.
void ReadHeader(QIODevice& stream, TCurFile& file);

// Takes the header values from a document's "header" element. Throws EUnsupportedFile for an authentication or
// encryption type this program does not know.
void ReadHeaderValues(const TDocumentPart& header, TCurFile& file);

// The database document of a native file or of a container's "_database.lwkd", positioned at its start. A
// container's member is read as it streams past, never held whole.
// Throws EInvalidFileFormat when a container has no database document, ELWException when the file cannot be read.
std::unique_ptr<QIODevice> OpenDocumentStream(const TCurFile& file);

// Recognises `file.LocalFileName` and, for a native document or a container, reads its header.
// Sets file.FileType; other types leave the header values untouched.
void ReadFileHeader(TCurFile& file);
