/*
 * Lets a remote-files page work through the main window's TInternetServer. Sign-in state and
 * sign-in go through the store's state and the server's check, listing and deletion wait on store
 * jobs, and FileObject builds an ftp address and its local copy path from the settings.
 */
#include "ui/FtpRemoteFiles.h"

#include "crypto/LWException.h"
#include "settings/Settings.h"
#include "storage/RemoteStore.h"
#include "ui/InternetServer.h"

TFtpRemoteFiles::TFtpRemoteFiles(TInternetServer& server, const TSettings& settings)
    : FServer(server), FSettings(settings)
{
}

bool TFtpRemoteFiles::SignedIn() const
{
    // Only the store state stSignedIn counts as signed in.
    return FServer.Tag() == IRemoteStore::stSignedIn;
}

bool TFtpRemoteFiles::SignIn()
{
    IRemoteStore& store = FServer.store();
    if (SignedIn())
        store.signOff();
    // Clearing a failed state lets the check try the stored login before it falls back to the
    // login dialog.
    store.setState(IRemoteStore::stUnknown);
    return FServer.CheckInternetServer(true);
}

void TFtpRemoteFiles::SignOff()
{
    FServer.SignOff();
}

QVector<TRemoteFileItem> TFtpRemoteFiles::List()
{
    const TRemoteJobPtr job = FServer.store().list();
    // A failed listing becomes an exception carrying the job's error text.
    if (!job->waitForFinished())
        throw ELWException(job->errorText());
    return RemoteFileItems(job->items());
}

bool TFtpRemoteFiles::Delete(const TRemoteFileItem& item)
{
    return FServer.store().remove(item.Name)->waitForFinished();
}

TCurFile TFtpRemoteFiles::FileObject(const QString& name) const
{
    TCurFile file;
    file.DisplayFileName = InternetAddress(FSettings.InternetHost, FSettings.InternetPath, name);
    file.LocalFileName = FSettings.LocalCopyPath(file.DisplayFileName);
    file.RemoteFileName = name;
    file.Location = TFileLocation::flInternet;
    return file;
}

QString InternetAddress(const QString& host, const QString& path, const QString& name)
{
    QString folder = path;
    while (folder.startsWith(QLatin1Char('/')))
        folder.remove(0, 1);
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    QString address = QStringLiteral("ftp://") + host + QLatin1Char('/');
    if (!folder.isEmpty())
        address += folder + QLatin1Char('/');
    return address + name;
}
