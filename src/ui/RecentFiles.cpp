#include "ui/RecentFiles.h"

void AddToMRUList(QStringList& list, const QString& name)
{
    DeleteFromMRUList(list, name);
    list.prepend(name);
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
