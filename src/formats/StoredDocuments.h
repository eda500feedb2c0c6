#pragma once

#include "formats/Container.h"
#include "formats/CurFile.h"
#include <QIODevice>
#include <optional>

class TInfo2Item;
class TPassFile;

// Documents of icDocument entries, stored in the database container named by file.LocalFileName as members named
// after the entry, each wrapped in a zlib stream and encrypted with the database key in the database's mode.

// Writes the entry's document from `source` (read to its end) into the container, replacing an earlier version.
// Creates the container when there is no file at file.LocalFileName; refuses (EInvalidFileFormat) a file that is
// there but no container. Throws ELWException when it cannot be saved, EFileChanged as SaveDatabase does.
void SaveDocument(const TCurFile& file, const TInfo2Item& entry, QIODevice& source);

// Writes the entry's document to `target`. Throws EInvalidFileFormat when the container has no such document,
// ECipherException or ECompressionException when it does not decrypt.
void LoadDocument(const TCurFile& file, const TInfo2Item& entry, QIODevice& target);

// The entry's stored document in `from`'s container, encrypted for `to`'s key and mode as a member to put into
// `to`'s container; nothing when `from`'s container holds no document for the entry. Throws as LoadDocument.
std::optional<QByteArray> RecodeDocument(const TCurFile& from, const TCurFile& to, const TInfo2Item& entry);

// Removes the entry's document from the container, when the container exists (EFileChanged as SaveDatabase).
void DeleteDocument(const TCurFile& file, const TInfo2Item& entry);

// Writes a new container at newFile.LocalFileName with every stored document of oldFile's container, re-encrypted
// from the old key and mode to the new ones. The caller adds the database document afterwards. On failure nothing
// is left at the new path.
void RecodeDocuments(const TCurFile& oldFile, const TCurFile& newFile);
// The same into an update the caller commits (which may carry the database document as well).
void RecodeDocumentsInto(TContainer::Update& update, const TCurFile& oldFile, const TCurFile& newFile);

// Drops stored documents whose entries (in the tree or the trash) no longer exist; the database document and the
// ".offline" member stay. Only for an existing container file, and never for a database whose access has expired
// (its emptied tree says nothing about the stored documents). Takes the description, not just its path, so that
// the file's record follows the change and the next save does not take it for another program's.
void ValidateDatabase(const TPassFile& database, const TCurFile& file);
