#pragma once

#include "crypto/Keys.h"
#include <QByteArray>

class QIODevice;
class TPassFile;

// The namespace URI written on the document's root element; readers ignore it.
inline constexpr char NativeDocumentNamespace[] =
    "https://www.lockwell-software.com/schemas/passwordfile/12.0/passwordfile.xsd";
// The data format number every document is written with.
inline constexpr int NativeDocumentDataFormat = 14;

// Writes a database as its native XML document: one line of UTF-8 text, the clear header first, then the data
// section, either as elements or (encrypted) as the Base64 text of the compressed and encrypted data fragment.
// Text is emitted directly, without building a node tree.
class TNativeDocumentWriter
{
public:
    explicit TNativeDocumentWriter(const TPassFile& AFile) : F(AFile) {}

    // Writes the whole document at the stream's current position. AKey is used only when AEncrypt.
    void Write(QIODevice& AStream, bool AEncrypt, const TKey256& AKey) const;

private:
    QByteArray header(bool AEncrypt) const;

    const TPassFile& F;
};
