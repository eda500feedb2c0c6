#include "ui/FtpRemoteFiles.h"

#include "crypto/LWException.h"
#include "settings/Settings.h"
#include "storage/RemoteStore.h"

TFtpRemoteFiles::TFtpRemoteFiles(IRemoteStore& store, TSettings& settings, TCheckServer checkServer)
    : FStore(store), FSettings(settings), FCheckServer(std::move(checkServer))
{
}

bool TFtpRemoteFiles::SignedIn() const
{
    return FStore.state() == IRemoteStore::stSignedIn;
}

bool TFtpRemoteFiles::SignIn()
{
    if (SignedIn())
        FStore.signOff();
    FStore.setState(IRemoteStore::stUnknown);
    return FCheckServer && FCheckServer();
}

void TFtpRemoteFiles::SignOff()
{
    FSettings.InternetPass.clear();
    FStore.signOff();
}

QVector<TRemoteFileItem> TFtpRemoteFiles::List()
{
    const TRemoteJobPtr job = FStore.list();
    if (!job->waitForFinished())
        throw ELWException(job->errorText());
    QVector<TRemoteFileItem> files;
    for (const TRemoteItem& item : job->items()) {
        if (!item.IsFolder)
            files.append({item.Name, std::max<qint64>(item.Size, 0), item.Modified, QString()});
    }
    return files;
}

bool TFtpRemoteFiles::Delete(const TRemoteFileItem& item)
{
    return FStore.remove(item.Name)->waitForFinished();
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
