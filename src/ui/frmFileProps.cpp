/*
 * Builds the database properties dialog and, once it is accepted, writes its results into the
 * database. The constructor copies the current file description and the ignored-sites list and
 * fills read-only boxes from CountFileContents. Delete buttons only set pending flags after a Yes,
 * and input() gathers those flags with the edited settings into a TFilePropsInput.
 * IDialogSeam::showFileProperties runs the dialog and, only when it is accepted and editable(),
 * passes that input to ApplyFileProps. If the authentication wizard completed, it then saves
 * through SaveWithNewAuthentication, which restores the database's key values when the save throws
 * ELWException.
 */
#include "ui/frmFileProps.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "formats/DatabaseFile.h"
#include "formats/Reporter.h"
#include "model/Attachment.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "settings/FileLocation.h"
#include "ui/ControlRow.h"
#include "ui/DialogSeam.h"
#include "ui/EntryListLogic.h"
#include "ui/ViewImages.h"
#include "ui/frmGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Walks the item tree depth first: each item adds its attachment count and each attachment's Data
// size, then its SubItems are visited, so nested attachments count too. It only adds, so counts
// must start at zero, as TFileContentCounts does by default. For example, an item with two
// attachments of 1000 and 24 bytes adds 2 and 1024.
void countAttachments(const TInfo2Items& items, TFileContentCounts& counts)
{
    for (const TInfo2Item* item : items) {
        const TAttachments& attachments = item->Attachments();
        counts.Attachments += attachments.Count();
        for (const TAttachment* attachment : attachments)
            counts.AttachmentBytes += attachment->Data.size();
        countAttachments(item->SubItems(), counts);
    }
}

QString kilobytes(qint64 bytes)
{
    // Divides by 1024 and keeps two decimals in the default locale's notation, so 1536 bytes gives
    // 1.50 (with that locale's separator) and 0 gives 0.00.
    return QLocale().toString(double(bytes) / 1024.0, 'f', 2);
}

QLineEdit* readOnlyBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(QString::fromLatin1(name));
    // Without auto-default, giving this button focus does not make it the dialog's default, so
    // Enter still goes to the dialog's own default button.
    pushButton->setAutoDefault(false);
    return pushButton;
}

QFormLayout* addPage(QTabWidget* tabs, const char* name, const QString& title)
{
    auto* page = new QWidget(tabs);
    page->setObjectName(QString::fromLatin1(name));
    auto* form = new QFormLayout(page);
    // Fields stretch to the page width; the page belongs to the tab widget and the caller adds
    // rows to the returned form.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    tabs->addTab(page, title);
    return form;
}

} // namespace

// Folders, passwords and expired entries come from CountListContents over the Passwords tree, and
// attachments are summed over that same tree. Icons, ignored sites and trash objects are plain
// collection counts, so nothing inside the trash adds to the attachment figures.
TFileContentCounts CountFileContents(const TPassFile& database)
{
    TFileContentCounts counts;
    const TFolderCounts tree = CountListContents(database.Passwords);
    counts.Folders = tree.Folders;
    counts.Passwords = tree.Entries;
    counts.Expired = tree.Expired;
    counts.CustomIcons = database.IconItems.Count();
    countAttachments(database.Passwords, counts);
    counts.IgnoredSites = database.SitesToIgnore.Count();
    counts.TrashObjects = database.TrashCan.Count();
    return counts;
}

// Settings are copied first, and then the confirmed deletions run in this order: history,
// attachments, custom icons, trash. The ignored-sites list is replaced as a whole by the dialog's
// copy.
void ApplyFileProps(TPassFile& database, const TFilePropsInput& input)
{
    database.Comments = input.Comments;
    database.Hint = input.Hint;
    database.KeepHistory = input.KeepHistory;
    database.MaxHistory = input.MaxHistory;
    database.Compressed = input.Compressed;
    if (input.DeleteHistory)
        database.ClearHistory();
    if (input.DeleteAttachments)
        database.ClearAttachments();
    if (input.DeleteCustomIcons)
        database.ClearIcons();
    if (input.DeleteBin) {
        database.TrashCan.Clear();
        // The trash's item count is recomputed after it is emptied.
        database.TrashCan.UpdateItemsCount();
    }
    database.SitesToIgnore = input.SitesToIgnore;
}

bool SaveWithNewAuthentication(TPassFile& database, TCurFile& file, const TCurFile& newFile, IReporter& reporter)
{
    struct KeyValues
    {
        qint32 AuthType, EncType, KDFType, KDFIterations;
    };
    // The four key-making values are kept so that a failed save can put them back exactly.
    const KeyValues old{database.AuthType, database.EncType, database.KDFType, database.KDFIterations};
    // The header is written from the database's own values.
    database.AuthType = newFile.AuthType;
    database.EncType = newFile.EncType;
    database.KDFType = newFile.KDFType;
    database.KDFIterations = newFile.KDFIterations;
    try {
        SaveDatabaseWithNewKey(database, file, newFile);
    } catch (const ELWException& e) {
        database.AuthType = old.AuthType;
        database.EncType = old.EncType;
        database.KDFType = old.KDFType;
        database.KDFIterations = old.KDFIterations;
        reporter.warning(LwTr("The authentication settings were not changed: the database still opens as before.") +
                         QStringLiteral("\r\n") + e.message());
        return false;
    }
    // `file` takes the new description only after the save has succeeded.
    file = newFile;
    return true;
}

// The database is held by reference but is not changed here. The file description, iteration
// source and ignored-sites list are copies, and input() returns the copied sites list.
TfrmFileProps::TfrmFileProps(IDialogSeam& dialogs, TPassFile& database, const TCurFile& file, int page,
                             const TIterationSource& iterations, QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FWorkingFile(database), FCurFile(file), FIterations(iterations),
      FTempSites(database.SitesToIgnore)
{
    setObjectName(QStringLiteral("frmFileProps"));
    setCaption(LwTr("Database Properties"));
    TabControl1 = new QTabWidget(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    rows()->addRow(TabControl1);

    QFormLayout* general = addPage(TabControl1, "tsGeneral", LwTr("General"));
    edtFileName = readOnlyBox(this, "edtFileName");
    imgEntryIcon = new QLabel(this);
    imgEntryIcon->setObjectName(QStringLiteral("imgEntryIcon"));
    imgEntryIcon->setPixmap(TViewImages().Icon(ImageDatabaseRoot).pixmap(32, 32));
    general->addRow(LwTr("File Name:"), NewControlRow(this, nullptr, {edtFileName, imgEntryIcon}));
    edtLocation = readOnlyBox(this, "edtLocation");
    general->addRow(LwTr("Location:"), edtLocation);
    edtSize = readOnlyBox(this, "edtSize");
    general->addRow(LwTr("Size:"), edtSize);
    edtLastModified = readOnlyBox(this, "edtLastModified");
    general->addRow(LwTr("Last modified:"), edtLastModified);
    memComments = new QPlainTextEdit(database.Comments, this);
    memComments->setObjectName(QStringLiteral("memComments"));
    memComments->setTabChangesFocus(true);
    // Five text lines high, whatever the font.
    memComments->setFixedHeight(memComments->fontMetrics().lineSpacing() * 5);
    general->addRow(LwTr("Comments:"), memComments);
    memHint = new QPlainTextEdit(database.Hint, this);
    memHint->setObjectName(QStringLiteral("memHint"));
    memHint->setTabChangesFocus(true);
    memHint->setFixedHeight(memHint->fontMetrics().lineSpacing() * 4);
    general->addRow(LwTr("Hint:"), memHint);
    edtContains = readOnlyBox(this, "edtContains");
    general->addRow(LwTr("Contains:"), edtContains);

    QFormLayout* security = addPage(TabControl1, "tsSecurity", LwTr("Security"));
    cbAuthenticationType = new QComboBox(this);
    cbAuthenticationType->setObjectName(QStringLiteral("cbAuthenticationType"));
    cbAuthenticationType->addItems(
        {LwTr("Master password"), LwTr("Master password and external key file"), LwTr("External key file")});
    // AuthType is used directly as the index, so these three items must stay in the order of the
    // AuthType numbering.
    cbAuthenticationType->setCurrentIndex(database.AuthType);
    // Shown but never edited: only the Change wizard alters the authentication, and this box then
    // shows the result.
    cbAuthenticationType->setEnabled(false);
    btnChangeAuth = button(this, "btnChangeAuth", LwTr("Change..."));
    security->addRow(LwTr("Authentication:"), NewControlRow(this, nullptr, {cbAuthenticationType, btnChangeAuth}));

    QFormLayout* content = addPage(TabControl1, "tsContent", LwTr("Content"));
    edtCustomIcons = readOnlyBox(this, "edtCustomIcons");
    btnDeleteIcons = button(this, "btnDeleteIcons", LwTr("Delete"));
    content->addRow(LwTr("Custom icons:"), NewControlRow(this, nullptr, {edtCustomIcons, btnDeleteIcons}));
    edtAttachments = readOnlyBox(this, "edtAttachments");
    btnEditAttachments = button(this, "btnEditAttachments", LwTr("Delete"));
    content->addRow(LwTr("Attachments:"), NewControlRow(this, nullptr, {edtAttachments, btnEditAttachments}));
    edtIgnoredWebsites = readOnlyBox(this, "edtIgnoredWebsites");
    btnDeleteWebsites = button(this, "btnDeleteWebsites", LwTr("Delete"));
    content->addRow(LwTr("Ignored websites:"), NewControlRow(this, nullptr, {edtIgnoredWebsites, btnDeleteWebsites}));
    edtRecycleBin = readOnlyBox(this, "edtRecycleBin");
    btnEmptyREcycleBin = button(this, "btnEmptyREcycleBin", LwTr("Delete"));
    content->addRow(LwTr("Recycle Bin:"), NewControlRow(this, nullptr, {edtRecycleBin, btnEmptyREcycleBin}));
    btnClearHistory = button(this, "btnClearHistory", LwTr("Delete"));
    chkKeepHistory = new QCheckBox(LwTr("Keep passwords history"), this);
    chkKeepHistory->setObjectName(QStringLiteral("chkKeepHistory"));
    chkKeepHistory->setChecked(database.KeepHistory);
    lblMaxHistory = new QLabel(LwTr("Count:"), this);
    lblMaxHistory->setObjectName(QStringLiteral("lblMaxHistory"));
    seMaxHistory = new QSpinBox(this);
    seMaxHistory->setObjectName(QStringLiteral("seMaxHistory"));
    // setValue clamps to 1..20, so a stored MaxHistory of 0 shows, and is later returned, as 1.
    seMaxHistory->setRange(1, 20);
    seMaxHistory->setValue(database.MaxHistory);
    content->addRow(LwTr("History:"),
                    NewControlRow(this, nullptr, {chkKeepHistory, lblMaxHistory, seMaxHistory, btnClearHistory}));
    chkCompressed = new QCheckBox(LwTr("Use compression to reduce the Database size"), this);
    chkCompressed->setObjectName(QStringLiteral("chkCompressed"));
    chkCompressed->setChecked(database.Compressed);
    content->addRow(chkCompressed);

    // Reserved for settings to come: not shown.
    addPage(TabControl1, "tsAdvanced", LwTr("Advanced"));
    // Index 3 is the fourth page added, Advanced.
    TabControl1->setTabVisible(3, false);

    fillGeneral();
    // The wizard is offered only for a modifiable database that is not on the server location.
    btnChangeAuth->setEnabled(database.CanModify && FCurFile.Location != TFileLocation::flLWServer);
    // Matches the count controls to the initial checkbox state. The toggled signal is connected
    // only below, so setChecked above did not call this.
    chkKeepHistoryChange();
    if (!editable() || FCurFile.Location == TFileLocation::flLWServer)
        showReadOnly();
    // Out-of-range requests fall back to General, so -1 or 3 both open the first page and the
    // hidden tab is never selected.
    TabControl1->setCurrentIndex(page >= 0 && page < 3 ? page : 0);

    connect(btnDeleteIcons, &QPushButton::clicked, this, &TfrmFileProps::btnDeleteIconsClick);
    connect(btnEditAttachments, &QPushButton::clicked, this, &TfrmFileProps::btnEditAttachmentsClick);
    connect(btnEmptyREcycleBin, &QPushButton::clicked, this, &TfrmFileProps::btnEmptyREcycleBinClick);
    connect(btnClearHistory, &QPushButton::clicked, this, &TfrmFileProps::btnClearHistoryClick);
    connect(btnChangeAuth, &QPushButton::clicked, this, &TfrmFileProps::btnChangeAuthClick);
    connect(chkKeepHistory, &QCheckBox::toggled, this, &TfrmFileProps::chkKeepHistoryChange);
}

TfrmFileProps::~TfrmFileProps() = default;

bool TfrmFileProps::editable() const
{
    // showFileProperties relies on this to skip every write, including the key change.
    return FWorkingFile.CanModify && !FCurFile.IsReadOnly;
}

// Counts come from the database in memory rather than the file on disk.
void TfrmFileProps::fillGeneral()
{
    const QFileInfo info(FCurFile.LocalFileName);
    edtFileName->setText(info.fileName());
    edtLocation->setText(LocationName(FCurFile.Location));
    // Size and last-modified time stay blank when the local file does not exist.
    if (info.exists()) {
        // The placeholder is replaced as literal text, so 1536 bytes shows as 1.50 KB.
        edtSize->setText(LwTr("%f KB").replace(QStringLiteral("%f"), kilobytes(info.size())));
        edtLastModified->setText(QLocale().toString(info.lastModified(), QLocale::ShortFormat));
    }
    const TFileContentCounts counts = CountFileContents(FWorkingFile);
    edtContains->setText(
        LwTr("%1 folders; %2 passwords (%3 expired)").arg(counts.Folders).arg(counts.Passwords).arg(counts.Expired));
    edtCustomIcons->setText(QString::number(counts.CustomIcons));
    edtAttachments->setText(
        LwTr("%1 (%2 KB)").arg(QString::number(counts.Attachments), kilobytes(counts.AttachmentBytes)));
    edtIgnoredWebsites->setText(QString::number(counts.IgnoredSites));
    edtRecycleBin->setText(LwTr("%1 objects").arg(counts.TrashObjects));
}

// Editors become read-only and every checkbox except chkCompressed is disabled. All buttons except
// OK and Cancel are disabled too, so no deletion or wizard can start.
void TfrmFileProps::showReadOnly()
{
    setCaption(LwTr("Database Properties") + QLatin1Char(' ') + LwTr("[Read-Only]"));
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setReadOnly(true);
    for (QAbstractSpinBox* spin : findChildren<QAbstractSpinBox*>())
        spin->setReadOnly(true);
    for (QPlainTextEdit* memo : findChildren<QPlainTextEdit*>())
        memo->setReadOnly(true);
    for (QCheckBox* check : findChildren<QCheckBox*>())
        check->setEnabled(check == chkCompressed);
    for (QPushButton* pushButton : findChildren<QPushButton*>())
        pushButton->setEnabled(pushButton == FButtonCancel || pushButton == FButtonOK);
}

// A snapshot of the controls and the pending deletion flags; nothing is written to the database
// here.
TFilePropsInput TfrmFileProps::input() const
{
    TFilePropsInput typed;
    typed.Comments = memComments->toPlainText();
    typed.Hint = memHint->toPlainText();
    typed.KeepHistory = chkKeepHistory->isChecked();
    typed.MaxHistory = seMaxHistory->value();
    typed.Compressed = chkCompressed->isChecked();
    typed.SitesToIgnore = FTempSites;
    typed.DeleteCustomIcons = FDeleteCustomIcons;
    typed.DeleteAttachments = FDeleteAttachments;
    typed.DeleteHistory = FDeleteHistory;
    typed.DeleteBin = FDeleteBin;
    return typed;
}

// Callers mark the question with LwTrNoop, and it is translated here when shown. A No leaves
// `flag` as it was. Once set, a flag stays set for the life of the dialog, and the deletion
// happens only in ApplyFileProps after acceptance.
void TfrmFileProps::confirmDeletion(const char* question, bool& flag, QLineEdit* count)
{
    if (FDialogs.messageDlg(LwTr(question), mtConfirmation, MsgButtons::YesNo) != mrYes)
        return;
    flag = true;
    if (count)
        count->setText(QStringLiteral("0"));
}

void TfrmFileProps::btnDeleteIconsClick()
{
    confirmDeletion(LwTrNoop("Are you sure you want to delete all the custom icon?"), FDeleteCustomIcons,
                    edtCustomIcons);
}

void TfrmFileProps::btnEditAttachmentsClick()
{
    confirmDeletion(LwTrNoop("Are you sure you want to delete all the attachments?"), FDeleteAttachments,
                    edtAttachments);
}

void TfrmFileProps::btnEmptyREcycleBinClick()
{
    confirmDeletion(LwTrNoop("Are you sure you want to delete permanently all the entries from Recycle Bin?"),
                    FDeleteBin, edtRecycleBin);
}

void TfrmFileProps::btnClearHistoryClick()
{
    // History has no count box, so nothing is reset to 0.
    confirmDeletion(LwTrNoop("Are you sure you want to delete all the history chanages?"), FDeleteHistory, nullptr);
}

// Unchecking hides both the label and the spin box, but the value stays and input() still returns
// it.
void TfrmFileProps::chkKeepHistoryChange()
{
    const bool keep = chkKeepHistory->isChecked();
    seMaxHistory->setEnabled(keep);
    seMaxHistory->setVisible(keep);
    lblMaxHistory->setVisible(keep);
}

void TfrmFileProps::btnChangeAuthClick()
{
    // The scratch database is created on first use. It carries the comments, hint and
    // authentication type into the wizard, which may change them.
    if (!FTempWorkingFile)
        FTempWorkingFile = std::make_unique<TPassFile>();
    FTempWorkingFile->Comments = memComments->toPlainText();
    FTempWorkingFile->Hint = memHint->toPlainText();
    FTempWorkingFile->AuthType = FWorkingFile.AuthType;
    // Every run asks again for the credentials the database was opened with.
    TCurFile chosen = FCurFile;
    // The wizard works on a copy of the current file description, so a cancelled run leaves
    // FTempCurFile as it was.
    if (FDialogs.changeAuthentication(*FTempWorkingFile, chosen, FIterations)) {
        FTempCurFile = chosen;
        memComments->setPlainText(FTempWorkingFile->Comments);
        memHint->setPlainText(FTempWorkingFile->Hint);
        // From now on newAuthentication() returns FTempCurFile, and the combo box shows the new
        // authentication type.
        FTempWorkingFileCreated = true;
        cbAuthenticationType->setCurrentIndex(FTempWorkingFile->AuthType);
    } else if (!FTempWorkingFileCreated) {
        FTempWorkingFile.reset();
    }
}

bool IDialogSeam::showFileProperties(TPassFile& database, TCurFile& file, int page, const TIterationSource& iterations)
{
    // Rejecting returns false. An accepted dialog returns true even when it was not editable, and
    // even when the key change failed and was reported through this seam.
    TDialogDepthGuard guard(depth());
    TfrmFileProps form(*this, database, file, page, iterations, dialogParent());
    if (doExecDialog(form) != QDialog::Accepted)
        return false;
    if (!form.editable())
        return true;
    ApplyFileProps(database, form.input());
    // Null unless the wizard completed at least once while the dialog was open.
    if (const TCurFile* newFile = form.newAuthentication()) {
        TCurFile target = *newFile;
        // The description keeps where the file is and how it was read; the wizard chose only the key.
        target.LocalFileName = file.LocalFileName;
        SaveWithNewAuthentication(database, file, target, *this);
    }
    return true;
}
