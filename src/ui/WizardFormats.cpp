/*
 * Lists the import and export wizards' format captions and maps between a caption's "*.ext" mask
 * and file paths; a caption's list position is its format number. FormatExtension reads a
 * caption's extension, and FormatOfPath finds the caption matching a path's extension.
 */
#include "ui/WizardFormats.h"

#include "crypto/LWException.h"

namespace {

// Where the file name's extension starts (its dot), or -1 when the name has none.
qsizetype extensionStart(const QString& path)
{
    const qsizetype name = path.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // The dot must come after the start of the file name: "dir.v2/file" gives -1, and so does
    // "/x/.lwkx", where the dot begins the name.
    return dot > name ? dot : -1;
}

} // namespace

QStringList ExportFormatCaptions()
{
    return {LwTr("Lockwell XML Format (*.xml)"), LwTr("Lockwell LWKX Format (*.lwkx)")};
}

QStringList ImportFormatCaptions()
{
    return {LwTr("Lockwell LWKD Format (*.lwkd)"), LwTr("Lockwell LWKX Format (*.lwkx)"),
            LwTr("Lockwell XML Format (*.xml)")};
}

QString FormatExtension(const QString& caption)
{
    const qsizetype star = caption.indexOf(QLatin1Char('*'));
    const qsizetype close = caption.indexOf(QLatin1Char(')'), star);
    if (star < 0 || close < 0)
        return QString();
    // "Lockwell XML Format (*.xml)" gives the text between "*" and ")", ".xml".
    return caption.mid(star + 1, close - star - 1);
}

QString WithFormatExtension(const QString& path, const QString& caption)
{
    const qsizetype start = extensionStart(path);
    // With the XML caption, "a/b.txt" becomes "a/b.xml" and "a/b" becomes "a/b.xml"; a caption
    // without a mask only strips the extension.
    return (start < 0 ? path : path.left(start)) + FormatExtension(caption);
}

int FormatOfPath(const QStringList& captions, const QString& path)
{
    const qsizetype start = extensionStart(path);
    if (start < 0)
        return -1;
    // "x.LWKX" looks for "*.LWKX", which matches "(*.lwkx)" since case is ignored; the first
    // matching caption wins.
    const QString wanted = QLatin1Char('*') + path.mid(start);
    for (int i = 0; i < captions.size(); ++i)
        if (captions[i].contains(wanted, Qt::CaseInsensitive))
            return i;
    return -1;
}
