/*
 * Runs the Synchronize command of a view. Execute checks that the view's database may take part,
 * lets the user pick a second open tab, then checks that one too. run builds a TSyncPlan from both
 * sides and hands it to the synchronize dialog together with two hooks: Save writes both
 * databases, and Changed rebinds both views' browsers and clears their modified flags. The
 * auto-lock timer is stopped for as long as the dialog is open. SyncSideOf packages a view's
 * database, names and file description as one side of a transfer.
 */
#include "ui/SynchronizeCommand.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "formats/SyncPlan.h"
#include "formats/SyncSave.h"
#include "model/PassFile.h"
#include "ui/DatabaseBrowser.h"
#include "ui/DialogSeam.h"
#include "ui/EntryListLogic.h"
#include "ui/MainView.h"
#include "ui/frmMain.h"
#include "ui/frmSelectSync.h"
#include "ui/frmSyncFiles.h"

#include <QFileInfo>
#include <QTabWidget>
#include <QTimer>

namespace {

// The tab choosePartner switches to when the user asks to open another database instead of picking
// one already open.
constexpr int HomeTab = 0;

// The view shows its database again from the top: entries it pointed at may be gone.
void showAgain(TMainView& view)
{
    // SetDatabase comes before MainListChange, so the list is rebuilt from the newly bound
    // database under the local file's bare name.
    view.Browser->SetDatabase(view.WorkingFile.get(), QFileInfo(view.CurFile.LocalFileName).fileName());
    view.Browser->MainListChange();
    // Both files were written by the run.
    view.SetModified(false);
}

} // namespace

TSyncSide SyncSideOf(TMainView& view)
{
    TSyncSide side;
    // A raw pointer into the view's working file; the side stays valid only while the view keeps
    // that file open.
    side.Database = view.WorkingFile.get();
    side.FileName = view.CurFile.DisplayFileName;
    side.File = &view.CurFile;
    // ServerDatabase is filled only for server files, with the bare name of the local copy, e.g.
    // "C:/cache/Team.lwke" gives "Team.lwke"; for other locations it keeps its default.
    if (view.CurFile.Location == TFileLocation::flLWServer)
        side.ServerDatabase = QFileInfo(view.CurFile.LocalFileName).fileName();
    return side;
}

void TMainView::acSynchronizeExecute()
{
    // The command object lives only for this call; the form's sync server may be null, and then
    // server databases are refused.
    TSynchronizeCommand(FMainForm, *this, FMainForm.syncServer()).Execute();
}

TSynchronizeCommand::TSynchronizeCommand(TfrmMain& form, TMainView& view, ISyncServer* server)
    : FForm(form), FView(view), FServer(server)
{
}

void TSynchronizeCommand::Execute()
{
    // The current view is checked before the partner list opens, so the user is never asked to
    // choose a partner for a database that cannot take part.
    if (!FView.WorkingFile || refused(FView))
        return;
    TMainView* partner = choosePartner();
    if (!partner)
        return;
    // For a locked tab the message names LockedFile, which is also the description choosePartner
    // lists for locked tabs.
    if (partner->IsLocked || !partner->WorkingFile) {
        FForm.dialogs().showError(FormatPlaces(LwTr("The database \"%s\" is locked. Please unlock it first."),
                                               {partner->LockedFile.DisplayFileName}));
        return;
    }
    // The partner is checked only after the lock test, because refused reads its WorkingFile.
    if (refused(*partner))
        return;
    run(*partner);
}

TMainView* TSynchronizeCommand::choosePartner()
{
    QList<TSyncCandidate> candidates;
    // Candidates are taken from index 2 on; tabs without a view and the view's own tab are
    // skipped.
    for (int tab = 2; tab < FForm.TabControl1->count(); ++tab) {
        const TMainView* view = FForm.viewAt(tab);
        if (!view || view == &FView)
            continue;
        // Locked tabs are still offered, under the file they were locked on; Execute turns them
        // away after the choice with the unlock message.
        const TCurFile& file = view->IsLocked ? view->LockedFile : view->CurFile;
        candidates << TSyncCandidate::Of(file.DisplayFileName, file.LocalFileName, view->IsLocked, tab);
    }
    bool openAnother = false;
    // The current database is passed with tab -1 as the fixed first side. The dialog returns the
    // chosen tab or a negative value, and sets openAnother when the user asks for a different
    // file.
    const int tab = FForm.dialogs().selectSyncPartner(
        TSyncCandidate::Of(FView.CurFile.DisplayFileName, FView.CurFile.LocalFileName, false, -1), candidates,
        openAnother);
    if (openAnother) {
        // Switching to HomeTab and running the tab-change handler ends the command without a
        // partner.
        FForm.TabControl1->setCurrentIndex(HomeTab);
        FForm.TabControl1Change();
        return nullptr;
    }
    // viewAt may also give null for the chosen tab, which Execute treats like a cancel.
    return tab < 0 ? nullptr : FForm.viewAt(tab);
}

bool TSynchronizeCommand::refused(const TMainView& view)
{
    const TCurFile& file = view.CurFile;
    const char* reason = nullptr;
    // The tests run in order and only the first match is reported: a server file without a sync
    // server, then any location other than local, USB or server, then a database opened
    // unencrypted. reason holds untranslated text and is passed through LwTr only when it is
    // shown.
    if (file.Location == TFileLocation::flLWServer && !FServer)
        reason = LwTrNoop("The database \"%s\" is on a Lockwell Server, which cannot be synchronized in this version.");
    else if (file.Location != TFileLocation::flLocal && file.Location != TFileLocation::flUSB &&
             file.Location != TFileLocation::flLWServer)
        reason = LwTrNoop("The database \"%s\" is not a local file, which cannot be synchronized in this version.");
    else if (view.WorkingFile->OpenedUnencrypted)
        reason = LwTrNoop("The database \"%s\" is not encrypted yet. Please save it first.");
    if (!reason)
        return false;
    FForm.dialogs().showError(FormatPlaces(LwTr(reason), {file.DisplayFileName}));
    return true;
}

void TSynchronizeCommand::run(TMainView& partner)
{
    // The hooks capture partner and plan by reference, so they may only be called while run is
    // still on the stack, that is, during synchronizeFiles.
    TSyncPlan plan(SyncSideOf(FView), SyncSideOf(partner), FServer);
    plan.Build();
    TSyncHooks hooks;
    // Both databases are written by a single SaveDatabasePair call, together with the plan's
    // documents.
    hooks.Save = [this, &partner, &plan] {
        SaveDatabasePair(*FView.WorkingFile, FView.CurFile, *partner.WorkingFile, partner.CurFile, plan.Documents());
    };
    hooks.Changed = [this, &partner] {
        showAgain(FView);
        showAgain(partner);
    };
    // No inactivity lock while the comparison is open: it would drop the databases the rows point into.
    FForm.TimerAutoLock->stop();
    // Restart re-enables auto-lock in its destructor, so the timer comes back whether
    // synchronizeFiles returns normally or throws.
    struct Restart
    {
        TfrmMain& form;
        ~Restart() { form.enableAutoLock(); }
    } restart{FForm};
    FForm.dialogs().synchronizeFiles(plan, hooks);
}
