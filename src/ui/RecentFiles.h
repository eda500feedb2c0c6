#pragma once

#include <QString>
#include <QStringList>

// The recently-used list: display names, most recent first.
constexpr int MaxRecentFiles = 30;

// Moves `name` to the top (an entry equal to it, ignoring letter case, is removed first) and drops names from the
// end beyond the limit.
void AddToMRUList(QStringList& list, const QString& name);
// Removes the entry equal to `name`, ignoring letter case, when present.
void DeleteFromMRUList(QStringList& list, const QString& name);
