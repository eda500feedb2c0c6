#pragma once

#include "formats/CurFile.h"
#include "formats/KdfCalibration.h"

#include <QHash>
#include <QWidget>
#include <memory>

class QAction;
class TfrmMain;
class TDatabaseBrowser;
class TLoginFrame;
class TInfo2Item;
class TPassFile;
class TAddonRequest;
class TTanPopup;
class TViewCommands;
class QMenu;

// The frame of one database tab. While its database is closed or locked it shows the login frame; once the database
// is open it shows the working area. This shell drives the database's life in its tab (prompting, opening, closing,
// locking); the tree, list and details of the working area are built on it.
class TMainView : public QWidget
{
    Q_OBJECT
public:
    TMainView(TfrmMain& mainForm, QWidget* owner);
    ~TMainView() override;

    // Shows the login frame for a file that is to be opened.
    void PasswordPrompt(const TCurFile& file);
    // Checks the login input, makes the key and opens (or unlocks) the database.
    void ProcessLogin();
    // Takes over a database loaded for `file` (its Key set) and shows it; true when there was one to take. Clears
    // every field of `file`, so that the caller's copy no longer holds the key.
    bool OpenPasswordFile(TCurFile& file, std::unique_ptr<TPassFile> database);
    // Writes the open database to its file; true on success (a failure has been shown). Clears the modified state.
    bool SaveFileObject();
    // Releases the database and empties the view.
    void ClosePasswordFile();
    // Locks the database: keeps its description as LockedFile and drops the database object.
    void acLockExecute();
    // Closes the tab (through the main form's close timer) once unsaved changes are saved or given up.
    void acCloseExecute();
    // Asks whether to save a modified database: true to go on (saved, or changes given up), false to stay.
    bool CanContinueOnSave();
    // Shows the database properties; afterwards the tree and list show the database as it now is.
    void acPropertiesExecute();
    // Synchronises this database with another open one (ui/SynchronizeCommand.cpp).
    void acSynchronizeExecute();
    // Where advanced encryption chosen in the properties gets its PBKDF2 count (tests give a small one).
    void SetIterationSource(TIterationSource iterations) { FIterations = std::move(iterations); }
    // Writes a numbered backup copy of the open database into the backup folder.
    void ProcessBackup();
    // Import and export of entries through the wizards (ui/ImportExportCommand.h).
    void acImportExecute();
    void acExportExecute();
    // Recomputes the enabled state of the actions.
    void UpdateActions();
    // Whether the main menu's "Add" submenu (the entry classes) is enabled: a database is open, the list shows a
    // folder and at least one entry class can be made here.
    bool NewItemMenuEnabled() const;

    // The commands that change the database or hand data out (new, edit, delete, paste, copies, ...).
    TViewCommands& Commands() const { return *FCommands; }
    // Counts the entry as used: one more use, accessed now (a server database with access logging is told).
    void UseItem(TInfo2Item* item);
    // The TAN pop-up and the custom-field pop-up of the details panel, for the selected entry.
    void btnTANClick();
    void btnCustomFieldsClick();
    // After the database was converted to a container: the tab and the recently-used list follow its new name.
    void RenameAfterConversion();

    bool isLoginShowing() const;
    // Marks the open database changed (or saved) and recomputes the actions. A change with auto-save on queues a
    // save after the current event; a server database is never marked, its changes went to the server.
    void SetModified(bool value);
    // Saves the database (the save right is checked), then writes a backup when backups on save are set.
    void acSaveListExecute();
    // The view's action with the given name (acLock, acSaveList, ...), or null.
    QAction* action(const QString& name) const;
    const QList<QAction*>& actionList() const { return FActions; }

    TCurFile CurFile;
    TCurFile LockedFile;
    std::unique_ptr<TPassFile> WorkingFile;
    bool IsLocked = false;
    bool FModified = false;
    QWidget* ParentTab = nullptr;
    TLoginFrame* LoginFrame;
    QWidget* layMain;
    // Tree, list and details of the open database, inside layMain.
    TDatabaseBrowser* Browser = nullptr;

    // The browser add-ons: the request waiting for the main thread, and the sites they must leave alone.
    TAddonRequest* AddonRequest;
    bool IsIgnoredURL(const QString& url) const;

signals:
    // The enabled state of the actions was recomputed.
    void actionsUpdated();

private:
    void createActions();
    void connectCommands();
    void connectDetailsPanel();
    struct TViewActionState actionState() const;
    // The queued save of auto-save.
    void autoSave();
    bool carriedOut(const QString& name) const;
    void showLogin(const QString& okCaption);
    // A database read from a clear document is keyed under a master password asked for now, before anything of
    // it is written encrypted; false when the user cancelled (nothing may be written then).
    bool keyClearDatabase();

    TfrmMain& FMainForm;
    QList<QAction*> FActions;
    QHash<QString, QAction*> FActionByName;
    TIterationSource FIterations = CalibratedIterations;
    std::unique_ptr<TViewCommands> FCommands;
    TTanPopup* FTanPopup = nullptr;
    QMenu* FFieldsPopup = nullptr;
    bool FSaveQueued = false;
    bool FSaving = false;             // a save is under way (a remote copy may wait in an event loop)
    bool FChangedWhileSaving = false; // the database changed while that save was under way
};
