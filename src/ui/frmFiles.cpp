/*
 * A file browser frame in the main window, made of stacked pages: a local documents folder, a
 * removable-volume folder, recent files, and remote locations added through AddRemotePage. SetPage
 * makes a page current, sets the location used for new and opened files, and lists its contents.
 * Selection changes feed lvChange and UpdateActions, which derives the enabled state of the shared
 * toolbar actions through FilesActionStates. Commands run through the main window's guarded
 * wrapper. Opening builds a TCurFile in FMain.ScratchFile and passes it to OpenFileObject; new,
 * delete, import and export act on the current folder or remote source.
 */
#include "ui/frmFiles.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "model/PassFile.h"
#include "settings/Settings.h"
#include "ui/DialogSeam.h"
#include "ui/FileCopy.h"
#include "ui/FileList.h"
#include "ui/FileRows.h"
#include "ui/LocalFilesPage.h"
#include "ui/MainView.h"
#include "ui/RecentFilesPage.h"
#include "ui/RemoteFiles.h"
#include "ui/RemoteFilesPage.h"
#include "ui/TranslatedText.h"
#include "ui/frmMain.h"
#include "ui/frmNewFile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString formatText(const char* text, const QString& argument)
{
    // Translates first, then replaces every %s as literal text, as in File "%s" already exists.
    // with the file's name.
    return LwTr(text).replace(QStringLiteral("%s"), argument);
}

// The picture of a page, from the style's own set so that it follows the desktop's look.
QIcon pageIcon(int page)
{
    QStyle* style = QApplication::style();
    switch (page) {
    case fpLocal:
        return style->standardIcon(QStyle::SP_DirHomeIcon);
    case fpUSB:
        return style->standardIcon(QStyle::SP_DriveFDIcon);
    case fpRecent:
        return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    // Every remaining page, that is each remote location, shows the network drive picture.
    default:
        return style->standardIcon(QStyle::SP_DriveNetIcon);
    }
}

// The files of the database opened by a view, when it has one.
bool describesFile(const TCurFile& file, TFileLocation location, const QString& name)
{
    // flLocal and flUSB count as one location, so a database open from a removable drive also
    // matches a row of the same name on the local page.
    const auto local = [](TFileLocation l) { return l == TFileLocation::flLocal || l == TFileLocation::flUSB; };
    const bool sameLocation = file.Location == location || (local(file.Location) && local(location));
    // Only the file name part is compared, ignoring case and folder, so an open C:/a/Pass.db
    // matches the row pass.db in any folder. An empty LocalFileName never matches.
    return !file.LocalFileName.isEmpty() && sameLocation &&
           QFileInfo(file.LocalFileName).fileName().compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

// Returns the root paths of valid, ready volumes mounted under /media/ or /run/media/; other
// mounts are left out, and the list is empty when none qualify.
QStringList MountedRemovableVolumes()
{
    QStringList volumes;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() &&
            (root.startsWith(QStringLiteral("/media/")) || root.startsWith(QStringLiteral("/run/media/"))))
            volumes << root;
    }
    return volumes;
}

TfrmFiles::TfrmFiles(TfrmMain& main, QWidget* parent)
    : QWidget(parent), FMain(main), FVolumeLister(&MountedRemovableVolumes)
{
    setObjectName(QStringLiteral("FilesFrame"));
    acBack = makeAction("acBack", LwTrNoop("Back"), QStyle::SP_ArrowBack);
    acForward = makeAction("acForward", LwTrNoop("Forward"), QStyle::SP_ArrowForward);
    acRefresh = makeAction("acRefresh", LwTrNoop("Refresh"), QStyle::SP_BrowserReload);
    acNew = makeAction("acNew", LwTrNoop("New"), QStyle::SP_FileIcon);
    acDelete = makeAction("acDelete", LwTrNoop("Delete"), QStyle::SP_TrashIcon);
    acServerLogin = makeAction("acServerLogin", LwTrNoop("Sign in"), QStyle::SP_DialogYesButton);
    acServerLogoff = makeAction("acServerLogoff", LwTrNoop("Sign Out"), QStyle::SP_DialogNoButton);
    acUp = makeAction("acUp", LwTrNoop("Level Up"), QStyle::SP_FileDialogToParent);
    acClearREcent = makeAction("acClearREcent", LwTrNoop("Clear recent files"), QStyle::SP_DialogResetButton);
    acExportFile = makeAction("acExportFile", LwTrNoop("Export"), QStyle::SP_DialogSaveButton);
    acImportFile = makeAction("acImportFile", LwTrNoop("Import"), QStyle::SP_DialogOpenButton);
    // The table pairs each action with its handler so that all of them are connected the same way
    // below.
    const struct
    {
        QAction* action;
        void (TfrmFiles::*handler)();
    } handlers[] = {
        {acBack, &TfrmFiles::acBackExecute},
        {acForward, &TfrmFiles::acForwardExecute},
        {acRefresh, &TfrmFiles::acRefreshExecute},
        {acNew, &TfrmFiles::acNewExecute},
        {acDelete, &TfrmFiles::acDeleteExecute},
        {acServerLogin, &TfrmFiles::acServerLoginExecute},
        {acServerLogoff, &TfrmFiles::acServerLogoffExecute},
        {acUp, &TfrmFiles::acUpExecute},
        {acClearREcent, &TfrmFiles::acClearREcentExecute},
        {acExportFile, &TfrmFiles::acExportFileExecute},
        {acImportFile, &TfrmFiles::acImportFileExecute},
    };
    for (const auto& h : handlers) {
        connect(h.action, &QAction::triggered, this,
                [this, handler = h.handler] { guarded([this, handler] { (this->*handler)(); }); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 6, 8, 0);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Page pictures come in different sizes; the caption stays in one place.
    Image1->setFixedSize(32, 32);
    Image1->setAlignment(Qt::AlignCenter);
    lblLocation = new QLabel(this);
    lblLocation->setObjectName(QStringLiteral("lblLocation"));
    lblLocation->setTextFormat(Qt::PlainText);
    QFont bold = lblLocation->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lblLocation->setFont(bold);
    aniProgress = new QProgressBar(this);
    aniProgress->setObjectName(QStringLiteral("aniProgress"));
    // A 0..0 range makes the bar a busy indicator; it stays hidden except while refreshPage runs.
    aniProgress->setRange(0, 0);
    aniProgress->setMaximumWidth(120);
    aniProgress->setTextVisible(false);
    aniProgress->hide();
    header->addWidget(Image1);
    header->addWidget(lblLocation, 1);
    header->addWidget(aniProgress);
    layout->addLayout(header);

    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl, 1);

    layFileBox = new QWidget(this);
    layFileBox->setObjectName(QStringLiteral("layFileBox"));
    auto* fileBox = new QHBoxLayout(layFileBox);
    fileBox->setContentsMargins(8, 0, 8, 6);
    lblFileName = new QLabel(LwTr("File Name:"), layFileBox);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    edtFileName = new QLineEdit(layFileBox);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    edtFileName->setPlaceholderText(LwTr("File Name"));
    cbFilter = new QComboBox(layFileBox);
    cbFilter->setObjectName(QStringLiteral("cbFilter"));
    cbFilter->addItems(FileFilterCaptions());
    cbFilter->setCurrentIndex(ffDatabases);
    btnOpen = new QPushButton(LwTr("Open"), layFileBox);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnOpen->setToolTip(LwTr("Open the chosen database, or choose one elsewhere"));
    // Enter in the name box triggers Open.
    btnOpen->setDefault(true);
    fileBox->addWidget(lblFileName);
    fileBox->addWidget(edtFileName, 1);
    fileBox->addWidget(cbFilter);
    fileBox->addWidget(btnOpen);
    layout->addWidget(layFileBox);
    lblFileName->setBuddy(edtFileName);

    // Changing the filter lists the current page again under the new filter.
    connect(cbFilter, &QComboBox::currentIndexChanged, this, [this](int) { guarded([this] { acRefreshExecute(); }); });
    connect(btnOpen, &QPushButton::clicked, this, [this] { guarded([this] { btnOpenClick(); }); });

    // The folder pages must exist before LocalPage is used below. Remote pages are not present
    // yet; they arrive later through AddRemotePage.
    createFolderPages();
    RecentPage = new TRecentFilesPage(this);
    connect(RecentPage->lvRecent, &QListWidget::itemActivated, this, [this] { guarded([this] { btnOpenClick(); }); });
    connect(RecentPage->lvRecent, &QListWidget::itemSelectionChanged, this, &TfrmFiles::UpdateActions);
    addPage(fpRecent, RecentPage, {acClearREcent});
    LocalPage->SetRoot(FMain.settings().DocumentsFolder);
    // Opening on the local page lists the documents folder set just above.
    SetPage(fpLocal);
}

// The pages go before the sources they list.
TfrmFiles::~TfrmFiles()
{
    // Remote pages refer to IRemoteFiles objects owned by FSources. Child widgets would otherwise
    // be deleted by the QWidget base destructor, which runs after the members, FSources included,
    // are destroyed, so PageControl and its pages are deleted first.
    delete PageControl;
}

QAction* TfrmFiles::makeAction(const char* name, const char* caption, QStyle::StandardPixmap icon)
{
    auto* action = new QAction(style()->standardIcon(icon), QString(), this);
    // The caption is passed untranslated and translated by SetTranslatedText; the tooltip below
    // copies the resulting text.
    SetTranslatedText(*action, caption);
    action->setObjectName(QString::fromLatin1(name));
    // Actions without a hint of their own show their caption.
    action->setToolTip(action->text());
    return action;
}

// Each page is a widget holding a toolbar of the given actions above the content, which is
// reparented into it. One QAction can sit on several pages' toolbars, so its enabled state is
// shared across pages. FPages maps the page id to this widget for SetPage.
void TfrmFiles::addPage(int page, QWidget* content, std::initializer_list<QAction*> actions)
{
    auto* tab = new QWidget(PageControl);
    tab->setObjectName(PageTabName(page));
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(tab);
    bar->setObjectName(PageTabName(page) + QStringLiteral("ToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(20, 20));
    for (QAction* action : actions)
        bar->addAction(action);
    layout->addWidget(bar);
    content->setParent(tab);
    layout->addWidget(content, 1);
    PageControl->addWidget(tab);
    FPages.insert(page, tab);
}

void TfrmFiles::createFolderPages()
{
    for (int page : {fpLocal, fpUSB}) {
        auto* folderPage = new TLocalFilesPage(PageListName(page), this);
        connect(folderPage->List, &QListWidget::itemActivated, this, [this] { guarded([this] { btnOpenClick(); }); });
        connect(folderPage->List, &QListWidget::itemSelectionChanged, this, [this] {
            lvChange();
            UpdateActions();
        });
        connect(folderPage, &TLocalFilesPage::loaded, this, &TfrmFiles::UpdateActions);
        // Both folder pages get the same navigation and file actions.
        addPage(page, folderPage, {acBack, acForward, acUp, acRefresh, acNew, acDelete, acImportFile, acExportFile});
        if (page == fpUSB) {
            cbVolume = new QComboBox(folderPage);
            cbVolume->setObjectName(QStringLiteral("cbVolume"));
            cbVolume->setMinimumContentsLength(10);
            cbVolume->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            auto* label = new QLabel(LwTr("Drive:"), folderPage);
            label->setBuddy(cbVolume);
            folderPage->layPath->insertWidget(0, label);
            folderPage->layPath->insertWidget(1, cbVolume);
            // activated fires only on a user's choice, not on the programmatic changes made in
            // cbVolumeChange.
            connect(cbVolume, &QComboBox::activated, this, [this](int) { guarded([this] { cbVolumeChange(); }); });
            UsbPage = folderPage;
        } else {
            LocalPage = folderPage;
        }
    }
}

void TfrmFiles::AddRemotePage(int page, std::unique_ptr<IRemoteFiles> source)
{
    // A null source, a page that is not of the remote kind, or a page id already present is
    // ignored and the source dropped.
    if (!source || PageKind(page) != pkRemote || FPages.contains(page))
        return;
    // The frame owns the source, and the page keeps a reference to it.
    FSources.push_back(std::move(source));
    IRemoteFiles& files = *FSources.back();
    auto* remote = new TRemoteFilesPage(files, PageListName(page), this);
    // The style's pictures may be small; the panel shows its picture large.
    remote->Image2->setPixmap(
        pageIcon(page).pixmap(64, 64).scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    connect(remote->List, &QListWidget::itemActivated, this, [this] { guarded([this] { btnOpenClick(); }); });
    connect(remote->List, &QListWidget::itemSelectionChanged, this, [this] {
        lvChange();
        UpdateActions();
    });
    connect(remote, &TRemoteFilesPage::signInRequested, this, [this] { guarded([this] { acServerLoginExecute(); }); });
    // Read-only sources get no New or Delete on their toolbar.
    if (files.Writable())
        addPage(page, remote, {acRefresh, acNew, acDelete, acServerLogin, acServerLogoff});
    else
        addPage(page, remote, {acRefresh, acServerLogin, acServerLogoff});
    RemotePages.insert(page, remote);
}

bool TfrmFiles::HasPage(int page) const
{
    return FPages.contains(page);
}

void TfrmFiles::SetVolumeLister(TVolumeLister lister)
{
    FVolumeLister = std::move(lister);
}

void TfrmFiles::guarded(const std::function<void()>& work)
{
    FMain.guarded(work);
}

TLocalFilesPage* TfrmFiles::folderPage() const
{
    // Null on the recent and remote pages.
    return FPage == fpLocal ? LocalPage : FPage == fpUSB ? UsbPage : nullptr;
}

TRemoteFilesPage* TfrmFiles::remotePage() const
{
    // Null when the current page has no remote page.
    return RemotePages.value(FPage);
}

QListWidget* TfrmFiles::CurrentList() const
{
    if (TLocalFilesPage* page = folderPage())
        return page->List;
    if (TRemoteFilesPage* page = remotePage())
        return page->List;
    return FPage == fpRecent ? RecentPage->lvRecent : nullptr;
}

QListWidgetItem* TfrmFiles::selectedRow() const
{
    // Null when the current list is not a TFileList or the page has none, and then no row counts
    // as selected.
    auto* list = qobject_cast<TFileList*>(CurrentList());
    return list ? list->SelectedRow() : nullptr;
}

void TfrmFiles::SetPage(int page)
{
    // Unknown page ids are ignored, so the current page stays as it was.
    if (!HasPage(page))
        return;
    FPage = page;
    PageControl->setCurrentWidget(FPages.value(page));
    // Pages without a location keep the previous one; for instance, the recent page leaves it at
    // the folder or remote page shown before.
    if (PageHasLocation(page))
        FCurrentLocation = PageLocation(page);
    FMain.ScratchFile.Location = FCurrentLocation;
    Image1->setPixmap(pageIcon(page).pixmap(32, 32));
    lblLocation->setText(PageCaption(page));
    // The server hands out whole databases by name; there is nothing to type or filter there.
    const bool fileBox = page != fpLWServer;
    lblFileName->setVisible(fileBox);
    edtFileName->setVisible(fileBox);
    cbFilter->setVisible(fileBox);
    // The removable page re-reads the volume list, which also lists the chosen volume.
    if (page == fpUSB)
        cbVolumeChange();
    else
        refreshPage();
}

void TfrmFiles::cbVolumeChange()
{
    // The chosen root is kept so that the same volume can be reselected after the list is rebuilt;
    // signals are blocked while the combo box is cleared and refilled.
    const QString chosen = cbVolume->currentData().toString();
    const QSignalBlocker block(cbVolume);
    cbVolume->clear();
    for (const QString& root : FVolumeLister ? FVolumeLister() : QStringList()) {
        const QString name = QFileInfo(root).fileName();
        // Shows the last part of the root, so /media/user/STICK shows STICK; a root with no last
        // part, such as /, shows its full native path.
        cbVolume->addItem(name.isEmpty() ? QDir::toNativeSeparators(root) : name, root);
        cbVolume->setItemData(cbVolume->count() - 1, QDir::toNativeSeparators(root), Qt::ToolTipRole);
    }
    // A volume that disappeared gives findData -1, which becomes 0, the first volume. With no
    // volumes at all, the root read below is empty.
    cbVolume->setCurrentIndex(std::max(0, cbVolume->findData(chosen)));
    const QString root = cbVolume->currentData().toString();
    // SetRoot is called only when the cleaned path differs from the page's root; otherwise the
    // same root is simply listed again.
    if (QDir::cleanPath(root) != UsbPage->Root())
        UsbPage->SetRoot(root);
    else
        refreshPage();
}

void TfrmFiles::refreshPage()
{
    aniProgress->show();
    // The indicator is drawn before a slow listing starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Its destructor hides the indicator and updates the actions on every exit, including when a
    // listing throws.
    struct Stop
    {
        TfrmFiles* frame;
        ~Stop()
        {
            frame->aniProgress->hide();
            frame->UpdateActions();
        }
    } stop{this};
    if (TLocalFilesPage* page = folderPage()) {
        page->SetFilter(cbFilter->currentIndex());
        page->Load();
    } else if (TRemoteFilesPage* page = remotePage()) {
        page->Refresh(cbFilter->currentIndex());
    } else if (FPage == fpRecent) {
        RecentPage->Load(FMain.settings().MRU, FMain.settings().DocumentsFolder);
    }
}

// Gathers the current page's state and lets FilesActionStates decide the other actions' states,
// while Up is set directly from the folder page. A folder page counts as connected when it has a
// folder, and a remote page when its source is signed in. RecentRows comes from the recent list
// whatever page is current.
void TfrmFiles::UpdateActions()
{
    TFilesActionState state;
    state.Page = FPage;
    const QListWidgetItem* row = selectedRow();
    state.RowSelected = row != nullptr;
    if (TLocalFilesPage* page = folderPage()) {
        state.Connected = !page->Folder().isEmpty();
        state.FileRowSelected = row && TFileList::RowTag(row) != TFileList::FolderTag;
        state.CanBack = page->History().CanBack();
        state.CanForward = page->History().CanForward();
        acUp->setEnabled(page->CanUp());
    } else if (TRemoteFilesPage* page = remotePage()) {
        state.Connected = page->Source().SignedIn();
        state.Writable = page->Source().Writable();
    }
    state.RecentRows = RecentPage->lvRecent->count() > 0;
    const TFilesActionStates s = FilesActionStates(state);
    acBack->setEnabled(s.Back);
    acForward->setEnabled(s.Forward);
    acRefresh->setEnabled(s.Refresh);
    acNew->setEnabled(s.New);
    acDelete->setEnabled(s.Delete);
    acServerLogin->setEnabled(s.SignIn);
    acServerLogin->setVisible(s.SignIn);
    acServerLogoff->setEnabled(s.SignOut);
    acServerLogoff->setVisible(s.SignOut);
    acImportFile->setEnabled(s.Import);
    acExportFile->setEnabled(s.Export);
    acClearREcent->setEnabled(s.ClearRecent);
}

void TfrmFiles::lvChange()
{
    // Rows of a remote location carry their service's item and show their name in the box only when opened.
    const QListWidgetItem* row = selectedRow();
    // Only folder pages copy the selected name into the box.
    if (row && folderPage())
        edtFileName->setText(TFileList::RowName(row));
}

void TfrmFiles::acBackExecute()
{
    if (TLocalFilesPage* page = folderPage())
        page->Back();
}

void TfrmFiles::acForwardExecute()
{
    if (TLocalFilesPage* page = folderPage())
        page->Forward();
}

void TfrmFiles::acUpExecute()
{
    if (TLocalFilesPage* page = folderPage())
        page->Up();
}

void TfrmFiles::acRefreshExecute()
{
    if (FPage == fpUSB)
        cbVolumeChange();
    else
        refreshPage();
}

void TfrmFiles::btnOpenClick()
{
    QListWidgetItem* row = selectedRow();
    TLocalFilesPage* folder = folderPage();
    // With nothing selected, a folder page asks for a file elsewhere; remote and recent pages do
    // nothing.
    if (!row) {
        if (folder)
            emit openElsewhereRequested();
        return;
    }
    const QString name = TFileList::RowName(row);
    // A folder row is entered only if it is still a directory on disk.
    if (folder && TFileList::RowTag(row) == TFileList::FolderTag) {
        const QString sub = QDir(folder->Folder()).absoluteFilePath(name);
        if (QFileInfo(sub).isDir())
            folder->ShowFolder(sub);
        return;
    }
    TCurFile file;
    if (folder) {
        edtFileName->setText(name);
        file.DisplayFileName = QDir(folder->Folder()).absoluteFilePath(name);
        file.LocalFileName = file.DisplayFileName;
        file.Location = FCurrentLocation;
    } else if (TRemoteFilesPage* remote = remotePage()) {
        edtFileName->setText(name);
        file = remote->Source().FileObject(name);
    } else {
        const QString entry = TRecentFilesPage::RowEntry(row);
        file.DisplayFileName = entry;
        file.LocalFileName = FMain.settings().LocalCopyPath(entry);
        file.Location = LocationOfAddress(entry);
    }
    // The description is kept in the main window's ScratchFile, and that is what gets opened.
    FMain.ScratchFile = file;
    FMain.OpenFileObject(FMain.ScratchFile);
}

void TfrmFiles::acNewExecute()
{
    if (!acNew->isEnabled())
        return;
    TRemoteFilesPage* remote = remotePage();
    TLocalFilesPage* folder = folderPage();
    if (!remote && !folder)
        return;
    // A remote page's new database is first created in that location's cache folder.
    const QString target = folder ? folder->Folder() : FMain.settings().CacheFolderPath(FCurrentLocation);
    TCurFile file;
    std::unique_ptr<TPassFile> database;
    if (!TfrmNewFile::Run(FMain.dialogs(), FMain.settings(), target, file, database, this, CalibratedIterations,
                          FCurrentLocation))
        return;
    const QString name = QFileInfo(file.LocalFileName).fileName();
    if (remote) {
        // A new database never replaces one the location already has.
        if (remote->List->RowNames().contains(name, Qt::CaseInsensitive))
            throw ELWException(formatText(LwTrNoop("File \"%s\" already exists."), name));
        const TCurFile address = remote->Source().FileObject(name);
        file.DisplayFileName = address.DisplayFileName;
        file.LocalFileName = address.LocalFileName;
        file.RemoteFileName = address.RemoteFileName;
    }
    file.Location = FCurrentLocation;
    // Only a successful save lists the page again and shows the new name.
    if (FMain.SaveFileObject(file, *database)) {
        acRefreshExecute();
        edtFileName->setText(name);
    }
}

// Checks both the file each tab's view has open and the file it holds locked; tabs without a view
// are skipped.
bool TfrmFiles::isOpenInATab(TFileLocation location, const QString& name) const
{
    for (int i = 0; i < FMain.TabControl1->count(); ++i) {
        const TMainView* view = FMain.viewAt(i);
        if (view && (describesFile(view->CurFile, location, name) || describesFile(view->LockedFile, location, name)))
            return true;
    }
    return false;
}

void TfrmFiles::acDeleteExecute()
{
    QListWidgetItem* row = selectedRow();
    if (!row || !acDelete->isEnabled())
        return;
    if (!FMain.dialogs().confirm(LwTr("Do you really want to delete the selected file?")))
        return;
    // Clears the list's selection on every exit after confirmation, including the refusal below.
    struct ClearSelection
    {
        QListWidget* list;
        ~ClearSelection() { list->clearSelection(); }
    } clear{CurrentList()};
    const QString name = TFileList::RowName(row);
    // The database a tab has open is never deleted under it.
    if (isOpenInATab(FCurrentLocation, name))
        return;
    if (TLocalFilesPage* folder = folderPage()) {
        // Folder rows are never deleted. A file's row goes only after QFile::remove succeeds, so a
        // failed removal leaves the list unchanged.
        if (TFileList::RowTag(row) != TFileList::FolderTag && QFile::remove(QDir(folder->Folder()).filePath(name)))
            delete row;
    } else if (TRemoteFilesPage* remote = remotePage()) {
        const TRemoteFileItem* item = remote->ItemOf(row);
        // The row goes only after the source reports the deletion.
        if (item && remote->Source().Delete(*item))
            remote->RemoveRow(row);
    }
}

void TfrmFiles::acImportFileExecute()
{
    TLocalFilesPage* folder = folderPage();
    if (!folder || !acImportFile->isEnabled())
        return;
    TDialogDepthGuard depth(FMain.DialogDepth());
    const QString chosen =
        FMain.dialogs().openFileName(LwTr("Import"), FMain.settings().DocumentsFolder, DatabaseFileFilters());
    if (chosen.isEmpty())
        return;
    // The import keeps the chosen file's own name inside the current folder and replaces an
    // existing file only after a Yes.
    const QString target = QDir(folder->Folder()).filePath(QFileInfo(chosen).fileName());
    if (QFileInfo::exists(target) &&
        !FMain.dialogs().confirm(formatText(LwTrNoop("Do you want to replace the existing file \"%s\"?"), target)))
        return;
    CopyFileOver(chosen, target);
    folder->Load();
}

void TfrmFiles::acExportFileExecute()
{
    TLocalFilesPage* folder = folderPage();
    QListWidgetItem* row = selectedRow();
    if (!folder || !row || TFileList::RowTag(row) == TFileList::FolderTag)
        return;
    TDialogDepthGuard depth(FMain.DialogDepth());
    const QString name = TFileList::RowName(row);
    const QString chosen =
        FMain.dialogs().saveFileName(LwTr("Export"), FMain.settings().DocumentsFolder, DatabaseFileFilters(), name);
    if (chosen.isEmpty())
        return;
    // The copy keeps the kind of the file it copies.
    const QFileInfo picked(chosen);
    const QString suffix = QFileInfo(name).suffix();
    // The picked base name gets the source's suffix: exporting a.db as /tmp/b.txt writes
    // /tmp/b.db. A source without a suffix gives just /tmp/b.
    const QString target =
        picked.dir().filePath(picked.completeBaseName() + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
    // The chooser asked about the name it showed; a different name that is taken is asked about here.
    if (target != picked.absoluteFilePath() && QFileInfo::exists(target) &&
        !FMain.dialogs().confirm(formatText(LwTrNoop("Do you want to replace the existing file \"%s\"?"), target)))
        return;
    // The copy is made from the selected file in the current folder.
    CopyFileOver(QDir(folder->Folder()).filePath(name), target);
}

void TfrmFiles::acServerLoginExecute()
{
    // Its destructor updates the actions on every exit, whether or not signing in succeeded.
    struct Update
    {
        TfrmFiles* frame;
        ~Update() { frame->UpdateActions(); }
    } update{this};
    // The page is listed again only after a successful sign-in.
    if (TRemoteFilesPage* remote = remotePage(); remote && remote->Source().SignIn())
        refreshPage();
}

void TfrmFiles::acServerLogoffExecute()
{
    TRemoteFilesPage* remote = remotePage();
    if (!remote)
        return;
    // Signing off is followed by a listing whatever its outcome.
    remote->Source().SignOff();
    refreshPage();
}

void TfrmFiles::acClearREcentExecute()
{
    if (!FMain.dialogs().confirm(LwTr("Do you really want to clear the recent files list?")))
        return;
    // Empties the stored recent list; refreshPage then lists the current page, which is the recent
    // page where this action sits.
    FMain.settings().MRU.clear();
    refreshPage();
}

// Picks the rows the page for `location` currently shows; a location with no page gives an empty
// list. UniqueShownName then works from those names and `fileName`.
QString TfrmFiles::GetUniqueExists(TFileLocation location, const QString& fileName) const
{
    QStringList shown;
    if (location == TFileLocation::flLocal)
        shown = LocalPage->List->RowNames();
    else if (location == TFileLocation::flUSB)
        shown = UsbPage->List->RowNames();
    else if (TRemoteFilesPage* remote = RemotePages.value(LocationPage(location)))
        shown = remote->List->RowNames();
    return UniqueShownName(shown, fileName);
}
