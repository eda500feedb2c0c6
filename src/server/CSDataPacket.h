#pragma once

#include "crypto/Keys.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// Every packet starts with this value (bytes 14 00 5C 7A), then the total length and the flags.
inline constexpr quint32 PacketMagic = 0x7A5C0014u;
// Magic, total length and flags.
inline constexpr qsizetype PacketHeaderSize = 12;
// Flags: the body is enciphered (always set by us) / the body is a zlib stream.
inline constexpr quint32 PacketEncrypted = 1;
inline constexpr quint32 PacketCompressed = 2;
// The body is compressed when the two data blocks together hold more than this many bytes.
inline constexpr qsizetype PacketCompressAbove = 65536;
// The longest packet this program accepts, header included (a database image of well over a million entries fits).
// A longer length field is refused before anything is allocated for it.
inline constexpr qsizetype MaxPacketLength = qsizetype(1) << 30;

// One request or answer between the program and the Lockwell Server: a command code, a result code and three
// blocks of bytes. Text in a block is its UTF-8 bytes without terminator. The record owns its blocks; block lengths
// are the sizes of the byte arrays, so a length and its block cannot disagree.
struct TCSDataPacket
{
    quint32 dwRequestType = 0;
    quint32 dwResult = 0; // 0 in requests; the result code in answers
    QByteArray lpText;
    QByteArray lpData;
    QByteArray lpData2;

    quint32 dwTextSize() const { return quint32(lpText.size()); }
    quint32 dwDataSize() const { return quint32(lpData.size()); }
    quint32 dwDataSize2() const { return quint32(lpData2.size()); }

    // The blocks read as text (UTF-8).
    QString Text() const { return QString::fromUtf8(lpText); }
    QString DataText() const { return QString::fromUtf8(lpData); }
    QString Data2Text() const { return QString::fromUtf8(lpData2); }

    void ClearText();
    void ClearData();
    void ClearData2();
    // Releases all three blocks (wiped: they may carry passwords or entries) and zeroes the codes.
    void Finalize();

    // The whole packet as it goes on the wire: magic, total length, flags 1 or 3 (compressed, at level 1, when the
    // data blocks hold more than 65,536 bytes), then the body enciphered block by block with AKey (the last block
    // carries the remaining 0..15 bytes and their count).
    QByteArray SaveToStream(const TKey256& AKey) const;
    // Reads a packet from its flags on (`AStream` holds flags and body, the bytes that follow the length field).
    // Replaces every field. A body that does not decipher, does not inflate within its ceiling, or whose block
    // lengths run past its end is refused with EInvalidFileFormat (ELimitExceeded for a ceiling); the record is
    // then left empty.
    void LoadFromStream(QByteArrayView AStream, const TKey256& AKey);
};
