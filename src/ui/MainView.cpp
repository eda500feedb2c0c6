/*
 * Implements one tab's database view: a stacked layout shows either the login frame or the main
 * area with the database browser. The view owns a named set of actions; it wires each one to a
 * TViewCommands method or to its own handler, and every handler runs through the main form's
 * guarded call. The open database is WorkingFile with its description CurFile, while a locked tab
 * keeps only LockedFile and the IsLocked flag. Changes go through SetModified, which may queue an
 * auto-save. The FSaving and FChangedWhileSaving flags track edits made while a save waits.
 * UpdateActions recomputes every action's enabled state from carriedOut and the ViewActionStates
 * rules whenever browser, clipboard or file state changes.
 */
#include "ui/MainView.h"

#include "addon/AddonEntries.h"
#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "crypto/Wiping.h"
#include "formats/FileTypes.h"
#include "formats/KeyFile.h"
#include "formats/NewDatabase.h"
#include "model/Clock.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "model/TextUtils.h"
#include "model/XmlText.h"
#include "policy/dmStorage.h"
#include "settings/DisplayNames.h"
#include "settings/GlobalRoutines.h"
#include "settings/Settings.h"
#include "ui/AddonRequest.h"
#include "ui/Backups.h"
#include "ui/DatabaseBrowser.h"
#include "ui/DatabaseOpener.h"
#include "ui/DetailsPanel.h"
#include "ui/DialogSeam.h"
#include "ui/EntryPopups.h"
#include "ui/ImportExportCommand.h"
#include "ui/LoginFrame.h"
#include "ui/ServerRefresh.h"
#include "ui/TanPopup.h"
#include "ui/TranslatedText.h"
#include "ui/ViewActionRules.h"
#include "ui/ViewCommands.h"
#include "ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStackedLayout>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Entries written with three values leave `hidden` false.
struct ActionDef
{
    const char* name;
    const char* caption;
    const char* shortcut;
    bool hidden = false;
};

// The view's actions with their captions and shortcuts.
constexpr ActionDef ViewActions[] = {
    {"acNewFolder", LwTrNoop("New"), "Shift+Ctrl+N"},
    {"acEdit", LwTrNoop("Modify"), "Ctrl+M"},
    {"acNewEntry", LwTrNoop("New"), "Ctrl+N"},
    {"acLock", LwTrNoop("Lock"), "Ctrl+L"},
    {"acSaveListAs", LwTrNoop("Save as..."), "Shift+Ctrl+S", true},
    {"acNewPassword", LwTrNoop("Password"), nullptr},
    {"acNewCreditCard", LwTrNoop("Credit Card"), nullptr},
    {"acNewLicense", LwTrNoop("Software License"), nullptr},
    {"acNewIdentity", LwTrNoop("Identity"), nullptr},
    {"acNewInformation", LwTrNoop("Information"), nullptr},
    {"acNewECCard", LwTrNoop("EC Card"), nullptr},
    {"acNewEncrypredFile", LwTrNoop("Encrypted File"), nullptr},
    {"acNewDocument", LwTrNoop("Document"), nullptr},
    {"acBack", LwTrNoop("Back"), "Ctrl+Left"},
    {"acForward", LwTrNoop("Forward"), "Ctrl+Right"},
    {"acUp", LwTrNoop("Level Up"), "Ctrl+Up"},
    {"acRefresh", LwTrNoop("Refresh"), "Ctrl+R"},
    {"acAddToFavorites", LwTrNoop("Add to Favorites"), nullptr},
    {"acRemoveFromFavorites", LwTrNoop("Remove from Favorites"), nullptr},
    {"acDeleteEntry", LwTrNoop("Delete"), "Ctrl+Backspace"},
    {"acProperties", LwTrNoop("Properties"), "Ctrl+D"},
    {"acSaveList", LwTrNoop("Save"), "Ctrl+S"},
    {"acBackup", LwTrNoop("Backup"), "Ctrl+B"},
    {"acClose", LwTrNoop("Close"), "Ctrl+W"},
    {"acCopyEntry", LwTrNoop("Copy"), "Ctrl+C"},
    {"acCutEntry", LwTrNoop("Cut"), "Ctrl+X"},
    {"acPasteEntry", LwTrNoop("Paste"), "Ctrl+V"},
    {"acAutoComplete", LwTrNoop("Auto Complete Mode"), "F6", true},
    {"acOpenURL", LwTrNoop("Open URL"), "F5"},
    {"acAutoCompleteURL", LwTrNoop("Open and fill URL"), "Shift+F6", true},
    {"acCopyUserName", LwTrNoop("Copy user name to Clipboard"), "F3"},
    {"acCopyPassword", LwTrNoop("Copy password to Clipboard"), "F2"},
    {"acCopyURL", LwTrNoop("Copy URL to Clipboard"), "F4"},
    {"acFolderProperties", LwTrNoop("Edit"), "Shift+Ctrl+E"},
    {"acDeleteFolder", LwTrNoop("Delete"), "Alt+Ctrl+Backspace"},
    {"acEmptyRecyleBin", LwTrNoop("Empty Recycle Bin"), "Shift+Ctrl+Backspace"},
    {"acRestoreFromBin", LwTrNoop("Restore selected"), "Alt+Backspace"},
    {"acRestoreAll", LwTrNoop("Restore All"), "Alt+Ctrl+Backspace"},
    {"acEditMode", LwTrNoop("Show checkboxes"), nullptr},
    {"acSynchronize", LwTrNoop("Synchronize"), "Shift+Ctrl+S"},
    {"acImport", LwTrNoop("Import"), "Shift+Ctrl+I"},
    {"acExport", LwTrNoop("Export"), "Shift+Ctrl+E"},
};

// Pictures of the desktop style for the actions that have a common one; the others show their caption alone.
const struct
{
    const char* name;
    // A standard pixmap of the current style, looked up by name in createActions.
    QStyle::StandardPixmap picture;
} ActionPictures[] = {
    {"acBack", QStyle::SP_ArrowBack},
    {"acForward", QStyle::SP_ArrowForward},
    {"acUp", QStyle::SP_ArrowUp},
    {"acRefresh", QStyle::SP_BrowserReload},
    {"acSaveList", QStyle::SP_DialogSaveButton},
    {"acClose", QStyle::SP_DialogCloseButton},
    {"acDeleteEntry", QStyle::SP_TrashIcon},
    {"acNewEntry", QStyle::SP_FileIcon},
    {"acEdit", QStyle::SP_FileDialogDetailedView},
    {"acProperties", QStyle::SP_FileDialogInfoView},
};

// The actions whose commands this view carries out so far. Every other action stays disabled, and so out of the
// pop-up menus, until its command exists; the navigation and check-mode actions are the browser's.
constexpr const char* CarriedOut[] = {"acLock",
                                      "acRefresh",
                                      "acClose",
                                      "acSaveList",
                                      "acBackup",
                                      "acProperties",
                                      "acNewFolder",
                                      "acEdit",
                                      "acNewPassword",
                                      "acNewCreditCard",
                                      "acNewLicense",
                                      "acNewIdentity",
                                      "acNewInformation",
                                      "acNewECCard",
                                      "acNewEncrypredFile",
                                      "acNewDocument",
                                      "acAddToFavorites",
                                      "acRemoveFromFavorites",
                                      "acDeleteEntry",
                                      "acCopyEntry",
                                      "acCutEntry",
                                      "acPasteEntry",
                                      "acAutoComplete",
                                      "acOpenURL",
                                      "acAutoCompleteURL",
                                      "acCopyUserName",
                                      "acCopyPassword",
                                      "acCopyURL",
                                      "acFolderProperties",
                                      "acDeleteFolder",
                                      "acEmptyRecyleBin",
                                      "acRestoreFromBin",
                                      "acRestoreAll",
                                      "acImport",
                                      "acExport",
                                      "acSynchronize"};

} // namespace

// FCommands is built in the initializer list with a reference to this view, before any of the
// view's widgets exist.
TMainView::TMainView(TfrmMain& mainForm, QWidget* owner)
    : QWidget(owner), FMainForm(mainForm), FCommands(std::make_unique<TViewCommands>(*this, mainForm))
{
    setObjectName(QStringLiteral("MainView"));
    // StackOne shows only the current page; layMain, added first, is current until showLogin
    // switches pages.
    auto* stack = new QStackedLayout(this);
    stack->setStackingMode(QStackedLayout::StackOne);
    layMain = new QWidget(this);
    layMain->setObjectName(QStringLiteral("layMain"));
    // The opener may be null; ProcessLogin reports this case when OK is pressed.
    LoginFrame = new TLoginFrame(mainForm.dialogs(), mainForm.opener(), this);
    stack->addWidget(layMain);
    stack->addWidget(LoginFrame);
    LoginFrame->hide();

    // ProcessLogin reports bad input by throwing; guarded is what turns that into a message for
    // the user.
    connect(LoginFrame, &TLoginFrame::okClicked, this, [this] { FMainForm.guarded([this] { ProcessLogin(); }); });
    connect(LoginFrame, &TLoginFrame::cancelClicked, this, [this] { FMainForm.startCloseTabTimer(); });
    // The actions must exist before the browser, which looks them up by name through the lambda,
    // and before connectCommands.
    createActions();
    auto* mainLayout = new QVBoxLayout(layMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    Browser = new TDatabaseBrowser(
        mainForm.settings(), [this](const QString& name) { return action(name); }, layMain);
    mainLayout->addWidget(Browser);
    // Any change of browser state, selection or folder, re-evaluates the enabled actions.
    connect(Browser, &TDatabaseBrowser::stateChanged, this, &TMainView::UpdateActions);
    connect(&mainForm.entryClipboard(), &TEntryClipboard::changed, this, &TMainView::UpdateActions);
    connectCommands();
    connectDetailsPanel();
    // Made last among the parts, once the browser and commands are wired.
    AddonRequest = new TAddonRequest(*this, mainForm);
    // At this point no database is open, so actions without a rule are disabled.
    UpdateActions();
}

// Without an open database no URL counts as ignored.
bool TMainView::IsIgnoredURL(const QString& url) const
{
    return WorkingFile && ::IsIgnoredURL(*WorkingFile, url);
}

void TMainView::connectDetailsPanel()
{
    TDetailsPanel* panel = Browser->pnlDetails;
    panel->OnCopy = [this](const QString& value, bool secret) {
        FMainForm.guarded([this, &value, secret] { FCommands->CopyDetailValue(value, secret); });
    };
    panel->OnOpenURL = [this](const QString& url) {
        FMainForm.guarded([this, &url] { FCommands->OpenDetailURL(url); });
    };
    // Revealing a secret in the details panel counts as a use of the active item, as UseItem
    // records.
    panel->OnRevealed = [this] { UseItem(Browser->ActiveItem()); };
    connect(panel, &TDetailsPanel::favoriteClicked, this,
            [this] { FMainForm.guarded([this] { FCommands->btnFavoriteClick(); }); });
    connect(panel, &TDetailsPanel::tansClicked, this, [this] { FMainForm.guarded([this] { btnTANClick(); }); });
    connect(panel, &TDetailsPanel::fieldsClicked, this,
            [this] { FMainForm.guarded([this] { btnCustomFieldsClick(); }); });

    // Each TAN button passes the TAN it concerns, and the matching command runs under guarded.
    FTanPopup = new TTanPopup(this);
    connect(FTanPopup, &TTanPopup::copyClicked, this,
            [this](TTANItem* tan) { FMainForm.guarded([this, tan] { FCommands->btnCopyTANClick(tan); }); });
    connect(FTanPopup, &TTanPopup::markClicked, this,
            [this](TTANItem* tan) { FMainForm.guarded([this, tan] { FCommands->btnMarkTANClick(tan); }); });
    connect(FTanPopup, &TTanPopup::editClicked, this,
            [this](TTANItem* tan) { FMainForm.guarded([this, tan] { FCommands->btnEditActiveTANClick(tan); }); });
    // One menu reused for every custom-fields click; btnCustomFieldsClick clears and refills it
    // each time.
    FFieldsPopup = new QMenu(this);
    FFieldsPopup->setObjectName(QStringLiteral("pmCustomFields"));
}

void TMainView::connectCommands()
{
    TViewCommands* commands = FCommands.get();
    // Runs a command under the top-level error handler.
    auto run = [this](auto command) { return [this, command] { FMainForm.guarded(command); }; };
    const struct
    {
        const char* name;
        void (TViewCommands::*command)();
    } simple[] = {
        {"acNewFolder", &TViewCommands::acNewFolderExecute},
        {"acEdit", &TViewCommands::acEditExecute},
        {"acNewDocument", &TViewCommands::acNewDocumentExecute},
        {"acFolderProperties", &TViewCommands::acFolderPropertiesExecute},
        {"acDeleteEntry", &TViewCommands::acDeleteEntryExecute},
        {"acDeleteFolder", &TViewCommands::acDeleteFolderExecute},
        {"acEmptyRecyleBin", &TViewCommands::acEmptyRecyleBinExecute},
        {"acRestoreFromBin", &TViewCommands::acRestoreFromBinExecute},
        {"acRestoreAll", &TViewCommands::acRestoreAllExecute},
        {"acCopyEntry", &TViewCommands::acCopyEntryExecute},
        {"acCutEntry", &TViewCommands::acCutEntryExecute},
        {"acPasteEntry", &TViewCommands::acPasteEntryExecute},
        {"acAddToFavorites", &TViewCommands::acAddToFavoritesExecute},
        {"acRemoveFromFavorites", &TViewCommands::acRemoveFromFavoritesExecute},
        {"acCopyUserName", &TViewCommands::acCopyUserNameExecute},
        {"acCopyPassword", &TViewCommands::acCopyPasswordExecute},
        {"acCopyURL", &TViewCommands::acCopyURLExecute},
        {"acOpenURL", &TViewCommands::acOpenURLExecute},
    };
    // Each name must exist in FActionByName, since action() returns null for an unknown name.
    for (const auto& entry : simple)
        connect(action(QString::fromLatin1(entry.name)), &QAction::triggered, this,
                run([commands, command = entry.command] { (commands->*command)(); }));
    // Only actions tagged with data in createActions are connected here. Example: acNewECCard
    // carries tag 5, so it calls acNewEntryExecute with TInfoClass 5.
    for (const char* name : NewPopupItems) {
        QAction* a = action(QString::fromLatin1(name));
        if (a->data().isValid())
            connect(a, &QAction::triggered, this,
                    run([commands, a] { commands->acNewEntryExecute(static_cast<TInfoClass>(a->data().toInt())); }));
    }
    // The same command serves both actions; the flag tells the URL variant apart.
    connect(action(QStringLiteral("acAutoComplete")), &QAction::triggered, this,
            run([commands] { commands->acAutoCompleteExecute(false); }));
    connect(action(QStringLiteral("acAutoCompleteURL")), &QAction::triggered, this,
            run([commands] { commands->acAutoCompleteExecute(true); }));
    connect(Browser, &TDatabaseBrowser::editRequested, this,
            [this, commands](TInfo2Item* item) { FMainForm.guarded([commands, item] { commands->EditItem(item); }); });
    connect(Browser, &TDatabaseBrowser::entriesDropped, this, [this, commands](TInfo2Items* target) {
        FMainForm.guarded([commands, target] { commands->DropEntries(*target); });
    });
    connect(Browser, &TDatabaseBrowser::dragEnded, this, run([commands] { commands->MainListDragEnd(); }));
}

// Access to an item of a database on the server is logged only when the database asks for it
// (LogAcess). The counter and timestamp are updated in memory without marking the file modified.
void TMainView::UseItem(TInfo2Item* item)
{
    if (!WorkingFile || !item)
        return;
    if (CurFile.Location == TFileLocation::flLWServer && WorkingFile->LogAcess)
        FMainForm.serverOperations().AccessItem(*item);
    ++item->UsageCount;
    item->LastAccessed = TClock::Now();
}

// Groups have no TANs, so the click does nothing for them.
void TMainView::btnTANClick()
{
    TInfo2Item* item = Browser->ActiveItem();
    if (!WorkingFile || !item || item->IsGroup)
        return;
    FTanPopup->Fill(TanChoices(*item), item->TANs().ActiveTAN());
    QWidget* button = Browser->pnlDetails->btnTANs;
    // Places the pop-up directly below the TAN button: the point (0, height) is its bottom-left
    // corner.
    FTanPopup->move(button->mapToGlobal(QPoint(0, button->height())));
    FTanPopup->show();
}

void TMainView::btnCustomFieldsClick()
{
    TInfo2Item* item = Browser->ActiveItem();
    if (!WorkingFile || !item || item->IsGroup)
        return;
    // Clearing drops the previous click's actions, together with their connections and captured
    // field pointers.
    FFieldsPopup->clear();
    for (TLwkField* field : PopupFields(*item))
        connect(FFieldsPopup->addAction(FieldCaption(field->name)), &QAction::triggered, this,
                [this, field] { FMainForm.guarded([this, field] { FCommands->CustomFieldClick(field); }); });
    // With no fields to offer, no pop-up appears at all.
    if (FFieldsPopup->isEmpty())
        return;
    QWidget* button = Browser->pnlDetails->btnFields;
    // A negative y of the menu's own height opens it directly above the Fields button.
    FFieldsPopup->popup(button->mapToGlobal(QPoint(0, -FFieldsPopup->sizeHint().height())));
}

// The browser is handed the database again under the new local name. The tab and settings use the
// display name.
void TMainView::RenameAfterConversion()
{
    Browser->SetDatabase(WorkingFile.get(), QFileInfo(CurFile.LocalFileName).fileName());
    // indexOf gives -1 for a page that is not in the tab widget, so the tab is renamed only when
    // found.
    if (const int tab = FMainForm.TabControl1->indexOf(ParentTab); ParentTab && tab >= 0)
        FMainForm.TabControl1->setTabText(tab, QFileInfo(CurFile.DisplayFileName).fileName());
    TSettings& settings = FMainForm.settings();
    settings.LastFileName = CurFile.DisplayFileName;
    FMainForm.AddToMRUList(CurFile.DisplayFileName);
}

void TMainView::SetModified(bool value)
{
    // A database on the server never counts as modified, so it is never auto-saved or asked about
    // on close.
    FModified = CurFile.Location != TFileLocation::flLWServer && value;
    // This flag is sticky: it stays set until SaveFileObject resets it at the start of the next
    // save.
    FChangedWhileSaving = FChangedWhileSaving || (FSaving && FModified);
    // FSaveQueued lets many changes in one event handler queue a single save, which runs once
    // control returns to the event loop.
    if (FModified && WorkingFile && FMainForm.settings().AutoSave && !FSaveQueued) {
        FSaveQueued = true;
        QTimer::singleShot(0, this, [this] { FMainForm.guarded([this] { autoSave(); }); });
    }
    UpdateActions();
}

void TMainView::autoSave()
{
    // Cleared first so that a change during this save can queue another.
    FSaveQueued = false;
    // A save still under way (a remote copy being returned) is not entered again; it queues this one when it ends.
    if (FModified && WorkingFile && !FSaving)
        acSaveListExecute();
}

void TMainView::acSaveListExecute()
{
    if (!WorkingFile)
        return;
    // The storage check comes before anything is written. Backup on save follows only a save that
    // succeeded.
    TdmStorage().CheckOperation(TGuardedOperation::SaveList, WorkingFile.get(), nullptr, nullptr);
    if (SaveFileObject() && FMainForm.settings().BackuponSave)
        ProcessBackup();
}

TMainView::~TMainView()
{
    // Dropping the database also detaches the browser and clears the clipboard's link to this
    // view.
    ClosePasswordFile();
    // Clears the locked file description, whose key was already emptied on lock.
    LockedFile = TCurFile();
}

void TMainView::createActions()
{
    for (const ActionDef& def : ViewActions) {
        auto* a = new QAction(this);
        SetTranslatedText(*a, def.caption);
        a->setObjectName(QString::fromLatin1(def.name));
        if (def.shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(def.shortcut)));
        a->setVisible(!def.hidden);
        // The tooltip starts as the caption; acEdit gets its own text below.
        a->setToolTip(a->text());
        FActions.append(a);
        FActionByName.insert(a->objectName(), a);
    }
    // Each key has one owner, or Qt runs neither of two: the main menu's item where it has one, else this view,
    // whose keys count while the view is shown.
    for (QAction* a : std::as_const(FActions))
        if (!a->shortcut().isEmpty() && !FMainForm.menuOwnsShortcut(a->shortcut()))
            addAction(a);
    // Icons come from the current style, so they match the desktop theme.
    for (const auto& p : ActionPictures)
        action(QString::fromLatin1(p.name))->setIcon(style()->standardIcon(p.picture));
    action(QStringLiteral("acEdit"))->setToolTip(LwTr("Edit entry"));
    action(QStringLiteral("acEditMode"))->setCheckable(true);
    // Tags 0 to 6 in list order (acNewPassword 0 … acNewEncrypredFile 6); connectCommands passes
    // the tag as the entry class.
    int tag = 0;
    for (const char* name : {"acNewPassword", "acNewCreditCard", "acNewLicense", "acNewIdentity", "acNewInformation",
                             "acNewECCard", "acNewEncrypredFile"})
        action(QString::fromLatin1(name))->setData(tag++);

    connect(action(QStringLiteral("acLock")), &QAction::triggered, this,
            [this] { FMainForm.guarded([this] { acLockExecute(); }); });
    connect(action(QStringLiteral("acClose")), &QAction::triggered, this,
            [this] { FMainForm.guarded([this] { acCloseExecute(); }); });
    connect(action(QStringLiteral("acSaveList")), &QAction::triggered, this,
            [this] { FMainForm.guarded([this] { acSaveListExecute(); }); });
    connect(action(QStringLiteral("acBackup")), &QAction::triggered, this,
            [this] { FMainForm.guarded([this] { ProcessBackup(); }); });
    connect(action(QStringLiteral("acProperties")), &QAction::triggered, this,
            [this] { FMainForm.guarded([this] { acPropertiesExecute(); }); });
    connect(action(QStringLiteral("acImport")), &QAction::triggered, this,
            [this] { FMainForm.guarded([this] { acImportExecute(); }); });
    connect(action(QStringLiteral("acExport")), &QAction::triggered, this,
            [this] { FMainForm.guarded([this] { acExportExecute(); }); });
    connect(action(QStringLiteral("acSynchronize")), &QAction::triggered, this,
            [this] { FMainForm.guarded([this] { acSynchronizeExecute(); }); });
    // A new TServerRefresh is made for each refresh and lives only for the call.
    connect(action(QStringLiteral("acRefresh")), &QAction::triggered, this,
            [this] { FMainForm.guarded([this] { TServerRefresh(FMainForm, *this).Execute(); }); });
}

QAction* TMainView::action(const QString& name) const
{
    // Returns null for a name not in ViewActions.
    return FActionByName.value(name);
}

bool TMainView::isLoginShowing() const
{
    return !LoginFrame->isHidden();
}

void TMainView::showLogin(const QString& okCaption)
{
    // Both captions are upper-cased with AsciiUpper.
    LoginFrame->btnOK->setText(AsciiUpper(okCaption));
    LoginFrame->btnCancel->setText(AsciiUpper(LwTr("Cancel")));
    static_cast<QStackedLayout*>(layout())->setCurrentWidget(LoginFrame);
    LoginFrame->show();
    layMain->hide();
}

// The frame fills a copy with the file's type and header, and that prepared copy becomes CurFile
// before the login shows.
void TMainView::PasswordPrompt(const TCurFile& file)
{
    LoginFrame->btnOK->setText(AsciiUpper(LwTr("Login")));
    LoginFrame->btnCancel->setText(AsciiUpper(LwTr("Cancel")));
    LoginFrame->UpdateUI();
    TCurFile prepared = file;
    LoginFrame->LoadFileObject(prepared);
    CurFile = prepared;
    showLogin(LwTr("Login"));
    if (LoginFrame->needsPassword())
        LoginFrame->edtPassword->setFocus();
}

void TMainView::ProcessLogin()
{
    TLoginFrame& frame = *LoginFrame;
    // The emptiness test trims the text, but the password passed on later is the untrimmed text.
    if (frame.needsPassword() && xmlTrimmed(frame.edtPassword->text()).isEmpty()) {
        frame.edtPassword->setFocus();
        throw ELWException(LwTr("Please enter a non-empty password."));
    }
    QString keyFilePath;
    if (frame.needsKeyFile()) {
        const QString typed = xmlTrimmed(frame.cbExtKeyFile->text()).toString();
        // A typed path is expanded by the settings before the check; an empty entry stays empty
        // and fails.
        keyFilePath = typed.isEmpty() ? QString() : FMainForm.settings().ExpandAddress(typed);
        if (keyFilePath.isEmpty() || !QFileInfo(keyFilePath).isFile()) {
            frame.cbExtKeyFile->setFocus();
            throw ELWException(LwTr("Please enter path to an existing key file."));
        }
    }
    IDatabaseOpener* opener = FMainForm.opener();
    if (!opener)
        throw ELWException(LwTr("Opening databases is not available in this version."));

    TCurFile& scratch = FMainForm.ScratchFile;
    // A locked tab unlocks from LockedFile, whose key was cleared; a closed tab logs in with the
    // description that PasswordPrompt prepared.
    scratch = IsLocked ? LockedFile : CurFile;
    // The index (0 to 2) is used directly as the authentication type.
    scratch.AuthType = static_cast<TAuthenticationType>(frame.authenticationIndex());
    TKey256 keyFileKey;
    const bool withKeyFile = frame.needsKeyFile();
    // Kept for the master-password confirmation, which makes the key again.
    scratch.KeyFileName = withKeyFile ? keyFilePath : QString();
    if (withKeyFile && !ReadKeyFile(keyFilePath, keyFileKey, FMainForm.dialogs()))
        return; // the reader has shown why; the frame keeps its input

    // From here on, every exit, whether success, failed open or exception, runs TabControl1Change
    // through the destructor.
    struct AfterLogin
    {
        TfrmMain& form;
        ~AfterLogin()
        {
            form.guarded([this] { form.TabControl1Change(); });
        }
    } after{FMainForm};
    // The password input is ignored when the type needs none, whatever it still holds.
    QString password = frame.needsPassword() ? frame.edtPassword->text() : QString();
    std::unique_ptr<TPassFile> database;
    try {
        // OpenDatabase may return null; OpenPasswordFile then returns false and the login frame
        // stays.
        database = opener->OpenDatabase(scratch, password, withKeyFile ? &keyFileKey : nullptr);
    } catch (...) {
        WipeString(password);
        // On failure the shared scratch description is emptied, so no key stays in it.
        scratch = TCurFile();
        throw;
    }
    WipeString(password);
    keyFileKey.clear();
    // The inputs are cleared only on success; after a failure the user can correct and retry.
    if (OpenPasswordFile(scratch, std::move(database))) {
        frame.edtPassword->clear();
        frame.cbExtKeyFile->clear();
        static_cast<QStackedLayout*>(layout())->setCurrentWidget(layMain);
        layMain->show();
        LoginFrame->hide();
        // The open already succeeded; this only tells the user that keyClearDatabase will ask for
        // a master password on the next save.
        if (WorkingFile->OpenedUnencrypted)
            FMainForm.dialogs().showError(
                LwTr("The database \"%s\" is not encrypted: it opens with any password. A master password is asked "
                     "for when it is saved.")
                    .replace(QStringLiteral("%s"), QFileInfo(CurFile.LocalFileName).fileName()));
    }
}

// A null database leaves the view unchanged and returns false.
bool TMainView::OpenPasswordFile(TCurFile& file, std::unique_ptr<TPassFile> database)
{
    if (!database)
        return false;
    // Any database already open in the tab is dropped before the new one takes its place.
    ClosePasswordFile();
    CurFile = file;
    WorkingFile = std::move(database);
    IsLocked = false;
    LockedFile = TCurFile();
    // The browser receives the new database only after WorkingFile owns it.
    Browser->SetDatabase(WorkingFile.get(), QFileInfo(CurFile.LocalFileName).fileName());

    TSettings& settings = FMainForm.settings();
    settings.LastFileName = CurFile.DisplayFileName;
    settings.LastLocation = CurFile.Location;
    FMainForm.AddToMRUList(CurFile.DisplayFileName);
    // Resetting the caller's description means the key lives only in CurFile.
    file = TCurFile(); // the caller's copy no longer holds the key

    UpdateActions();
    FMainForm.enableAutoLock();
    // The database is open from here on: a backup or settings that cannot be written are reported, but do not
    // leave it decrypted behind the login frame.
    if (settings.BackuponOpen)
        FMainForm.guarded([this] { ProcessBackup(); });
    FMainForm.guarded([this] { FMainForm.saveSettings(); });
    return true;
}

// Returns true at once for an encrypted database. For one opened unencrypted, it asks for a new
// master password when the type uses one and rereads the key file from CurFile.KeyFileName, then
// keys the database; cancelling either step returns false.
bool TMainView::keyClearDatabase()
{
    if (!WorkingFile->OpenedUnencrypted)
        return true;
    QString password;
    // The typed password is wiped on every return path.
    TWipeOnExit wipe(password);
    if (UsesPassword(CurFile.AuthType) && !FMainForm.dialogs().askNewMasterPassword(
                                              QFileInfo(CurFile.LocalFileName).fileName(), WorkingFile->Hint, password))
        return false;
    TKey256 keyFileKey;
    const bool withKeyFile = UsesKeyFile(CurFile.AuthType);
    if (withKeyFile && !ReadKeyFile(CurFile.KeyFileName, keyFileKey, FMainForm.dialogs()))
        return false;
    KeyUnderNewMasterPassword(*WorkingFile, CurFile, password, withKeyFile ? &keyFileKey : nullptr);
    keyFileKey.clear();
    return true;
}

// Returns false without writing when nothing is open, when a save is already running, or when
// keying is cancelled.
bool TMainView::SaveFileObject()
{
    if (!WorkingFile || FSaving || !keyClearDatabase())
        return false;
    // Returning a remote copy waits in an event loop, where the user may go on changing the database: such changes
    // were not in the file just written, so they stay marked (and auto-saved) after it.
    FChangedWhileSaving = false;
    bool saved = false;
    {
        // The rollback resets FSaving when the block ends, even if the save throws.
        const QScopedValueRollback<bool> saving(FSaving, true);
        saved = FMainForm.SaveFileObject(CurFile, *WorkingFile);
    }
    if (saved)
        FModified = false;
    // A change made during the save re-marks the file and so may queue another auto-save.
    if (FChangedWhileSaving)
        SetModified(true);
    else
        UpdateActions();
    return saved;
}

void TMainView::ProcessBackup()
{
    // A copy written from memory is encrypted like a save; an unchanged clear file is copied as it is.
    if (!WorkingFile || (FModified && !keyClearDatabase()))
        return;
    // FModified decides how the backup is made: from memory when the database has changes, or as a
    // copy of the file when it has none.
    WriteBackup(FMainForm.settings().BackupDirectory, FMainForm.settings().BackupNumber, CurFile, *WorkingFile,
                FModified);
}

void TMainView::acPropertiesExecute()
{
    // The dialog returns false when cancelled, and the view then changes nothing.
    if (!WorkingFile || !FMainForm.dialogs().showFileProperties(*WorkingFile, CurFile, 0, FIterations))
        return;
    // For read-only or server databases the properties are only shown, so nothing is redrawn or
    // marked.
    if (!WorkingFile->CanModify || CurFile.IsReadOnly || CurFile.Location == TFileLocation::flLWServer)
        return;
    // Icons, attachments, history or trash may be gone: the tree and list are shown again from the database.
    Browser->SetDatabase(WorkingFile.get(), QFileInfo(CurFile.LocalFileName).fileName());
    Browser->MainListChange();
    SetModified(true);
}

void TMainView::acImportExecute()
{
    // Only import is given the server import service; export works on files alone.
    TImportExportCommand(*this, FMainForm.dialogs(), FMainForm.settings().DocumentsFolder, FMainForm.serverImport())
        .acImportExecute();
}

void TMainView::acExportExecute()
{
    TImportExportCommand(*this, FMainForm.dialogs(), FMainForm.settings().DocumentsFolder).acExportExecute();
}

void TMainView::ClosePasswordFile()
{
    FModified = false;
    // Entries that this view placed on the entry clipboard are forgotten before its database goes
    // away.
    FMainForm.entryClipboard().ForgetSource(this);
    CurFile = TCurFile();
    // The browser points into the database: it lets go first.
    if (Browser)
        Browser->SetDatabase(nullptr, QString());
    WorkingFile.reset();
    UpdateActions();
}

void TMainView::acLockExecute()
{
    if (IsLocked)
        return;
    // Any dialog still open over the window is cancelled first.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
            dialog->reject();
    // A modified database is saved before it is dropped; when that fails the view stays open.
    if (FModified && WorkingFile && !SaveFileObject())
        return;
    // The description keeps location, authentication type, key file name and hint; only the key is
    // cleared below.
    LockedFile = CurFile;
    // Unlocking makes the key again from what the user types, so the locked description keeps none.
    LockedFile.Key.clear();
    showLogin(LwTr("Unlock"));
    // The hint is read from LockedFile, because ClosePasswordFile below clears CurFile.
    LoginFrame->setHintText(LockedFile.Hint);
    // The frame is not reloaded from the file; this only reshows the inputs for the authentication
    // type already selected.
    LoginFrame->cbAuthenticationTypeChange();
    LoginFrame->edtPassword->clear();
    if (LoginFrame->needsPassword())
        LoginFrame->edtPassword->setFocus();
    ClosePasswordFile();
    // Set after closing, so ClosePasswordFile's UpdateActions still sees the tab as unlocked.
    IsLocked = true;
    FMainForm.TabControl1Change();
}

void TMainView::acCloseExecute()
{
    // The tab closes on a timer, not here, after the user saves or discards; cancelling, or a
    // failed save, keeps it open.
    if (CanContinueOnSave())
        FMainForm.startCloseTabTimer();
}

bool TMainView::CanContinueOnSave()
{
    if (!FModified)
        return true;
    // The guard counts this question as an open dialog while it is shown.
    TDialogDepthGuard depth(FMainForm.DialogDepth());
    switch (FMainForm.dialogs().messageDlg(LwTr("The current file was modified. Do you want to save changes?"),
                                           mtConfirmation, MsgButtons::YesNoCancel)) {
    case mrYes:
        return SaveFileObject();
    case mrNo:
        return true;
    // Cancel, and any other result, keeps the file open.
    default:
        return false;
    }
}

// True only for names listed in CarriedOut, and for acNewEntry when any item of its pop-up is
// carried out.
bool TMainView::carriedOut(const QString& name) const
{
    for (const char* own : CarriedOut)
        if (name == QLatin1String(own))
            return true;
    // The tool bar's New only opens the pop-up of the entry classes: worth offering when one of them works.
    if (name == QLatin1String("acNewEntry"))
        for (const char* item : NewPopupItems)
            if (carriedOut(QString::fromLatin1(item)))
                return true;
    return false;
}

void TMainView::UpdateActions()
{
    if (!Browser)
        return;
    // A name without a rule defaults to "a database is open". Example: acRefresh with no rule
    // entry is enabled exactly while WorkingFile is set.
    const QHash<QString, bool> rules = ViewActionStates(actionState());
    for (QAction* a : std::as_const(FActions))
        a->setEnabled(carriedOut(a->objectName()) && rules.value(a->objectName(), WorkingFile != nullptr));
    // The details buttons default to disabled when the rules give no entry for them.
    Browser->pnlDetails->btnTANs->setEnabled(rules.value(QStringLiteral("btnTANs")));
    Browser->pnlDetails->btnFields->setEnabled(rules.value(QStringLiteral("btnFields")));
    Browser->UpdateNavigationActions();
    emit actionsUpdated();
}

bool TMainView::NewItemMenuEnabled() const
{
    // False before the browser exists; afterwards the Add submenu follows the same rules as the
    // actions.
    return Browser && ViewActionStates(actionState()).value(QString::fromLatin1(AddSubmenu));
}

TViewActionState TMainView::actionState() const
{
    // The browser supplies the selection-based part, and the view adds the clipboard and server
    // facts that only it knows.
    TViewActionState state = Browser->ActionState(FModified, IsLocked);
    state.PasteListFilled = !FMainForm.entryClipboard().IsEmpty();
    state.ServerDatabase = CurFile.Location == TFileLocation::flLWServer;
    return state;
}
