/*
 * Rebuilds the database key from a candidate password, adding the key file's key only when the
 * authentication type uses one, and compares it with the stored key.
 */
#include "formats/MasterPasswordCheck.h"

#include "formats/DatabaseKey.h"
#include "formats/KeyFile.h"

bool MasterPasswordMatches(const QString& password, const TCurFile& file, IReporter& reporter)
{
    TKey256 keyFileKey;
    const bool withKeyFile = UsesKeyFile(file.AuthType);
    // An unreadable key file refuses the password before any key is made.
    if (withKeyFile && !ReadKeyFile(file.KeyFileName, keyFileKey, reporter))
        return false;
    return MakeKey(password, withKeyFile ? &keyFileKey : nullptr, file) == file.Key;
}
