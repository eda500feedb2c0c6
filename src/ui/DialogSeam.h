#pragma once

#include "crypto/Keys.h"
#include "formats/KdfCalibration.h"
#include "formats/Reporter.h"
#include "policy/SecondPasswordPrompt.h"
#include "settings/FolderChooser.h"
#include "ui/DialogDepth.h"
#include "ui/EntryEditContext.h"
#include "ui/ServerImport.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class IAutoTypeClipboard;
class IInputEvents;
class QDialog;
class QWidget;
class TInfo2Item;
class TInternetServer;
class TfrmCloudBrowser;
enum class TCloudSignInOutcome : int;
class TLWServerConnection;
class TLwkField;
class TPassFile;
class TSettings;
class TTANItem;
struct TCurFile;
struct TWizardContext;
class TSyncPlan;
struct TSyncCandidate;
struct TSyncHooks;
struct TSyncReport;

// Kind of a message box: decides its icon.
enum TMsgDlgType { mtWarning, mtConfirmation, mtInformation };

// Buttons of a message box; a box shows a set of them (an or-ed combination).
enum TMsgDlgBtn : unsigned { mbNone = 0, mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbClose = 16 };
using TMsgDlgButtons = unsigned;

// The button sets the program uses.
namespace MsgButtons {
constexpr TMsgDlgButtons Close = mbClose;
constexpr TMsgDlgButtons OK = mbOK;
constexpr TMsgDlgButtons YesNo = mbYes | mbNo;
constexpr TMsgDlgButtons YesCancel = mbYes | mbCancel;
constexpr TMsgDlgButtons OKCancel = mbOK | mbCancel;
constexpr TMsgDlgButtons YesNoCancel = mbYes | mbNo | mbCancel;
} // namespace MsgButtons

// What the user chose. Closing a box without a button counts as Cancel when the box has one, else as the only
// button of a single-button box, else as No.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7, mrClose = 11 };

// Every modal dialog and message box of the window is opened through this one object, so that tests can answer
// them without a person. Each call raises the dialog depth while the dialog is open. The window's own subclass shows
// real dialogs; tests use a scripted one.
class IDialogSeam : public IReporter, public IFolderChooser, public ISecondPasswordPrompt
{
public:
    explicit IDialogSeam(TDialogDepth& depth) : FDepth(depth) {}
    ~IDialogSeam() override = default;

    TDialogDepth& depth() { return FDepth; }

    // A message box of the given kind and buttons; `defaultButton` mbNone lets the box choose.
    TModalResult messageDlg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                            TMsgDlgBtn defaultButton = mbNone);
    // A warning with the single "Close" button: how errors reach the user.
    void showError(const QString& text) { messageDlg(text, mtWarning, MsgButtons::Close); }
    // A question with Yes and No; true for Yes.
    bool confirm(const QString& text) { return messageDlg(text, mtConfirmation, MsgButtons::YesNo) == mrYes; }
    // Reports of core routines: a warning with one OK button.
    void warning(const QString& message) override { messageDlg(message, mtWarning, MsgButtons::OK); }

    // Runs a form modally; returns its QDialog result code (Accepted or Rejected).
    int execDialog(QDialog& dialog);

    // File choosers; an empty result means the user cancelled. `filters` are Qt name filters such as
    // "Key files (*.kyf)"; `selected` preselects a file.
    QString openFileName(const QString& caption, const QString& folder, const QStringList& filters,
                         const QString& selected = QString());
    QString saveFileName(const QString& caption, const QString& folder, const QStringList& filters,
                         const QString& selected = QString());
    QString existingDirectory(const QString& caption, const QString& folder);
    QString chooseFolder(const QString& title, const QString& startFolder) override
    {
        return existingDirectory(title, startFolder);
    }

    // ---- The small dialogs of the view and the entry editor. Each raises the dialog depth from before the form is
    // made until after it is gone, on every path; each returns true when the user confirmed and changes nothing
    // otherwise. Each is defined beside its form (ui/frmGroup.cpp and so on).

    // Sends a changed existing folder to the server of a server database; false when the server refused.
    using TFolderServerUpdate = std::function<bool(TInfo2Item& folder)>;
    // The folder dialog over `folder` of `database`. A new or changed folder gets the typed values and the change
    // time now; for an existing changed folder `updateOnServer`, when given, must then succeed: when it refuses, the
    // result is false and the folder keeps the typed values, which the caller may take back.
    bool editFolder(TInfo2Item& folder, bool isNew, const TPassFile& database,
                    const TFolderServerUpdate& updateOnServer = {});
    // The custom-field dialog; the field's list (when it stands in one) is checked for a name already taken.
    bool editCustomField(TLwkField& field, bool isNew);
    // The TAN dialog; the TAN's list numbers a new TAN and is checked for unused TANs alike.
    bool editTAN(TTANItem& tan, bool isNew);
    // Asks for a new second password, and for the current one when `currentKey` is given; `newPassword` receives
    // the new one, trimmed.
    bool changeSecondPassword(const TKey128* currentKey, QString& newPassword);
    // Asks for an entry's second password unless it has none or it was entered already; a right password stays
    // with the entry for the rest of the run.
    bool askSecondPassword(TInfo2Item& entry);
    bool AskSecondPassword(TInfo2Item& entry) override { return askSecondPassword(entry); }
    // Asks for the master password of the database `file` describes before its data may leave it unprotected; the
    // key is made with the key file the database was opened with (file.KeyFileName).
    bool confirmMasterPassword(const TCurFile& file);
    // Confirms a permanent deletion on a server database: mrYes (with the trimmed reason) or mrCancel.
    TModalResult confirmReason(const TPassFile& database, QString& reason);
    // Asks twice for the master password the database `fileName`, stored without encryption, is saved under;
    // `password` receives it as typed (ui/frmNewMasterPassword.cpp).
    bool askNewMasterPassword(const QString& fileName, const QString& hint, QString& password);
    // The icon chooser: built-in icons and the database's shown custom icons. On confirmation `imageIndex` and
    // `custom` are the choice.
    bool chooseIcon(const TPassFile& database, int& imageIndex, bool& custom);
    // The password generator; `database` is the database open in the current tab, or null. On confirmation
    // `password` is the generated (or typed) password and the options are remembered for the rest of the run.
    bool showPasswordGenerator(QString& password, const TPassFile* database);
    // ---- end of the small dialogs

    // ---- Database properties and the authentication wizard (ui/frmFileProps.cpp, ui/frmChangePass.cpp).
    // The properties of the open database `file` describes, on page `page`. On Save of a database that may be
    // changed the settings and confirmed deletions are applied; an authentication chosen in the wizard is saved at
    // once under the new key (`file` follows only when that succeeded; a failure has been shown and the old key
    // stays). True when closed with Save. `iterations` gives the PBKDF2 count of advanced encryption.
    bool showFileProperties(TPassFile& database, TCurFile& file, int page,
                            const TIterationSource& iterations = CalibratedIterations);
    // The authentication wizard: checks the credentials `file` was opened with and, on confirmation, makes `file`
    // the new authentication (key made) and gives `database` its description, hint and key-making values.
    bool changeAuthentication(TPassFile& database, TCurFile& file, const TIterationSource& iterations);
    // ---- end of database properties

    // ---- Auto-complete (defined in ui/frmCreateTemplate.cpp)
    // The sequence editor over `sequence`, offering the entry's custom fields `fieldNames` as tokens. On
    // confirmation `sequence` is the edited sequence; otherwise it is unchanged.
    bool editSequence(QString& sequence, const QStringList& fieldNames);
    // Types `entry`'s sequence at `point`, the spot the user chose (the chooser must be gone by now), through
    // `input`, pasting through `clipboard`. The caller has made the policy checks. When synthetic input is not
    // available here, says why and offers to copy the user name and then the password instead; when the window
    // cannot be identified or changed, says so. True when the entry was used (typed or copied).
    bool autoComplete(const TInfo2Item& entry, QPoint point, IInputEvents& input, IAutoTypeClipboard& clipboard);
    // ---- end of auto-complete

    // ---- The entry editor and the document dialog (ui/frmNewModPassword.cpp, ui/frmDocumentEntry.cpp). Both check
    // the rights first (an existing entry must be readable; a new one needs the right to change its folder, or the
    // database's insert flag at the top level), edit a copy of `item` and give it back to `item` only on Save of a
    // writable entry; true when that happened. A refusal of the rights raises the policy error; a server that
    // refuses to lock gives false and leaves `item` as it was; a new entry it refuses gives false (the caller drops
    // it); an update it refused still gives the typed values to `item` (true), which the server calls have reported
    // and marked as not confirmed.
    bool editEntry(const TEntryEditContext& context, TInfo2Item& item, bool isNew, bool readOnly);
    bool editDocument(const TEntryEditContext& context, TInfo2Item& item, bool isNew, bool readOnly);
    // ---- end of the entry editor

    // ---- Import and export (ui/frmExportWizard.cpp, ui/frmImportWizard.cpp, ui/frmAskPassword.cpp)
    // The master-password confirmation of confirmMasterPassword; on confirmation `password` is the password typed
    // (the caller wipes it).
    bool confirmMasterPassword(const TCurFile& file, QString& password);
    // The export wizard over the database of `context`, offering `folder` first (null: the whole database).
    // `masterPassword`, confirmed before, keys the encrypted format.
    void showExportWizard(const TWizardContext& context, TInfo2Item* folder, const QString& masterPassword);
    // The import wizard into `folder` (null: the top level). When it ends with Save and has read entries, they are
    // inserted (TPasswordImport::Commit, through `server` for a server database) and `folder` becomes the target
    // chosen; true when that succeeded. The commit's refusals are raised.
    bool showImportWizard(const TWizardContext& context, TInfo2Item*& folder, const TServerImport& server);
    // ---- end of import and export
    // ---- Synchronisation of two databases (ui/frmSelectSync.cpp, ui/frmSyncFiles.cpp, ui/frmSyncReport.cpp)
    // Offers `candidates` as the second database beside `baseFile`: the chosen tab, or -1. `openAnother` tells
    // whether the user asked to open another database instead.
    int selectSyncPartner(const TSyncCandidate& baseFile, const QList<TSyncCandidate>& candidates, bool& openAnother);
    // Shows the rows of `plan` and applies them on "Syncronize" through `hooks`; true when a run changed either
    // database while it was open.
    bool synchronizeFiles(TSyncPlan& plan, const TSyncHooks& hooks);
    // The merge report of one run, which the user may save to a file.
    void showSyncReport(const TSyncReport& report);
    // ---- end of synchronisation
    // ---- Browser add-ons (defined in ui/AddonBridge.cpp)
    // Asks whether the browser add-on with the extension origin `origin` may use the program; true for Yes.
    bool askAddonPairing(const QString& origin);
    // ---- end of browser add-ons
    // ---- The Internet login (defined in ui/frmInternetLogin.cpp)
    // The login dialog over the FTP settings; its "Connect" connects `server` and closes the dialog only when that
    // succeeded. True when closed connected; the fields are then in `settings`.
    bool internetLogin(TSettings& settings, TInternetServer& server);
    // ---- end of the Internet login
    // ---- The cloud sign-in (defined in ui/frmCloudBrowser.cpp)
    // Waits in the "Cloud Authentication" window while the user signs in to `service` in the web browser. `start` is
    // given the window before it is shown; the sign-in ends the wait through TfrmCloudBrowser::Finish, and Cancel
    // (or closing the window) ends it as cancelled. Returns how it ended; `errorText` says why it failed.
    TCloudSignInOutcome cloudSignIn(const QString& service, const std::function<void(TfrmCloudBrowser&)>& start,
                                    QString& errorText);
    // ---- end of the cloud sign-in
    // ---- The Lockwell Server's sign-in (ui/frmServerLogin.cpp, ui/frmTwoFactorCode.cpp, ui/frmTwoFactorActivate.cpp)
    // The login dialog over the server settings; "Sign in" connects `server` and closes the dialog only when that
    // succeeded. True when closed signed in; the fields are then in `settings` (written to the settings file) and
    // the password in the session only.
    bool serverLogin(TSettings& settings, TLWServerConnection& server);
    // Asks for the two-factor code under `prompt`; `trustOffered` shows "Trust this computer". On confirmation
    // `code` is the code typed and `trust` the state of the check box.
    bool twoFactorCode(const QString& prompt, bool trustOffered, QString& code, bool& trust);
    // The activation of two-factor sign-in with the server's QR image and secret; `code` receives the code typed.
    bool twoFactorActivate(const QByteArray& qrImage, const QString& secret, QString& code);
    // ---- end of the Lockwell Server's sign-in

protected:
    // The window the dialogs belong to, or null.
    virtual QWidget* dialogParent() const { return nullptr; }
    virtual TModalResult doMessageDlg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                                      TMsgDlgBtn defaultButton) = 0;
    virtual int doExecDialog(QDialog& dialog) = 0;
    enum class FileChoice { Open, Save };
    virtual QString doChooseFile(FileChoice choice, const QString& caption, const QString& folder,
                                 const QStringList& filters, const QString& selected) = 0;
    virtual QString doChooseDirectory(const QString& caption, const QString& folder) = 0;

private:
    TDialogDepth& FDepth;
};

// The real dialogs, parented to the window given.
class TQtDialogSeam : public IDialogSeam
{
public:
    explicit TQtDialogSeam(TDialogDepth& depth, QWidget* parent = nullptr) : IDialogSeam(depth), FParent(parent) {}
    void setParentWidget(QWidget* parent) { FParent = parent; }

protected:
    TModalResult doMessageDlg(const QString& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                              TMsgDlgBtn defaultButton) override;
    int doExecDialog(QDialog& dialog) override;
    QString doChooseFile(FileChoice choice, const QString& caption, const QString& folder, const QStringList& filters,
                         const QString& selected) override;
    QString doChooseDirectory(const QString& caption, const QString& folder) override;
    QWidget* dialogParent() const override { return FParent; }

private:
    QWidget* FParent;
};
