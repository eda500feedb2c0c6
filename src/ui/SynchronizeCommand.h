#pragma once

class TfrmMain;
class TMainView;
class ISyncServer;
struct TSyncSide;

// The view's database as one side of a transfer between databases.
TSyncSide SyncSideOf(TMainView& view);

// The view's "Synchronize" command: the user chooses a second open database, the two are compared and the chosen
// actions applied; each run saves both files, or neither. Afterwards both views show their databases as they now
// are.
//
// Server databases receive their changes through an ISyncServer, which the server client provides; until it is
// given one, the command refuses them, as it refuses databases that are not local files (their upload is not part
// of this window yet).
class TSynchronizeCommand
{
public:
    TSynchronizeCommand(TfrmMain& form, TMainView& view, ISyncServer* server = nullptr);

    void Execute();

private:
    // The tab of the second database the user chose, or null.
    TMainView* choosePartner();
    // Says why `view`'s database cannot take part, or nothing when it can.
    bool refused(const TMainView& view);
    void run(TMainView& partner);

    TfrmMain& FForm;
    TMainView& FView;
    ISyncServer* FServer;
};
