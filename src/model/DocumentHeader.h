#pragma once

#include <QtGlobal>

class QIODevice;
class TDocumentTree;

// How far into a document its clear header is looked for. The header holds the hint and the comments, which may be
// long, so the first read of a few kilobytes need not reach its end; beyond this, only a crafted file goes on.
inline constexpr qint64 MaxHeaderScan = qint64(16) << 20;

// Reads a database document from the stream's current position only as far as its clear header reaches (the first
// 8192 bytes when the header ends within them) and collects the first "header" element under the root into
// `header`, which is cleared first. A header cut off by the end of the stream counts as far as it goes. Returns
// false when the document has no header. Throws ELimitExceeded when the header has not ended within MaxHeaderScan
// bytes, and ELWException when the stream cannot be read.
bool ScanDocumentHeader(QIODevice& stream, TDocumentTree& header);

// Throws the ELimitExceeded of a header that has not ended within MaxHeaderScan bytes.
[[noreturn]] void HeaderOutOfReach();
