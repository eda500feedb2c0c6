#include "ui/ServerRefresh.h"

#include "crypto/LWException.h"
#include "formats/DatabaseFile.h"
#include "model/Clock.h"
#include "model/PassFile.h"
#include "ui/DatabaseBrowser.h"
#include "ui/DialogSeam.h"
#include "ui/LWServerConnection.h"
#include "ui/MainView.h"
#include "ui/frmMain.h"

#include <QFileInfo>

TServerRefresh::TServerRefresh(TfrmMain& form, TMainView& view) : FForm(form), FView(view) {}

void TServerRefresh::Execute()
{
    if (!FView.WorkingFile || FView.IsLocked || FView.CurFile.Location != TFileLocation::flLWServer)
        return;
    const QString name = QFileInfo(FView.CurFile.LocalFileName).fileName();
    QByteArray image = FForm.csNetwork2->RefreshFile(name);
    // An empty answer is asked for once more.
    if (image.isEmpty())
        image = FForm.csNetwork2->RefreshFile(name);
    if (image.isEmpty())
        return;
    std::unique_ptr<TPassFile> loaded;
    try {
        loaded = OpenDatabaseImage(image, FView.CurFile.Key);
    } catch (const std::exception&) {
        FForm.dialogs().showError(LwTr("Error receiving data from the server"));
        return;
    }
    TPassFile& database = *FView.WorkingFile;
    database.Passwords.Assign(loaded->Passwords);
    database.ApplyAccessRights();
    database.LastSyncTime = TClock::Now();
    // Every entry and folder was replaced: the browser starts again from the new tree, so that neither its list nor
    // its history keeps one of the old ones.
    FView.Browser->SetDatabase(&database, name);
    FForm.entryClipboard().ForgetSource(&FView);
    FView.UpdateActions();
}
