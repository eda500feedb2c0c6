/*
 * Runs the main window: a Home tab with a navigation list and file browser, a hidden Tools tab,
 * and one tab per open database, each holding a TMainView. OpenFileObject reuses a tab showing the
 * same display name, or downloads a remote file through the FTP, cloud or server object, adds a
 * tab and asks the view to open it. SaveFileObject writes the local copy and then uploads it. Tabs
 * are mostly changed with signals blocked, so TabControl1Change must follow to rebind CurrentView
 * and the menus. Action and timer handlers run inside guarded, which shows exception messages.
 */
#include "ui/frmMain.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "formats/DatabaseFile.h"
#include "model/PassFile.h"
#include "settings/GlobalRoutines.h"
#include "settings/Settings.h"
#include "settings/Translations.h"
#include "ui/ActionProxy.h"
#include "ui/AddonBridge.h"
#include "ui/CloudRemoteFiles.h"
#include "ui/CloudStorage.h"
#include "ui/DatabaseOpener.h"
#include "ui/DialogSeam.h"
#include "ui/FileCopy.h"
#include "ui/FtpRemoteFiles.h"
#include "ui/InputIdleWatch.h"
#include "ui/InternetServer.h"
#include "ui/LWServerConnection.h"
#include "ui/LWServerRemoteFiles.h"
#include "ui/LoginFrame.h"
#include "ui/MainMenu.h"
#include "ui/MainView.h"
#include "ui/MakerAddresses.h"
#include "ui/RecentFiles.h"
#include "ui/TranslatedText.h"
#include "ui/frmAbout.h"
#include "ui/frmFiles.h"
#include "ui/frmNewFile.h"
#include "ui/frmOptions.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Tab order the code relies on: Home first, Tools second, databases from index 2 on; viewAt and
// databaseTabCount depend on it.
constexpr int HomeTabIndex = 0;
constexpr int ToolsTabIndex = 1;
constexpr int FirstDatabaseTab = 2;
// The page number of the file browser's local page.
constexpr int LocalSystemPage = 0;

// Letters A-Z and a-z compared without case, every other character exactly.
bool sameTextAscii(const QString& a, const QString& b)
{
    // Different lengths never match; equal lengths are compared one UTF-16 unit at a time, e.g.
    // "Work.LWKE" matches "work.lwke" but "É" and "é" differ.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        // Lower-case ASCII is shifted by 32 to upper case: 'a' (97) becomes 'A' (65).
        if (x >= u'a' && x <= u'z')
            x = char16_t(x - 32);
        if (y >= u'a' && y <= u'z')
            y = char16_t(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

QString formatText(const char* text, const QString& argument)
{
    // Every "%s" in the translated text is replaced by the argument, not only the first.
    return LwTr(text).replace(QStringLiteral("%s"), argument);
}

// A reason put under a message on a line of its own; nothing when there is none.
QString lineOf(const QString& reason)
{
    return reason.isEmpty() ? QString() : QStringLiteral("\r\n") + reason;
}

} // namespace

TfrmMain::TfrmMain(const TMainFormServices& services, QWidget* parent)
    : QMainWindow(parent), FServices(services), FClipboard(services.platform.clipboard)
{
    // Settings and dialogs are dereferenced throughout without further checks, so both must be
    // present.
    Q_ASSERT(FServices.settings && FServices.dialogs);
    setObjectName(QStringLiteral("frmMain"));
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    // Timers stop first so no tick runs against views being torn down.
    TimerAutoLock->stop();
    TimerClipboard->stop();
    // The views go first: they hold databases and refer to this window.
    while (TabControl1->count() > FirstDatabaseTab) {
        // Tabs go from the last one down, so the index of each remaining tab stays valid; the
        // view's database is closed before its page is deleted.
        QWidget* page = TabControl1->widget(TabControl1->count() - 1);
        if (TMainView* view = viewAt(TabControl1->count() - 1))
            view->ClosePasswordFile();
        TabControl1->removeTab(TabControl1->count() - 1);
        delete page;
    }
    CurrentView = nullptr;
    QString error;
    // The save error is collected but not shown.
    settings().SaveSettings(&error);
}

TDialogDepth& TfrmMain::DialogDepth() const
{
    return FServices.dialogs->depth();
}

void TfrmMain::FormCreate()
{
    FStarting = true;
    IdFTP1 = new TInternetServer(settings(), dialogs(), this);
    IdFTP1->setParent(this);
    Clouds = new TCloudStorage(settings(), dialogs(), FServices.platform.urlOpener, this, FServices.cloudStores);
    // Gives the server connection the file name of the current view only when that file comes from
    // the server; otherwise an empty name.
    csNetwork2 = new TLWServerConnection(settings(), dialogs(), this, [this] {
        return CurrentView && CurrentView->CurFile.Location == TFileLocation::flLWServer
                   ? QFileInfo(CurrentView->CurFile.LocalFileName).fileName()
                   : QString();
    });
    csNetwork2->setParent(this);

    TabControl1 = new QTabWidget(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setDocumentMode(true);
    setCentralWidget(TabControl1);
    createHomeTab();
    auto* tsTools = new QWidget;
    tsTools->setObjectName(QStringLiteral("tsTools"));
    TabControl1->addTab(tsTools, LwTr("Tools"));
    // The Tools tab only holds index 1 and stays hidden.
    TabControl1->setTabVisible(ToolsTabIndex, false);
    TabControl1->setCurrentIndex(HomeTabIndex);

    TimerClipboard = new QTimer(this);
    TimerClipboard->setObjectName(QStringLiteral("TimerClipboard"));
    // Both timers tick every second; the deadlines are kept by the clipboard keeper and the idle
    // watch.
    TimerClipboard->setInterval(1000);
    connect(TimerClipboard, &QTimer::timeout, this, [this] { guarded([this] { TimerClipboardTimer(); }); });
    TimerAutoLock = new QTimer(this);
    TimerAutoLock->setObjectName(QStringLiteral("TimerAutoLock"));
    TimerAutoLock->setInterval(1000);
    connect(TimerAutoLock, &QTimer::timeout, this, [this] { guarded([this] { TimerAutoLockTimer(); }); });
    TimerCloseTab = new QTimer(this);
    TimerCloseTab->setObjectName(QStringLiteral("TimerCloseTab"));
    // startCloseTabTimer runs CloseCurrentTab 10 ms later rather than in the caller's stack; the
    // handler stops the timer, so it fires once per start.
    TimerCloseTab->setInterval(10);
    FIdleWatch = new TInputIdleWatch(this);
    connect(TimerCloseTab, &QTimer::timeout, this, [this] { guarded([this] { TimerCloseTabTimer(); }); });

    // Actions and menus must exist before the status bar setting and TabControl1Change use them.
    InitializeUI();
    // A negative port leaves the add-on bridge absent, and NotifyAddonState then does nothing.
    if (FServices.addonPort >= 0)
        WebSocketServer = new TAddonBridge(*this, quint16(FServices.addonPort));
    settings().CreateWorkingFolders();
    applyWindowGeometry();
    // Starts on the local file page.
    lbLocalClick(navigationItem(LocalSystemPage));
    UpdateLanguage();

    QCoreApplication::setApplicationName(QStringLiteral("Lockwell"));
    setWindowTitle(QStringLiteral("Lockwell"));
    // Connected last; from here on a tab chosen by the user rebinds CurrentView and the menus.
    connect(TabControl1, &QTabWidget::currentChanged, this, [this](int) { guarded([this] { TabControl1Change(); }); });
}

void TfrmMain::createHomeTab()
{
    auto* tsHome = new QWidget;
    tsHome->setObjectName(QStringLiteral("tsHome"));
    auto* row = new QHBoxLayout(tsHome);
    row->setContentsMargins(0, 0, 0, 0);
    lbNavigation = new QListWidget(tsHome);
    lbNavigation->setObjectName(QStringLiteral("lbNavigation"));
    lbNavigation->setMaximumWidth(220);
    row->addWidget(lbNavigation);
    FilesFrameHost = new QWidget(tsHome);
    FilesFrameHost->setObjectName(QStringLiteral("FilesFrameHost"));
    auto* pages = new QVBoxLayout(FilesFrameHost);
    pages->setContentsMargins(0, 0, 0, 0);
    FilesFrame = new TfrmFiles(*this, FilesFrameHost);
    pages->addWidget(FilesFrame);
    row->addWidget(FilesFrameHost, 1);
    connect(FilesFrame, &TfrmFiles::openElsewhereRequested, this, [this] { guarded([this] { acOpenFileExecute(); }); });
    connect(this, &TfrmMain::filesPageRequested, this,
            [this](int page) { guarded([this, page] { FilesFrame->SetPage(page); }); });
    // Each remote page gets its own adapter over the shared connection objects; the five cloud
    // pages share Clouds and differ only by location.
    FilesFrame->AddRemotePage(fpInternet, std::make_unique<TFtpRemoteFiles>(*IdFTP1, settings()));
    for (int page : {fpDropbox, fpGDrive, fpSkyDrive, fpBoxNet, fpHiDrive})
        FilesFrame->AddRemotePage(page, std::make_unique<TCloudRemoteFiles>(*Clouds, PageLocation(page)));
    FilesFrame->AddRemotePage(fpLWServer, std::make_unique<TLWServerRemoteFiles>(*csNetwork2, settings()));

    // Page numbers must agree with the table in OpenLastFile, where flInternet maps to page 5 and
    // flLWServer to 6 just as the FTP and server entries do here.
    const struct
    {
        const char* text;
        int page; // -1: a group header
    } entries[] = {
        {LwTrNoop("File"), -1},
        {LwTrNoop("Recent Files"), 7},
        {LwTrNoop("Storage"), -1},
        {LwTrNoop("Local System"), 0},
        {LwTrNoop("USB Storage Device"), 9},
        {LwTrNoop("Enterprise Server"), 6},
        {LwTrNoop("Dropbox"), 1},
        {LwTrNoop("Google Drive"), 2},
        {LwTrNoop("Microsoft OneDrive"), 3},
        {LwTrNoop("Box"), 4},
        {LwTrNoop("HiDrive"), 8},
        {LwTrNoop("FTP Server"), 5},
    };
    for (const auto& entry : entries) {
        auto* item = new QListWidgetItem(LwTr(entry.text), lbNavigation);
        // An entry that would lead nowhere is not offered.
        item->setHidden(entry.page >= 0 && !FilesFrame->HasPage(entry.page));
        if (entry.page < 0) {
            // Headers are enabled but not selectable and store no page, so lbLocalClick ignores
            // them.
            item->setFlags(Qt::ItemIsEnabled);
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        } else {
            item->setData(Qt::UserRole, entry.page);
        }
    }
    connect(lbNavigation, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { guarded([this, item] { lbLocalClick(item); }); });
    TabControl1->addTab(tsHome, LwTr("Home"));
}

QListWidgetItem* TfrmMain::navigationItem(int page) const
{
    // Returns the first entry storing that page; headers store none and never match; null when
    // nothing matches, which lbLocalClick accepts.
    for (int i = 0; i < lbNavigation->count(); ++i)
        if (lbNavigation->item(i)->data(Qt::UserRole) == page)
            return lbNavigation->item(i);
    return nullptr;
}

void TfrmMain::lbLocalClick(QListWidgetItem* item)
{
    // Null items and headers are ignored.
    if (!item || !item->data(Qt::UserRole).isValid())
        return;
    lbNavigation->clearSelection();
    // The list is disabled while the page changes; the Restore guard re-enables it and re-selects
    // the chosen entry on every way out, exceptions included.
    lbNavigation->setEnabled(false);
    struct Restore
    {
        TfrmMain* form;
        ~Restore()
        {
            form->lbNavigation->setEnabled(true);
            form->lbNavigation->clearSelection();
            if (form->FSelectedItem)
                form->FSelectedItem->setSelected(true);
        }
    } restore{this};
    // Remembered so Restore marks it selected again.
    FSelectedItem = item;
    // Reaches FilesFrame->SetPage through the connection made in createHomeTab, which wraps it in
    // guarded.
    emit filesPageRequested(item->data(Qt::UserRole).toInt());
}

QAction* TfrmMain::addAction(const char* name, const char* caption, const QKeySequence& shortcut)
{
    auto* a = new QAction(this);
    SetTranslatedText(*a, caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcut);
    // Actions are keyed by object name; a second action with the same name replaces the first in
    // FActions.
    FActions.insert(a->objectName(), a);
    return a;
}

QAction* TfrmMain::action(const QString& name) const
{
    // Own actions win over view proxies of the same name; null when neither has it.
    if (QAction* own = FActions.value(name))
        return own;
    for (TActionProxy* proxy : FViewItems)
        if (proxy->item()->objectName() == name)
            return proxy->item();
    return nullptr;
}

bool TfrmMain::menuOwnsShortcut(const QKeySequence& key) const
{
    for (const QAction* own : FActions)
        if (own->shortcut() == key)
            return true;
    // Proxies are checked by their design shortcut rather than the shortcut they currently show.
    for (const TActionProxy* proxy : FViewItems)
        if (proxy->designShortcut() == key)
            return true;
    return false;
}

void TfrmMain::createActions()
{
    addAction("acAbout", LwTrNoop("About Lockwell"), {});
    addAction("acPreferences", LwTrNoop("Preferences..."), QKeySequence(QStringLiteral("Ctrl+,")));
    addAction("acNewFile", LwTrNoop("New File"), QKeySequence(QStringLiteral("Shift+Ctrl+N")));
    addAction("acOpenFile", LwTrNoop("Open File"), QKeySequence(QStringLiteral("Ctrl+O")));
    addAction("acLockAll", LwTrNoop("Lock All"), QKeySequence(QStringLiteral("Shift+Ctrl+L")));
    addAction("acExit", LwTrNoop("Quit"), {});
    addAction("acViewStatusBar", LwTrNoop("Status bar"), {})->setCheckable(true);
    addAction("acOnlineSupport", LwTrNoop("Online Support"), {});
    addAction("acHomePage", LwTrNoop("Home Page"), {});
    addAction("acHide", LwTrNoop("Hide"), {});
    addAction("acHideOthers", LwTrNoop("Hide Others"), {});
    addAction("acImportFile", LwTrNoop("Import password file"), QKeySequence(QStringLiteral("Shift+Ctrl+O")));

    // Each handler runs inside guarded, so an exception becomes an error message instead of
    // leaving the slot.
    auto on = [this](const char* name, void (TfrmMain::*handler)()) {
        connect(FActions.value(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    on("acLockAll", &TfrmMain::acLockAllExecute);
    on("acViewStatusBar", &TfrmMain::acViewStatusBarExecute);
    on("acImportFile", &TfrmMain::acImportFileExecute);
    on("acOpenFile", &TfrmMain::acOpenFileExecute);
    on("acOnlineSupport", &TfrmMain::acOnlineSupportExecute);
    on("acHomePage", &TfrmMain::acHomePageExecute);
    // Quit and Hide go straight to the window's slots, outside guarded.
    connect(action(QStringLiteral("acExit")), &QAction::triggered, this, &QWidget::close);
    connect(action(QStringLiteral("acHide")), &QAction::triggered, this, &QWidget::showMinimized);

    on("acNewFile", &TfrmMain::acNewFileExecute);
    on("acAbout", &TfrmMain::acAboutExecute);
    on("acPreferences", &TfrmMain::acPreferencesExecute);
    // The desktop offers no way to hide the other applications.
    action(QStringLiteral("acHideOthers"))->setVisible(false);
    action(QStringLiteral("acHideOthers"))->setEnabled(false);
}

void TfrmMain::createMenus()
{
    // Gives the menus by name and the proxies that forward view actions; TabControl1Change and
    // followViewMenus look these menus up by name and dereference them without checks.
    TMainMenu menu = BuildMainMenu(*menuBar(), FActions, this);
    FMenus = menu.menus;
    FViewItems = menu.viewItems;
}

void TfrmMain::InitializeUI()
{
    createActions();
    createMenus();
    for (QAction* a : std::as_const(FActions))
        a->setToolTip(a->text());

    FStatusLabel = new QLabel(this);
    FStatusLabel->setObjectName(QStringLiteral("lblStatus"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(FStatusLabel, 1);

    setWindowTitle(QStringLiteral("Lockwell"));
    action(QStringLiteral("acViewStatusBar"))->setChecked(settings().ViewStatusBar);
    statusBar()->setVisible(settings().ViewStatusBar);
    // Binds the menus to the current tab, at this point none, so the database menus start
    // disabled.
    TabControl1Change();
}

void TfrmMain::applyWindowGeometry()
{
    const TSettings& s = settings();
    setMinimumSize(TSettings::MinWindowExtent, TSettings::MinWindowExtent);
    // Stored sizes below the minimum are raised to it, e.g. a stored width of 0 opens at
    // MinWindowExtent.
    setGeometry(s.LastLeft, s.LastTop, std::max(s.LastWidth, TSettings::MinWindowExtent),
                std::max(s.LastHeight, TSettings::MinWindowExtent));
    // State 2 restores maximized and 1 minimized; any other value leaves the window normal.
    if (s.LastWindowState == 2)
        setWindowState(Qt::WindowMaximized);
    else if (s.LastWindowState == 1)
        setWindowState(Qt::WindowMinimized);
}

void TfrmMain::storeWindowGeometry()
{
    TSettings& s = settings();
    // A maximized or minimized window keeps the geometry it returns to.
    const QRect r = (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) ? normalGeometry() : geometry();
    // An invalid rectangle leaves the stored position and size alone, but the state below is still
    // updated.
    if (r.isValid()) {
        s.LastLeft = r.left();
        s.LastTop = r.top();
        s.LastWidth = std::max(r.width(), TSettings::MinWindowExtent);
        s.LastHeight = std::max(r.height(), TSettings::MinWindowExtent);
    }
    // Minimized is tested first, so a window flagged both minimized and maximized stores 1.
    if (windowState() & Qt::WindowMinimized)
        s.LastWindowState = 1;
    else if (windowState() & Qt::WindowMaximized)
        s.LastWindowState = 2;
    else
        s.LastWindowState = 0;
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Only a visible window stores geometry, so moves and resizes made while hidden or being built
    // leave the stored values alone.
    if (isVisible())
        storeWindowGeometry();
}

void TfrmMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (isVisible())
        storeWindowGeometry();
}

void TfrmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isVisible())
        storeWindowGeometry();
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Start-up work is posted to run after the first show completes; later shows find FStarting
    // false and post nothing.
    if (FStarting)
        QTimer::singleShot(0, this, [this] {
            guarded([this] { FormShow(); });
            // Emitted even when FormShow failed, since guarded has already handled its exception.
            emit started();
        });
}

void TfrmMain::FormShow()
{
    TabControl1Change();
    // The last file is opened only on the first show and only when the settings ask for it.
    if (FStarting && settings().UseLastFileAtStart) {
        FStarting = false;
        OpenLastFile();
    }
    FStarting = false;
}

void TfrmMain::OpenLastFile()
{
    const TSettings& s = settings();
    if (s.LastFileName.isEmpty())
        return;
    // Reset so no field from an earlier open carries over.
    ScratchFile = TCurFile();
    ScratchFile.DisplayFileName = s.LastFileName;
    ScratchFile.LocalFileName = s.LocalCopyPath(s.LastFileName);
    ScratchFile.Location = s.LastLocation;
    const struct
    {
        TFileLocation location;
        int page;
    } pages[] = {{TFileLocation::flLocal, 0},   {TFileLocation::flInternet, 5},    {TFileLocation::flLWServer, 6},
                 {TFileLocation::flDropbox, 1}, {TFileLocation::flGoogleDrive, 2}, {TFileLocation::flOneDrive, 3},
                 {TFileLocation::flBoxNet, 4},  {TFileLocation::flHiDrive, 8}};
    // Selects the navigation page of the file's location; a location absent from the table, such
    // as flUSB, keeps the current page.
    for (const auto& p : pages) {
        if (p.location != ScratchFile.Location)
            continue;
        lbLocalClick(navigationItem(p.page));
    }
    // Opened whether or not a page matched.
    OpenFileObject(ScratchFile);
    // Opening may have signed in to the file's location: its page lists it now.
    FilesFrame->acRefreshExecute();
}

int TfrmMain::databaseTabCount() const
{
    // Clamped at 0 should fewer than the two fixed tabs exist.
    return std::max(0, TabControl1->count() - FirstDatabaseTab);
}

TMainView* TfrmMain::viewAt(int tabIndex) const
{
    if (tabIndex < FirstDatabaseTab || tabIndex >= TabControl1->count())
        return nullptr;
    QWidget* page = TabControl1->widget(tabIndex);
    // The view is a direct child of its page, where InitializeTab puts it; the fixed tabs give
    // null.
    return page ? page->findChild<TMainView*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget* TfrmMain::InitializeTab(const TCurFile& file)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsDatabase"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new TMainView(*this, page);
    layout->addWidget(view);
    // The Edit menu's submenus follow the view as its list changes, not only when the tab changes.
    connect(view, &TMainView::actionsUpdated, this, [this, view] {
        if (view == CurrentView)
            followViewMenus();
    });
    view->CurFile = file;
    view->ParentTab = page;
    // Local and USB files show only their file name as caption; remote files show the whole
    // display name.
    const bool localFile = file.Location == TFileLocation::flLocal || file.Location == TFileLocation::flUSB;
    const QString caption = localFile ? QFileInfo(file.DisplayFileName).fileName() : file.DisplayFileName;
    // Blocked so adding the tab emits no currentChanged; callers set the current tab and call
    // TabControl1Change themselves.
    const QSignalBlocker block(TabControl1);
    TabControl1->addTab(page, caption);
    // CurrentView points at the new view even before its tab is current.
    CurrentView = view;
    return page;
}

QWidget* TfrmMain::FindTabByDisplayName(const QString& name) const
{
    // viewAt returns null for the fixed tabs, so only database tabs are compared; both CurFile and
    // LockedFile names count, case-insensitive for ASCII only.
    for (int i = 1; i < TabControl1->count(); ++i) {
        const TMainView* view = viewAt(i);
        if (!view)
            continue;
        if (sameTextAscii(view->CurFile.DisplayFileName, name) || sameTextAscii(view->LockedFile.DisplayFileName, name))
            return TabControl1->widget(i);
    }
    return nullptr;
}

void TfrmMain::OpenFileObject(TCurFile& file)
{
    try {
        // A file already open is only brought to the front; nothing is downloaded again.
        if (QWidget* existing = FindTabByDisplayName(file.DisplayFileName)) {
            const QSignalBlocker block(TabControl1);
            TabControl1->setCurrentWidget(existing);
            TabControl1Change();
            return;
        }
        switch (file.Location) {
        case TFileLocation::flLocal:
        case TFileLocation::flUSB:
            // A missing local or USB file is reported before any tab is created.
            if (!QFileInfo::exists(file.DisplayFileName))
                throw ELWException(formatText(LwTrNoop("Could not access file \"%s\""), file.DisplayFileName));
            break;
        case TFileLocation::flInternet:
            // The remote name is the file-name part of the local copy path, e.g. a copy at
            // docs/work.lwke is fetched as work.lwke.
            file.RemoteFileName = QFileInfo(file.LocalFileName).fileName();
            // A cancelled sign-in or transfer ends here; a failure has been shown already.
            if (!IdFTP1->DownloadFromInternet(file.RemoteFileName, true, false))
                return;
            break;
        case TFileLocation::flDropbox:
        case TFileLocation::flGoogleDrive:
        case TFileLocation::flOneDrive:
        case TFileLocation::flBoxNet:
        case TFileLocation::flHiDrive:
            file.RemoteFileName = QFileInfo(file.LocalFileName).fileName();
            // Unlike FTP and server failures, a cloud failure is reported here, with the cloud's
            // last error on its own line.
            if (!Clouds->DownloadFromCloud(file.Location, file.RemoteFileName, true, false))
                throw ELWException(
                    formatText(LwTrNoop("Could not access the remote file \"%s\""), file.DisplayFileName) +
                    lineOf(Clouds->lastError()));
            break;
        case TFileLocation::flLWServer:
            file.RemoteFileName = QFileInfo(file.LocalFileName).fileName();
            if (!csNetwork2->DownloadFromLWServer(file.RemoteFileName, true, false))
                return;
            break;
        default:
            // A location no transfer serves.
            throw ELWException(formatText(LwTrNoop("Could not access the remote file \"%s\""), file.DisplayFileName));
        }
        // A tab is added only once the file is on disk locally.
        QWidget* page = InitializeTab(file);
        {
            const QSignalBlocker block(TabControl1);
            TabControl1->setCurrentWidget(page);
        }
        TabControl1Change();
        try {
            // A server database needs no login of its own: its key comes from the password the server took.
            if (CurrentView && file.Location == TFileLocation::flLWServer)
                CurrentView->OpenPasswordFile(file, csNetwork2->OpenDownloadedDatabase(file));
            else if (CurrentView)
                CurrentView->PasswordPrompt(file);
        } catch (...) {
            // A file this program cannot read leaves no tab behind: the error is shown and nothing stays open.
            CloseCurrentTab();
            throw;
        }
    } catch (const ELWException& e) {
        // ELWException shows its message, EAbort ends silently, any other std::exception shows its
        // what() text; other exceptions propagate to the caller.
        dialogs().showError(e.message());
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        dialogs().showError(QString::fromUtf8(e.what()));
    }
}

bool TfrmMain::SaveFileObject(const TCurFile& file, const TPassFile& database)
{
    TDialogDepthGuard depth(DialogDepth());
    try {
        const QString folder = QFileInfo(file.LocalFileName).absolutePath();
        // mkpath also succeeds when the folder already exists, so failure means it cannot be made.
        if (!QDir().mkpath(folder))
            throw ELWException(formatText(LwTrNoop("Could not access file \"%s\""), file.LocalFileName));
        // Only kinds of file this program writes are saved; anything else must not pass for saved.
        if (file.FileType != ftLWKD && file.FileType != ftLWKE && file.FileType != ftLWKX)
            throw ELWException(LwTr("Unknown or not supported data format."));
        // The local file is written first for every location; the switch only decides whether it
        // is also uploaded.
        SaveDatabase(database, file);
        switch (file.Location) {
        case TFileLocation::flLocal:
        case TFileLocation::flUSB:
        // Local, USB and server files get no upload here.
        case TFileLocation::flLWServer:
            break;
        case TFileLocation::flInternet:
            // The local copy is saved either way; the reason says what became of the server's file.
            if (!IdFTP1->UploadToInternet(file.LocalFileName, false))
                throw ELWException(formatText(LwTrNoop("Failed to upload \"%s\""), file.DisplayFileName) +
                                   lineOf(IdFTP1->lastError()));
            break;
        case TFileLocation::flDropbox:
        case TFileLocation::flGoogleDrive:
        case TFileLocation::flOneDrive:
        case TFileLocation::flBoxNet:
        case TFileLocation::flHiDrive:
            if (!Clouds->UploadToCloud(file.Location, file.LocalFileName, false))
                throw ELWException(formatText(LwTrNoop("Failed to upload \"%s\""), file.DisplayFileName) +
                                   lineOf(Clouds->lastError()));
            break;
        default:
            // A location no transfer serves; the local copy is saved.
            throw ELWException(formatText(LwTrNoop("Failed to upload \"%s\""), file.DisplayFileName));
        }
        return true;
    } catch (...) {
        // ELWException failures are shown as messages, others are dropped; callers such as
        // acNewFileExecute stop on false.
        ApplicationException(std::current_exception());
        return false;
    }
}

void TfrmMain::CloseCurrentTab()
{
    // Without a current view only the menus are refreshed.
    if (TMainView* view = CurrentView) {
        view->ClosePasswordFile();
        QWidget* page = view->ParentTab;
        {
            const QSignalBlocker block(TabControl1);
            TabControl1->removeTab(TabControl1->indexOf(page));
            // Selection moves to the first database tab when any remain, otherwise to Home,
            // whichever tab was closed.
            TabControl1->setCurrentIndex(databaseTabCount() > 0 ? FirstDatabaseTab : HomeTabIndex);
        }
        // Cleared before the page, and the view with it, is deleted.
        CurrentView = nullptr;
        delete page;
    }
    TabControl1Change();
}

void TfrmMain::TabControl1Change()
{
    // Null on Home or Tools, which takes the else branch below.
    CurrentView = viewAt(TabControl1->currentIndex());
    if (QAction* lockAll = action(QStringLiteral("acLockAll")))
        lockAll->setEnabled(databaseTabCount() > 0);
    QMenu* password = FMenus.value(QStringLiteral("miPassword"));
    QMenu* edit = FMenus.value(QStringLiteral("miEdit"));
    QMenu* add = FMenus.value(QStringLiteral("miAdd"));
    QMenu* customFields = FMenus.value(QStringLiteral("miCustomFields"));
    if (TMainView* view = CurrentView) {
        view->UpdateActions();
        if (view->isLoginShowing())
            view->LoginFrame->cbAuthenticationTypeChange();
        password->menuAction()->setEnabled(true);
        edit->menuAction()->setEnabled(true);
        for (TActionProxy* proxy : std::as_const(FViewItems))
            proxy->bind(view->action(proxy->viewActionName()));
        followViewMenus();
        // Custom Fields opens only when it has items.
        customFields->menuAction()->setEnabled(!customFields->actions().isEmpty());
    } else {
        for (TActionProxy* proxy : std::as_const(FViewItems))
            proxy->unbind();
        // Add is disabled here; with a view its state is set in followViewMenus.
        add->menuAction()->setEnabled(false);
        password->menuAction()->setEnabled(false);
        edit->menuAction()->setEnabled(false);
    }
    // Add-on clients hear of every tab change.
    NotifyAddonState();
}

void TfrmMain::NotifyAddonState()
{
    if (WebSocketServer)
        WebSocketServer->NotifyAddonState();
}

void TfrmMain::followViewMenus()
{
    TMainView* view = CurrentView;
    if (!view)
        return;
    QAction* newFolder = view->action(QStringLiteral("acNewFolder"));
    // A view without a New Folder action disables the folder menu.
    FMenus.value(QStringLiteral("miFolder"))->menuAction()->setEnabled(newFolder && newFolder->isEnabled());
    // "Add" opens only where an entry class can be made: a submenu of disabled items is no way forward.
    QMenu* add = FMenus.value(QStringLiteral("miAdd"));
    const QList<QAction*> classes = add->actions();
    add->menuAction()->setEnabled(view->NewItemMenuEnabled() && std::any_of(classes.begin(), classes.end(),
                                                                            [](QAction* a) { return a->isEnabled(); }));
}

void TfrmMain::AddToMRUList(const QString& name)
{
    ::AddToMRUList(settings().MRU, name);
}

void TfrmMain::DeleteFromMRUList(const QString& name)
{
    ::DeleteFromMRUList(settings().MRU, name);
}

void TfrmMain::acLockAllExecute()
{
    // Runs from the last tab down; views already locked are skipped.
    for (int i = TabControl1->count() - 1; i >= FirstDatabaseTab; --i) {
        TMainView* view = viewAt(i);
        if (view && !view->IsLocked)
            view->acLockExecute();
    }
}

void TfrmMain::ClipboardCopy(const QString& text, const QString& what, bool secret)
{
    FClipboard.CopyToClipboard(text, secret);
    FStatusLabel->setText(formatText(LwTrNoop("%s copied into Clipboard."), what));
    // The countdown restarts for each copy; the timer runs only when startCountdown returns true
    // for the current auto-clear settings.
    TimerClipboard->stop();
    if (FClipboard.startCountdown(settings().AutoClearClipboard, settings().AutoClearInterval))
        TimerClipboard->start();
}

void TfrmMain::TimerClipboardTimer()
{
    const TClipboardKeeper::TTick tick = FClipboard.tick();
    if (tick.stopTimer)
        TimerClipboard->stop();
    // The status line shows the keeper's text for this tick.
    FStatusLabel->setText(tick.status);
}

void TfrmMain::TimerAutoLockTimer()
{
    const TSettings& s = settings();
    // With auto-lock off the timer keeps ticking but does nothing.
    if (!s.LockInactiveProgram)
        return;
    // Whole day numbers and their fractions together, so the idle time does not jump at midnight.
    if (FIdleWatch->idleMilliseconds() > double(s.LockInactiveInterval) * 60000.0) {
        // Stopped after locking; only enableAutoLock starts it again.
        TimerAutoLock->stop();
        acLockAllExecute();
    }
}

void TfrmMain::TimerCloseTabTimer()
{
    TimerCloseTab->stop();
    CloseCurrentTab();
}

void TfrmMain::enableAutoLock()
{
    TimerAutoLock->start();
}

void TfrmMain::startCloseTabTimer()
{
    TimerCloseTab->start();
}

void TfrmMain::ApplicationException(std::exception_ptr error)
{
    // A null pointer means there is no error.
    if (!error)
        return;
    try {
        std::rethrow_exception(error);
    } catch (const ELWException& e) {
        dialogs().showError(e.message());
    } catch (...) {
        // Anything else that reaches the top is dropped without a message.
    }
}

void TfrmMain::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (...) {
        // Catches everything, so no exception leaves a slot or timer handler.
        ApplicationException(std::current_exception());
    }
}

IServerOperations& TfrmMain::serverOperations()
{
    return *csNetwork2;
}

const TEntryServerCalls* TfrmMain::entryServerCalls() const
{
    return &csNetwork2->entryCalls();
}

ISyncServer* TfrmMain::syncServer() const
{
    return csNetwork2;
}

TServerImport TfrmMain::serverImport() const
{
    return csNetwork2->importCall();
}

void TfrmMain::saveSettings()
{
    QString error;
    // Unlike the destructor, a failed save here becomes an exception carrying the error text.
    if (!settings().SaveSettings(&error))
        throw ELWException(error);
}

void TfrmMain::acViewStatusBarExecute()
{
    TSettings& s = settings();
    s.ViewStatusBar = !s.ViewStatusBar;
    action(QStringLiteral("acViewStatusBar"))->setChecked(s.ViewStatusBar);
    statusBar()->setVisible(s.ViewStatusBar);
}

namespace {
QStringList openFileFilters()
{
    return {LwTr("Lockwell Databases (*.lwke *.lwkd)"), LwTr("Portable Password Files (*.lwkx)"),
            LwTr("All Lockwell Files (*.lwke *.lwkd *.lwkx *.bckd *.bckx *.lwk8 *.lwk7 *.lwk6)")};
}
} // namespace

void TfrmMain::acOpenFileExecute()
{
    TDialogDepthGuard depth(DialogDepth());
    const QString chosen = dialogs().openFileName(LwTr("Open File"), settings().DocumentsFolder, openFileFilters());
    // A cancelled dialog gives an empty name and opens nothing.
    if (!chosen.isEmpty())
        OpenLocalFile(chosen);
}

void TfrmMain::OpenLocalFile(const QString& path)
{
    ScratchFile = TCurFile();
    // The absolute path lets FindTabByDisplayName match the same file however it was reached.
    ScratchFile.DisplayFileName = QFileInfo(path).absoluteFilePath();
    ScratchFile.LocalFileName = ScratchFile.DisplayFileName;
    ScratchFile.Location = TFileLocation::flLocal;
    OpenFileObject(ScratchFile);
}

void TfrmMain::acImportFileExecute()
{
    TDialogDepthGuard depth(DialogDepth());
    const QString chosen =
        dialogs().openFileName(LwTr("Import password file"), settings().DocumentsFolder, openFileFilters());
    if (chosen.isEmpty())
        return;
    // Only a database this program reads is copied in; anything else is refused before the documents folder is
    // touched.
    TCurFile probe;
    probe.DisplayFileName = chosen;
    probe.LocalFileName = chosen;
    // Runs before any copy; the documents folder is touched only when it returns.
    RecogniseDatabaseFile(opener(), probe);
    const QString target = QDir(settings().DocumentsFolder).filePath(QFileInfo(chosen).fileName());
    // A file chosen inside the documents folder is opened in place, with no copy and no replace
    // question.
    if (QFileInfo(chosen).absoluteFilePath() != QFileInfo(target).absoluteFilePath()) {
        if (QFileInfo::exists(target)) {
            // Anything but Yes keeps the existing file and opens nothing.
            if (dialogs().messageDlg(formatText(LwTrNoop("Do you want to replace the existing file \"%s\"?"), target),
                                     mtConfirmation, MsgButtons::YesNo) != mrYes)
                return;
        }
        CopyFileOver(chosen, target);
    }
    // Shows the local page, where the copy now lies, before opening it.
    lbLocalClick(navigationItem(LocalSystemPage));
    OpenLocalFile(target);
}

void TfrmMain::acOnlineSupportExecute()
{
    if (FServices.platform.urlOpener)
        OpenURL(*FServices.platform.urlOpener, QString::fromLatin1(OnlineSupportAddress));
}

void TfrmMain::acHomePageExecute()
{
    if (FServices.platform.urlOpener)
        OpenURL(*FServices.platform.urlOpener, QString::fromLatin1(HomePageAddress));
}

void TfrmMain::acAboutExecute()
{
    TfrmAbout::Execute(dialogs(), FServices.platform.urlOpener, this);
}

void TfrmMain::acPreferencesExecute()
{
    // A cancelled options dialog changes nothing; after OK the language is applied and pending
    // events run before the settings are saved, which can throw.
    if (!TfrmOptions::Execute(dialogs(), settings(), TfrmOptions::pgGeneral, this))
        return;
    UpdateLanguage();
    QCoreApplication::processEvents();
    saveSettings();
}

void TfrmMain::UpdateLanguage()
{
    if (!FServices.translations)
        return;
    // Kept to detect a switch back to English.
    const QString previous = FServices.translations->Code();
    FServices.translations->Apply(LanguageCodeFor(settings().LanguageUI));
    // Also back to English, or the menu would keep the texts of the language left.
    if (FServices.translations->Code() != QLatin1String("en") || previous != FServices.translations->Code())
        UpdateMainMenu();
}

void TfrmMain::UpdateMainMenu()
{
    RetranslateActions(*this);
    // Only proxies with a translation key get their design text retranslated.
    for (TActionProxy* proxy : std::as_const(FViewItems))
        if (const QByteArray key = TranslationKey(*proxy->item()); !key.isEmpty())
            proxy->setDesignText(LwTr(key.constData()));
}

void TfrmMain::acNewFileExecute()
{
    TDialogDepthGuard depth(DialogDepth());
    TCurFile file;
    std::unique_ptr<TPassFile> database;
    // Cancelling the new-file dialog leaves no file and no tab.
    if (!TfrmNewFile::Run(dialogs(), settings(), settings().DocumentsFolder, file, database, this))
        return;
    // Written first, through the same road as every save, so that a tab only ever shows a database on disk.
    if (!SaveFileObject(file, *database))
        return;
    FilesFrame->acRefreshExecute();
    QWidget* page = InitializeTab(file);
    {
        const QSignalBlocker block(TabControl1);
        TabControl1->setCurrentWidget(page);
    }
    TabControl1Change();
    if (CurrentView)
        CurrentView->OpenPasswordFile(file, std::move(database));
    // Run again after opening, so menus and add-on state follow the view once its database is
    // loaded.
    TabControl1Change();
}
