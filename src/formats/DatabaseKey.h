#pragma once

#include "crypto/Keys.h"
#include "formats/CurFile.h"
#include <QString>

// Makes the 32-byte database key from the master password and, when given, the key read from the key file:
// - a password is derived with the file's key derivation (LMD, or PBKDF2 with the database fingerprint as salt);
// - an empty password stands for the built-in empty-password key;
// - a key file's key is combined by exclusive or.
// Throws ELWException "Unknown KDF type." for a derivation this program does not know, and EUnsupportedFile for a
// PBKDF2 iteration count above MaxKDFIterations.
[[nodiscard]] TKey256 MakeKey(const QString& password, const TKey256* externalKey, const TCurFile& file);
