#pragma once

#include "crypto/Keys.h"
#include <QString>

// Secret texts are held as Base64 of their AES-encrypted UTF-8 bytes (block-by-block framing, so equal texts under
// the same key protect to equal texts). With no key the built-in protection key is used.
QString ProtectValue(const QString& text, const TKey128* key = nullptr);

// Reverses ProtectValue. A wrong key or damaged input raises ECipherException or EBase64Exception; it never
// returns garbage that is not valid UTF-8.
[[nodiscard]] QString UnprotectValue(const QString& protectedText, const TKey128* key = nullptr);
