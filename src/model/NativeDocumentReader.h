#pragma once

#include "crypto/Keys.h"
#include "model/HeapGrowth.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

class QIODevice;
class TPassFile;
class TInfo2Item;
class TDocumentTree;
class TDocumentPart;

// Reads a native database document into a database object as it streams past: reads the clear header, decodes,
// decrypts and decompresses the data section in runs when it is encrypted, and builds the entry tree and the
// database-wide values part by part, without a tree of the whole document. Failures: EInvalidFileFormat /
// EInvalidPassword ("Invalid file format." / "Invalid password."), the Base64 and cipher errors of the crypto
// layer, ECompressionException for damaged compressed data. On failure the header values may have been read, but
// the entries and the other data values stay as they were.
class TNativeDocumentReader
{
public:
    explicit TNativeDocumentReader(TPassFile& AFile) : F(AFile) {}

    // Reads the rest of the stream.
    void Read(QIODevice& AStream, const TKey256& AKey);

private:
    class TDataReader;
    class TDocumentReader;

    void readHeader(const TDocumentPart& header);
    void readDataValues(const TDocumentTree& others);
    void readFolder(const TDocumentPart& node, TInfo2Item& folder);
    void readEntryWithHistory(const TDocumentPart& node, TInfo2Item& item);
    void readEntry(const TDocumentPart& node, TInfo2Item& item);
    // A short text that is not secret, shared with earlier equal ones.
    QString label(QByteArrayView raw);

    TPassFile& F;
    double FNow = 0;
    QHash<QByteArray, QString> FLabels;
    std::optional<THeapGrowth> FHeapGrowth; // while reading a large document
};
