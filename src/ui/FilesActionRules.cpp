/*
 * Keeps one table of the browser's pages, from which every page query reads, and derives the
 * enabled actions from a snapshot of the page state. Page numbers outside the range fall back to
 * the local page.
 */
#include "ui/FilesActionRules.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"

#include <array>

namespace {

struct TPageInfo
{
    TFileLocation location;
    const char* caption;
    TFilesPageKind kind;
    const char* tabName;
    const char* listName;
};

// The row order must follow TFilesPage, since a page number indexes this array directly.
const std::array<TPageInfo, FilesPageCount> Pages = {{
    {TFileLocation::flLocal, LwTrNoop("Local System"), pkFolder, "tsLocal", "lvDevice"},
    {TFileLocation::flDropbox, LwTrNoop("Dropbox"), pkRemote, "tsDropbox", "lvDropbox"},
    {TFileLocation::flGoogleDrive, LwTrNoop("Google Drive"), pkRemote, "tsGDrive", "lvGDrive"},
    {TFileLocation::flOneDrive, LwTrNoop("OneDrive / OneDrive for Business"), pkRemote, "tsSkyDrive", "lvSkyDrive"},
    {TFileLocation::flBoxNet, LwTrNoop("Box"), pkRemote, "tsBoxNet", "lvBoxNet"},
    {TFileLocation::flInternet, LwTrNoop("FTP Server"), pkRemote, "tsInternet", "lvInternet"},
    {TFileLocation::flLWServer, LwTrNoop("Enterprise Server"), pkRemote, "tsLWServer", "lvLWServer"},
    {TFileLocation::flLocal, LwTrNoop("Recent Files"), pkRecent, "tsRecent", "lvRecent"},
    {TFileLocation::flHiDrive, LwTrNoop("HiDrive"), pkRemote, "tsHiDrive", "lvHiDrive"},
    {TFileLocation::flUSB, LwTrNoop("USB Storage Device"), pkFolder, "tsUSB", "lvUSB"},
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
    // Captions are stored untranslated and passed through LwTr on each call.
    return LwTr(info(page).caption);
}

QString PageTabName(int page)
{
    return QString::fromLatin1(info(page).tabName);
}

QString PageListName(int page)
{
    return QString::fromLatin1(info(page).listName);
}

TFilesPageKind PageKind(int page)
{
    return info(page).kind;
}

TFilesActionStates FilesActionStates(const TFilesActionState& state)
{
    TFilesActionStates s;
    const TFilesPageKind kind = PageKind(state.Page);
    // The recent page never counts as connected, so Refresh, New and Delete stay off there.
    const bool connected = state.Connected && kind != pkRecent;
    s.Back = kind == pkFolder && state.CanBack;
    s.Forward = kind == pkFolder && state.CanForward;
    s.Refresh = connected;
    s.New = connected && state.Writable;
    // A folder page deletes files, never folders.
    s.Delete = connected && state.Writable && (kind == pkFolder ? state.FileRowSelected : state.RowSelected);
    // SignIn and SignOut are never on together: on remote pages the connected flag picks one of
    // them.
    s.SignOut = kind == pkRemote && connected;
    s.SignIn = kind == pkRemote && !connected;
    s.Import = kind == pkFolder && connected;
    // Export needs only a selected file, not a connected page.
    s.Export = kind == pkFolder && state.FileRowSelected;
    s.ClearRecent = kind == pkRecent && state.RecentRows;
    return s;
}
