#pragma once

#include "formats/CurFile.h"
#include <QString>
#include <memory>

class TPassFile;

// Opening and saving a whole database file of either kind: a native document (.lwkd) or a container (.lwke).

// Recognises file.LocalFileName, reads its header into `file`, makes the key from the password and the key file's
// key (file.Key is set) and reads the database. Throws EInvalidFileFormat for a file that is no database (the older
// binary format included: it cannot be opened), EInvalidPassword for a wrong key, and the errors of the
// document reader. A data section that does not decrypt or decompress counts as a wrong key.
std::unique_ptr<TPassFile> OpenDatabase(TCurFile& file, const QString& password, const TKey256* externalKey);

// Writes the database encrypted under file.Key to file.LocalFileName, as a container when file.FileType is
// ftLWKE (its stored documents are kept) and as a native document otherwise. The file is replaced only once the
// new one is complete; on failure the previous file stays as it was. Throws ELWException with the reason, and
// EPolicyException for a database whose access has expired (its emptied state never replaces the stored file).
void SaveDatabase(const TPassFile& database, const TCurFile& file);

// Copies the key-making values of the database into the description, so that saving and a later MakeKey agree.
void TakeHeaderValues(const TPassFile& database, TCurFile& file);
