/*
 * Checks and builds a change of a database's authentication in three wizard steps. Free functions
 * do the check of each step and build the new TCurFile, so they work apart from the window.
 * TfrmChangePass holds the widgets and walks the steps: CheckCurrentCredentials on step 0,
 * CheckNewCredentials on step 1, then CheckDescription and MakeNewAuthentication on step 2. OK and
 * Enter go through GoForward; Cancel and Escape go through GoBack.
 * IDialogSeam::changeAuthentication runs the wizard and copies its result into the TPassFile and
 * TCurFile only when it is accepted.
 */
#include "ui/frmChangePass.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "crypto/Wiping.h"
#include "formats/DatabaseKey.h"
#include "formats/KeyFile.h"
#include "formats/NewDatabase.h"
#include "model/PassFile.h"
#include "model/XmlText.h"
#include "settings/FileLocation.h"
#include "ui/ControlRow.h"
#include "ui/DialogSeam.h"
#include "ui/InputEdits.h"
#include "ui/KeyFileChoosers.h"
#include "ui/WizardPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

namespace {

// Both helpers take a combo box row as the type, so the row order of authenticationItems must
// follow the order of TAuthenticationType.
bool usesPassword(int type)
{
    return UsesPassword(TAuthenticationType(type));
}

bool usesKeyFile(int type)
{
    return UsesKeyFile(TAuthenticationType(type));
}

// Input that trims to nothing yields an empty path, so the checks treat it as no key file and
// ExpandAddress is never called on it.
QString keyFilePathOf(const QString& typed)
{
    const QString trimmed = xmlTrimmed(typed).toString();
    return trimmed.isEmpty() ? QString() : ExpandAddress(trimmed);
}

// Reads a key file without a report of its own: the wizard says once what is wrong.
bool readKeyQuietly(const QString& path, TKey256& key)
{
    // The path checks short-circuit, so ReadKeyFile runs only for a path that names an existing
    // regular file.
    TSilentReporter quiet;
    return !path.isEmpty() && QFileInfo(path).isFile() && ReadKeyFile(path, key, quiet);
}

QStringList authenticationItems()
{
    return {LwTr("Master password"), LwTr("Master password and external key file"), LwTr("External key file")};
}

// Fills the %d of the translated text with the limit; for example, a length of 3 turns "at most %d
// characters" into "at most 3 characters".
QString atMost(const char* text, qsizetype length)
{
    return LwTr(text).replace(QStringLiteral("%d"), QString::number(length));
}

} // namespace

TAuthProblem CheckCurrentCredentials(const TCurFile& current, const QString& password, const QString& keyFilePath,
                                     IReporter& reporter)
{
    // Read only when the current type uses a key file; otherwise MakeKey gets no key file at all.
    TKey256 keyFileKey;
    const bool withKeyFile = UsesKeyFile(current.AuthType);
    if (withKeyFile) {
        // A missing file and an unreadable one give different messages; both refusals ask for the
        // Close button.
        if (keyFilePath.isEmpty() || !QFileInfo(keyFilePath).isFile())
            return {TAuthProblem::OldKeyFile, LwTr("Could not load the external key file."), true};
        if (!ReadKeyFile(keyFilePath, keyFileKey, reporter))
            return {TAuthProblem::OldKeyFile, LwTr("Invalid external key file."), true};
    }
    // TKey compares in constant time and wipes itself.
    if (MakeKey(password, withKeyFile ? &keyFileKey : nullptr, current) == current.Key)
        return {};
    // Any mismatch is put on the password, so showProblem clears and focuses the old password edit
    // even when the key file was the wrong one.
    return {TAuthProblem::OldPassword, LwTr("Invalid credentials."), true};
}

TAuthProblem CheckNewCredentials(int type, const QString& password, const QString& confirm, const QString& keyFilePath)
{
    // The password rules apply only to types that use one; a key-file-only type goes straight to
    // the key file check.
    if (usesPassword(type)) {
        // Emptiness is tested on the untrimmed text, so a password made only of spaces passes this
        // test.
        if (password.isEmpty())
            return {TAuthProblem::NewPassword, LwTr("Please enter a non-empty master password."), true};
        // Only the comparison is trimmed: "abc " and "abc" match, yet the key is later made from
        // the first edit's text as typed.
        if (xmlTrimmed(password) != xmlTrimmed(confirm))
            return {TAuthProblem::NewPassword, LwTr("The entered passwords do not match.")};
    }
    TKey256 key;
    // The key read here only probes the file; MakeNewAuthentication reads it again on the last
    // step.
    if (usesKeyFile(type) && !readKeyQuietly(keyFilePath, key))
        return {TAuthProblem::NewKeyFile, LwTr("Cannot open the external key file.")};
    return {};
}

TAuthProblem CheckDescription(int type, const QString& password, const QString& comments, const QString& hint)
{
    // An empty password is skipped because every string contains the empty string, which would
    // refuse any description.
    if (usesPassword(type) && !password.isEmpty()) {
        // The description is tested before the hint, so only the first offending field is
        // reported.
        if (comments.contains(password, Qt::CaseInsensitive))
            return {TAuthProblem::Comments, LwTr("The description cannot contain the master password in open form.")};
        if (hint.contains(password, Qt::CaseInsensitive))
            return {TAuthProblem::Hint, LwTr("The hint cannot contain the master password in open form.")};
    }
    // Both travel in the file's clear header, which is read back only when they are short enough.
    if (comments.size() > MaxCommentsLength)
        return {TAuthProblem::Comments,
                atMost(LwTrNoop("The description may hold at most %d characters."), MaxCommentsLength)};
    // Lengths are QString sizes, that is, UTF-16 units rather than bytes.
    if (hint.size() > MaxHintLength)
        return {TAuthProblem::Hint, atMost(LwTrNoop("The hint may hold at most %d characters."), MaxHintLength)};
    return {};
}

TCurFile MakeNewAuthentication(const TCurFile& current, int type, const QString& password, const QString& keyFilePath,
                               bool advanced, const TIterationSource& iterations)
{
    // Starts from a copy of the current description, so every field not set below stays as the
    // database had it.
    TCurFile file = current;
    file.AuthType = TAuthenticationType(type);
    // A count the database already has is never lowered.
    const qint32 kept = current.KDFType == kdfPBKDF2 ? current.KDFIterations : 0;
    // iterations() is called only for advanced encryption. There the larger count wins: a PBKDF2
    // file at 300000 with a calibration of 200000 keeps 300000, and a file with another KDF counts
    // as 0, so the calibration wins. Without advanced encryption, the default count is used
    // whatever the file had.
    ChooseNewEncryption(file, advanced, advanced ? std::max(iterations(), kept) : DefaultKDFIterations);
    TKey256 keyFileKey;
    const bool withKeyFile = usesKeyFile(type);
    // This failure is thrown as ELWException, which GoForward catches and shows while staying on
    // the last step.
    if (withKeyFile && !readKeyQuietly(keyFilePath, keyFileKey))
        throw ELWException(LwTr("Cannot open the external key file."));
    // Cleared for types without a key file, so no old key file name is carried over.
    file.KeyFileName = withKeyFile ? keyFilePath : QString();
    // A type without a password gets its key from an empty string, whatever the edit may still
    // hold.
    file.Key = MakeKey(usesPassword(type) ? password : QString(), withKeyFile ? &keyFileKey : nullptr, file);
    return file;
}

// FNewFile starts as a copy of the file and is replaced only when the last step succeeds.
TfrmChangePass::TfrmChangePass(IDialogSeam& dialogs, const TPassFile& database, const TCurFile& file,
                               const TIterationSource& iterations, QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FCurFile(file), FNewFile(file), FIterations(iterations)
{
    setObjectName(QStringLiteral("frmChangePass"));
    setCaption(LwTr("Change authentication settings"));

    // The page lambda adds one wizard page and returns its form layout for the rows of that step.
    const TWizardPages pages = AddWizardPages(this, rows());
    lblStep = pages.Step;
    lblExplanation = pages.Explanation;
    TabControl1 = pages.Pages;
    auto page = [this](const char* name) { return AddWizardPage(TabControl1, name); };
    // Puts the controls into one named row widget and returns it, so the whole row can later be
    // shown or hidden with ShowControlRow.
    auto row = [](QFormLayout* form, const char* name, const QString& label, std::initializer_list<QWidget*> controls) {
        QWidget* widget = NewControlRow(form->parentWidget(), name, controls);
        form->addRow(label, widget);
        return widget;
    };

    QFormLayout* step1 = page("tsStep1");
    cbAuthenticationType = new QComboBox(this);
    cbAuthenticationType->setObjectName(QStringLiteral("cbAuthenticationType"));
    cbAuthenticationType->addItems(authenticationItems());
    row(step1, "layAuthenticationType", LwTr("Authentication:"), {cbAuthenticationType});
    edtPassword = NewPasswordEdit(this, QStringLiteral("edtPassword"), LwTr("Enter password"));
    layOldPassword = row(step1, "layOldPassword", LwTr("Old master password:"), {edtPassword});
    cbExtKeyFile = NewKeyFileEdit(this, LwTr("Enter external key file name"), &EllipsesEditButton1);
    cbExtKeyFile->setObjectName(QStringLiteral("cbExtKeyFile"));
    layOldKeyFile = row(step1, "layOldKeyFile", LwTr("Old key file:"), {cbExtKeyFile});

    QFormLayout* step2 = page("tsStep2");
    cbAuthenticationType2 = new QComboBox(this);
    cbAuthenticationType2->setObjectName(QStringLiteral("cbAuthenticationType2"));
    cbAuthenticationType2->addItems(authenticationItems());
    row(step2, "layAuthenticationType2", LwTr("Authentication:"), {cbAuthenticationType2});
    edtPassword2 = NewPasswordEdit(this, QStringLiteral("edtPassword2"), LwTr("Enter password"));
    layNewPassword = row(step2, "layNewPassword", LwTr("New master password:"), {edtPassword2});
    edtConfirm2 = NewPasswordEdit(this, QStringLiteral("edtConfirm2"), LwTr("Re-enter master password"));
    layConfirm = row(step2, "layConfirm", LwTr("Confirm new password:"), {edtConfirm2});
    cbExtKeyFile2 = NewKeyFileEdit(this, LwTr("Enter external key file name"), &EllipsesEditButton2);
    cbExtKeyFile2->setObjectName(QStringLiteral("cbExtKeyFile2"));
    EllipsesEditButton2->setObjectName(QStringLiteral("EllipsesEditButton2"));
    btnExtKeyGenerate = new QPushButton(LwTr("Generate"), this);
    btnExtKeyGenerate->setObjectName(QStringLiteral("btnExtKeyGenerate"));
    // Not auto-default, so Generate does not become the default button when it has focus.
    btnExtKeyGenerate->setAutoDefault(false);
    layNewKeyFile = row(step2, "layNewKeyFile", LwTr("New key file:"), {cbExtKeyFile2, btnExtKeyGenerate});
    chkAdvancedEncryption = new QCheckBox(LwTr("Advanced encryption"), this);
    chkAdvancedEncryption->setObjectName(QStringLiteral("chkAdvancedEncryption"));
    // Ticked when the database already has any part of the strong choice, so that a change of password never
    // weakens it.
    chkAdvancedEncryption->setChecked(file.EncType == etAES_CBC || file.KDFType == kdfPBKDF2);
    row(step2, "layAdvanced", QString(), {chkAdvancedEncryption});

    QFormLayout* step3 = page("tsStep3");
    memComments = new QPlainTextEdit(database.Comments, this);
    memComments->setObjectName(QStringLiteral("memComments"));
    memComments->setTabChangesFocus(true);
    // The memo heights are fixed at five and four text lines.
    memComments->setFixedHeight(memComments->fontMetrics().lineSpacing() * 5);
    row(step3, "layComments", LwTr("Description:"), {memComments});
    memHint = new QPlainTextEdit(database.Hint, this);
    memHint->setObjectName(QStringLiteral("memHint"));
    memHint->setTabChangesFocus(true);
    memHint->setFixedHeight(memHint->fontMetrics().lineSpacing() * 4);
    row(step3, "layHint", LwTr("Hint:"), {memHint});

    // The base closes on Cancel; here that button also steps back.
    disconnect(FButtonCancel, nullptr, this, nullptr);
    // Connected after the disconnect, so Cancel now runs only cancelSideClicked.
    connect(FButtonCancel, &QPushButton::clicked, this, &TfrmChangePass::cancelSideClicked);
    connect(cbAuthenticationType, &QComboBox::currentIndexChanged, this, &TfrmChangePass::cbAuthenticationTypeChange);
    connect(cbAuthenticationType2, &QComboBox::currentIndexChanged, this, &TfrmChangePass::cbAuthenticationType2Change);
    connect(EllipsesEditButton1, &QAction::triggered, this, &TfrmChangePass::EllipsesEditButton1Click);
    connect(EllipsesEditButton2, &QAction::triggered, this, &TfrmChangePass::EllipsesEditButton2Click);
    connect(btnExtKeyGenerate, &QPushButton::clicked, this, &TfrmChangePass::btnExtKeyGenerateClick);

    // The old type is fixed to the database's own type; the user only supplies the matching
    // credentials.
    cbAuthenticationType->setCurrentIndex(database.AuthType);
    cbAuthenticationType->setEnabled(false);
    showStep(0);
    // Called directly because setCurrentIndex emits no change when the index stays at 0, and the
    // rows and focus must match the type from the start.
    cbAuthenticationTypeChange();
}

TfrmChangePass::~TfrmChangePass()
{
    // The edits' own buffers go with them; what can be reached is overwritten first.
    for (QLineEdit* edit : {edtPassword, edtPassword2, edtConfirm2}) {
        QString text = edit->text();
        edit->clear();
        WipeString(text);
    }
}

// Empty when the new type uses no password, because step 2 then clears the edits;
// changeAuthentication then adds nothing to the history.
QString TfrmChangePass::newPassword() const
{
    return edtPassword2->text();
}

int TfrmChangePass::step() const
{
    return TabControl1->currentIndex();
}

// Precondition: step is 0, 1 or 2, since it indexes both tables and the tab widget.
void TfrmChangePass::showStep(int step)
{
    // Marked with LwTrNoop and translated only when shown.
    static const char* const headings[] = {LwTrNoop("Step 1 of 3"), LwTrNoop("Step 2 of 3"), LwTrNoop("Step 3 of 3")};
    static const char* const explanations[] = {
        LwTrNoop("Please enter your current master password and/or key file name."),
        LwTrNoop("Specify how the password file should be protected from now."),
        LwTrNoop("Enter description of the file and hint password."),
    };
    TabControl1->setCurrentIndex(step);
    lblStep->setText(LwTr(headings[step]));
    lblExplanation->setText(LwTr(explanations[step]));
    FButtonOK->setText(step == 2 ? LwTr("Save") : LwTr("Continue"));
    FButtonCancel->setText(step == 0 ? LwTr("Cancel") : LwTr("Go Back"));
    // The last step is confirmed only by the button: Enter belongs to the memos.
    FButtonOK->setDefault(step != 2);
    FButtonOK->setAutoDefault(step != 2);
}

// The rows for the old credentials follow the type; focus goes to the password edit, or to the key
// file edit for a key-file-only type.
void TfrmChangePass::cbAuthenticationTypeChange()
{
    const int type = cbAuthenticationType->currentIndex();
    ShowControlRow(layOldPassword, usesPassword(type));
    ShowControlRow(layOldKeyFile, usesKeyFile(type));
    if (usesPassword(type))
        edtPassword->setFocus();
    else
        cbExtKeyFile->setFocus();
}

// The confirm row is shown and hidden together with the new password row; focus is left to
// GoForward.
void TfrmChangePass::cbAuthenticationType2Change()
{
    const int type = cbAuthenticationType2->currentIndex();
    ShowControlRow(layNewPassword, usesPassword(type));
    ShowControlRow(layConfirm, usesPassword(type));
    ShowControlRow(layNewKeyFile, usesKeyFile(type));
}

// Maps the refused field to its input, shows the warning with Close or OK, and then focuses that
// input; None shows nothing.
void TfrmChangePass::showProblem(const TAuthProblem& problem)
{
    QWidget* input = nullptr;
    switch (problem.field) {
    case TAuthProblem::OldPassword:
        // A wrong old password is cleared before the warning so that it must be typed again.
        edtPassword->clear();
        input = edtPassword;
        break;
    case TAuthProblem::OldKeyFile:
        input = cbExtKeyFile;
        break;
    case TAuthProblem::NewPassword:
        input = edtPassword2;
        break;
    case TAuthProblem::NewKeyFile:
        input = cbExtKeyFile2;
        break;
    case TAuthProblem::Comments:
        input = memComments;
        break;
    case TAuthProblem::Hint:
        input = memHint;
        break;
    case TAuthProblem::None:
        return;
    }
    FDialogs.messageDlg(problem.message, mtWarning, problem.closeButton ? MsgButtons::Close : MsgButtons::OK);
    focusAndSelect(input);
}

// Checks the current step and moves on only when that check finds no problem; on the last step it
// builds the new file and closes the dialog.
void TfrmChangePass::GoForward()
{
    const int type2 = cbAuthenticationType2->currentIndex();
    // Read once for steps 1 and 2; the guard below wipes this copy on every return, including the
    // one after the caught exception.
    QString password = edtPassword2->text();
    struct Wipe
    {
        QString& text;
        ~Wipe() { WipeString(text); }
    } wipe{password};
    switch (step()) {
    case 0: {
        // This copy of the old password is wiped right after the check, before any warning is
        // shown.
        QString old = edtPassword->text();
        const TAuthProblem problem =
            CheckCurrentCredentials(FCurFile, old, keyFilePathOf(cbExtKeyFile->text()), FDialogs);
        WipeString(old);
        if (problem.field != TAuthProblem::None)
            return showProblem(problem);
        showStep(1);
        // Step 2 starts with the old type. The explicit change call is needed because
        // setCurrentIndex emits nothing when the index does not change, for example when the user
        // comes back to this step.
        cbAuthenticationType2->setCurrentIndex(cbAuthenticationType->currentIndex());
        cbAuthenticationType2Change();
        edtPassword2->setFocus();
        return;
    }
    case 1: {
        QString confirm = edtConfirm2->text();
        const TAuthProblem problem =
            CheckNewCredentials(type2, password, confirm, keyFilePathOf(cbExtKeyFile2->text()));
        WipeString(confirm);
        if (problem.field != TAuthProblem::None)
            return showProblem(problem);
        // A type without a password leaves no new password in the edits, so the step 3 checks,
        // MakeNewAuthentication and newPassword all see an empty string.
        if (!usesPassword(type2)) {
            edtPassword2->clear();
            edtConfirm2->clear();
        }
        showStep(2);
        memComments->setFocus();
        return;
    }
    default: {
        const TAuthProblem problem =
            CheckDescription(type2, password, memComments->toPlainText(), memHint->toPlainText());
        if (problem.field != TAuthProblem::None)
            return showProblem(problem);
        try {
            // FNewFile is assigned only on success, so a key file failure leaves it as it was and
            // keeps the dialog on this step.
            FNewFile = MakeNewAuthentication(FCurFile, type2, password, keyFilePathOf(cbExtKeyFile2->text()),
                                             chkAdvancedEncryption->isChecked(), FIterations);
        } catch (const ELWException& e) {
            FDialogs.messageDlg(e.message(), mtWarning, MsgButtons::OK);
            return;
        }
        // The memo texts are stored untrimmed, just as CheckDescription tested them.
        FNewFile.Comments = memComments->toPlainText();
        FNewFile.Hint = memHint->toPlainText();
        // The base accept is called directly because this class's accept leads back into
        // GoForward.
        TfrmDialogTemplate::accept();
    }
    }
}

// Does nothing on step 0; the fields of the step being left keep their text.
void TfrmChangePass::GoBack()
{
    if (step() > 0)
        showStep(step() - 1);
}

// OK and Enter arrive here, so the dialog closes with OK only from the last step of GoForward.
void TfrmChangePass::accept()
{
    GoForward();
}

// On the first step this closes the dialog; on later steps it goes back one step.
void TfrmChangePass::cancelSideClicked()
{
    if (step() == 0)
        reject();
    else
        GoBack();
}

void TfrmChangePass::keyPressEvent(QKeyEvent* event)
{
    // Escape steps back from the second step and does nothing on the last; closing by other means still cancels.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && step() > 0) {
        if (step() == 1)
            GoBack();
        return;
    }
    // Other keys, and Escape on step 0, go to the base dialog.
    TfrmDialogTemplate::keyPressEvent(event);
}

// The chooser starts from the current path and the database's folder; an empty result, such as a
// cancelled choice, leaves the edit unchanged.
void TfrmChangePass::pickKeyFile(QLineEdit* box)
{
    const QString current = keyFilePathOf(box->text());
    const QString chosen = PickKeyFile(FDialogs, current, QFileInfo(FCurFile.LocalFileName).absolutePath());
    if (!chosen.isEmpty())
        box->setText(chosen);
}

void TfrmChangePass::EllipsesEditButton1Click()
{
    pickKeyFile(cbExtKeyFile);
}

void TfrmChangePass::EllipsesEditButton2Click()
{
    pickKeyFile(cbExtKeyFile2);
}

void TfrmChangePass::btnExtKeyGenerateClick()
{
    // GenerateKeyFile starts in the database's folder; its returned path, when not empty, becomes
    // the new key file.
    const QString made = GenerateKeyFile(FDialogs, QFileInfo(FCurFile.LocalFileName).absolutePath());
    if (!made.isEmpty())
        cbExtKeyFile2->setText(made);
}

// Applies the wizard's result only on accept: the TCurFile is replaced, and the TPassFile takes
// the description, hint, type, encryption and KDF settings from it.
bool IDialogSeam::changeAuthentication(TPassFile& database, TCurFile& file, const TIterationSource& iterations)
{
    TDialogDepthGuard guard(depth());
    TfrmChangePass form(*this, database, file, iterations, dialogParent());
    if (doExecDialog(form) != QDialog::Accepted)
        return false;
    file = form.newFile();
    database.Comments = file.Comments;
    database.Hint = file.Hint;
    QString password = form.newPassword();
    // A new password, when there is one, goes into the master password history, with
    // NewDatabaseHistoryLength passed as the length.
    if (!password.isEmpty())
        database.MPHistoryItems.AddNew(password, NewDatabaseHistoryLength);
    // The copy is wiped whether or not it was added.
    WipeString(password);
    database.AuthType = file.AuthType;
    database.EncType = file.EncType;
    database.KDFType = file.KDFType;
    database.KDFIterations = file.KDFIterations;
    return true;
}
