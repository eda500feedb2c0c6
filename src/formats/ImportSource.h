#pragma once

#include "crypto/Keys.h"
#include "formats/FileTypes.h"
#include <QString>
#include <memory>

class IReporter;
class TPassFile;

// The kinds of file the import reads, in the order the import offers them.
enum TImportFormat : int { ifNative = 0, ifPortable = 1, ifClear = 2 };

// What the user gave to open an import source: the authentication choice (TAuthenticationType 0..2), the password
// and the key file's path. The choice decides which of the two are used.
struct TImportCredentials
{
    TAuthenticationType AuthType = atPasswordOnly;
    QString Password;
    QString KeyFilePath;
};

// The key of an encrypted portable document the program exports and imports: the LMD key of the password (the
// built-in empty-password key when it is empty) combined with a key file's key when one is given. It does not
// depend on how the database was keyed, so a document written from a database keyed by PBKDF2 or with a key file
// is read back from the same password and key file.
[[nodiscard]] TKey256 PortableDocumentKey(const QString& password, const TKey256* keyFileKey);

// The kind of a source file and the authentication to offer for it. A native document names its own type in its
// clear header (a type outside 0..2 leaves the current choice); a portable document offers the password first.
struct TSourceAuthentication
{
    TFileType FileType = ftUnknown;
    int choice = atPasswordOnly;
};

// Recognises the source file: ELWException "Unknown or not supported data format." for any kind other than a native
// or portable document (containers, whose stored documents an import would leave behind, are refused too), and
// ELWException "Invalid data format." for a native document whose header cannot be read.
TSourceAuthentication RecogniseImportSource(const QString& path, int currentChoice);

// Reads the source file as `format` says into a new database object. The native format opens the file as the
// login does: the key is made with the derivation its header names (LMD, or PBKDF2 with the file's salt and
// count); the portable format uses PortableDocumentKey; the clear format no key. A key file that cannot be read has
// been reported through `reporter` and counts as an all-zero key, so that the loader refuses the key. Raises the
// readers' errors ("Invalid file format.", "Invalid password.", ...).
std::unique_ptr<TPassFile> ReadImportSource(TImportFormat format, const QString& path,
                                            const TImportCredentials& credentials, IReporter& reporter);
