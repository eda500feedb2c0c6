#pragma once

#include <QByteArray>

class QIODevice;

// Standard Base64 (A-Z, a-z, 0-9, "+", "/", "=" padding) over streams, from the source's current position to its
// end. The encoder writes no line breaks.
void Base64EncodeStream(QIODevice& source, QIODevice& target);

// Decodes groups of four characters; a third "=" ends a group after one byte, a fourth after two. Any character
// outside the alphabet (line breaks and spaces included) raises EBase64Exception "Invalid Base64 Character", as
// does a "=" where a group cannot end. A last group cut short is read as if padded with "=".
void Base64DecodeStream(QIODevice& source, QIODevice& target);

// The same on byte arrays (through the stream routines).
QByteArray Base64Encode(const QByteArray& bytes);
QByteArray Base64Decode(const QByteArray& text);
