#pragma once

#include "crypto/Keys.h"
#include "formats/CurFile.h"
#include <QString>
#include <memory>

class TPassFile;

// How many master passwords a new database remembers.
inline constexpr int NewDatabaseHistoryLength = 24;

// Sets how a new database's key is made: advanced encryption is AES-CBC with PBKDF2 over `iterations`; otherwise
// AES-ECB with the LMD digest, which has no iteration count (the format's default is kept).
void ChooseNewEncryption(TCurFile& file, bool advanced, qint32 iterations);

// Makes the empty database that `file` describes (its AuthType, EncType, KDFType, KDFIterations and Hint chosen): the
// hint, the password in the master-password history, a new fingerprint that becomes the key's salt, the default
// categories. Then makes `file.Key` from the password and the key file's key, each only when the authentication type
// asks for it: a password left over from another type is ignored. Writes nothing.
std::unique_ptr<TPassFile> CreateEmptyDatabase(TCurFile& file, const QString& password, const TKey256* keyFileKey);

// Keys a database that was read from a clear document under its first master password, chosen now: the typed
// password at opening was never checked, so the database may not be saved under it. The password (used only when
// the authentication type asks for one) goes into the master-password history, and `file.Key` is made from it and
// the key file's key; the database no longer counts as opened unencrypted.
void KeyUnderNewMasterPassword(TPassFile& database, TCurFile& file, const QString& password,
                               const TKey256* keyFileKey);
