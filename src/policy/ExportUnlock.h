#pragma once

#include <vector>

class TdmStorage;
class TInfo2Item;
class TInfo2Items;
class TPassFile;

// An export writes passwords in plain form, so an entry under a second password needs it first. Every readable
// entry of `list` and its subfolders that stands under a second password not entered yet is asked for it through
// `storage`'s prompt, in tree order. Returns, in the same order, the entries whose password was not given: they
// are to be left out of the export. A cancelled prompt leaves out only that entry.
std::vector<const TInfo2Item*> UnlockForExport(TdmStorage& storage, const TPassFile* database, const TInfo2Items& list);
