/*
 * Test helpers that store a document from an in-memory byte array and load one back into a new
 * array. Each wraps the array in a QBuffer opened for one direction only.
 */
#pragma once

#include "formats/StoredDocuments.h"
#include <QBuffer>

// A stored document written from and read into memory.
inline void SaveDocumentBytes(const TCurFile& file, const TInfo2Item& entry, QByteArray bytes)
{
    // bytes is taken by value, so the buffer wraps this local copy for the whole save.
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    SaveDocument(file, entry, source);
}

inline QByteArray LoadDocumentBytes(const TCurFile& file, const TInfo2Item& entry)
{
    QByteArray bytes;
    QBuffer target(&bytes);
    target.open(QIODevice::WriteOnly);
    LoadDocument(file, entry, target);
    return bytes;
}
