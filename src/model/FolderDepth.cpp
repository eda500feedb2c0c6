/*
 * Rejects opening a folder once MaxFolderDepth or more folders are already open around it.
 */
#include "model/FolderDepth.h"

#include "crypto/LWException.h"

void CheckFolderDepth(std::size_t depth)
{
    if (depth >= std::size_t(MaxFolderDepth))
        throw ELimitExceeded(
            LwTr("The folders of the database are nested more than %1 levels deep.").arg(MaxFolderDepth));
}
