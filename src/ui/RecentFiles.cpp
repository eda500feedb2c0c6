/*
 * Keeps the most-recent list of display names and groups it by location for display. Names are
 * compared without regard to letter case, so adding a name that differs only in case replaces the
 * old entry.
 */
#include "ui/RecentFiles.h"

#include <algorithm>

void AddToMRUList(QStringList& list, const QString& name)
{
    // Removing first moves an existing entry to the top instead of listing it twice.
    DeleteFromMRUList(list, name);
    list.prepend(name);
    // Trims the list to MaxRecentFiles. For example, a full list of 30 plus a new name drops the
    // oldest one.
    while (list.size() > MaxRecentFiles)
        list.removeLast();
}

void DeleteFromMRUList(QStringList& list, const QString& name)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            list.removeAt(i);
            return;
        }
    }
}

QVector<TRecentGroup> GroupRecentFiles(const QStringList& list,
                                       const std::function<bool(const QString&)>& localFileExists)
{
    QVector<TRecentGroup> groups;
    for (const QString& entry : list) {
        const TFileLocation location = LocationOfAddress(entry);
        // Only local entries are checked; localFileExists is never called for other locations.
        if (location == TFileLocation::flLocal && !localFileExists(entry))
            continue;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [location](const TRecentGroup& g) { return g.Location == location; });
        // A location seen for the first time gets a new group at the end, so groups follow the
        // order in which their locations first occur.
        if (group == groups.end())
            group = groups.insert(groups.end(), TRecentGroup{location, {}});
        group->Entries.append(entry);
    }
    return groups;
}
