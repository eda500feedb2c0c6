#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

class QIODevice;

// Buffers that held secrets are overwritten with a random filler before release rather than with zeros, so
// that a released page shows no tell-tale pattern of where a secret stood.

// The filler: 4097 random bytes from the secure source, chosen once per process on first use.
const QByteArray& WipingFiller();

// Overwrites size bytes at data with the filler, repeated in chunks of at most 4097 bytes.
void WipeMemory(void* data, std::size_t size);

// The same for a large scratch buffer of which only a part may ever have been written (library state, working
// runs): pages that were never touched are skipped, since they hold nothing and writing them would only fault them
// in, which costs more than the rest of a short job.
void WipeTouchedMemory(void* data, std::size_t size);

// Moves the first `keep` bytes of a buffer that may hold secrets into a new buffer of `size` bytes (the rest
// uninitialized) and wipes the old one, so that growing or trimming the buffer leaves no copy behind.
void ResizeWiping(QByteArray& bytes, qsizetype keep, qsizetype size);
// The same for a buffer filled by appending: room for at least `capacity` bytes, its content kept.
void ReserveWiping(QByteArray& bytes, qsizetype capacity);

// Overwrites the bytes of a byte array and empties it. A buffer shared with another QByteArray is only released:
// writing through data() would detach and wipe a private copy, leaving the shared bytes untouched, so the wipe
// belongs to the last owner.
void WipeBytes(QByteArray& bytes);

// The same for the UTF-16 buffer of a text.
void WipeString(QString& text);

// Wipes a text that held a secret when the scope ends, on every exit path.
class TWipeOnExit
{
public:
    explicit TWipeOnExit(QString& secret) : FSecret(secret) {}
    TWipeOnExit(const TWipeOnExit&) = delete;
    TWipeOnExit& operator=(const TWipeOnExit&) = delete;
    ~TWipeOnExit() { WipeString(FSecret); }

private:
    QString& FSecret;
};

// Overwrites the whole content of a random-access device open for writing (a QBuffer or a temporary file) from
// its start to its size, then returns to the start. Other devices are left as they are.
void WipeDevice(QIODevice& device);

// Wipes a byte array when the scope ends, on every exit path.
class ScopedWipe
{
public:
    explicit ScopedWipe(QByteArray& bytes) : FBytes(bytes) {}
    ScopedWipe(const ScopedWipe&) = delete;
    ScopedWipe& operator=(const ScopedWipe&) = delete;
    ~ScopedWipe() { WipeBytes(FBytes); }

private:
    QByteArray& FBytes;
};
