#pragma once

#include "formats/CurFile.h"
#include <QString>

class IReporter;

// Whether `password` is the master password of the open database `file` describes: the key is made again from it
// with the file's key derivation and, when the authentication type uses one, with the key file the database was
// opened with (`file.KeyFileName`), and compared with `file.Key` in constant time. A key file that cannot be read
// is reported and the password refused.
[[nodiscard]] bool MasterPasswordMatches(const QString& password, const TCurFile& file, IReporter& reporter);
