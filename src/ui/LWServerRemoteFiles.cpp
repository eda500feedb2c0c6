/*
 * Adapts TLWServerConnection to the browser's IRemoteFiles page. Sign-in, sign-off and session
 * state are forwarded to the connection, and the list is the server's database list parsed by
 * AllowedFileItems.
 */
#include "ui/LWServerRemoteFiles.h"

#include "settings/Settings.h"
#include "ui/LWServerConnection.h"

#include <QDir>
#include <QRegularExpression>

TLWServerRemoteFiles::TLWServerRemoteFiles(TLWServerConnection& server, const TSettings& settings)
    : FServer(server), FSettings(settings)
{
}

bool TLWServerRemoteFiles::SignedIn() const
{
    // Only Tag 1 counts as signed in; both 0 and -1 do not.
    return FServer.Tag() > 0;
}

bool TLWServerRemoteFiles::SignIn()
{
    return FServer.CheckLWServer(true, QString());
}

void TLWServerRemoteFiles::SignOff()
{
    FServer.SignOff();
}

QVector<TRemoteFileItem> TLWServerRemoteFiles::List()
{
    return AllowedFileItems(FServer.RefreshServer());
}

TCurFile TLWServerRemoteFiles::FileObject(const QString& name) const
{
    TCurFile file;
    file.RemoteFileName = QStringLiteral("lwsv://") + FSettings.ServerHost + QLatin1Char('/') + name;
    file.DisplayFileName = file.RemoteFileName;
    file.LocalFileName = QDir(FSettings.CacheFolderPath(TFileLocation::flLWServer)).filePath(name);
    file.Location = TFileLocation::flLWServer;
    return file;
}

QVector<TRemoteFileItem> AllowedFileItems(const QString& list)
{
    QVector<TRemoteFileItem> items;
    // CR and LF both split lines and empty pieces are skipped, so "a\r\nb" gives two lines.
    for (const QString& line : list.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts)) {
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        TRemoteFileItem item;
        // The split is at the first "=": "x=y=z" gives name "x" and attributes "y=z", while a line
        // without "=" is all name.
        item.Name = equals < 0 ? line : line.left(equals);
        item.Attributes = equals < 0 ? QString() : line.mid(equals + 1);
        items.append(item);
    }
    return items;
}
