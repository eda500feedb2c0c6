#pragma once

#include "crypto/Keys.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The encrypted form of a portable document's section: the section's text as UTF-8, enciphered block by block
// under the 32-byte key, in Base64 (the value protection of secret texts, with the database key).
QString ProtectPortableSection(const QString& AText, const TKey256& AKey);
// Reverses it. A wrong key raises ECipherException; damaged Base64 raises EBase64Exception.
[[nodiscard]] QString UnprotectPortableSection(const QString& AText, const TKey256& AKey);
// The same from the section's text as it stands in the document's UTF-8 bytes (trimmed and unescaped here),
// appending the plain UTF-8 bytes to APlain, which is reserved first so that no copy of them is left behind.
void UnprotectPortableSection(QByteArrayView AText, const TKey256& AKey, QByteArray& APlain);
