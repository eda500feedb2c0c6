#pragma once

#include <QString>
#include <QStringList>

class TfrmMain;
class TInfo2Item;
class TPassFile;

// What the window is to show for a picture of it: a database opened in a tab (its login frame, or with a password
// the open database) and which list the main view shows. Used by the program's screenshot options.
struct TScreenshotScene
{
    QString OpenFile; // a local database file; empty: the window as it starts
    QString KeyFile;  // key file for the login, when the database uses one
    bool Login = false;
    // "folder:A/B" (folders from the top level, "/" between them), "favorites", "trash", "search:TEXT", or empty
    // for the database's top level.
    QString Show;
    // Entries ("Folder/Name") shown as favourites; marked in memory only, the file is not changed.
    QStringList Favorites;
    // The Home tab's file-browser page to show: "local", "usb", "recent" or "ftp"; empty: the page it starts with.
    QString HomePage;
    // Folders the USB page offers as its volumes instead of the system's removable media.
    QStringList Volumes;
    // A pop-up menu opened over the view: "list" (on the first entry of the list), "tree" or "new"; or "drag", the
    // first entry of the list dragged over the tree; empty: none.
    // The picture is then taken of the screen, where the pop-up is a window of its own.
    QString Popup;
};

// The file-browser page a scene's HomePage names, or -1.
int SceneHomePage(const QString& name);

// The entry or folder at `path` ("A/B/Name", letter case ignored), or null.
TInfo2Item* ItemAtPath(const TPassFile& database, const QString& path);

// Checks the form of `show` without a database; empty when it is one of the forms above.
QString CheckSceneShow(const QString& show);

// Sets the window up as `scene` asks: opens the file in a tab, logs in with `password` (wiped here) when
// scene.Login, marks the favourites and chooses the list. Returns an error text, empty on success.
QString ApplyScreenshotScene(TfrmMain& form, const TScreenshotScene& scene, QString password);
