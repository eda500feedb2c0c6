#include "ui/FilesActionRules.h"

#include "crypto/LWException.h"

#include <array>

namespace {

struct TPageInfo
{
    TFileLocation location;
    const char* caption;
    TFilesPageKind kind;
};

const std::array<TPageInfo, FilesPageCount> Pages = {{
    {TFileLocation::flLocal, "Local System", pkFolder},
    {TFileLocation::flDropbox, "Dropbox", pkRemote},
    {TFileLocation::flGoogleDrive, "Google Drive", pkRemote},
    {TFileLocation::flOneDrive, "OneDrive / OneDrive for Business", pkRemote},
    {TFileLocation::flBoxNet, "Box", pkRemote},
    {TFileLocation::flInternet, "FTP Server", pkRemote},
    {TFileLocation::flLWServer, "Enterprise Server", pkRemote},
    {TFileLocation::flLocal, "Recent Files", pkRecent},
    {TFileLocation::flHiDrive, "HiDrive", pkRemote},
    {TFileLocation::flUSB, "USB Storage Device", pkFolder},
}};

const TPageInfo& info(int page)
{
    return Pages.at(page >= 0 && page < FilesPageCount ? page : fpLocal);
}

} // namespace

bool PageHasLocation(int page)
{
    return page >= 0 && page < FilesPageCount && page != fpRecent;
}

TFileLocation PageLocation(int page)
{
    return info(page).location;
}

int LocationPage(TFileLocation location)
{
    for (int page = 0; page < FilesPageCount; ++page)
        if (PageHasLocation(page) && Pages[page].location == location)
            return page;
    return fpLocal;
}

QString PageCaption(int page)
{
    return LwTr(info(page).caption);
}

TFilesPageKind PageKind(int page)
{
    return info(page).kind;
}

TFilesActionStates FilesActionStates(const TFilesActionState& state)
{
    TFilesActionStates s;
    const TFilesPageKind kind = PageKind(state.Page);
    const bool connected = state.Connected && kind != pkRecent;
    s.Back = kind == pkFolder && state.CanBack;
    s.Forward = kind == pkFolder && state.CanForward;
    s.Refresh = connected;
    s.New = connected && state.Writable;
    s.Delete = connected && state.Writable && state.RowSelected;
    s.SignOut = kind == pkRemote && connected;
    s.SignIn = kind == pkRemote && !connected;
    s.Import = kind == pkFolder && connected;
    s.Export = kind == pkFolder && state.FileRowSelected;
    s.ClearRecent = kind == pkRecent && state.RecentRows;
    return s;
}
