#pragma once

#include "crypto/Keys.h"
#include <QByteArray>
#include <QString>

class QIODevice;
class TPassFile;
class TXmlNode;
class TInfo2Item;
class TInfo2Items;

// Reads a native database document into a database object: parses the document, reads the clear header,
// decrypts and decompresses the data section when it is encrypted, and builds the entry tree and the database-wide
// values. Failures: EInvalidFileFormat / EInvalidPassword ("Invalid file format." / "Invalid password."), the
// Base64 and cipher errors of the crypto layer, ECompressionException for damaged compressed data. On failure the
// database keeps what was read before it.
class TNativeDocumentReader
{
public:
    explicit TNativeDocumentReader(TPassFile& AFile) : F(AFile) {}

    // Reads the whole remaining stream.
    void Read(QIODevice& AStream, const TKey256& AKey);

    // The cipher bytes of an encrypted data section's Base64 text.
    static QByteArray DecodeDataSection(QStringView ABase64);
    // The plain text of an encrypted data section: decrypted in the database's cipher mode, decompressed when
    // ACompressed, and decoded from UTF-8 (a byte-order mark is kept as a character, so that a fragment starting
    // with one is refused like a document starting with one).
    static QString DecryptDataSection(const QByteArray& ACipher, const TKey256& AKey, int AEncType, bool ACompressed);

private:
    void readHeader(const TXmlNode& header);
    void readData(TXmlNode& data);
    void readTree(TXmlNode& listNode, TInfo2Items& list);
    void readEntry(const TXmlNode& node, TInfo2Item& item);

    TPassFile& F;
    double FNow = 0;
};
