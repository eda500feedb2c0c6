/*
 * Opens an address after trimming it, treating an existing absolute file path as a local file
 * before trying to parse it as a URL.
 */
#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool UrlOpener::openUrl(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return false;
    QUrl url;
    const QFileInfo file(trimmed);
    // A relative path is never looked up as a file, so it must parse as a URL.
    if (file.isAbsolute() && file.exists())
        url = QUrl::fromLocalFile(file.absoluteFilePath());
    else
        url = QUrl(trimmed, QUrl::StrictMode);
    // A bare word parses without a scheme and is refused here.
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}
