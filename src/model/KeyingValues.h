#pragma once

#include <QtGlobal>

// Checks of the header values that decide how a database is keyed and deciphered. A value this program does not
// know is refused rather than replaced by a default: read as password-only, a database would not ask for its key
// file; read as ECB, a CBC section would not decrypt.

// The highest PBKDF2 iteration count a database may state; higher counts make every attempt take minutes.
inline constexpr qint32 MaxKDFIterations = 100000000;

// Throws EUnsupportedFile for an authentication type other than 0..3 or an encryption type other than 0..1.
void CheckKeyingTypes(qint32 authType, qint32 encType);
// Throws EUnsupportedFile for a count above MaxKDFIterations.
void CheckKDFIterations(qint32 iterations);
