#include "ui/frmNewFile.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "formats/DatabaseKey.h"
#include "formats/KeyFile.h"
#include "model/Fingerprint.h"
#include "model/PassFile.h"
#include "model/XmlText.h"
#include "settings/Settings.h"
#include "ui/DialogSeam.h"
#include "ui/InputEdits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// How many master passwords a new database remembers.
constexpr int MasterPasswordHistoryLength = 24;

bool usesPassword(int type)
{
    return type == atPasswordOnly || type == atPasswordAndExtKey;
}

bool usesKeyFile(int type)
{
    return type == atPasswordAndExtKey || type == atExtKeyOnly;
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
    const QString base = typed.suffix().isEmpty() ? name : name.left(name.size() - typed.suffix().size() - 1);
    const QString extension = input.Container ? QStringLiteral(".lwke") : QStringLiteral(".lwkd");
    return QDir(folder).filePath(base + extension);
}

TNewFileProblem CheckNewFileInput(const TNewFileInput& input, const QString& folder, const QString& keyFilePath)
{
    const QString name = trimmed(input.FileName);
    if (name.isEmpty())
        return {TNewFileProblem::FileName, LwTr("Please enter a non-empty file name.")};
    // A name is a name: a path would place the file somewhere the folder row does not show.
    if (name.contains(QLatin1Char('/')) || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return {TNewFileProblem::FileName, LwTr("Please enter a file name without folders.")};
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {TNewFileProblem::Folder, LwTr("Could not access file \"%s\"").replace(QStringLiteral("%s"), folder)};
    const QString path = NewFilePath(input, folder);
    // Saving over an existing file would replace a database with an empty one.
    if (QFileInfo::exists(path))
        return {TNewFileProblem::FileName, LwTr("File \"%s\" already exists.").replace(QStringLiteral("%s"), path)};
    if (usesPassword(input.AuthenticationType)) {
        const QString password = trimmed(input.Password);
        if (password.isEmpty())
            return {TNewFileProblem::Password, LwTr("Please enter a non-empty master password.")};
        if (password != trimmed(input.Confirm))
            return {TNewFileProblem::Confirm, LwTr("The entered passwords do not match.")};
        if (input.Hint.contains(password))
            return {TNewFileProblem::Hint, LwTr("The hint cannot contain the master password in open form.")};
    }
    // The hint travels in the file's clear header: it is kept short enough to be read back.
    if (input.Hint.size() > MaxHintLength)
        return {TNewFileProblem::Hint, LwTr("The hint may hold at most %d characters.")
                                           .replace(QStringLiteral("%d"), QString::number(MaxHintLength))};
    if (usesKeyFile(input.AuthenticationType)) {
        TKey256 key;
        // The reader stays quiet: the dialog says once what is wrong.
        TSilentReporter quiet;
        if (keyFilePath.isEmpty() || !QFileInfo(keyFilePath).isFile() || !ReadKeyFile(keyFilePath, key, quiet))
            return {TNewFileProblem::KeyFile, LwTr("Cannot open the external key file.")};
    }
    return {};
}

std::unique_ptr<TPassFile> MakeNewDatabase(const TNewFileInput& input, const QString& folder, const TKey256* keyFileKey,
                                           TCurFile& file)
{
    file = TCurFile();
    file.LocalFileName = NewFilePath(input, folder);
    file.DisplayFileName = file.LocalFileName;
    file.Location = TFileLocation::flLocal;
    file.FileType = input.Container ? ftLWKE : ftLWKD;
    file.AuthType = TAuthenticationType(input.AuthenticationType);
    file.EncType = input.Advanced ? etAES_CBC : etAES_ECB;
    file.KDFType = input.Advanced ? kdfPBKDF2 : kdfLMD;
    file.KDFIterations = DefaultKDFIterations;
    file.Hint = input.Hint;

    auto database = std::make_unique<TPassFile>();
    // The password enters the key as typed; it is ignored when the type uses the key file alone.
    QString password = usesPassword(input.AuthenticationType) ? input.Password : QString();
    database->Hint = input.Hint;
    if (!password.isEmpty())
        database->MPHistoryItems.AddNew(password, MasterPasswordHistoryLength);
    database->FingerPrint = NewFingerPrint();
    for (const char* category : {"General", "Windows", "Private", "Internet", "Home Banking"})
        database->Categories.Add(LwTr(category));
    database->AuthType = file.AuthType;
    database->EncType = file.EncType;
    database->KDFType = file.KDFType;
    database->KDFIterations = file.KDFIterations;
    file.KDFSalt = database->FingerPrint;
    try {
        file.Key = MakeKey(password, usesKeyFile(input.AuthenticationType) ? keyFileKey : nullptr, file);
    } catch (...) {
        WipeString(password);
        throw;
    }
    WipeString(password);
    return database;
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

    auto* nameRow = new QWidget(this);
    auto* nameLayout = new QHBoxLayout(nameRow);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    edtFileName = new QLineEdit(nameRow);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    edtFileName->setPlaceholderText(LwTr("Enter new file name"));
    cbType = new QComboBox(nameRow);
    cbType->setObjectName(QStringLiteral("cbType"));
    cbType->addItems({QStringLiteral("LWKE"), QStringLiteral("LWKD")});
    nameLayout->addWidget(edtFileName, 1);
    nameLayout->addWidget(cbType);
    FRows->addRow(LwTr("File name:"), nameRow);

    cbAuthenticationType = new QComboBox(this);
    cbAuthenticationType->setObjectName(QStringLiteral("cbAuthenticationType"));
    cbAuthenticationType->addItems({LwTr("Master password"), LwTr("Master password and key file"), LwTr("Key file ")});
    FRows->addRow(LwTr("Authentication:"), cbAuthenticationType);

    edtPassword = NewPasswordEdit(this, QStringLiteral("edtPassword"), LwTr("Enter password"));
    FPasswordRow = edtPassword;
    FRows->addRow(LwTr("Master password:"), edtPassword);
    edtConfirm = NewPasswordEdit(this, QStringLiteral("edtConfirm"), LwTr("Re-enter master password"));
    FConfirmRow = edtConfirm;
    FRows->addRow(LwTr("Confirm password:"), edtConfirm);

    FKeyFileRow = new QWidget(this);
    auto* keyLayout = new QHBoxLayout(FKeyFileRow);
    keyLayout->setContentsMargins(0, 0, 0, 0);
    cbExtKeyFile = NewKeyFileEdit(FKeyFileRow, LwTr("Enter external key file name"), &EllipsesEditButton1);
    btnExtKeyGenerate = new QPushButton(LwTr("Generate"), FKeyFileRow);
    btnExtKeyGenerate->setObjectName(QStringLiteral("btnExtKeyGenerate"));
    keyLayout->addWidget(cbExtKeyFile, 1);
    keyLayout->addWidget(btnExtKeyGenerate);
    FRows->addRow(LwTr("Key file:"), FKeyFileRow);

    memHint = new QPlainTextEdit(this);
    memHint->setObjectName(QStringLiteral("memHint"));
    memHint->setTabChangesFocus(true);
    memHint->setFixedHeight(memHint->fontMetrics().lineSpacing() * 4);
    FRows->addRow(LwTr("Hint:"), memHint);

    auto* locationRow = new QWidget(this);
    auto* locationLayout = new QHBoxLayout(locationRow);
    locationLayout->setContentsMargins(0, 0, 0, 0);
    lblLocation = new QLabel(QDir::toNativeSeparators(FFolder), locationRow);
    lblLocation->setObjectName(QStringLiteral("lblLocation"));
    lblLocation->setTextFormat(Qt::PlainText);
    lblLocation->setWordWrap(true);
    btnFolder = new QPushButton(QStringLiteral("..."), locationRow);
    btnFolder->setObjectName(QStringLiteral("btnFolder"));
    // The path takes the room; the button stays as small as its text.
    btnFolder->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    locationLayout->addWidget(lblLocation, 1);
    locationLayout->addWidget(btnFolder);
    FRows->addRow(LwTr("Location:"), locationRow);

    chkAdvancedEncryption = new QCheckBox(LwTr("Advanced encryption"), this);
    chkAdvancedEncryption->setObjectName(QStringLiteral("chkAdvancedEncryption"));
    FRows->addRow(QString(), chkAdvancedEncryption);

    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QDialogButtonBox::Ok);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = buttons->addButton(QDialogButtonBox::Cancel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    outer->addWidget(buttons);
    setMinimumWidth(479);

    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmNewFile::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmNewFile::reject);
    connect(edtFileName, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnOK->setEnabled(!text.isEmpty()); });
    connect(cbAuthenticationType, &QComboBox::currentIndexChanged, this, [this](int) { cbAuthenticationTypeChange(); });
    connect(EllipsesEditButton1, &QAction::triggered, this, &TfrmNewFile::EllipsesEditButton1Click);
    connect(btnExtKeyGenerate, &QPushButton::clicked, this, &TfrmNewFile::btnExtKeyGenerateClick);
    connect(btnFolder, &QPushButton::clicked, this, &TfrmNewFile::btnFolderClick);

    btnOK->setEnabled(false);
    cbType->setCurrentIndex(0);
    cbAuthenticationTypeChange();
    edtFileName->setFocus();
}

bool TfrmNewFile::Run(IDialogSeam& dialogs, TSettings& settings, const QString& folder, TCurFile& file,
                      std::unique_ptr<TPassFile>& database, QWidget* parent)
{
    TfrmNewFile dialog(dialogs, settings, folder, parent);
    if (dialogs.execDialog(dialog) != QDialog::Accepted)
        return false;
    TNewFileInput input = dialog.input();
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
    const TNewFileProblem problem = CheckNewFileInput(input, dialog.folder(), keyFile);
    if (problem.field != TNewFileProblem::None)
        throw ELWException(problem.message);
    TKey256 keyFileKey;
    if (usesKeyFile(input.AuthenticationType) && !ReadKeyFile(keyFile, keyFileKey, dialogs))
        return false;
    database = MakeNewDatabase(input, dialog.folder(), &keyFileKey, file);
    return true;
}

TNewFileInput TfrmNewFile::input() const
{
    TNewFileInput input;
    input.FileName = edtFileName->text();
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
    return typed.isEmpty() ? QString() : FSettings.ExpandAddress(typed);
}

void TfrmNewFile::cbAuthenticationTypeChange()
{
    const int type = cbAuthenticationType->currentIndex();
    FRows->setRowVisible(FPasswordRow, usesPassword(type));
    FRows->setRowVisible(FConfirmRow, usesPassword(type));
    FRows->setRowVisible(FKeyFileRow, usesKeyFile(type));
    if (usesPassword(type))
        edtPassword->setFocus();
    else
        cbExtKeyFile->setFocus();
    adjustSize();
}

void TfrmNewFile::EllipsesEditButton1Click()
{
    const QString current = keyFilePath();
    const bool exists = !current.isEmpty() && QFileInfo(current).isFile();
    const QString chosen =
        FDialogs.openFileName(LwTr("Key file:"), exists ? QFileInfo(current).absolutePath() : FFolder,
                              {LwTr("Key files (*.kyf)"), LwTr("All files (*)")}, exists ? current : QString());
    if (!chosen.isEmpty())
        cbExtKeyFile->setText(QFileInfo(chosen).absoluteFilePath());
}

void TfrmNewFile::btnExtKeyGenerateClick()
{
    QString chosen =
        FDialogs.saveFileName(LwTr("Key file:"), FFolder, {LwTr("Key file (*.kyf)"), LwTr("All files (*)")});
    if (chosen.isEmpty())
        return;
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".kyf");
    if (WriteKeyFile(chosen, FDialogs))
        cbExtKeyFile->setText(QFileInfo(chosen).absoluteFilePath());
}

void TfrmNewFile::btnFolderClick()
{
    const QString chosen = FDialogs.existingDirectory(LwTr("Location:"), FFolder);
    if (chosen.isEmpty())
        return;
    FFolder = QFileInfo(chosen).absoluteFilePath();
    lblLocation->setText(QDir::toNativeSeparators(FFolder));
}

void TfrmNewFile::showProblem(const TNewFileProblem& problem)
{
    FDialogs.messageDlg(problem.message, mtWarning, MsgButtons::OK);
    switch (problem.field) {
    case TNewFileProblem::FileName:
        edtFileName->setFocus();
        break;
    case TNewFileProblem::Password:
        edtPassword->clear();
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
    const TNewFileProblem problem = CheckNewFileInput(typed, FFolder, keyFilePath());
    WipeString(typed.Password);
    WipeString(typed.Confirm);
    if (problem.field != TNewFileProblem::None) {
        showProblem(problem);
        return;
    }
    QDialog::accept();
}
