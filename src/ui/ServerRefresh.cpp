#include "ui/ServerRefresh.h"

#include "crypto/LWException.h"
#include "formats/DatabaseFile.h"
#include "model/Clock.h"
#include "model/PassFile.h"
#include "ui/DatabaseBrowser.h"
#include "ui/DialogSeam.h"
#include "ui/LWServerConnection.h"
#include "ui/MainView.h"

#include <QFileInfo>

TServerRefresh::TServerRefresh(TLWServerConnection& server, IDialogSeam& dialogs, TMainView& view)
    : FServer(server), FDialogs(dialogs), FView(view)
{
}

void TServerRefresh::Execute()
{
    if (!FView.WorkingFile || FView.IsLocked || FView.CurFile.Location != TFileLocation::flLWServer)
        return;
    const QString name = QFileInfo(FView.CurFile.LocalFileName).fileName();
    QByteArray image = FServer.RefreshFile(name);
    // An empty answer is asked for once more.
    if (image.isEmpty())
        image = FServer.RefreshFile(name);
    if (image.isEmpty())
        return;
    std::unique_ptr<TPassFile> loaded;
    try {
        loaded = OpenDatabaseImage(image, FView.CurFile.Key);
    } catch (const std::exception&) {
        FDialogs.showError(LwTr("Error receiving data from the server"));
        return;
    }
    TPassFile& database = *FView.WorkingFile;
    database.Passwords.Assign(loaded->Passwords);
    database.ApplyAccessRights();
    database.LastSyncTime = TClock::Now();
    FView.Browser->RebuildTree();
    FView.UpdateActions();
}
