#pragma once

class TMainView;
class TfrmMain;

// "Refresh" of a view on a Lockwell Server database: the database is downloaded again and its tree replaced by the
// server's, keeping the view's key. Nothing happens for any other database or a locked one.
class TServerRefresh
{
public:
    TServerRefresh(TfrmMain& form, TMainView& view);
    // A download that is refused or cancelled ends the command (a refusal raised, a lost session shown as "Not
    // connected to server."); a download that does not read leaves the tree as it was and says so.
    void Execute();

private:
    TfrmMain& FForm;
    TMainView& FView;
};
