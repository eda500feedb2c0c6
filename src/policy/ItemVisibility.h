#pragma once

class TInfo2Item;

// Whether lists show an entry or folder at all: the user may read it or use it. Entries that fail this are left out
// of every list, search and favourites rather than refused, in the window and in the command-line client alike.
bool IsListed(const TInfo2Item& item);
