#pragma once

#include "formats/CurFile.h"
#include "platform/PlatformServices.h"
#include "ui/ClipboardKeeper.h"
#include "ui/CloudStoreFactory.h"
#include "ui/DialogDepth.h"
#include "ui/EntryClipboard.h"
#include "ui/EntryEditContext.h"
#include "ui/ServerImport.h"
#include "ui/ServerOperations.h"

#include <QHash>
#include <QMainWindow>
#include <exception>
#include <functional>

class IDatabaseOpener;
class IDialogSeam;
class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QTabWidget;
class QTimer;
class TActionProxy;
class TAddonBridge;
class TCloudStorage;
class TInputIdleWatch;
class ISyncServer;
class TInternetServer;
class TLWServerConnection;
class TfrmFiles;
class TMainView;
class TSettings;
class TTranslations;
class TPassFile;

// What the main window stands on; every pointer is owned elsewhere and outlives the window.
struct TMainFormServices
{
    TSettings* settings = nullptr;         // required
    IDialogSeam* dialogs = nullptr;        // required; its dialog depth is the window's DialogDepth
    PlatformServices platform;             // clipboard and URL opener are used; either may be null
    IDatabaseOpener* opener = nullptr;     // null: databases cannot be opened in this build
    int addonPort = -1;                    // the add-on service's port on 127.0.0.1; -1: no service, 0: any free port
    TCloudStoreFactory cloudStores;        // empty: the real services' adapters
    TTranslations* translations = nullptr; // the language switch; null: the texts keep the installed language
};

// The program's main window: the tab strip with the Home tab and one tab per open database, the main menu that
// follows the active tab, the status bar with the clipboard countdown, the inactivity lock, the recently-used list
// and the top-level error handler.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(const TMainFormServices& services, QWidget* parent = nullptr);
    // Saves the settings (FormDestroy).
    ~TfrmMain() override;

    TSettings& settings() const { return *FServices.settings; }
    IDialogSeam& dialogs() const { return *FServices.dialogs; }
    IDatabaseOpener* opener() const { return FServices.opener; }
    const PlatformServices& platform() const { return FServices.platform; }
    TDialogDepth& DialogDepth() const;
    TClipboardKeeper& clipboard() { return FClipboard; }
    // The entries marked by Cut or Copy in any tab, and the server calls of the view commands.
    TEntryClipboard& entryClipboard() { return FEntryClipboard; }
    IServerOperations& serverOperations();

    // The view of the active tab, or null on the Home tab.
    TMainView* CurrentView = nullptr;
    // Hands a file description to OpenFileObject and the login; every producer clears it before filling it.
    TCurFile ScratchFile;

    // Tabs. Index 0 is Home, 1 the never-visible Tools tab, 2 and above the databases.
    QTabWidget* TabControl1;
    int databaseTabCount() const;
    TMainView* viewAt(int tabIndex) const;
    // Adds a tab with a new view for `file`, makes it the current view and returns the tab's page.
    QWidget* InitializeTab(const TCurFile& file);
    // The tab whose view has `name` as its open or locked display name (ASCII letters compared without case).
    QWidget* FindTabByDisplayName(const QString& name) const;
    // Activates the tab of an already open file; otherwise checks the file, opens a tab and shows the login. A
    // file that cannot be read is reported and leaves no tab.
    void OpenFileObject(TCurFile& file);
    // Opens the local database at `path` where it lies (a relative path is taken from the current folder).
    void OpenLocalFile(const QString& path);
    void CloseCurrentTab();
    // Writes `database` to its local file and returns it to its location; true on success. A failure is shown by
    // the top-level handler and leaves the previous file in place.
    bool SaveFileObject(const TCurFile& file, const TPassFile& database);
    // Follows the active tab: current view, menu binding, Lock All.
    void TabControl1Change();

    void AddToMRUList(const QString& name);
    void DeleteFromMRUList(const QString& name);
    void acLockAllExecute();

    // Puts text on the clipboard for the user: shows "<what> copied into Clipboard." and (re)starts the countdown.
    void ClipboardCopy(const QString& text, const QString& what, bool secret = true);
    // Timer handlers, public so tests can drive them tick by tick.
    void TimerClipboardTimer();
    void TimerAutoLockTimer();
    void TimerCloseTabTimer();
    void enableAutoLock();
    void startCloseTabTimer();

    // The top-level error handler: the program's own errors are shown as a warning with one "Close" button, any
    // other error is dropped without a message.
    void ApplicationException(std::exception_ptr error);
    // Runs `work`, handing anything it throws to ApplicationException.
    void guarded(const std::function<void()>& work);

    // Home-tab navigation: selects a storage page of the file browser.
    void lbLocalClick(QListWidgetItem* item);
    // The navigation entry of a file-browser page.
    QListWidgetItem* navigationItem(int page) const;

    // Writes the settings; a failure is shown as a warning.
    void saveSettings();

    // Installs the table of the language LanguageUI (or the system) chooses and translates the menu again.
    void UpdateLanguage();
    // Looks the caption of every menu item up again; an item bound to a view's action shows that action's caption.
    void UpdateMainMenu();

    // The browser add-on service (null when the window runs without one), and the state broadcast to the add-ons.
    TAddonBridge* WebSocketServer = nullptr;
    void NotifyAddonState();

    // The main form's own actions and the menu items bound to view actions, by object name.
    QAction* action(const QString& name) const;
    // Whether the main menu carries `key` (for one of its own actions or an item that stands for a view action): a
    // view leaves such keys to the menu, so that each key has one owner.
    bool menuOwnsShortcut(const QKeySequence& key) const;
    QLabel* statusLabel() const { return FStatusLabel; }
    QTimer* TimerClipboard;
    QTimer* TimerAutoLock;
    QTimer* TimerCloseTab;
    QListWidget* lbNavigation;
    QWidget* FilesFrameHost;
    // The file browser on the Home tab.
    TfrmFiles* FilesFrame;
    // The FTP connection: sign-in, listing, download and upload of databases on an Internet server.
    TInternetServer* IdFTP1;
    // The five cloud stores: their adapters, sign-in, download and upload of databases.
    TCloudStorage* Clouds;
    // The Lockwell Server session: sign-in, the database list, downloads, and the server calls of the view commands
    // (serverOperations()), the entry editor and the add-password prompt (entryServerCalls()), synchronisation
    // (syncServer()) and the import (serverImport()).
    TLWServerConnection* csNetwork2;
    const TEntryServerCalls* entryServerCalls() const;
    ISyncServer* syncServer() const;
    TServerImport serverImport() const;

signals:
    // A page of the Home tab's file browser was chosen (page numbers of the navigation list).
    void filesPageRequested(int page);
    // The first showing has run (the last file opened when the settings ask for it).
    void started();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void InitializeUI();
    void createActions();
    void createMenus();
    void createHomeTab();
    void applyWindowGeometry();
    // The enabled state of the Edit menu's "Folder" and "Add" submenus from the current view.
    void followViewMenus();
    void storeWindowGeometry();
    void OpenLastFile();
    void acViewStatusBarExecute();
    void acImportFileExecute();
    void acOpenFileExecute();
    // Asks for a new local database, writes it and opens it in a tab of its own.
    void acNewFileExecute();
    void acAboutExecute();
    // Preferences: on OK the settings are written.
    void acPreferencesExecute();
    void acHomePageExecute();
    void acOnlineSupportExecute();
    QAction* addAction(const char* name, const char* caption, const QKeySequence& shortcut);

    TMainFormServices FServices;
    TClipboardKeeper FClipboard;
    TEntryClipboard FEntryClipboard;
    TInputIdleWatch* FIdleWatch;
    bool FStarting = true;
    QListWidgetItem* FSelectedItem = nullptr;
    QLabel* FStatusLabel;
    QHash<QString, QAction*> FActions;
    QList<TActionProxy*> FViewItems;
    QHash<QString, QMenu*> FMenus;
};
