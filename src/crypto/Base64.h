#pragma once

#include "crypto/ByteSink.h"
#include <QByteArray>
#include <memory>

class QIODevice;

// Standard Base64 (A-Z, a-z, 0-9, "+", "/", "=" padding) over streams, from the source's current position to its
// end. The encoder writes no line breaks.
void Base64EncodeStream(QIODevice& source, QIODevice& target);

// Decodes groups of four characters; a third "=" ends a group after one byte, a fourth after two. Any character
// outside the alphabet (line breaks and spaces included) raises EBase64Exception "Invalid Base64 Character", as
// does a "=" where a group cannot end. A last group cut short is read as if padded with "=".
void Base64DecodeStream(QIODevice& source, QIODevice& target);

// The same on a text in memory, for short values: the whole text is one stream. Encoding writes
// 4 * ((size + 2) / 3) characters; decoding needs room for 3 * ((size + 3) / 4) bytes and returns how many it wrote.
qsizetype Base64EncodeText(const quint8* bytes, qsizetype size, char* out);
qsizetype Base64DecodeText(const char* text, qsizetype size, quint8* out);

// The same on byte arrays (through the stream routines).
QByteArray Base64Encode(const QByteArray& bytes);
QByteArray Base64Decode(const QByteArray& text);

// The same codings for text that comes and goes in pieces. Write takes any number of bytes (or characters); Finish
// completes the last group exactly as the stream routines do. Output goes to the sink in runs.
class TBase64Encoder
{
public:
    explicit TBase64Encoder(TByteSink sink);
    ~TBase64Encoder();
    TBase64Encoder(const TBase64Encoder&) = delete;
    TBase64Encoder& operator=(const TBase64Encoder&) = delete;

    void Write(const char* data, qsizetype size);
    void Finish();

private:
    struct State;
    std::unique_ptr<State> F;
};

class TBase64Decoder
{
public:
    explicit TBase64Decoder(TByteSink sink);
    ~TBase64Decoder();
    TBase64Decoder(const TBase64Decoder&) = delete;
    TBase64Decoder& operator=(const TBase64Decoder&) = delete;

    void Write(const char* text, qsizetype size);
    void Finish();

private:
    struct State;
    std::unique_ptr<State> F;
};
