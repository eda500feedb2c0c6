/*
 * Wraps a TServerClient with the main window's side of each server request. Every request goes
 * through run (or wait), which stores the progress text and whether to stay quiet, then calls the
 * client. The client's BusyChanged signal starts a single-shot delay timer whose timeout shows the
 * progress window with that text; the idle signal stops the timer and hides the window. Outcomes
 * become results through confirmed, which shows the error dialog for failures that are not silent,
 * and changeConfirmed, which also keeps the set of entries whose last change went unconfirmed. The
 * entry editor's calls are lambdas built in the constructor over these same paths.
 */
#include "ui/LWServerConnection.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "formats/DatabaseFile.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "server/ServerClient.h"
#include "server/ServerCodes.h"
#include "settings/Settings.h"
#include "ui/DialogSeam.h"
#include "ui/frmProgress.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

namespace {

// Requests that answer at once never flash the progress window; a wait longer than this shows it with Cancel.
constexpr int ProgressDelayMs = 250;

// Key of FUnconfirmed: the database name and the entry's fingerprint joined by "/". For example,
// "team.lwd" and fingerprint F give "team.lwd/F". OpenDownloadedDatabase and RefreshFile match the
// prefix "team.lwd/" to drop every mark of one database.
QString unconfirmedKey(const QString& name, const TInfo2Item& item)
{
    return name + QLatin1Char('/') + item.FingerPrint();
}

} // namespace

// The client's options are read from the settings here once; ConnectToLWServer reads them again
// before each login.
TLWServerConnection::TLWServerConnection(TSettings& settings, IDialogSeam& dialogs, QWidget* window,
                                         std::function<QString()> currentName)
    : FSettings(settings), FDialogs(dialogs), FWindow(window), FCurrentName(std::move(currentName)),
      FClient(std::make_unique<TServerClient>(TServerOptions::FromSettings(settings)))
{
    // Parented to this connection, so Qt deletes the timer with it.
    FProgressDelay = new QTimer(this);
    FProgressDelay->setSingleShot(true);
    FProgressDelay->setInterval(ProgressDelayMs);
    // The text is read when the timer fires, so it is whatever the latest run() stored, not the
    // text at the time the timer started.
    connect(FProgressDelay, &QTimer::timeout, this, [this] { progressWindow().ShowProgress(FProgressText); });
    connect(FClient.get(), &TServerClient::BusyChanged, this, &TLWServerConnection::busyChanged);

    // The name is taken once before the request, so the lock goes to the database the view showed
    // when the editor asked.
    FEntryCalls.LockItem = [this](TInfo2Item& item) {
        const QString name = nameFor();
        // A refused lock is shown to the user and returns false.
        return confirmed(wait([&] { return FClient->LockItem(name, item); }));
    };
    FEntryCalls.UnlockItem = [this](TInfo2Item& item) {
        const QString name = nameFor();
        // Nothing to tell the user: a lock the server still holds ends with the session.
        wait([&] { return FClient->UnlockItem(name, item); });
    };
    // Goes through changeConfirmed, so a refused save marks the entry as unconfirmed.
    FEntryCalls.UpdateItem = [this](TInfo2Item& item) { return UpdateItem(nameFor(), item); };
    // The client fills `bytes`. A failure that is not silent raises ELWException with the server's
    // message; a cancelled or silent one returns without raising.
    FEntryCalls.LoadDocument = [this](const TInfo2Item& item, QByteArray& bytes) {
        const QString name = nameFor();
        const TServerOutcome outcome =
            run(LwTr("Downloading") + u' ' + item.ID, false, [&] { return FClient->LoadDocument(name, item, bytes); });
        // Only failures that are not silent raise; a cancel or a silent failure just returns to
        // the caller.
        if (!outcome.ok() && !outcome.silent())
            throw ELWException(outcome.Message);
    };
    // A failure is shown under the "Error updating item on server." heading, followed by the
    // server's reason.
    FEntryCalls.CreateDocument = [this](const TInfo2Item& item, const QByteArray& bytes) {
        const QString name = nameFor();
        return confirmed(
            run(LwTr("Uploading") + u' ' + item.ID, false, [&] { return FClient->CreateDocument(name, item, bytes); }),
            LwTrNoop("Error updating item on server."));
    };
    FEntryCalls.CreateItem = [this](TInfo2Item& item) {
        // The parent sent is the owner of the item's collection, or null when the item has no
        // collection.
        TInfo2Item* owner = item.Collection() ? item.Collection()->GetOwner() : nullptr;
        return CreateItem(nameFor(), owner, item);
    };
}

TLWServerConnection::~TLWServerConnection() = default;

int TLWServerConnection::Tag() const
{
    return FClient->Tag();
}

void TLWServerConnection::setServerPassword(const QString& password)
{
    // Kept as UTF-8 bytes in SecureBytes; serverPassword decodes the same bytes back into a
    // string.
    FServerPassword = SecureBytes(password.toUtf8());
}

QString TLWServerConnection::serverPassword() const
{
    return QString::fromUtf8(FServerPassword.constData(), FServerPassword.size());
}

// While busy, the timer starts only for requests that are not silent, so the window appears only
// after ProgressDelayMs. When idle, stopping the timer means a request that ends within 250 ms
// never shows the window.
void TLWServerConnection::busyChanged(bool busy)
{
    if (busy) {
        if (!FProgressSilent)
            FProgressDelay->start();
        return;
    }
    FProgressDelay->stop();
    // FProgress is a QPointer: it is null until progressWindow makes the window, and null again if
    // the window is destroyed.
    if (FProgress)
        FProgress->HideProgress();
}

// The text and the flag must be stored before the request, because busyChanged reads them while
// the request is pending. They stay in place until the next run.
TServerOutcome TLWServerConnection::run(const QString& text, bool silent,
                                        const std::function<TServerOutcome()>& request)
{
    FProgressText = text;
    FProgressSilent = silent;
    return request();
}

TServerOutcome TLWServerConnection::wait(const std::function<TServerOutcome()>& request)
{
    return run(LwTr("Waiting for Lockwell Server"), false, request);
}

TfrmProgress& TLWServerConnection::progressWindow()
{
    // The window is made lazily over the main window, and its Cancel signal is connected only
    // once, at creation.
    if (!FProgress) {
        FProgress = new TfrmProgress(FWindow);
        connect(FProgress, &TfrmProgress::cancelRequested, this, &TLWServerConnection::cancel);
    }
    return *FProgress;
}

void TLWServerConnection::cancel()
{
    // Disabling Cancel keeps a second click from reaching the client while the first cancel is
    // still ending the request.
    if (FProgress)
        FProgress->btnCancel->setEnabled(false);
    FClient->Cancel();
}

bool TLWServerConnection::confirmed(const TServerOutcome& outcome, const char* failure)
{
    if (outcome.ok())
        return true;
    // A request the user cancelled, or one the server ended without a word, is not reported again.
    if (outcome.silent())
        return false;
    // With a heading, the dialog text is the translated heading, then "\r\n", then the server's
    // reason. For example: "Error creating item on server.\r\n" followed by the reason.
    FDialogs.showError(failure ? LwTr(failure) + QStringLiteral("\r\n") + outcome.Message : outcome.Message);
    return false;
}

bool TLWServerConnection::changeConfirmed(const QString& name, const TInfo2Item& item, const TServerOutcome& outcome,
                                          const char* failure)
{
    // A success clears any earlier mark, so a later change that the server takes makes the entry
    // confirmed again.
    if (outcome.ok()) {
        FUnconfirmed.remove(unconfirmedKey(name, item));
        return true;
    }
    // Every failure marks the entry, including cancelled and silent ones, which show nothing.
    FUnconfirmed.insert(unconfirmedKey(name, item));
    return confirmed(outcome, failure);
}

bool TLWServerConnection::IsUnconfirmed(const QString& name, const TInfo2Item& item) const
{
    return FUnconfirmed.contains(unconfirmedKey(name, item));
}

QString TLWServerConnection::nameFor(const QString& fileName) const
{
    // A server database's addresses end in its name on the server ("lwsv://host/name"); only that name is sent.
    const QString given = QFileInfo(fileName).fileName();
    // An empty `fileName` has an empty file-name part, so every call without a database falls back
    // to the current view's name.
    return given.isEmpty() ? FCurrentName() : given;
}

// ---- session

bool TLWServerConnection::ConnectToLWServer(const QString& server, int port, const QString& user,
                                            const QString& password, const QString& code, bool trustDevice)
{
    // Options are reloaded so that settings changed since the last login apply to this one.
    FClient->SetOptions(TServerOptions::FromSettings(FSettings));
    const TServerOutcome outcome = run(LwTr("Connecting to %s").replace(QStringLiteral("%s"), server), false, [&] {
        return FClient->ConnectToLWServer(server, port, user, password, code, trustDevice);
    });
    if (outcome.ok()) {
        // The password is kept only after a successful login; the key of a downloaded database is
        // later made from it.
        setServerPassword(password);
        return true;
    }
    // A refused login can be retried with a code from the user. Each retry calls this method
    // again, and the loop ends when the user cancels a dialog or the login ends some other way.
    if (outcome.Status == TServerStatus::LoginRefused) {
        QString typed;
        // Activation is chosen only when the server asks for it and also sent an image; otherwise
        // the code request below is checked.
        if (FClient->LastServerResult() == servercode::ResultActivate && !FClient->ActivationImage().isEmpty()) {
            // Activation confirms the new code; trusting this computer is asked with a later code, not here.
            if (!FDialogs.twoFactorActivate(FClient->ActivationImage(), FClient->ActivationSecret(), typed))
                return false;
            return ConnectToLWServer(server, port, user, password, typed, false);
        }
        if (FClient->LastServerResult() == servercode::ResultCodeRequired) {
            bool trust = false;
            // A cancelled code dialog ends the login with false and no error message.
            if (!FDialogs.twoFactorCode(outcome.Message, FClient->TrustDeviceOffered(), typed, trust))
                return false;
            return ConnectToLWServer(server, port, user, password, typed, trust);
        }
    }
    // A cancelled or silent failure shows nothing; any other failure shows the host, the port and
    // the server's reason.
    if (!outcome.silent())
        // The port first: a host name cannot hold "%s", but it could hold "%d".
        FDialogs.showError(LwTr("Could not connect to %s:%d")
                               .replace(QStringLiteral("%d"), QString::number(port))
                               .replace(QStringLiteral("%s"), server) +
                           QStringLiteral("\r\n") + outcome.Message);
    return false;
}

bool TLWServerConnection::CheckLWServer(bool canAuth, const QString&)
{
    try {
        // Checks run in this order. First, a live session with Tag 1 is accepted at once. Without
        // `canAuth`, a login is tried quietly with the stored host and user, this run's password,
        // no code and trust set.
        if (FClient->IsConnected() && Tag() == 1)
            return true;
        if (!canAuth)
            return ConnectToLWServer(FSettings.ServerHost, FSettings.ServerPort, FSettings.ServerUser, serverPassword(),
                                     QString(), true);
        // With `canAuth`, a connected session is kept unless Tag is -1 or the host, the user or
        // the password is blank. Otherwise the login dialog decides.
        const bool stored = !FSettings.ServerHost.trimmed().isEmpty() && !FSettings.ServerUser.trimmed().isEmpty() &&
                            !serverPassword().trimmed().isEmpty();
        if (Tag() != -1 && FClient->IsConnected() && stored)
            return true;
        // Resets a -1 left by a failed attempt or a sign-off before the dialog runs.
        FClient->SetTag(0);
        return FDialogs.serverLogin(FSettings, *this);
    } catch (const std::exception&) {
        return false;
    }
}

QString TLWServerConnection::RefreshServer()
{
    const TServerOutcome outcome = wait([&] { return FClient->RefreshServer(); });
    if (!outcome.ok()) {
        // EAbort ends the command without a message; any other failure raises the server's reason.
        if (outcome.silent())
            throw EAbort();
        throw ELWException(outcome.Message);
    }
    // The lines are joined with "\n", and AllowedFileItems splits them again.
    return FClient->ServerFiles().join(QLatin1Char('\n'));
}

void TLWServerConnection::SignOff()
{
    // Once the password is cleared, the stored-login check in CheckLWServer fails, so the next
    // sign-in shows the dialog.
    FServerPassword.clear();
    FClient->SignOff();
}

// ---- databases

bool TLWServerConnection::DownloadFromLWServer(const QString& fileName, bool canAuth, bool silent)
{
    if (!CheckLWServer(canAuth, fileName))
        return false;
    const TServerOutcome outcome =
        run(LwTr("Downloading") + u' ' + fileName, silent, [&] { return FClient->DownloadFromLWServer(fileName); });
    if (outcome.ok())
        return true;
    if (outcome.silent())
        return false;
    throw ELWException(outcome.Message);
}

std::unique_ptr<TPassFile> TLWServerConnection::OpenDownloadedDatabase(TCurFile& file)
{
    // Must follow a successful DownloadFromLWServer, since it takes the stream the client holds.
    // The local file's name equals the server name, as FileObject builds it, so it matches the
    // unconfirmed keys.
    const QString name = QFileInfo(file.LocalFileName).fileName();
    std::unique_ptr<TPassFile> database = OpenDatabaseImage(FClient->TakeServerStream(), file, serverPassword());
    database->ApplyAccessRights();
    // Nothing of a server database is ever written to a file here (its changes go to the server), so a server
    // that keeps its data section in the clear is no reason to ask for a master password.
    database->OpenedUnencrypted = false;
    // A fresh copy: whatever the server did not take before is gone from it.
    FUnconfirmed.removeIf([&name](const QString& key) { return key.startsWith(name + QLatin1Char('/')); });
    return database;
}

QByteArray TLWServerConnection::RefreshFile(const QString& name)
{
    const TServerOutcome outcome =
        run(LwTr("Downloading") + u' ' + name, false, [&] { return FClient->RefreshFile(name); });
    if (outcome.ok()) {
        // A fresh copy from the server clears that database's unconfirmed marks before the image
        // is handed over.
        FUnconfirmed.removeIf([&name](const QString& key) { return key.startsWith(name + QLatin1Char('/')); });
        return FClient->TakeServerStream();
    }
    // Without a session the message is shown here, then EAbort ends the command quietly.
    if (outcome.Status == TServerStatus::NotConnected) {
        FDialogs.showError(outcome.Message);
        throw EAbort();
    }
    if (outcome.silent())
        throw EAbort();
    throw ELWException(outcome.Message);
}

// ---- changes

TServerImport TLWServerConnection::importCall()
{
    // The import reports its own refusal ("Error importing passwords on server.").
    return [this](const TInfo2Items& items, TInfo2Item* parent) {
        // The name is read each time an import runs, not when importCall builds the hand-over.
        const QString name = nameFor();
        return wait([&] { return FClient->MakeImport(name, items, parent); }).ok();
    };
}

bool TLWServerConnection::CreateFolder(TInfo2Item* parentFolder, TInfo2Item& folder)
{
    // An empty database name means nameFor uses the current view's database.
    return CreateFolder(QString(), parentFolder, folder);
}

bool TLWServerConnection::CreateItem(TInfo2Item* targetFolder, TInfo2Item& item, const QString& remoteFileName)
{
    return CreateItem(remoteFileName, targetFolder, item);
}

bool TLWServerConnection::MoveItem(TInfo2Item& item, TInfo2Item* targetFolder)
{
    const QString name = nameFor();
    // A refused move is shown with the server's reason alone, without a heading.
    return confirmed(wait([&] { return FClient->MoveItem(name, item, targetFolder); }));
}

bool TLWServerConnection::DeleteItem(TInfo2Item& item, const QString& reason, const QString& fileName)
{
    return DeleteItem(fileName, item, reason);
}

bool TLWServerConnection::AccessItem(TInfo2Item& item)
{
    const QString name = nameFor();
    // A notification: nothing is waited for, and a failure to send it keeps the entry usable.
    return run(LwTr("Waiting for Lockwell Server"), true, [&] { return FClient->AccessItem(name, item); }).ok();
}

bool TLWServerConnection::UpdateFolder(TInfo2Item& folder)
{
    const QString name = nameFor();
    // A refused folder change is tracked like an entry change, keyed by the folder's fingerprint.
    return changeConfirmed(name, folder, wait([&] { return FClient->UpdateFolder(name, folder); }),
                           LwTrNoop("Error updating item on server."));
}

bool TLWServerConnection::CreateFolder(const QString& ADatabase, TInfo2Item* AParent, TInfo2Item& AFolder)
{
    const QString name = nameFor(ADatabase);
    // Creations go through confirmed, so a refused one is shown but leaves no unconfirmed mark.
    return confirmed(wait([&] { return FClient->CreateFolder(name, AParent, AFolder); }),
                     LwTrNoop("Error creating item on server."));
}

bool TLWServerConnection::CreateItem(const QString& ADatabase, TInfo2Item* AParent, TInfo2Item& AItem)
{
    const QString name = nameFor(ADatabase);
    return confirmed(wait([&] { return FClient->CreateItem(name, AParent, AItem); }),
                     LwTrNoop("Error creating item on server."));
}

bool TLWServerConnection::UpdateItem(const QString& ADatabase, TInfo2Item& AItem)
{
    const QString name = nameFor(ADatabase);
    return changeConfirmed(name, AItem, wait([&] { return FClient->UpdateItem(name, AItem); }),
                           LwTrNoop("Error updating item on server."));
}

bool TLWServerConnection::DeleteItem(const QString& ADatabase, TInfo2Item& AItem, const QString& AReason)
{
    const QString name = nameFor(ADatabase);
    // A refused delete is shown with the server's reason alone and leaves no mark.
    return confirmed(wait([&] { return FClient->DeleteItem(name, AItem, AReason); }));
}
