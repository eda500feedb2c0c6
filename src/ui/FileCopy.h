#pragma once

#include <QString>

// Copies the file `source` over `target`. The bytes go beside the target first, so that a failed copy leaves an
// existing target as it was. A source that is the target itself is left alone. Raises ELWException "Could not
// access file ..." naming the file that failed.
void CopyFileOver(const QString& source, const QString& target);
