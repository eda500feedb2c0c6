#pragma once

#include "settings/FileLocation.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The recently-used list: display names, most recent first.
constexpr int MaxRecentFiles = 30;

// Moves `name` to the top (an entry equal to it, ignoring letter case, is removed first) and drops names from the
// end beyond the limit.
void AddToMRUList(QStringList& list, const QString& name);
// Removes the entry equal to `name`, ignoring letter case, when present.
void DeleteFromMRUList(QStringList& list, const QString& name);

// The entries of one location on the recent page, in the list's order.
struct TRecentGroup
{
    TFileLocation Location;
    QStringList Entries;
};

// The recently-used list grouped by location, the groups in the order their locations first occur. A local entry
// is left out when `localFileExists` says its file is gone; entries of other locations are always kept.
QVector<TRecentGroup> GroupRecentFiles(const QStringList& list,
                                       const std::function<bool(const QString&)>& localFileExists);
