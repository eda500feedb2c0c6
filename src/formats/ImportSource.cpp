/*
 * Identifies an import source and reads it into a new database. A native document goes through
 * OpenDatabase with its own header's derivation. A portable or clear document goes through the
 * portable reader with an LMD-based key.
 */
#include "formats/ImportSource.h"

#include "crypto/LWException.h"
#include "formats/CurFile.h"
#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "formats/KeyFile.h"
#include "formats/PortableReader.h"
#include "model/PassFile.h"

TKey256 PortableDocumentKey(const QString& password, const TKey256* keyFileKey)
{
    // A description with the LMD derivation: the portable document's own.
    return MakeKey(password, keyFileKey, TCurFile());
}

TSourceAuthentication RecogniseImportSource(const QString& path, int currentChoice)
{
    TSourceAuthentication result;
    result.choice = currentChoice;
    result.FileType = FileTypeOfFile(path);
    switch (result.FileType) {
    case ftLWKD: {
        TCurFile file;
        file.LocalFileName = path;
        try {
            ReadFileHeader(file);
        } catch (const ELWException&) {
            // Any header error is reported as one generic message, hiding the reader's own
            // wording.
            throw ELWException(LwTr("Invalid data format."));
        }
        // Only types 0..2 are offered; atIntegrated or a corrupt number keeps the caller's choice.
        if (file.AuthType >= atPasswordOnly && file.AuthType <= atExtKeyOnly)
            result.choice = file.AuthType;
        return result;
    }
    case ftLWKX: {
        QString hint;
        QString comments;
        // Hint and comments are not used here; the call only reads the portable header.
        ReadPortableHeader(path, hint, comments);
        result.choice = atPasswordOnly;
        return result;
    }
    default:
        throw ELWException(LwTr("Unknown or not supported data format."));
    }
}

std::unique_ptr<TPassFile> ReadImportSource(TImportFormat format, const QString& path,
                                            const TImportCredentials& credentials, IReporter& reporter)
{
    TKey256 keyFileKey;
    const bool withKeyFile = format != ifClear && UsesKeyFile(credentials.AuthType);
    if (withKeyFile)
        ReadKeyFile(credentials.KeyFilePath, keyFileKey, reporter); // cleared on failure
    // The password is empty for the clear format and for a key-file-only choice. The clear format
    // still reaches ReadPortableFile, keyed with the built-in empty-password key.
    const QString password = format != ifClear && UsesPassword(credentials.AuthType) ? credentials.Password : QString();
    if (format == ifNative) {
        TCurFile file;
        file.LocalFileName = path;
        return OpenDatabase(file, password, withKeyFile ? &keyFileKey : nullptr);
    }
    auto database = std::make_unique<TPassFile>();
    ReadPortableFile(database.get(), database->Passwords, path,
                     PortableDocumentKey(password, withKeyFile ? &keyFileKey : nullptr));
    return database;
}
