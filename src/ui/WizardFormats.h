#pragma once

#include <QString>
#include <QStringList>

// The format lists of the import and export wizards. A format's caption names its file mask in parentheses
// ("Lockwell XML Format (*.xml)"); the list position is the format number.

QStringList ExportFormatCaptions();
QStringList ImportFormatCaptions();

// The extension of a caption's mask: the text after "*" up to ")" (".xml"); empty when the caption has none.
QString FormatExtension(const QString& caption);

// `path` with its extension replaced by the format's (added when the file name has none).
QString WithFormatExtension(const QString& path, const QString& caption);

// The first format whose caption contains "*" followed by the path's extension, letter case ignored; -1 when none.
int FormatOfPath(const QStringList& captions, const QString& path);
