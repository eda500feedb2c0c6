#pragma once

#include "settings/FileLocation.h"

#include <QString>

// The pages of the file browser, numbered as the Home tab's navigation list chooses them. The USB page is the
// browser's own addition after the others.
enum TFilesPage : int {
    fpLocal = 0,
    fpDropbox = 1,
    fpGDrive = 2,
    fpSkyDrive = 3,
    fpBoxNet = 4,
    fpInternet = 5,
    fpLWServer = 6,
    fpRecent = 7,
    fpHiDrive = 8,
    fpUSB = 9,
};
inline constexpr int FilesPageCount = 10;

// The location a page lists; the recent page has none (it keeps the location shown before).
bool PageHasLocation(int page);
TFileLocation PageLocation(int page);
// The page of a location.
int LocationPage(TFileLocation location);
// The caption of a page ("Local System", "FTP Server", ...), and the object names of its tab and its list.
QString PageCaption(int page);
QString PageTabName(int page);
QString PageListName(int page);

// The kinds of page, by what their rows are.
enum TFilesPageKind { pkFolder, pkRemote, pkRecent };
TFilesPageKind PageKind(int page);

// What the action states depend on.
struct TFilesActionState
{
    int Page = fpLocal;
    // A folder page with its folder at hand, or a remote page signed in.
    bool Connected = false;
    // The page's location takes new files and deletions (a server that hands databases out does not).
    bool Writable = true;
    bool RowSelected = false;
    // The selected row is a file of a folder page (not a folder).
    bool FileRowSelected = false;
    bool CanBack = false;
    bool CanForward = false;
    bool RecentRows = false;
};

struct TFilesActionStates
{
    bool Back = false;
    bool Forward = false;
    bool Refresh = false;
    bool New = false;
    bool Delete = false;
    bool SignIn = false;  // enabled and visible
    bool SignOut = false; // enabled and visible
    bool Import = false;
    bool Export = false;
    bool ClearRecent = false;
};

TFilesActionStates FilesActionStates(const TFilesActionState& state);
