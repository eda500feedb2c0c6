#pragma once

#include "crypto/Keys.h"
#include "formats/CurFile.h"

#include <QString>
#include <memory>

class TPassFile;

// The steps of opening a database that belong to the file formats, behind one seam so that the login can be driven
// by tests and the formats can be exchanged: recognising the file and reading its clear header, making the key, and
// loading the database object with that key.
class IDatabaseOpener
{
public:
    virtual ~IDatabaseOpener() = default;

    // Sets file.FileType from the file's content and, for a native document or a container, reads the clear header
    // (authentication type, key derivation, comments, hint) into `file`. For a portable document only the hint is
    // read. Raises ELWException when the file cannot be read.
    virtual void ReadFileHeader(TCurFile& file) = 0;

    // The 32-byte database key from the password (empty: the built-in empty-password key) and the key file's key.
    virtual TKey256 MakeKey(const QString& password, const TKey256* externalKey, const TCurFile& file) = 0;

    // Loads the database described by `file` with file.Key. Null when the file type cannot be loaded (the older
    // format, unknown files); a wrong key or a damaged file raises the loader's ELWException.
    virtual std::shared_ptr<TPassFile> LoadDatabase(const TCurFile& file) = 0;
};
