#pragma once

#include <QString>
#include <QStringList>

class TInfo2Item;

// What one synchronisation run changed in each database, by entry path ("\Folder\Entry"). Every change the run
// made is listed: entries added, updated and deleted, folders created to hold added entries, and the number of
// custom icons that came with them.
struct TSyncReport
{
    struct TSide
    {
        QString FileName; // as shown to the user
        QStringList Added;
        QStringList Updated;
        QStringList Deleted;
        QStringList FoldersAdded;
        int IconsAdded = 0; // custom icons the added and updated entries brought along
        // Rows whose change to this side was not carried out, each as the entry's path and the reason.
        QStringList NotCarried;
        // Entries added, updated or deleted (folders are not counted).
        int Changes() const { return int(Added.size() + Updated.size() + Deleted.size()); }
        bool IsEmpty() const { return Changes() == 0 && FoldersAdded.isEmpty() && IconsAdded == 0; }
    };

    TSide Left;
    TSide Right;

    // No change on either side (rows not carried out are no change).
    bool IsEmpty() const { return Left.IsEmpty() && Right.IsEmpty(); }
    bool HasNotCarried() const { return !Left.NotCarried.isEmpty() || !Right.NotCarried.isEmpty(); }
    // The two count lines ("<file>: <n> changes to the file have been applied."), translated.
    QString Summary() const;
    // The summary followed by every change of each side, one a line; the same text the report file holds.
    QString Text() const;
    // Writes Text() to `AFileName` (UTF-8), replacing the file only once it is complete. Throws ELWException.
    void SaveToFile(const QString& AFileName) const;
};

// The path of an entry as the report lists it: its folder's location followed by its name.
QString SyncEntryPath(const TInfo2Item& AItem);
