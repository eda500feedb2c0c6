#pragma once

#include "formats/SyncDocuments.h"

class TPassFile;
struct TCurFile;

// Writes two databases to their files so that either both files take their new content or neither changes: when
// the second file cannot be written, the first gets its previous bytes back. Throws the error of the failed save
// (ELWException and its kinds, as SaveDatabase). Stored documents noted in `ADocuments` for either file's container
// are written into it with its database.
void SaveDatabasePair(const TPassFile& AFirst, const TCurFile& AFirstFile, const TPassFile& ASecond,
                      const TCurFile& ASecondFile, const TSyncDocuments& ADocuments = TSyncDocuments());
