#pragma once

#include "crypto/Keys.h"
#include "model/Compression.h"
#include "model/HeapGrowth.h"
#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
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
// layer, ECompressionException for damaged compressed data, EUnsupportedFile for keying values this program does
// not know, and ELimitExceeded for a document beyond a ceiling no saved database reaches (a header that does not
// end within MaxHeaderScan bytes, a data section that expands beyond the ceiling, folders nested deeper than
// MaxFolderDepth, far more entries than the input's size allows). Elements that are never read are not kept while
// reading. On failure the header values may have been read, but the entries and the other data values stay as
// they were.
class TNativeDocumentReader
{
public:
    // `ADataCeiling` bounds the decompressed data section (ELimitExceeded beyond it).
    explicit TNativeDocumentReader(TPassFile& AFile, qsizetype ADataCeiling = compression::MaxDocumentData)
        : F(AFile), FDataCeiling(ADataCeiling)
    {
    }

    // Reads the rest of the stream.
    void Read(QIODevice& AStream, const TKey256& AKey);
    // Gives the key once the header has been read, from its values, so that one pass over the stream serves a caller
    // that learns from the header how to make the key. Called once, before the data section is deciphered.
    using TKeyMaker = std::function<TKey256(const TDocumentPart& header)>;
    void Read(QIODevice& AStream, const TKeyMaker& AMakeKey);

private:
    class TDataReader;
    class TDocumentReader;

    void readHeader(const TDocumentPart& header);
    void readDataValues(const TDocumentTree& others);
    void readFolder(const TDocumentPart& node, TInfo2Item& folder);
    void readEntryWithHistory(const TDocumentPart& node, TInfo2Item& item);
    void readEntry(const TDocumentPart& node, TInfo2Item& item);
    // Notes `count` more entries; throws ELimitExceeded when a document holds far more than its size allows.
    void countEntries(qint64 count);
    // A short text that is not secret, shared with earlier equal ones.
    QString label(QByteArrayView raw);

    TPassFile& F;
    qsizetype FDataCeiling;
    double FNow = 0;
    qint64 FInputBytes = 0; // read from the stream so far
    qint64 FEntries = 0;    // entries, folders and history versions made so far
    QHash<QByteArray, QString> FLabels;
    std::optional<THeapGrowth> FHeapGrowth; // while reading a large document
};
