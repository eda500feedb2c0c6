/*
 * Manages the program's FTP connection through an IRemoteStore. CheckInternetServer either reuses
 * a signed-in store, connects with the login stored in the settings, or opens the login dialog.
 * Downloads and uploads wait on store jobs through the progress helper. FFetched keeps the server
 * stamp of each file fetched or sent, so that an upload can check the server's file against it.
 */
#include "ui/InternetServer.h"

#include "crypto/LWException.h"
#include "settings/Settings.h"
#include "storage/FtpStore.h"
#include "ui/DialogSeam.h"

#include <QDir>
#include <QFileInfo>

TInternetServer::TInternetServer(TSettings& settings, IDialogSeam& dialogs, QWidget* window,
                                 std::unique_ptr<IRemoteStore> store)
    : FSettings(settings), FDialogs(dialogs), FStore(store ? std::move(store) : std::make_unique<TFtpStore>()),
      FProgress(window)
{
}

TInternetServer::~TInternetServer() = default;

TInternetLogin TInternetServer::storedLogin() const
{
    TInternetLogin login;
    login.Protocol = FSettings.InternetProtocol;
    login.Host = FSettings.InternetHost;
    login.Port = FSettings.InternetPort;
    login.User = FSettings.InternetUser;
    login.Password = FSettings.InternetPassword();
    login.Path = FSettings.InternetPath;
    login.Passive = FSettings.InternetPassive;
    login.ExtraCAFile = FSettings.InternetCAFile;
    return login;
}

bool TInternetServer::CheckInternetServer(bool canAuth)
{
    // An existing signed-in connection is reused as it is.
    if (Tag() == IRemoteStore::stSignedIn)
        return true;
    const TInternetLogin login = storedLogin();
    // The stored login counts only when host, user and password are all non-blank after trimming.
    const bool stored =
        !login.Host.trimmed().isEmpty() && !login.User.trimmed().isEmpty() && !login.Password.trimmed().isEmpty();
    // Without canAuth the stored values are always tried, even incomplete ones; with it they are
    // tried only when complete and the last attempt did not fail.
    if (!canAuth || (Tag() != IRemoteStore::stFailed && stored))
        return ConnectInternetServer(login.Protocol, login.Host, login.Port, login.User, login.Password, login.Path,
                                     login.Passive);
    // Reset before the dialog, so a failed state does not carry into the login the dialog makes.
    FStore->setState(IRemoteStore::stUnknown);
    return FDialogs.internetLogin(FSettings, *this);
}

bool TInternetServer::ConnectInternetServer(int protocol, const QString& server, int port, const QString& user,
                                            const QString& password, const QString& path, bool passive)
{
    TInternetLogin login = storedLogin();
    // Any other protocol number keeps the one chosen before.
    if (protocol >= 0 && protocol <= 2)
        login.Protocol = protocol;
    login.Host = server;
    login.Port = port;
    login.User = user;
    login.Password = password;
    login.Path = path;
    login.Passive = passive;
    const TRemoteJobPtr job = FStore->signIn(login);
    if (job->waitForFinished())
        return true;
    // The port first: a host name cannot hold "%s", but it could hold "%d".
    FDialogs.showError(LwTr("Could not connect to %s:%d")
                           .replace(QStringLiteral("%d"), QString::number(port))
                           .replace(QStringLiteral("%s"), server) +
                       QStringLiteral("\r\n") + job->errorText());
    return false;
}

void TInternetServer::SignOff()
{
    FSettings.SetInternetPassword(QString());
    FStore->signOff();
}

bool TInternetServer::DownloadFromInternet(const QString& fileName, bool canAuth, bool silent)
{
    // Cleared so lastError only reports this call.
    FLastError.clear();
    if (!CheckInternetServer(canAuth))
        return false;
    const QString folder = FSettings.CacheFolderPath(TFileLocation::flInternet);
    // Creates the cache folder when it is missing, so the download has somewhere to write.
    QDir().mkpath(folder);
    // The local copy takes the remote file's name inside the cache folder.
    const TRemoteJobPtr job = FStore->download(fileName, QDir(folder).filePath(fileName));
    if (!FProgress.wait(job, LwTr("Downloading") + u' ' + fileName, silent, FLastError)) {
        // An empty error means the transfer was cancelled, so nothing is shown.
        if (!FLastError.isEmpty())
            FDialogs.showError(LwTr("Could not access the remote file \"%s\"").replace(QStringLiteral("%s"), fileName) +
                               QStringLiteral("\r\n") + FLastError);
        return false;
    }
    // Remembers the server stamp under the remote name, so a later upload of this file can check
    // it.
    FFetched.insert(fileName, job->stamp());
    return true;
}

bool TInternetServer::UploadToInternet(const QString& fileName, bool silent)
{
    FLastError.clear();
    if (!CheckInternetServer(true))
        return false;
    // Only the file name is used on the server; the local folders are dropped.
    const QString remoteName = QFileInfo(fileName).fileName();
    // A name never fetched gets a default-constructed stamp from value().
    const TRemoteJobPtr job = FStore->upload(fileName, remoteName, FFetched.value(remoteName));
    if (!FProgress.wait(job, LwTr("Uploading") + u' ' + remoteName, silent, FLastError))
        return false;
    // Stores the stamp of the uploaded file, so the next upload is checked against what was just
    // sent.
    FFetched.insert(remoteName, job->stamp());
    return true;
}
