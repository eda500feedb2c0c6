/*
 * Turns file names, times and folder listings into the browser's rows, and applies its name and
 * path rules with QDir, QFileInfo and QLocale. Extension tests all go through extensionOf, so
 * filtering and image choice agree on letter case.
 */
#include "ui/FileRows.h"

#include "crypto/LWException.h"
#include "ui/EntryListLogic.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace {

QString extensionOf(const QString& name)
{
    // From the last dot on, lowercased: "a.b.LWKE" gives ".lwke", and a name without a dot gives
    // an empty string.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

QString localTime(const QDateTime& time)
{
    return QLocale().toString(time.toLocalTime(), QLocale::ShortFormat);
}

QString withoutTrailingSeparator(QString path)
{
    // Stops at one character so the root "/" survives; "/a//" becomes "/a".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

QStringList FileFilterCaptions()
{
    return {LwTr("Password Databases (*.lwke)"), LwTr("Backup Files (*.bckd)"), LwTr("All Files (*.*)")};
}

QStringList DatabaseFileFilters()
{
    return {LwTr("Lockwell Databases (*.lwke *.lwkd)"), LwTr("Portable Password Files (*.lwkx)"),
            LwTr("All Lockwell Files (*.lwke *.lwkd *.lwkx *.bckd *.bckx)")};
}

bool PassesFileFilter(const QString& name, int filter)
{
    switch (filter) {
    case ffDatabases:
        return extensionOf(name) == u".lwke";
    case ffBackups:
        return extensionOf(name) == u".bckd";
    default:
        // ffAllFiles and any unknown filter number let every name through.
        return true;
    }
}

int FileImageIndex(const QString& name)
{
    const QString extension = extensionOf(name);
    if (extension == u".lwke" || extension == u".lwkd" || extension == u".lwkx")
        return ImageDatabaseFile;
    if (extension == u".bckd")
        return ImageBackupFile;
    return ImageNoFile;
}

QString FileDetail(const QDateTime& modified, qint64 size)
{
    // The size in KB with two decimals in the user's locale: 1536 bytes gives 1.50.
    return LwTr("Modified: %s; Size: %f KB")
        .replace(QStringLiteral("%s"), localTime(modified))
        .replace(QStringLiteral("%f"), QLocale().toString(double(size) / 1024.0, 'f', 2));
}

QString FolderDetail(const QDateTime& modified)
{
    return LwTr("Modified: %s").replace(QStringLiteral("%s"), localTime(modified));
}

QVector<TFileRow> ListLocalFolder(const QString& folder, int filter)
{
    QVector<TFileRow> rows;
    // Checked here because a QDir made from an empty path would list the current directory.
    if (folder.isEmpty())
        return rows;
    const QDir dir(folder);
    const QDir::SortFlags byName = QDir::Name | QDir::IgnoreCase;
    // Folders are added before files, so all folder rows come first.
    for (const QFileInfo& info : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, byName))
        rows.append({info.fileName(), FolderDetail(info.lastModified()), ImageDefaultFolder, true});
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files, byName)) {
        if (PassesFileFilter(info.fileName(), filter))
            rows.append({info.fileName(), FileDetail(info.lastModified(), info.size()), FileImageIndex(info.fileName()),
                         false});
    }
    return rows;
}

QString UniqueShownName(const QStringList& shownNames, const QString& fileName)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const QString folderPart = fileName.left(slash + 1);
    QString result = fileName.mid(slash + 1);
    const qsizetype dot = result.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : result.mid(dot);
    auto shown = [&shownNames](const QString& name) { return shownNames.contains(name, Qt::CaseInsensitive); };
    // Each try keeps the previous suffix. For "db.lwke" with "db.lwke" and "DB(2).lwke" shown, the
    // result is "db(2)(3).lwke".
    for (int n = 2; shown(result); ++n) {
        const qsizetype stem = result.size() - extension.size();
        result = result.left(stem) + QStringLiteral("(%1)").arg(n) + extension;
    }
    return folderPart + result;
}

bool IsInsideFolder(const QString& folder, const QString& root)
{
    QString prefix = withoutTrailingSeparator(root);
    // The separator is added so that "/data2" does not count as inside "/data"; the strict length
    // test leaves "/data/" itself out.
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    return folder.size() > prefix.size() && folder.startsWith(prefix);
}

QString ConfinedFolder(const QString& typed, const QString& root)
{
    const QString base = withoutTrailingSeparator(QDir::cleanPath(root));
    // A relative path is never accepted; the root is returned instead.
    if (!typed.startsWith(QLatin1Char('/')))
        return base;
    const QString folder = withoutTrailingSeparator(QDir::cleanPath(typed));
    // cleanPath has already resolved "..": "/root/../etc" becomes "/etc", which lies outside
    // "/root", so the root is returned.
    return folder == base || IsInsideFolder(folder, base) ? folder : base;
}
