/*
 * Keeps one adapter per cloud location, made at construction with the tokens loaded from the
 * settings folder, and routes each main-window request for a location through it. Transfers first
 * go through CheckCloud, which tries the stored tokens, then a refresh, then (when allowed) the
 * browser sign-in, and leaves the store's state as signed in or unknown. Downloads and uploads run
 * as jobs shown in the progress window. The revision stamp of each file fetched or sent is kept
 * per store, so that a later upload can be made against it. Transfer failures end in lastError();
 * other failures raise ELWException.
 */
#include "ui/CloudStorage.h"

#include "crypto/LWException.h"
#include "platform/PlatformServices.h"
#include "settings/Settings.h"
#include "storage/CloudStores.h"
#include "ui/DialogSeam.h"
#include "ui/frmCloudBrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// Maps how the sign-in job ended to the outcome the wait window reports: no error grants, a cancel
// cancels, a login error denies, and any other error counts as a failure.
TCloudSignInOutcome outcomeOf(const TRemoteJob& job)
{
    switch (job.error()) {
    case TRemoteError::None:
        return TCloudSignInOutcome::Granted;
    case TRemoteError::Cancelled:
        return TCloudSignInOutcome::Cancelled;
    case TRemoteError::Login:
        return TCloudSignInOutcome::Denied;
    default:
        return TCloudSignInOutcome::Failed;
    }
}

} // namespace

TCloudStorage::TCloudStorage(TSettings& settings, IDialogSeam& dialogs, IUrlOpener* urlOpener, QWidget* window,
                             TCloudStoreFactory factory)
    : QObject(window), FSettings(settings), FDialogs(dialogs), FUrlOpener(urlOpener),
      FTokens(settings.SettingsFolder()), FProgress(window)
{
    // An empty factory means the adapters of the real services.
    if (!factory)
        factory = [](TFileLocation location, const TCloudEnvironment& environment) {
            return CreateCloudStore(location, environment);
        };
    for (std::size_t i = 0; i < CloudLocations.size(); ++i) {
        TCloudEnvironment environment;
        environment.Service = settings.CloudService(CloudLocations[i]);
        environment.Tokens = &FTokens;
        // A store's request to open a page returns false when there is no URL opener or the opener
        // fails.
        environment.OpenUrl = [this](const QUrl& url) {
            return FUrlOpener && FUrlOpener->openUrl(url.toString(QUrl::FullyEncoded));
        };
        FStores[i] = factory(CloudLocations[i], environment);
        // A store without an adapter is simply not there: never signed in, nothing listed.
        if (FStores[i])
            FStores[i]->loadTokens();
    }
    // The named pointers are filled only after every store has been made; each is null where the
    // factory gave no adapter.
    LWDropBox = Storage(TFileLocation::flDropbox);
    LWGoogleDrive = Storage(TFileLocation::flGoogleDrive);
    LWSkyDrive = Storage(TFileLocation::flOneDrive);
    LWBoxNet = Storage(TFileLocation::flBoxNet);
    LWHiDrive = Storage(TFileLocation::flHiDrive);
}

TCloudStorage::~TCloudStorage() = default;

int TCloudStorage::indexOf(TFileLocation location)
{
    // CloudLocations fixes the order of both FStores and FFetched, so the position found here
    // indexes both arrays.
    const auto found = std::find(CloudLocations.begin(), CloudLocations.end(), location);
    return found == CloudLocations.end() ? -1 : int(found - CloudLocations.begin());
}

ICloudStore* TCloudStorage::Storage(TFileLocation location) const
{
    const int index = indexOf(location);
    return index < 0 ? nullptr : FStores[std::size_t(index)].get();
}

bool TCloudStorage::SignedIn(TFileLocation location) const
{
    const ICloudStore* store = Storage(location);
    return store && store->state() > ICloudStore::stUnknown;
}

bool TCloudStorage::checkStep(const TRemoteJobPtr& job)
{
    if (job->waitForFinished())
        return true;
    // Refused tokens only mean that the next step is needed; a service out of reach ends the check.
    if (job->error() == TRemoteError::Login || job->error() == TRemoteError::Cancelled)
        return false;
    throw ELWException(CloudConnectionText());
}

bool TCloudStorage::CheckCloud(TFileLocation location, bool canAuth)
{
    ICloudStore* store = Storage(location);
    if (!store)
        return false;
    // Three steps, each taken only while the store is still not signed in: test the tokens,
    // refresh them, then sign in through the browser when canAuth is set. A store without tokens,
    // or with refused ones, is set to stUnknown and the next step tries. For example, expired
    // tokens that refresh well end signed in at the second step, without a browser.
    if (store->state() != ICloudStore::stSignedIn)
        store->setState(store->hasTokens() && checkStep(store->testTokens()) ? ICloudStore::stSignedIn
                                                                             : ICloudStore::stUnknown);
    if (store->state() != ICloudStore::stSignedIn)
        store->setState(store->hasTokens() && checkStep(store->refreshAccess()) ? ICloudStore::stSignedIn
                                                                                : ICloudStore::stUnknown);
    if (store->state() != ICloudStore::stSignedIn && canAuth)
        store->setState(signInThroughBrowser(*store) ? ICloudStore::stSignedIn : ICloudStore::stUnknown);
    return store->state() == ICloudStore::stSignedIn;
}

bool TCloudStorage::signInThroughBrowser(ICloudStore& store)
{
    TRemoteJobPtr job;
    QString errorText;
    const TCloudSignInOutcome outcome = FDialogs.cloudSignIn(
        LocationName(store.location()),
        [&job, &store](TfrmCloudBrowser& form) {
            // Assigned through the captured reference, so the code after the dialog can still
            // reach the job to close it.
            job = store.signIn();
            // A sign-in that cannot even start (no application key, no browser) ends with the events already
            // queued; it is told without a wait window.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            TRemoteJob* running = job.get();
            const auto finish = [&form, running] { form.Finish(outcomeOf(*running), running->errorText()); };
            // A job that has already finished would never emit finished, so the window is told at
            // once.
            if (running->isFinished()) {
                finish();
                return;
            }
            // The window's cancel is passed on to the job, and the job's end closes the window
            // with its outcome.
            QObject::connect(running, &TRemoteJob::finished, &form, finish);
            QObject::connect(&form, &TfrmCloudBrowser::cancelRequested, running, &TRemoteJob::cancel);
        },
        errorText);
    // The return listener is closed before the next sign-in may open it again.
    if (job && !job->isFinished()) {
        job->cancel();
        job->waitForFinished();
    }
    // A cancel, or any outcome not listed, returns false without a message.
    switch (outcome) {
    case TCloudSignInOutcome::Granted:
        return true;
    case TCloudSignInOutcome::Denied:
        FDialogs.showError(errorText.isEmpty() ? LwTr("Access to the cloud storage denied.") : errorText);
        return false;
    case TCloudSignInOutcome::Failed:
        // The sign-in's own reason (a browser that could not be opened, a return port in use) says more than the
        // general one.
        throw ELWException(errorText.isEmpty() ? CloudConnectionText() : errorText);
    default:
        return false;
    }
}

ICloudStore* TCloudStorage::signedInStore(TFileLocation location, bool canAuth)
{
    // Cleared first, so an old reason never outlives a later attempt.
    FLastError.clear();
    // Connection failures raised by CheckCloud become a null store, with the message kept for the
    // caller.
    try {
        return CheckCloud(location, canAuth) ? Storage(location) : nullptr;
    } catch (const ELWException& e) {
        FLastError = e.message();
        return nullptr;
    }
}

bool TCloudStorage::DownloadFromCloud(TFileLocation location, const QString& fileName, bool canAuth, bool silent)
{
    ICloudStore* store = signedInStore(location, canAuth);
    if (!store)
        return false;
    const QString folder = FSettings.CacheFolderPath(location);
    // The cache folder is created on first use; the download goes to the same file name inside it.
    QDir().mkpath(folder);
    const TRemoteJobPtr job = store->download(fileName, QDir(folder).filePath(fileName));
    if (!FProgress.wait(job, LwTr("Downloading") + u' ' + fileName, silent, FLastError))
        return false;
    // The stamp is recorded only after a completed download, under the remote name, so the next
    // upload of this file is made against this revision.
    FFetched[std::size_t(indexOf(location))].insert(fileName, job->stamp());
    return true;
}

bool TCloudStorage::UploadToCloud(TFileLocation location, const QString& fileName, bool silent)
{
    ICloudStore* store = signedInStore(location, true);
    if (!store)
        return false;
    const QString remoteName = QFileInfo(fileName).fileName();
    QHash<QString, TRemoteStamp>& fetched = FFetched[std::size_t(indexOf(location))];
    // A file never fetched gets a default-constructed stamp from the table.
    const TRemoteJobPtr job = store->upload(fileName, remoteName, fetched.value(remoteName));
    if (!FProgress.wait(job, LwTr("Uploading") + u' ' + remoteName, silent, FLastError)) {
        // Each service words its refusal differently; the user is told in one way what happened to the file.
        if (job->error() == TRemoteError::Conflict)
            FLastError = LwTr("The file \"%1\" was changed in the cloud store by another device since it was opened "
                              "here. It was left as it is there; your changes are kept in the local copy.")
                             .arg(remoteName);
        return false;
    }
    // The stamp of the revision just written replaces the old one, so the next upload is made
    // against it.
    fetched.insert(remoteName, job->stamp());
    return true;
}

QVector<TRemoteFileItem> TCloudStorage::List(TFileLocation location)
{
    ICloudStore* store = Storage(location);
    if (!store)
        return {};
    const TRemoteJobPtr job = store->getDriveInfo();
    // A listing waits without the progress window and never signs in; it either returns the items
    // or raises.
    if (!job->waitForFinished()) {
        // Tokens the service no longer takes: the page offers to sign in again.
        if (job->error() == TRemoteError::Login)
            store->setState(ICloudStore::stUnknown);
        throw ELWException(job->errorText());
    }
    return RemoteFileItems(job->items());
}

bool TCloudStorage::Delete(TFileLocation location, const QString& fileName)
{
    ICloudStore* store = Storage(location);
    if (!store)
        return false;
    const TRemoteJobPtr job = store->remove(fileName);
    if (job->waitForFinished())
        return true;
    // Only an unreachable service raises; any other refusal is a plain false.
    if (job->error() == TRemoteError::Connection)
        throw ELWException(job->errorText());
    return false;
}

void TCloudStorage::SignOff(TFileLocation location)
{
    // A location without an adapter has nothing to sign off.
    if (ICloudStore* store = Storage(location))
        store->signOff();
}
