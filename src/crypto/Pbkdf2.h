#pragma once

#include "crypto/SecureBytes.h"
#include <QString>

// PBKDF2 (RFC 8018) with HMAC-SHA1 over the UTF-8 bytes of password and salt; 0 (or fewer) iterations means
// 4096. Gives the same bytes as OpenSSL's PKCS5_PBKDF2_HMAC_SHA1, about three times faster.
[[nodiscard]] SecureBytes PBKDF2(int keySize, const QString& password, const QString& salt, int iterations);

// The same on raw bytes.
[[nodiscard]] SecureBytes PBKDF2Raw(int keySize, QByteArrayView password, QByteArrayView salt, int iterations);
