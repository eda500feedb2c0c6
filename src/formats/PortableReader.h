#pragma once

#include "crypto/Keys.h"
#include <QByteArrayView>
#include <QString>

class TPassFile;
class TInfo2Items;

// Reading the portable document. With a database (ADatabase not null) the header values, the trash, favorites,
// ignored sites and categories are read too; entries are appended to AList either way.
//
// Failures: EInvalidFileFormat "Invalid file format." for a document without element, children, HEADER, PASSWORDS
// or group; EInvalidPassword "Invalid password." when an encrypted section does not turn back into a group under
// the key; Base64 and date errors propagate. Entries already appended stay in AList.

// Reads the document from its UTF-8 bytes (as stored in the file).
bool ReadPortableBytes(TPassFile* ADatabase, TInfo2Items& AList, QByteArrayView ADocument, const TKey256& AKey);
// Reads the document text (already decoded from UTF-8).
bool ReadPortableText(TPassFile* ADatabase, TInfo2Items& AList, QString AText, const TKey256& AKey);
// Reads the file; ELWException when it cannot be opened.
bool ReadPortableFile(TPassFile* ADatabase, TInfo2Items& AList, const QString& APath, const TKey256& AKey);
bool ReadPortableFileWithPassword(TPassFile* ADatabase, TInfo2Items& AList, const QString& APath,
                                  const QString& APassword);
// Parses the file and returns the header's HINT and COMMENTS without reading the entries.
bool ReadPortableHeader(const QString& APath, QString& AHint, QString& AComments);
