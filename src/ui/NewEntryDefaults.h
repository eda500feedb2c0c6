#pragma once

#include "model/InfoTypes.h"

#include <QString>

class TInfo2Item;
class TInfo2Items;

// Adds a new entry of class `infoClass` at the end of `target` with the class's defaults: its name ("New
// Password", ... translated, then made unique among its siblings), image, expiry (cards expire, the rest never)
// and, for passwords, the auto-complete sequence; it takes the folder's category when `target` is a folder's list
// and the class's standard fields.
TInfo2Item* AddNewEntry(TInfo2Items& target, TInfoClass infoClass);

// Adds a new Document entry for the file at `path`: named after the file, never expiring, of medium importance,
// with the file's folder and full path in its folder and file fields and the folder's category.
TInfo2Item* AddNewDocument(TInfo2Items& target, const QString& path);

// Adds a new folder named "New Folder" (translated, made unique), created and last accessed now.
TInfo2Item* AddNewFolder(TInfo2Items& target);
