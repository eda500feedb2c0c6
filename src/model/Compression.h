#pragma once

#include "crypto/ByteSink.h"
#include "crypto/LWException.h"
#include <QByteArray>
#include <functional>
#include <memory>

// Damaged compressed data, or a stream that could not be written; the message says what is wrong.
class ECompressionException : public ELWException
{
public:
    using ELWException::ELWException;
};

// zlib streams (deflate with the zlib header, RFC 1950) as the database stores them: icons, attachments and the
// encrypted data section of documents.
namespace compression {

// Level 1 is what the program writes; level 0 stores without compressing.
QByteArray zlibCompress(const char* data, qsizetype size, int level = 1);
inline QByteArray zlibCompress(const QByteArray& data, int level = 1)
{
    return zlibCompress(data.constData(), data.size(), level);
}

// Inflates a whole zlib stream. Output beyond maxOutput bytes is refused with ELimitExceeded, so that a small
// damaged or hostile input cannot claim unbounded memory. Trailing bytes after the end of the stream are ignored.
// Intermediate output is wiped before it is released (the data may be secret).
QByteArray zlibDecompress(const char* data, qsizetype size, qsizetype maxOutput);
inline QByteArray zlibDecompress(const QByteArray& data, qsizetype maxOutput)
{
    return zlibDecompress(data.constData(), data.size(), maxOutput);
}

// Inflates a whole zlib stream piece by piece, handing each piece of output to `sink`; a piece is wiped once the
// sink returns. Same ceiling and errors as zlibDecompress. For readers that turn the output into something else as
// it comes (text), so that the whole plain output never has to exist at once.
using TChunkSink = TByteSink;
void zlibDecompressChunks(const char* data, qsizetype size, qsizetype maxOutput, const TChunkSink& sink);

// Incremental compression for data produced in pieces (a document as it is rendered): each Write deflates what it is
// given (small writes are gathered first, up to 64 KiB) and hands full runs of output to the sink; Finish ends the
// stream and hands on the rest. The same kind of stream as zlibCompress at the same level.
class TDeflater
{
public:
    // `expectedSize`, when known, lets short data work in small buffers.
    TDeflater(int level, TChunkSink sink, qsizetype expectedSize = -1);
    ~TDeflater();
    TDeflater(const TDeflater&) = delete;
    TDeflater& operator=(const TDeflater&) = delete;

    void Write(const char* data, qsizetype size);
    void Finish();

private:
    struct State;
    std::unique_ptr<State> FState;
};

// Incremental inflation for data that arrives in pieces (from a decrypting stream): each call to Feed inflates what
// it is given and hands the output to the sink. Finish checks that the stream ended. Same ceiling and errors as
// zlibDecompress.
class TInflater
{
public:
    TInflater(qsizetype maxOutput, TChunkSink sink);
    ~TInflater();
    TInflater(const TInflater&) = delete;
    TInflater& operator=(const TInflater&) = delete;

    void Feed(const char* data, qsizetype size);
    // Raises ECompressionException when the stream has not ended.
    void Finish();

private:
    struct State;
    std::unique_ptr<State> FState;
};

// The limit used for decompressing a stored document of `compressedSize` bytes: 100 times the input, at least
// 16 MiB, at most 1 GiB. Stored documents are written at level 0, which never expands.
qsizetype documentDecompressLimit(qsizetype compressedSize);

// The ceiling on a database document's decompressed data section. No ratio to the compressed size is sound there:
// a long note of one repeated character compresses as well as deflate allows (about 1000:1), and the reader streams
// the data section, so its size costs time, not memory. The database in memory holds its values in the same form
// the section carries them, so a section this large would need a database of that size in memory; only a crafted
// file gets here.
inline constexpr qsizetype MaxDocumentData = qsizetype(16) << 30;

} // namespace compression
