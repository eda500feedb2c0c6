#pragma once

#include <QString>

// Moves `source` over `target` in one step after flushing it to the disk: at every moment `target` is either the
// complete old file or the complete new one, never missing or half-written. Both must be on the same volume (a
// sibling in the same folder). False with the reason in errorText when the move fails; `source` then stays.
bool ReplaceFile(const QString& source, const QString& target, QString* errorText = nullptr);
