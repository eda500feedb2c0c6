#pragma once

#include "crypto/SecureBytes.h"
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// LMD: the program's own digest, used as a password-based key derivation (kdfLMD).
struct TLMDContext
{
    quint32 DigestIndex = 0;
    quint8 Digest[256] = {};
    quint32 KeyIndex = 0;
    quint32 Key[4] = {}; // K0..K3; key byte j is byte j % 4 (little-endian) of Key[j / 4]
};

void LmdInit(TLMDContext& context);
void LmdUpdate(TLMDContext& context, QByteArrayView bytes);
// Pads, enciphers the digest under the mixed key and returns its first min(digestSize, 256) bytes. The context is
// wiped afterwards.
[[nodiscard]] SecureBytes LmdFinish(TLMDContext& context, int digestSize);

[[nodiscard]] SecureBytes LmdHash(int digestSize, QByteArrayView bytes);
// The digest of the text's UTF-8 bytes.
[[nodiscard]] SecureBytes LmdDeriveKey(int keySize, const QString& password);
