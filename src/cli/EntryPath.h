#pragma once

#include <QString>
#include <QStringList>

class TInfo2Item;
class TInfo2Items;
class TPassFile;

// Entries are addressed as the window shows their place: folder names from the top level down, then the entry's
// name, joined by "/" ("Banking/Cards/Visa"); names compare without regard to letter case. A fingerprint addresses
// an entry or folder directly, wherever it stands.

// The names of a path, empty names (doubled or surrounding slashes) left out.
QStringList SplitEntryPath(const QString& path);

// The path of an entry or folder in the tree.
QString EntryPathOf(const TInfo2Item& item);

// The entry or folder at `reference` (a path or a fingerprint), or nullptr.
TInfo2Item* FindItemAt(TPassFile& database, const QString& reference);
// The same, throwing ELWException when there is none.
TInfo2Item* FindEntry(TPassFile& database, const QString& reference);

// The list of the folder at `reference`: the top level for an empty path or "/". Throws ELWException when there is no
// such folder or it is an entry.
TInfo2Items& FindFolderList(TPassFile& database, const QString& reference);

// For a path to something new: the list of its parent folder (which must exist) and the new name.
struct TNewPlace
{
    TInfo2Items* List = nullptr;
    QString Name;
};
TNewPlace FindNewPlace(TPassFile& database, const QString& path);

// The folder entry owning a list, nullptr for the top level.
TInfo2Item* FolderOf(const TInfo2Items& list);

// `name`, or when a name in `taken` equals it (letter case ignored, as paths compare) the first free "name (2)",
// "name (3)", ...
QString FreeName(const QStringList& taken, const QString& name);

// Appends a new folder, dated now.
TInfo2Item* NewFolder(TInfo2Items& list, const QString& name);
