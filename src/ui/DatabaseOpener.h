#pragma once

#include "crypto/Keys.h"
#include "formats/CurFile.h"

#include <QString>
#include <memory>

class TPassFile;

// The steps of opening a database that belong to the file formats, behind one seam so that the login can be driven
// by tests and further kinds of file can be added: recognising a file with its clear header, and opening it with
// the master password and key file.
class IDatabaseOpener
{
public:
    virtual ~IDatabaseOpener() = default;

    // Sets file.FileType from the file's content and, for a native document or a container, reads the clear header
    // (authentication type, key derivation, comments, hint) into `file`; for a portable document the hint and
    // comments of its header (both empty when the header cannot be read) and the password-only type. Raises
    // ELWException when the file cannot be read.
    virtual void ReadFileHeader(TCurFile& file) = 0;

    // Reads the header, makes the key from the password (empty: the built-in empty-password key) and the key
    // file's key, stores it in file.Key and loads the database with the access rights applied. A portable document
    // is keyed by the password alone. A wrong key, a damaged file or a kind of file that cannot be opened raises the
    // loader's ELWException.
    virtual std::unique_ptr<TPassFile> OpenDatabase(TCurFile& file, const QString& password,
                                                    const TKey256* externalKey) = 0;
};

// Reads `file`'s type and header through `opener` (null: the type from the content alone) and raises ELWException
// "Unknown or not supported data format." unless it is a kind of database this program opens. The login and the
// import ask the same question through here.
void RecogniseDatabaseFile(IDatabaseOpener* opener, TCurFile& file);

// Native documents, containers and portable documents on the local disk.
class TDatabaseFileOpener : public IDatabaseOpener
{
public:
    void ReadFileHeader(TCurFile& file) override;
    std::unique_ptr<TPassFile> OpenDatabase(TCurFile& file, const QString& password,
                                            const TKey256* externalKey) override;
};
