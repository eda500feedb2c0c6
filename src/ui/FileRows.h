#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

// The rows of the file browser's lists and the rules they follow, free of widgets.

// The filter box's items, in their order.
enum TFileFilter { ffDatabases = 0, ffBackups = 1, ffAllFiles = 2 };
QStringList FileFilterCaptions();
// Whether a file name passes `filter` (extension compared without regard to case). Folders are never filtered.
bool PassesFileFilter(const QString& name, int filter);

// The name filters of the browser's file choosers (import and export).
QStringList DatabaseFileFilters();

// Image positions of the rows: databases and folders share the view's images; backups have their own.
inline constexpr int ImageNoFile = -1;
inline constexpr int ImageBackupFile = 63;
// ".lwke", ".lwkd", ".lwkx": the database image; ".bckd": the backup image; anything else none.
int FileImageIndex(const QString& name);

// "Modified: <local date and time>; Size: <KB with two decimals> KB" and "Modified: <local date and time>".
QString FileDetail(const QDateTime& modified, qint64 size);
QString FolderDetail(const QDateTime& modified);

// One row of a page: a file or, on the local pages, a folder.
struct TFileRow
{
    QString Name;
    QString Detail;
    int Image = ImageNoFile;
    bool Folder = false;
};

// The subfolders of `folder` and then its files that pass `filter`, each group by name without regard to case.
// Empty when the folder cannot be read.
QVector<TFileRow> ListLocalFolder(const QString& folder, int filter);

// A name no shown row has, for a file about to be added: `fileName`'s name part itself when free (letter case
// ignored), otherwise with "(2)", "(3)", ... put before the extension, each suffix added to the last try; the folder
// part of `fileName` is kept in front.
QString UniqueShownName(const QStringList& shownNames, const QString& fileName);

// `typed` as a clean absolute folder when it is `root` or lies inside it, otherwise `root`. `root` ends with a
// separator or not; ".." steps are resolved before the test, so they cannot lead out of `root`.
QString ConfinedFolder(const QString& typed, const QString& root);
// Whether `folder` lies strictly inside `root` (both clean absolute paths).
bool IsInsideFolder(const QString& folder, const QString& root);
