#pragma once

#include "crypto/Keys.h"
#include <QString>
#include <memory>

class TPassFile;
class TInfo2Items;

// The simple entry points of the portable document for callers that do not need its details (the command-line
// client, the wizards). Subfolders are always included and nothing is filtered. The export right is the caller's
// to check (TdmStorage::CheckPolicy(database, arExport)): the policy layer sits above this one.

// Writes the whole database (folderOrNull null) or one folder's entries. encrypted: under *key (required then;
// ELWException without one); otherwise a clear document.
void ExportPortable(const TPassFile& database, const TInfo2Items* folderOrNull, const QString& path, bool encrypted,
                    const TKey256* key);

// Reads a whole portable file into a new database (header values, entries, trash, favorites, ignored sites,
// categories). keyOrNull null: the document is taken as clear (the empty-password key).
std::unique_ptr<TPassFile> ImportPortable(const QString& path, const TKey256* keyOrNull);

// Appends the entries of a portable file to `target` (a database's top level or a folder's list); nothing else of
// the file is read.
void ImportPortable(TInfo2Items& target, const QString& path, const TKey256* keyOrNull);
