#pragma once

#include "formats/CurFile.h"
#include <QString>
#include <map>
#include <memory>

class TPassFile;

// Opening and saving a whole database file of either kind: a native document (.lwkd) or a container (.lwke).

// Recognises file.LocalFileName, reads its header into `file`, makes the key from the password and the key file's
// key (file.Key is set) and reads the database. Throws EInvalidFileFormat for a file that is no database (the older
// binary format included: it cannot be opened), EInvalidPassword for a wrong key, and the errors of the
// document reader. A data section that does not decrypt or decompress counts as a wrong key.
// file.AsRead records the file as it was before reading. A PBKDF2 document without a fingerprint gets a new one on
// reading; file.KDFSalt and file.Key follow it, so that the next save writes a file that opens.
std::unique_ptr<TPassFile> OpenDatabase(TCurFile& file, const QString& password, const TKey256* externalKey);

// A native document held in memory (a server's database image): its header is read into `file` (FileType
// ftLWKD), the key made from `password` with the header's values (file.Key is set) and the database read. Failures
// as OpenDatabase.
std::unique_ptr<TPassFile> OpenDatabaseImage(const QByteArray& image, TCurFile& file, const QString& password);
// The same image read again with a key made before.
std::unique_ptr<TPassFile> OpenDatabaseImage(const QByteArray& image, const TKey256& key);

// Writes the database encrypted under file.Key to file.LocalFileName, as a container when file.FileType is
// ftLWKE (its stored documents are kept), as a portable document for ftLWKX and as a native document otherwise.
// The file is written through TSafeFile (replaced only once the new one is complete, through a symbolic link,
// keeping its mode; a read-only file is refused). Throws ELWException with the reason, EPolicyException for a
// database whose access has expired (its emptied state never replaces the stored file), and EFileChanged when the
// file is no longer as this process read or last wrote it (file.AsRead): the file and the database are left alone.
void SaveDatabase(const TPassFile& database, const TCurFile& file);
// The same for a container, putting `documents` (stored members by name, already encrypted for file.Key) into it in
// the same replacement, so that the database and its documents change together or not at all.
void SaveDatabase(const TPassFile& database, const TCurFile& file, const std::map<QString, QByteArray>& documents);

// Saves the database under a new key: newFile carries the new key and header values, oldFile the description the
// database was opened with (usually the same path). A container's stored documents are encrypted again from the
// old key and mode to the new ones in the same replacement, so that the file never holds its documents under one
// key and its database under the other. Failures and checks as SaveDatabase.
void SaveDatabaseWithNewKey(const TPassFile& database, const TCurFile& oldFile, const TCurFile& newFile);

// Copies the key-making values of the database into the description, so that saving and a later MakeKey agree.
void TakeHeaderValues(const TPassFile& database, TCurFile& file);
