#pragma once

#include <cstddef>

// The deepest nesting of folders a document may bring in. Far beyond any real database, it keeps building the tree
// (each folder's date reaches all its parents) and the walks over it within bounds, whatever a file claims.
inline constexpr int MaxFolderDepth = 1000;

// Throws ELimitExceeded when a folder is to open at `depth` (the number of folders already open around it) and
// that is beyond MaxFolderDepth.
void CheckFolderDepth(std::size_t depth);
