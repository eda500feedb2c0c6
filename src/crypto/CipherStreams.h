#pragma once

#include "crypto/ByteSink.h"
#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <memory>

class QIODevice;

// Progress of a long operation: bytes done so far and the total. Returning false asks to cancel.
using TProgressCallback = std::function<bool(qint64 done, qint64 total)>;

// AES over streams. Both framings read everything from the source's current position to its end and write the
// result to the target's current position. The amount to read is fixed at the start from the source's size (for a
// sequential device: the bytes available then), so the source is a file, a buffer or another device that knows it.
//
// Key: 16, 24 or 32 bytes select AES-128, -192 or -256. A shorter key is zero-padded to 16 bytes, a key between
// the standard sizes is zero-padded to the next one, and a longer key is cut to 32 bytes.
//
// Errors: ECipherException "Invalid file format." for input that is not a whole number of blocks where one is
// needed, or whose final block does not decrypt to a valid byte count (typically a wrong key); ELWException
// with the device's error text when the target refuses bytes. A cancel through the progress callback throws
// EAbort (the silent abort), so that a caller cannot mistake a cancelled run for a finished one. On any error
// the target may hold a partial result, which the caller discards.

// Block by block: every 16-byte block is enciphered on its own; the final block carries 0..15 remaining bytes
// and their count in its last byte, so the output is 16 * (n / 16 + 1) bytes for n input bytes.
void CipherStreamECB(QIODevice& source, QIODevice& target, const quint8* key, int keyLength, bool encrypt,
                     const TProgressCallback& progress = {});

// Chained: like the block-by-block framing, but each block is chained to the previous cipher block, starting from
// an enciphered initialisation block written first (so the output is 16 bytes longer and differs on every run).
void CipherStreamCBC(QIODevice& source, QIODevice& target, const quint8* key, int keyLength, bool encrypt,
                     const TProgressCallback& progress = {});

// The framings over byte arrays. A secret result belongs to the caller, who wipes it (WipeBytes) after use.
[[nodiscard]] QByteArray CipherBytesECB(const QByteArray& input, const quint8* key, int keyLength, bool encrypt);
[[nodiscard]] QByteArray CipherBytesCBC(const QByteArray& input, const quint8* key, int keyLength, bool encrypt);

// The framings for data that comes and goes in pieces (a document rendered or parsed as it streams): bytes handed to
// Write are enciphered as whole runs of blocks and passed on to the sink; Finish completes the stream. `chained`
// selects the chained framing, otherwise block by block. Key rules and errors as for the stream routines.
class TCipherEncoder
{
public:
    TCipherEncoder(const quint8* key, int keyLength, bool chained, TByteSink sink);
    ~TCipherEncoder();
    TCipherEncoder(const TCipherEncoder&) = delete;
    TCipherEncoder& operator=(const TCipherEncoder&) = delete;

    void Write(const char* data, qsizetype size);
    // Writes the final block with the count byte. Nothing may be written after it.
    void Finish();

private:
    struct State;
    std::unique_ptr<State> F;
};

// Deciphers pieces of a stream. The last whole block is held back until Finish, which checks its count byte and
// passes on the bytes it counts; bytes after the last whole block are ignored.
class TCipherDecoder
{
public:
    TCipherDecoder(const quint8* key, int keyLength, bool chained, TByteSink sink);
    ~TCipherDecoder();
    TCipherDecoder(const TCipherDecoder&) = delete;
    TCipherDecoder& operator=(const TCipherDecoder&) = delete;

    void Write(const char* data, qsizetype size);
    void Finish();

private:
    struct State;
    std::unique_ptr<State> F;
};
