#pragma once

#include "formats/CurFile.h"
#include "ui/FilesActionRules.h"

#include <QMap>
#include <QStyle>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class IRemoteFiles;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolBar;
class TFileList;
class TLocalFilesPage;
class TRecentFilesPage;
class TRemoteFilesPage;
class TfrmMain;

// The mount points of the removable volumes to offer on the USB page.
using TVolumeLister = std::function<QStringList()>;
// The volumes mounted where the desktop mounts removable media (below /media and /run/media).
QStringList MountedRemovableVolumes();

// The file browser on the Home tab: one page per location (the local disk, a USB drive, the remote locations whose
// pages were added, the recently used databases), chosen by the navigation list. From it the user opens a
// database, makes a new one, deletes a file, copies files in and out of a folder, and signs in to and off from a
// remote location. It keeps no data beyond what it shows; opening and saving go through the main window.
class TfrmFiles : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmFiles(TfrmMain& main, QWidget* parent = nullptr);
    ~TfrmFiles() override;

    // Adds the page of a remote location (fpInternet, a cloud page or fpLWServer) over `source`.
    void AddRemotePage(int page, std::unique_ptr<IRemoteFiles> source);
    bool HasPage(int page) const;
    // Shows a page (PageControlChange): its location, picture and caption, then lists it. A page that does not
    // exist is ignored.
    void SetPage(int page);
    int Page() const { return FPage; }
    TFileLocation CurrentLocation() const { return FCurrentLocation; }
    // The USB page lists the volumes this gives (the removable media of the system by default).
    void SetVolumeLister(TVolumeLister lister);

    // A file name no row of `location`'s page shows, for a file about to be added there.
    QString GetUniqueExists(TFileLocation location, const QString& fileName) const;

    // The list of the page shown.
    QListWidget* CurrentList() const;
    void UpdateActions();

    void acBackExecute();
    void acForwardExecute();
    void acUpExecute();
    void acRefreshExecute();
    void acNewExecute();
    void acDeleteExecute();
    void acImportFileExecute();
    void acExportFileExecute();
    void acServerLoginExecute();
    void acServerLogoffExecute();
    void acClearREcentExecute();
    // Opens the chosen row: a folder is shown, a file opened in a tab.
    void btnOpenClick();
    void cbVolumeChange();

    QLabel* Image1;
    QLabel* lblLocation;
    QProgressBar* aniProgress;
    QStackedWidget* PageControl;
    TLocalFilesPage* LocalPage = nullptr;
    TLocalFilesPage* UsbPage = nullptr;
    QComboBox* cbVolume = nullptr;
    TRecentFilesPage* RecentPage = nullptr;
    QMap<int, TRemoteFilesPage*> RemotePages;
    QWidget* layFileBox;
    QLabel* lblFileName;
    QLineEdit* edtFileName;
    QComboBox* cbFilter;
    QPushButton* btnOpen;

    QAction* acBack;
    QAction* acForward;
    QAction* acRefresh;
    QAction* acNew;
    QAction* acDelete;
    QAction* acServerLogin;
    QAction* acServerLogoff;
    QAction* acUp;
    QAction* acClearREcent;
    QAction* acExportFile;
    QAction* acImportFile;

signals:
    // "Open" without a chosen row on a folder page: the user is to pick a database anywhere.
    void openElsewhereRequested();

private:
    QAction* makeAction(const char* name, const char* caption, QStyle::StandardPixmap icon);
    void addPage(int page, QWidget* content, std::initializer_list<QAction*> actions);
    void createFolderPages();
    TLocalFilesPage* folderPage() const;
    TRemoteFilesPage* remotePage() const;
    // Lists the page shown, with the activity indicator over it.
    void refreshPage();
    // The selected row of the page shown (never a header).
    QListWidgetItem* selectedRow() const;
    void lvChange();
    // Whether a tab has the file `name` of `location` open (or locked).
    bool isOpenInATab(TFileLocation location, const QString& name) const;
    // Runs `work`, handing what it throws to the main window's error handler.
    void guarded(const std::function<void()>& work);

    TfrmMain& FMain;
    QMap<int, QWidget*> FPages;
    int FPage = -1;
    TFileLocation FCurrentLocation = TFileLocation::flLocal;
    TVolumeLister FVolumeLister;
    std::vector<std::unique_ptr<IRemoteFiles>> FSources;
};
