#pragma once

#include "crypto/Keys.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Secret texts are held as Base64 of their AES-encrypted UTF-8 bytes (block-by-block framing, so equal texts under
// the same key protect to equal texts). With no key the built-in protection key is used. The protected form is
// ASCII and is kept as bytes: half the memory of a QString, and documents store it as it stands.
QByteArray ProtectValue(const QString& text, const TKey128* key = nullptr);

// Reverses ProtectValue. A wrong key or damaged input raises ECipherException or EBase64Exception; it never
// returns garbage that is not valid UTF-8.
[[nodiscard]] QString UnprotectValue(QByteArrayView protectedText, const TKey128* key = nullptr);
[[nodiscard]] inline QString UnprotectValue(const QByteArray& protectedText, const TKey128* key = nullptr)
{
    return UnprotectValue(QByteArrayView(protectedText), key);
}
// The same for a protected form kept as text (a settings file); any character outside Base64 is refused.
[[nodiscard]] QString UnprotectValue(const QString& protectedText, const TKey128* key = nullptr);
