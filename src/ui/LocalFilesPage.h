#pragma once

#include "ui/FolderHistory.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class TFileList;

// A folder page of the file browser: the folders and files of one folder inside a root folder (the documents
// folder on the local page, a removable volume on the USB page), with the path box and the folder history. The
// page never shows a folder outside its root. It only lists; the browser opens, creates and deletes.
class TLocalFilesPage : public QWidget
{
    Q_OBJECT
public:
    // `listName` names the list ("lvDevice" on the local page).
    TLocalFilesPage(const QString& listName, QWidget* parent = nullptr);

    // The root: the page shows it now and never leaves it. An empty root shows nothing.
    void SetRoot(const QString& root);
    QString Root() const { return FRoot; }
    // The filter for the file rows (TFileFilter).
    void SetFilter(int filter) { FFilter = filter; }
    // The folder shown, as a clean absolute path.
    QString Folder() const { return FFolder; }

    // Lists the folder in the path box (put back to the root when it lies outside) and records it in the history.
    // A folder that does not exist leaves the list as it was.
    void Load();
    // Shows `folder` in the path box and loads it; the way forward is ended.
    void ShowFolder(const QString& folder);
    void Back();
    void Forward();
    // The parent folder, while the folder shown lies inside the root.
    void Up();
    bool CanUp() const { return FCanUp; }
    const TFolderHistory& History() const { return FHistory; }

    // The row above the list: the path box, after whatever the page's owner puts in front of it.
    QHBoxLayout* layPath;
    QComboBox* edtPath;
    TFileList* List;
    QLabel* lblEmpty;

signals:
    // The list was filled again.
    void loaded();

private:
    // The user typed or picked a folder.
    void edtPathChange();
    void setPathText(const QString& text);
    // Shows a folder taken from the history (nothing for an empty one) without ending the way forward.
    void showFromHistory(const QString& folder);

    QString FRoot;
    QString FFolder;
    int FFilter = 0;
    bool FPathChanging = false;
    bool FCanUp = false;
    TFolderHistory FHistory;
};
