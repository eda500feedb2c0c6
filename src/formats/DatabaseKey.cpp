/*
 * Builds the 32-byte database key in two steps: the password gives either the built-in
 * empty-password key or a key derived by the file's chosen KDF, and then any key file's key is
 * mixed in by exclusive or.
 */
#include "formats/DatabaseKey.h"

#include "crypto/BuiltInKeys.h"
#include "crypto/LWException.h"
#include "crypto/Lmd.h"
#include "crypto/Pbkdf2.h"
#include "model/KeyingValues.h"
#include <cstring>

TKey256 MakeKey(const QString& password, const TKey256* externalKey, const TCurFile& file)
{
    TKey256 key;
    if (password.isEmpty()) {
        key = EmptyPasswordKey();
    } else {
        SecureBytes derived;
        switch (file.KDFType) {
        case kdfLMD:
            derived = LmdDeriveKey(int(key.size()), password);
            break;
        case kdfPBKDF2:
            // The count is refused before deriving, so an oversized count read from a header never
            // starts a derivation.
            CheckKDFIterations(file.KDFIterations);
            derived = PBKDF2(int(key.size()), password, file.KDFSalt, file.KDFIterations);
            break;
        default:
            throw ELWException(LwTr("Unknown KDF type."));
        }
        std::memcpy(key.data(), derived.data(), key.size());
    }
    // This runs after either branch, so an empty password with a key file combines the built-in
    // key with the key file's key.
    if (externalKey)
        for (std::size_t i = 0; i < key.size(); ++i)
            key.bytes[i] ^= externalKey->bytes[i];
    return key;
}
