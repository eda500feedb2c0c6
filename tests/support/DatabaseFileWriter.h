#pragma once

#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "model/PassFile.h"

#include <QString>

namespace testsupport {

// The description of a local database file at `path`.
inline TCurFile LocalFile(const QString& path)
{
    TCurFile file;
    file.DisplayFileName = path;
    file.LocalFileName = path;
    file.Location = TFileLocation::flLocal;
    return file;
}

// Writes `database` as a native document (or as `type`) at `path`, keyed by the password alone; returns the path.
inline QString WriteDatabase(const TPassFile& database, const QString& path, const QString& password,
                             TFileType type = ftLWKD)
{
    TCurFile file = LocalFile(path);
    file.FileType = type;
    TakeHeaderValues(database, file);
    file.Key = MakeKey(password, nullptr, file);
    SaveDatabase(database, file);
    return path;
}

} // namespace testsupport
