/*
 * The dialog that creates a new database, plus the free functions behind it. NewFilePath builds
 * the target path. CheckNewMasterPassword and CheckNewFileInput check a TNewFileInput and return
 * the first problem found. MakeNewDatabase fills a TCurFile and creates the empty database. Run
 * shows the dialog, checks the input again, reads the key file and builds the database under a
 * wait cursor, and wipes the typed passwords on every way out. While the dialog is open, accept()
 * runs the same checks and keeps the dialog open on a problem; the authentication type and the
 * location decide which rows are shown.
 */
#include "ui/frmNewFile.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "formats/KdfCalibration.h"
#include "formats/KeyFile.h"
#include "formats/NewDatabase.h"
#include "model/PassFile.h"
#include "model/XmlText.h"
#include "settings/FileLocation.h"
#include "settings/Settings.h"
#include "ui/ControlRow.h"
#include "ui/DialogSeam.h"
#include "ui/InputEdits.h"
#include "ui/KeyFileChoosers.h"
#include "ui/StrengthBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool usesPassword(int type)
{
    return UsesPassword(TAuthenticationType(type));
}

bool usesKeyFile(int type)
{
    return UsesKeyFile(TAuthenticationType(type));
}

QString trimmed(const QString& text)
{
    return xmlTrimmed(text).toString();
}

} // namespace

QString NewFilePath(const TNewFileInput& input, const QString& folder)
{
    const QString name = trimmed(input.FileName);
    const QFileInfo typed(name);
    // Whatever suffix the user typed after the last dot is dropped, so the extension always
    // follows the type box: "vault.txt" gives base "vault", "a.b.c" gives "a.b", and "vault" stays
    // as it is.
    const QString base = typed.suffix().isEmpty() ? name : name.left(name.size() - typed.suffix().size() - 1);
    // Container is true for the first entry of the type box ("LWKE"), giving for example
    // "vault.lwke"; the second entry gives "vault.lwkd".
    const QString extension = input.Container ? QStringLiteral(".lwke") : QStringLiteral(".lwkd");
    return QDir(folder).filePath(base + extension);
}

// Both passwords are compared after trimming, so surrounding spaces never cause a mismatch. Only
// the empty-password problem is marked to be shown in the box's prompt.
TNewFileProblem CheckNewMasterPassword(const QString& password, const QString& confirm, const QString& hint)
{
    const QString typed = trimmed(password);
    if (typed.isEmpty())
        return {TNewFileProblem::Password, LwTr("Please enter a non-empty master password."), true};
    if (typed != trimmed(confirm))
        return {TNewFileProblem::Confirm, LwTr("The entered passwords do not match.")};
    // The match is case-sensitive and uses the trimmed password, so "Secret" inside "my Secret
    // note" is refused but "my secret note" passes; an empty hint always passes.
    if (hint.contains(typed))
        return {TNewFileProblem::Hint, LwTr("The hint cannot contain the master password in open form.")};
    return {};
}

// The checks run in a fixed order (name, folder, existing file, password, hint length, key file)
// and stop at the first failure. The returned field therefore decides where showProblem puts the
// focus.
TNewFileProblem CheckNewFileInput(const TNewFileInput& input, const QString& folder, const QString& keyFilePath)
{
    const QString name = trimmed(input.FileName);
    if (name.isEmpty())
        return {TNewFileProblem::FileName, LwTr("Please enter a non-empty file name."), true};
    // A name is a name: a path would place the file somewhere the folder row does not show.
    if (name.contains(QLatin1Char('/')) || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return {TNewFileProblem::FileName, LwTr("Please enter a file name without folders.")};
    // The folder must exist as a directory before a path is built in it; an empty folder is
    // reported with an empty name in the message.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {TNewFileProblem::Folder, LwTr("Could not access file \"%s\"").replace(QStringLiteral("%s"), folder)};
    // The path uses the same suffix rules as MakeNewDatabase, so the existence test looks at
    // exactly the file that would be written.
    const QString path = NewFilePath(input, folder);
    // Saving over an existing file would replace a database with an empty one.
    if (QFileInfo::exists(path))
        return {TNewFileProblem::FileName, LwTr("File \"%s\" already exists.").replace(QStringLiteral("%s"), path)};
    // With the key-file-only type the password, confirmation and hint-versus-password checks are
    // skipped; whatever those boxes hold is ignored.
    if (usesPassword(input.AuthenticationType)) {
        const TNewFileProblem problem = CheckNewMasterPassword(input.Password, input.Confirm, input.Hint);
        if (problem.field != TNewFileProblem::None)
            return problem;
    }
    // The hint travels in the file's clear header: it is kept short enough to be read back.
    if (input.Hint.size() > MaxHintLength)
        return {TNewFileProblem::Hint, LwTr("The hint may hold at most %d characters.")
                                           .replace(QStringLiteral("%d"), QString::number(MaxHintLength))};
    // The key file must exist, be a regular file and be readable as a key; the key read here is
    // thrown away, and Run reads it again.
    if (usesKeyFile(input.AuthenticationType)) {
        TKey256 key;
        // The reader stays quiet: the dialog says once what is wrong.
        TSilentReporter quiet;
        if (keyFilePath.isEmpty() || !QFileInfo(keyFilePath).isFile() || !ReadKeyFile(keyFilePath, key, quiet))
            return {TNewFileProblem::KeyFile, LwTr("Cannot open the external key file.")};
    }
    return {};
}

std::unique_ptr<TPassFile> MakeNewDatabase(const TNewFileInput& input, const QString& folder,
                                           const QString& keyFilePath, const TKey256* keyFileKey,
                                           const TIterationSource& iterations, TCurFile& file)
{
    // The description is reset first, so nothing from an earlier use of `file` (the main window's
    // ScratchFile, for instance) leaks into the new database.
    file = TCurFile();
    file.LocalFileName = NewFilePath(input, folder);
    file.DisplayFileName = file.LocalFileName;
    file.Location = TFileLocation::flLocal;
    file.FileType = input.Container ? ftLWKE : ftLWKD;
    file.AuthType = TAuthenticationType(input.AuthenticationType);
    file.Hint = input.Hint;
    if (usesKeyFile(input.AuthenticationType))
        file.KeyFileName = keyFilePath;
    // The iteration source is only called for advanced encryption, where it measures the machine;
    // otherwise the fixed default count is used and nothing is measured.
    ChooseNewEncryption(file, input.Advanced, input.Advanced ? iterations() : DefaultKDFIterations);
    return CreateEmptyDatabase(file, input.Password, keyFileKey);
}

TfrmNewFile::TfrmNewFile(IDialogSeam& dialogs, TSettings& settings, const QString& folder, QWidget* parent)
    : QDialog(parent), FDialogs(dialogs), FSettings(settings), FFolder(folder)
{
    setObjectName(QStringLiteral("frmNewFile"));
    setWindowTitle(LwTr("New Password File"));
    auto* outer = new QVBoxLayout(this);
    FRows = new QFormLayout;
    FRows->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    outer->addLayout(FRows);

    edtFileName = new QLineEdit(this);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    edtFileName->setPlaceholderText(LwTr("Enter new file name"));
    cbType = new QComboBox(this);
    cbType->setObjectName(QStringLiteral("cbType"));
    // The order matters: input() treats index 0 as a container (.lwke) and index 1 as .lwkd.
    cbType->addItems({QStringLiteral("LWKE"), QStringLiteral("LWKD")});
    addRow("layFileName", LwTr("File name:"), {edtFileName, cbType});

    cbAuthenticationType = new QComboBox(this);
    cbAuthenticationType->setObjectName(QStringLiteral("cbAuthenticationType"));
    // The combo index is cast straight to TAuthenticationType, so these three items must stay in
    // the order of that type's values.
    cbAuthenticationType->addItems({LwTr("Master password"), LwTr("Master password and key file"), LwTr("Key file ")});
    addRow("layAuthenticationType", LwTr("Authentication:"), {cbAuthenticationType});

    // The rows below stand in the order every authentication type reads them; a type hides what it does not use.
    edtPassword = NewPasswordEdit(this, QStringLiteral("edtPassword"), LwTr("Enter password"));
    // addRow hands back the row widget, which cbAuthenticationTypeChange and SetLocation pass to
    // setRowVisible.
    layMasterPassword = addRow("layMasterPassword", LwTr("Master password:"), {edtPassword});
    edtConfirm = NewPasswordEdit(this, QStringLiteral("edtConfirm"), LwTr("Re-enter master password"));
    layConfirmPassword = addRow("layConfirmPassword", LwTr("Confirm password:"), {edtConfirm});
    StrengthBar = new TStrengthBar(this);
    layStrength = addRow("layStrength", QString(), {StrengthBar});
    // The strength bar follows each change of the first password box only, not the confirmation.
    connect(edtPassword, &QLineEdit::textChanged, StrengthBar, &TStrengthBar::SetPassword);

    cbExtKeyFile = NewKeyFileEdit(this, LwTr("Enter external key file name"), &EllipsesEditButton1);
    btnExtKeyGenerate = new QPushButton(LwTr("Generate"), this);
    btnExtKeyGenerate->setObjectName(QStringLiteral("btnExtKeyGenerate"));
    layKeyFile = addRow("layKeyFile", LwTr("Key file:"), {cbExtKeyFile, btnExtKeyGenerate});

    memHint = new QPlainTextEdit(this);
    memHint->setObjectName(QStringLiteral("memHint"));
    memHint->setTabChangesFocus(true);
    memHint->setFixedHeight(memHint->fontMetrics().lineSpacing() * 4);
    addRow("layHint", LwTr("Hint:"), {memHint});

    lblLocation = new QLabel(LocationName(TFileLocation::flLocal), this);
    lblLocation->setObjectName(QStringLiteral("lblLocation"));
    addRow("layLocation", LwTr("Location:"), {lblLocation});

    // Beyond the location, the folder of a local file can be chosen here.
    lblFolder = new QLabel(QDir::toNativeSeparators(FFolder), this);
    lblFolder->setObjectName(QStringLiteral("lblFolder"));
    lblFolder->setTextFormat(Qt::PlainText);
    lblFolder->setWordWrap(true);
    btnFolder = new QPushButton(QStringLiteral("..."), this);
    btnFolder->setObjectName(QStringLiteral("btnFolder"));
    // The path takes the room; the button stays as small as its text.
    btnFolder->setFixedWidth(btnFolder->fontMetrics().horizontalAdvance(btnFolder->text()) * 3);
    layFolder = addRow("layFolder", LwTr("Folder:"), {lblFolder, btnFolder});

    chkAdvancedEncryption = new QCheckBox(LwTr("Advanced encryption"), this);
    chkAdvancedEncryption->setObjectName(QStringLiteral("chkAdvancedEncryption"));
    // Ticked unless the user asks for the older, weaker encryption.
    chkAdvancedEncryption->setChecked(true);
    addRow("layAdvanced", QString(), {chkAdvancedEncryption});

    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QDialogButtonBox::Ok);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setText(LwTr("OK"));
    btnOK->setDefault(true);
    btnCancel = buttons->addButton(QDialogButtonBox::Cancel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setText(LwTr("Cancel"));
    outer->addWidget(buttons);
    setMinimumWidth(479);

    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmNewFile::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmNewFile::reject);
    // OK only looks at the untrimmed text, so a name of spaces enables it; accept() then reports
    // the name as empty.
    connect(edtFileName, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnOK->setEnabled(!text.isEmpty()); });
    connect(cbAuthenticationType, &QComboBox::currentIndexChanged, this, [this](int) { cbAuthenticationTypeChange(); });
    connect(EllipsesEditButton1, &QAction::triggered, this, &TfrmNewFile::EllipsesEditButton1Click);
    connect(btnExtKeyGenerate, &QPushButton::clicked, this, &TfrmNewFile::btnExtKeyGenerateClick);
    connect(btnFolder, &QPushButton::clicked, this, &TfrmNewFile::btnFolderClick);

    // The combo boxes already sit at index 0 after addItems, so no change signal fires. The
    // explicit call below sets up the row visibility for the first authentication type.
    btnOK->setEnabled(false);
    cbType->setCurrentIndex(0);
    cbAuthenticationTypeChange();
    edtFileName->setFocus();
}

QWidget* TfrmNewFile::addRow(const char* name, const QString& label, std::initializer_list<QWidget*> controls)
{
    QWidget* row = NewControlRow(this, name, controls);
    FRows->addRow(label, row);
    return row;
}

// Returns false when the dialog is cancelled or the key file cannot be read, and throws
// ELWException when a check fails. Only on true are `database` and `file` filled.
bool TfrmNewFile::Run(IDialogSeam& dialogs, TSettings& settings, const QString& folder, TCurFile& file,
                      std::unique_ptr<TPassFile>& database, QWidget* parent, const TIterationSource& iterations,
                      TFileLocation location)
{
    TfrmNewFile dialog(dialogs, settings, folder, parent);
    dialog.SetLocation(location);
    if (dialogs.execDialog(dialog) != QDialog::Accepted)
        return false;
    TNewFileInput input = dialog.input();
    // The destructor wipes the copied passwords on every way out of Run, including the throw and
    // the early return.
    struct Wipe
    {
        TNewFileInput& input;
        ~Wipe()
        {
            WipeString(input.Password);
            WipeString(input.Confirm);
        }
    } wipe{input};
    // The checks run again: the result must not depend on how the dialog was closed.
    const QString keyFile = dialog.keyFilePath();
    // dialog.folder() is the folder as possibly changed by the folder button, not the `folder` Run
    // was given.
    const TNewFileProblem problem = CheckNewFileInput(input, dialog.folder(), keyFile);
    if (problem.field != TNewFileProblem::None)
        throw ELWException(problem.message);
    TKey256 keyFileKey;
    // This read reports through `dialogs`, so the user sees why it failed, while the check above
    // read silently.
    if (usesKeyFile(input.AuthenticationType) && !ReadKeyFile(keyFile, keyFileKey, dialogs))
        return false;
    // Measuring the iteration count and making the key take about a second.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on leaving the scope even if MakeNewDatabase throws, balancing
    // setOverrideCursor.
    struct RestoreCursor
    {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    database = MakeNewDatabase(input, dialog.folder(), keyFile, &keyFileKey, iterations, file);
    return true;
}

void TfrmNewFile::SetLocation(TFileLocation location)
{
    lblLocation->setText(LocationName(location));
    // The folder row is shown only when the location has no cache folder.
    FRows->setRowVisible(layFolder, LocationCacheFolder(location).isEmpty());
}

TNewFileInput TfrmNewFile::input() const
{
    TNewFileInput input;
    input.FileName = edtFileName->text();
    // Index 0 ("LWKE") means a container file.
    input.Container = cbType->currentIndex() == 0;
    input.AuthenticationType = cbAuthenticationType->currentIndex();
    input.Password = edtPassword->text();
    input.Confirm = edtConfirm->text();
    input.KeyFile = cbExtKeyFile->text();
    input.Hint = memHint->toPlainText();
    input.Advanced = chkAdvancedEncryption->isChecked();
    return input;
}

QString TfrmNewFile::keyFilePath() const
{
    const QString typed = trimmed(cbExtKeyFile->text());
    // An empty entry stays empty, so CheckNewFileInput reports a missing key file. Anything else
    // goes through the settings' ExpandAddress before it is used.
    return typed.isEmpty() ? QString() : FSettings.ExpandAddress(typed);
}

void TfrmNewFile::cbAuthenticationTypeChange()
{
    const int type = cbAuthenticationType->currentIndex();
    // Master-password, confirmation and strength rows share one visibility; the key-file row has
    // its own, and with "Master password and key file" both groups show.
    FRows->setRowVisible(layMasterPassword, usesPassword(type));
    FRows->setRowVisible(layConfirmPassword, usesPassword(type));
    FRows->setRowVisible(layStrength, usesPassword(type));
    FRows->setRowVisible(layKeyFile, usesKeyFile(type));
    if (usesPassword(type))
        edtPassword->setFocus();
    else
        cbExtKeyFile->setFocus();
    // Resizes the dialog to the rows now visible, growing or shrinking it after each type change.
    adjustSize();
}

void TfrmNewFile::EllipsesEditButton1Click()
{
    const QString chosen = PickKeyFile(FDialogs, keyFilePath(), FFolder);
    // A cancelled picker returns empty and leaves the typed key file as it was.
    if (!chosen.isEmpty())
        cbExtKeyFile->setText(chosen);
}

void TfrmNewFile::btnExtKeyGenerateClick()
{
    const QString made = GenerateKeyFile(FDialogs, FFolder);
    if (!made.isEmpty())
        cbExtKeyFile->setText(made);
}

void TfrmNewFile::btnFolderClick()
{
    const QString chosen = FDialogs.existingDirectory(LwTr("Location:"), FFolder);
    if (chosen.isEmpty())
        return;
    // The chosen folder is stored as an absolute path; cancelling keeps the previous folder.
    FFolder = QFileInfo(chosen).absoluteFilePath();
    lblFolder->setText(QDir::toNativeSeparators(FFolder));
}

namespace {

// Empties a box and puts the message in its prompt, in red.
void showInPrompt(QLineEdit& box, const QString& message)
{
    // Clearing the box is what makes the placeholder, and so the message, visible.
    box.clear();
    box.setPlaceholderText(message);
    QPalette palette = box.palette();
    palette.setColor(QPalette::PlaceholderText, Qt::red);
    box.setPalette(palette);
    box.setFocus();
}

} // namespace

void TfrmNewFile::showProblem(const TNewFileProblem& problem)
{
    if (problem.inPrompt) {
        // Only the password and file-name problems are marked for the prompt; any other in-prompt
        // problem would also land in the file-name box.
        showInPrompt(problem.field == TNewFileProblem::Password ? *edtPassword : *edtFileName, problem.message);
        return;
    }
    // All other problems are shown as a warning first, then the offending control gets the focus
    // so the user can correct it.
    FDialogs.messageDlg(problem.message, mtWarning, MsgButtons::OK);
    switch (problem.field) {
    case TNewFileProblem::FileName:
        edtFileName->setFocus();
        break;
    case TNewFileProblem::Password:
        edtPassword->setFocus();
        break;
    case TNewFileProblem::Confirm:
        edtConfirm->setFocus();
        break;
    case TNewFileProblem::Hint:
        memHint->setFocus();
        break;
    case TNewFileProblem::KeyFile:
        cbExtKeyFile->setFocus();
        break;
    case TNewFileProblem::Folder:
        btnFolder->setFocus();
        break;
    case TNewFileProblem::None:
        break;
    }
}

void TfrmNewFile::accept()
{
    TNewFileInput typed = input();
    // The check uses the folder the dialog currently holds and the expanded key-file path, the
    // same inputs Run checks again.
    const TNewFileProblem problem = CheckNewFileInput(typed, FFolder, keyFilePath());
    // The password copies are wiped before any message is shown, so they do not stay in memory
    // while the dialog waits.
    WipeString(typed.Password);
    WipeString(typed.Confirm);
    if (problem.field != TNewFileProblem::None) {
        showProblem(problem);
        return;
    }
    // Reached only when no problem was found; otherwise the dialog stays open with the problem
    // shown.
    QDialog::accept();
}
