/*
 * Edits one entry in a tabbed dialog that works on a copy of it. The constructor assigns the item
 * into FTempItem, builds the General page from the rows of the entry's class, then the Additional
 * page and the list pages, and hides the tabs the class does not use. Row inputs load from the
 * copy, while the list pages change the copy at once and refill their tables after each action.
 * accept writes the row inputs, and the Additional page when it was shown, into the copy unless
 * the dialog is read-only. editEntry then stamps the change date on the copy and saves it through
 * the server-entry helper.
 */
#include "ui/frmNewModPassword.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "crypto/Wiping.h"
#include "formats/CurFile.h"
#include "model/Attachment.h"
#include "model/Clock.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "policy/dmStorage.h"
#include "settings/DisplayNames.h"
#include "settings/GlobalRoutines.h"
#include "ui/DetailsContent.h"
#include "ui/DialogSeam.h"
#include "ui/EntryListLogic.h"
#include "ui/EntryListPage.h"
#include "ui/EntryRowInput.h"
#include "ui/ServerEntryEdit.h"
#include "ui/ViewImages.h"
#include "ui/frmGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Starting icon for the icon picker when the entry has no icon of its own (ImageIndex -1).
constexpr int DefaultIcon = 46;

// One star per character, so a masked value keeps its length: "abc" gives "***".
QString stars(const QString& value)
{
    return QString(value.size(), QLatin1Char('*'));
}

// Entries of a database on the LW server take the server paths: adding attachments is refused, and
// the Attachments tab is hidden while the entry has none.
bool isServer(const TEntryEditContext& context)
{
    return context.File.Location == TFileLocation::flLWServer;
}

} // namespace

// Decides by the page's name whether a tab is shown for an entry class. Any name not tested here
// is hidden, except General, which every class shows. Attachments is also hidden when
// serverWithoutAttachments is set, which buildAttachmentsPage sets for a server entry without
// attachments.
bool EntryPageVisible(int infoClass, const QString& name, bool serverWithoutAttachments)
{
    if (name == QLatin1String("Additional"))
        return infoClass == icPassword || infoClass == icCreditCard || infoClass == icLicense || infoClass == icECCard;
    if (name == QLatin1String("Fields"))
        return infoClass == icPassword;
    if (name == QLatin1String("TANs"))
        return infoClass == icPassword || infoClass == icECCard;
    if (name == QLatin1String("Attachments"))
        return !serverWithoutAttachments && (infoClass == icPassword || infoClass == icLicense ||
                                             infoClass == icIdentity || infoClass == icInformation);
    if (name == QLatin1String("Files"))
        return infoClass == icEncryptedFile;
    return name == QLatin1String("General");
}

TfrmNewModPassword::TfrmNewModPassword(IDialogSeam& dialogs, const TEntryEditContext& context, TInfo2Item& item,
                                       bool isNew, bool readOnly, QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FIsNew(isNew), FItem(item), FReadOnly(readOnly), FContext(context),
      FTempItem(std::make_unique<TInfo2Item>())
{
    setObjectName(QStringLiteral("frmNewModPassword"));
    // Every page reads and changes FTempItem, which starts as an assignment of `item`; editEntry
    // saves tempItem() after acceptance.
    FTempItem->Assign(item);
    const QString className = InfoClassName(FTempItem->InfoClass());
    setCaption(FormatPlaces(isNew ? LwTr("Add new %s") : LwTr("Edit %s"), {className}));

    FPages = new QTabWidget(this);
    FPages->setObjectName(QStringLiteral("pcMain"));
    rows()->addRow(FPages);
    // General is built first, so it is tab 0; it fills FInputs, FDescription and FListHeight,
    // which applyReadOnly, fitHeight and showEvent rely on.
    buildGeneral();
    buildAdditional();
    buildFieldsPage();
    buildTANsPage();
    buildAttachmentsPage();
    buildFilesPage();
    FPages->setCurrentIndex(0);
    // Applied only after every page exists, since it locks controls on all of them.
    if (FReadOnly)
        applyReadOnly();
    setMinimumSize(480, 520);
    // Needs FListHeight, which buildGeneral summed.
    fitHeight();
}

TfrmNewModPassword::~TfrmNewModPassword()
{
    // The row inputs collected in FInputs are deleted here with the dialog.
    qDeleteAll(FInputs);
}

QWidget* TfrmNewModPassword::addPage(QWidget* page, const QString& name, const QString& caption, bool visible)
{
    page->setObjectName(name);
    const int index = FPages->addTab(page, caption);
    // Hidden tabs are still added, so every class has the same tabs at the same indexes.
    FPages->setTabVisible(index, visible);
    return page;
}

void TfrmNewModPassword::buildGeneral()
{
    // The General page scrolls, because a class may have many rows or a tall memo.
    auto* scroll = new QScrollArea(FPages);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(scroll);
    auto* form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    scroll->setWidget(page);
    addPage(scroll, QStringLiteral("tsGeneral"), LwTr("General"), true);

    TEntryRowInput::Callbacks callbacks;
    // The row inputs reach the dialogs only through these callbacks: the icon picker, opening a
    // URL (only when the context has an opener), the password generator and a file browser.
    callbacks.chooseIcon = [this] { chooseIcon(); };
    callbacks.openURL = [this](const QString& url) {
        if (FContext.Opener)
            OpenURL(*FContext.Opener, url);
    };
    callbacks.generate = [this](QLineEdit& edit) {
        QString password;
        if (FDialogs.showPasswordGenerator(password, &FContext.Database))
            edit.setText(password);
        // The generated password is wiped whether or not the generator was confirmed.
        WipeString(password);
    };
    callbacks.browse = [this](QLineEdit& edit) {
        // The browser starts at the typed file's folder and name only when that path exists;
        // otherwise it gets no start folder.
        const QFileInfo current(edit.text());
        const QString chosen =
            FDialogs.openFileName(LwTr("Open"), current.exists() ? current.absolutePath() : QString(), {},
                                  current.exists() ? current.absoluteFilePath() : QString());
        if (!chosen.isEmpty())
            edit.setText(QDir::toNativeSeparators(chosen));
    };
    const QStringList categories = FolderCategories(FContext.Database);
    for (const TEntryRow& row : EntryRows(FTempItem->InfoClass())) {
        auto* input = new TEntryRowInput(row, page, categories, callbacks);
        FInputs.append(input);
        input->load(*FTempItem);
        auto* label = new QLabel(RowLabel(row, *FTempItem), page);
        label->setMinimumWidth(100);
        form->addRow(label, input->widget());
        // A field-bound memo gets half the screen's available height, or 120 pixels without a
        // screen; a 1080-pixel-high area gives 540.
        if (row.Kind == rkMemo && row.Binding == TRowBinding::Field) {
            // The content of an information entry gets room for longer texts.
            const QScreen* screen = QGuiApplication::primaryScreen();
            input->input()->setMinimumHeight(screen ? screen->availableGeometry().height() / 2 : 120);
        } else if (row.Kind == rkMemo) {
            input->input()->setMinimumHeight(120);
        }
        // FListHeight sums the rows for fitHeight: memos count their minimum height, other rows
        // their current height.
        FListHeight += row.Kind == rkMemo ? input->input()->minimumHeight() : input->height();
        // The ID-bound row is the description: it gets the focus on show and carries the icon
        // button.
        if (row.Binding == TRowBinding::ID)
            FDescription = input;
    }
    showIcon();
}

void TfrmNewModPassword::buildAdditional()
{
    // Remembered so accept writes ParamStr and Template back only when this page was shown.
    FAdditionalShown = EntryPageVisible(FTempItem->InfoClass(), QStringLiteral("Additional"));
    auto* page = addPage(new QWidget(FPages), QStringLiteral("tsAdditional"), LwTr("Additional"), FAdditionalShown);
    auto* form = new QFormLayout(page);
    edtParamStr = new QLineEdit(FTempItem->ParamStr, page);
    edtParamStr->setObjectName(QStringLiteral("edtParamStr"));
    form->addRow(LwTr("Command line parameters:"), edtParamStr);

    cbTemplate = new QComboBox(page);
    cbTemplate->setObjectName(QStringLiteral("cbTemplate"));
    FContext.Database.UpdateTemplates();
    // Item 0 is always blank, standing for no sequence.
    cbTemplate->addItem(QString());
    cbTemplate->addItems(FContext.Database.Templates);
    const QString current = FTempItem->Template;
    // A sequence the database's list lacks is still added, so the entry keeps it; findText then
    // gives -1 only for an empty sequence, and qMax turns that into the blank item 0.
    if (!current.isEmpty() && cbTemplate->findText(current) < 0)
        cbTemplate->addItem(current);
    cbTemplate->setCurrentIndex(qMax(0, cbTemplate->findText(current)));
    btnAutoCompleteEdit = new QPushButton(LwTr("Auto-Complete Sequences"), page);
    btnAutoCompleteEdit->setObjectName(QStringLiteral("btnAutoCompleteEdit"));
    btnAutoCompleteEdit->setAutoDefault(false);
    auto* sequenceRow = new QWidget(page);
    auto* sequenceLine = new QHBoxLayout(sequenceRow);
    sequenceLine->setContentsMargins(0, 0, 0, 0);
    sequenceLine->addWidget(cbTemplate, 1);
    sequenceLine->addWidget(btnAutoCompleteEdit);
    form->addRow(LwTr("Auto-complete sequence:"), sequenceRow);

    chkSecondEye = new QCheckBox(LwTr("Use a Second Password"), page);
    chkSecondEye->setObjectName(QStringLiteral("chkSecondEye"));
    chkSecondEye->setChecked(FTempItem->SecondEye);
    btnSecondEye = new QPushButton(LwTr("Change Second Password"), page);
    btnSecondEye->setObjectName(QStringLiteral("btnSecondEye"));
    btnSecondEye->setAutoDefault(false);
    // The change button works only while a second password is set; changeSecondKey keeps this in
    // step afterwards.
    btnSecondEye->setEnabled(FTempItem->SecondEye);
    auto* eyeRow = new QWidget(page);
    auto* eyeLine = new QHBoxLayout(eyeRow);
    eyeLine->setContentsMargins(0, 0, 0, 0);
    eyeLine->addWidget(chkSecondEye);
    eyeLine->addStretch(1);
    eyeLine->addWidget(btnSecondEye);
    form->addRow(eyeRow);

    connect(btnAutoCompleteEdit, &QPushButton::clicked, this, &TfrmNewModPassword::acAutoCompleteEditExecute);
    connect(chkSecondEye, &QCheckBox::toggled, this, &TfrmNewModPassword::chkSecondEyeChange);
    connect(btnSecondEye, &QPushButton::clicked, this, &TfrmNewModPassword::btnSecondEyeClick);
}

// Puts the common buttons on a list page. Delete and Delete All ask first and refill the table
// whether or not the user confirmed. A double click edits the row unless the dialog is read-only.
// The lambdas copy `actions`, whose callbacks hold references into FTempItem.
void TfrmNewModPassword::addListActions(TEntryListPage& page, const TListActions& actions)
{
    using N = TEntryListPage::Needs;
    page.addButton(actions.Prefix + QStringLiteral("Add"), LwTr("Add"), N::Nothing, actions.Add);
    page.addButton(actions.Prefix + QStringLiteral("Edit"), LwTr("Edit"), N::Selection, actions.Edit);
    page.addButton(actions.Prefix + QStringLiteral("Delete"), LwTr("Delete"), N::Selection, [this, &page, actions] {
        confirmThen(LwTrNoop("Do you really want to delete the selected item?"),
                    [&page, actions] { actions.DeleteRow(page.selectedRow()); });
        actions.Refill();
    });
    page.addButton(actions.Prefix + QStringLiteral("DeleteAll"), LwTr("Delete All"), N::AnyRow, [this, actions] {
        confirmThen(LwTrNoop("Do you really want to delete all the items?"), actions.DeleteAll);
        actions.Refill();
    });
    page.addButton(actions.MaskName, LwTr("Show"), N::Nothing, actions.Mask);
    connect(page.list(), &QTreeWidget::itemDoubleClicked, this, [this, actions] {
        if (!FReadOnly)
            actions.Edit();
    });
    // Fills the table once, when the page is built.
    actions.Refill();
}

void TfrmNewModPassword::buildFieldsPage()
{
    FFieldsPage = new TEntryListPage(QStringLiteral("lvFields"), {LwTr("Name"), LwTr("Value")}, FPages);
    addPage(FFieldsPage, QStringLiteral("tsFields"), LwTr("Custom Fields"),
            EntryPageVisible(FTempItem->InfoClass(), QStringLiteral("Fields")));
    // A reference into FTempItem, which lives as long as the dialog, so the stored lambdas may
    // hold it.
    TLwkFields& fields = FTempItem->Fields();
    addListActions(*FFieldsPage,
                   {QStringLiteral("acField"), QStringLiteral("btnMaskField"), [this] { acFieldAddExecute(); },
                    [this] { acFieldEditExecute(); }, [&fields](int row) { fields.Delete(row); },
                    [&fields] { fields.Clear(); }, [this] { btnMaskFieldClick(); }, [this] { fillFields(); }});
}

void TfrmNewModPassword::buildTANsPage()
{
    FTANsPage = new TEntryListPage(QStringLiteral("lvTANs"), {LwTr("Number"), LwTr("TAN")}, FPages);
    addPage(FTANsPage, QStringLiteral("tsTANs"), LwTr("TANs"),
            EntryPageVisible(FTempItem->InfoClass(), QStringLiteral("TANs")));
    TTANItems& tans = FTempItem->TANs();
    addListActions(*FTANsPage, {QStringLiteral("acTAN"), QStringLiteral("btnMaskTans"), [this] { acTANAddExecute(); },
                                [this] { acTANEditExecute(); }, [&tans](int row) { tans.Delete(row); },
                                [&tans] { tans.Clear(); }, [this] { btnMaskTansClick(); }, [this] { fillTANs(); }});
}

void TfrmNewModPassword::buildAttachmentsPage()
{
    using N = TEntryListPage::Needs;
    FAttachmentsPage = new TEntryListPage(QStringLiteral("lvAttachments"),
                                          {LwTr("File name"), LwTr("Folder"), LwTr("On disk")}, FPages);
    // True only for a server entry with no attachments, which hides the tab even for classes that
    // use it.
    const bool serverWithout = isServer(FContext) && FTempItem->Attachments().IsEmpty();
    addPage(FAttachmentsPage, QStringLiteral("tsAttachments"), LwTr("Attachments"),
            EntryPageVisible(FTempItem->InfoClass(), QStringLiteral("Attachments"), serverWithout));
    TAttachments& attachments = FTempItem->Attachments();
    // Extra condition for Remove: a row is selected and its original file still exists at
    // OriginalPath joined with FileName.
    const auto originalExists = [this, &attachments] {
        const int row = FAttachmentsPage->selectedRow();
        if (row < 0)
            return false;
        const TAttachment* a = attachments[row];
        return QFileInfo::exists(QDir(a->OriginalPath).filePath(a->FileName));
    };
    FAttachmentsPage->addButton(QStringLiteral("acAttachAdd"), LwTr("Add"), N::Nothing,
                                [this] { acAttachAddExecute(); });
    FAttachmentsPage->addButton(QStringLiteral("acAttachExtract"), LwTr("Extract"), N::Selection,
                                [this] { acAttachExtractExecute(); });
    FAttachmentsPage->addButton(
        QStringLiteral("acAttachRemove"), LwTr("Remove"), N::Selection, [this] { acAttachRemoveExecute(); },
        originalExists);
    FAttachmentsPage->addButton(QStringLiteral("acAttachDelete"), LwTr("Delete"), N::Selection, [this, &attachments] {
        confirmThen(LwTrNoop("Do you really want to delete the selected item?"),
                    [this, &attachments] { attachments.Delete(FAttachmentsPage->selectedRow()); });
        fillAttachments();
    });
    fillAttachments();
}

void TfrmNewModPassword::buildFilesPage()
{
    using N = TEntryListPage::Needs;
    FFilesPage = new TEntryListPage(QStringLiteral("lvFiles"), {LwTr("File"), LwTr("Details")}, FPages);
    addPage(FFilesPage, QStringLiteral("tsFiles"), LwTr("Files"),
            EntryPageVisible(FTempItem->InfoClass(), QStringLiteral("Files")));
    // The Files page keeps each file as a field whose name is the file name and whose value is its
    // folder, as acFileAddExecute stores it.
    TLwkFields& fields = FTempItem->Fields();
    FFilesPage->addButton(QStringLiteral("acFileAdd"), LwTr("Add"), N::Nothing, [this] { acFileAddExecute(); });
    FFilesPage->addButton(QStringLiteral("acFileDelete"), LwTr("Delete"), N::Selection, [this, &fields] {
        confirmThen(LwTrNoop("Do you really want to delete the selected item?"),
                    [this, &fields] { fields.Delete(FFilesPage->selectedRow()); });
        fillFiles();
    });
    fillFiles();
}

void TfrmNewModPassword::fillFields()
{
    QList<QStringList> rows;
    // While a second password is set but its key is not at hand, values are shown blank rather
    // than read.
    const bool readable = !(FTempItem->SecondEye && !FTempItem->SecondKey());
    for (const TLwkField* field : std::as_const(*FTempItem).Fields()) {
        const QString value = readable ? field->GetValue() : QString();
        rows.append({field->name, FMaskFields ? stars(value) : value});
    }
    FFieldsPage->setRows(rows);
}

void TfrmNewModPassword::fillTANs()
{
    QList<QStringList> rows;
    for (const TTANItem* tan : std::as_const(*FTempItem).TANs()) {
        const QString value = tan->GetValue();
        rows.append({tan->sNumber, FMaskTANs ? stars(value) : value});
    }
    FTANsPage->setRows(rows);
}

void TfrmNewModPassword::fillAttachments()
{
    QList<QStringList> rows;
    for (const TAttachment* a : std::as_const(*FTempItem).Attachments()) {
        const bool onDisk = QFileInfo::exists(QDir(a->OriginalPath).filePath(a->FileName));
        rows.append({a->FileName, a->OriginalPath, onDisk ? LwTr("Yes") : LwTr("No")});
    }
    FAttachmentsPage->setRows(rows);
}

void TfrmNewModPassword::fillFiles()
{
    // Other classes use their fields as custom fields, not as files, so the Files table is left as
    // it is for them.
    if (!EntryPageVisible(FTempItem->InfoClass(), QStringLiteral("Files")))
        return;
    QList<QStringList> rows;
    for (const TLwkField* field : std::as_const(*FTempItem).Fields()) {
        const QFileInfo file(QDir(field->GetValue()).filePath(field->name));
        QString details;
        // The size is in KB with two decimals: 1536 bytes gives "1.50".
        if (file.exists())
            details = FormatPlaces(LwTr("Size: %f KB; Modified: %s"),
                                   {QString::number(double(file.size()) / 1024.0, 'f', 2),
                                    DateTimeText(DateTimeFromQDateTime(file.lastModified()))});
        rows.append({QDir::toNativeSeparators(file.filePath()), details});
    }
    FFilesPage->setRows(rows);
}

void TfrmNewModPassword::confirmThen(const char* question, const std::function<void()>& remove)
{
    if (FDialogs.confirm(LwTr(question)))
        remove();
}

void TfrmNewModPassword::showIcon()
{
    // A class without a description row, or a row without an icon button, shows no icon.
    if (!FDescription || !FDescription->iconButton())
        return;
    // The icon the entry list shows for the entry (its class's picture while it has none of its own).
    TViewImages images;
    images.SetDatabase(&FContext.Database);
    FDescription->iconButton()->setIcon(images.Icon(GetImageIndex(*FTempItem, &FContext.Database)));
}

void TfrmNewModPassword::chooseIcon()
{
    // With no icon of its own (-1) the picker starts at DefaultIcon; on Cancel the entry keeps its
    // icon unchanged.
    int index = FTempItem->ImageIndex == -1 ? DefaultIcon : FTempItem->ImageIndex;
    bool custom = FTempItem->ImageCustom;
    if (!FDialogs.chooseIcon(FContext.Database, index, custom))
        return;
    FTempItem->ImageIndex = index;
    FTempItem->ImageCustom = custom;
    showIcon();
}

void TfrmNewModPassword::btnMaskFieldClick()
{
    FMaskFields = !FMaskFields;
    fillFields();
}

void TfrmNewModPassword::btnMaskTansClick()
{
    FMaskTANs = !FMaskTANs;
    fillTANs();
}

void TfrmNewModPassword::changeSecondKey(const QString& password)
{
    FTempItem->ModifySecondKey(password);
    // SecondEye follows whether a password was given, so an empty one turns the second password
    // off.
    FTempItem->SecondEye = !password.isEmpty();
    // Stays disabled in read-only mode even with a second password.
    btnSecondEye->setEnabled(FTempItem->SecondEye && !FReadOnly);
    fillFields();
}

void TfrmNewModPassword::chkSecondEyeChange(bool checked)
{
    // Blocks the toggled signal while the mark is set back below, so this handler is not entered
    // again.
    const QSignalBlocker block(chkSecondEye);
    if (checked) {
        QString password;
        // Cancelling, or giving an empty password, takes the mark off and clears the second key.
        if (FDialogs.changeSecondPassword(nullptr, password) && !password.isEmpty()) {
            changeSecondKey(password);
        } else {
            chkSecondEye->setChecked(false);
            changeSecondKey(QString());
        }
        WipeString(password);
        return;
    }
    const QString warning =
        LwTr("The Second Password is used to prevent uncontrolled access to sensitive information of this Entry. If "
             "you remove your Second Password, this Entry will be accessible in normal mode.");
    // Removing asks first; Cancel, the default button, puts the mark back and keeps the key.
    if (FDialogs.messageDlg(warning, mtWarning, MsgButtons::OKCancel, mbCancel) == mrOk)
        changeSecondKey(QString());
    else
        chkSecondEye->setChecked(true);
}

void TfrmNewModPassword::btnSecondEyeClick()
{
    QString password;
    // An empty or cancelled answer keeps the current second password.
    if (FDialogs.changeSecondPassword(FTempItem->SecondKey(), password) && !password.isEmpty())
        changeSecondKey(password);
    WipeString(password);
}

void TfrmNewModPassword::acAutoCompleteEditExecute()
{
    QString sequence = cbTemplate->currentText();
    QStringList names;
    // The sequence editor is offered the names of the entry's custom fields.
    for (const TLwkField* field : std::as_const(*FTempItem).Fields())
        names << field->name;
    if (!FDialogs.editSequence(sequence, names))
        return;
    // A new sequence is inserted right after the blank item 0.
    if (cbTemplate->findText(sequence) < 0)
        cbTemplate->insertItem(1, sequence);
    cbTemplate->setCurrentIndex(cbTemplate->findText(sequence));
}

void TfrmNewModPassword::acFieldAddExecute()
{
    TLwkFields& fields = FTempItem->Fields();
    // The field is added first so the editor works on it in place, and removed again if the editor
    // is cancelled. Its name is made unique among the fields.
    TLwkField* field = fields.Add();
    field->name = fields.GetUniqueItemName(LwTr("New field"));
    if (!FDialogs.editCustomField(*field, true))
        fields.Remove(field);
    fillFields();
}

void TfrmNewModPassword::acFieldEditExecute()
{
    const int row = FFieldsPage->selectedRow();
    // Nothing is edited without a selected row.
    if (row >= 0 && FDialogs.editCustomField(*FTempItem->Fields()[row], false))
        fillFields();
}

void TfrmNewModPassword::acTANAddExecute()
{
    TTANItems& tans = FTempItem->TANs();
    TTANItem* tan = tans.Add();
    if (!FDialogs.editTAN(*tan, true))
        tans.Remove(tan);
    fillTANs();
}

void TfrmNewModPassword::acTANEditExecute()
{
    const int row = FTANsPage->selectedRow();
    if (row >= 0 && FDialogs.editTAN(*FTempItem->TANs()[row], false))
        fillTANs();
}

void TfrmNewModPassword::acAttachAddExecute()
{
    // Server entries cannot take new attachments; the user is pointed to the Document type.
    if (isServer(FContext)) {
        FDialogs.showError(LwTr("Attachments not supported on the Server anymore!") + QLatin1Char('\n') +
                           LwTr("Please replace them with the new entry type \"Document\"."));
        return;
    }
    const QString path = FDialogs.openFileName(LwTr("Add attachment"), QString(), {});
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    if (!file.exists())
        return;
    // Files larger than MaxAttachmentSize are refused before being read.
    if (file.size() > MaxAttachmentSize) {
        FDialogs.showError(LwTr("Note: This attachment is too big.") + QLatin1Char('\n') +
                           LwTr("Please use the new type \"Document\" to store this file."));
        return;
    }
    auto attachment = std::make_unique<TAttachment>();
    // The file is read before the attachment is appended, so a failed read adds nothing.
    try {
        attachment->LoadFromFile(file.absoluteFilePath());
    } catch (const ELWException& e) {
        FDialogs.showError(e.message());
        return;
    }
    attachment->FileName = file.fileName();
    attachment->OriginalPath = QDir::toNativeSeparators(file.absolutePath());
    FTempItem->Attachments().Append(std::move(attachment));
    fillAttachments();
}

void TfrmNewModPassword::acAttachExtractExecute()
{
    const int row = FAttachmentsPage->selectedRow();
    if (row < 0)
        return;
    TAttachment& attachment = *FTempItem->Attachments()[row];
    const QString path =
        FDialogs.saveFileName(LwTr("Extract attachment"), attachment.OriginalPath, {}, attachment.FileName);
    if (path.isEmpty())
        return;
    try {
        attachment.SaveToFile(path);
    } catch (const ELWException& e) {
        FDialogs.showError(e.message());
        return;
    }
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    // OriginalPath now names the extract folder, so the On disk column and Remove refer to the
    // extracted copy.
    attachment.OriginalPath = folder;
    FDialogs.messageDlg(
        FormatPlaces(LwTr("The attachment has been saved as file \"%s\"."), {QDir::toNativeSeparators(path)}) +
            QStringLiteral("\n\n") +
            LwTr("Note, that the extracted file will remain on disk in "
                 "unprotected form!") +
            QLatin1Char('\n') + LwTr("Do not forget to delete the file from disk when you finish using it."),
        mtInformation, MsgButtons::OK);
    // Opens the folder the file was saved to, when the context has an opener.
    if (FContext.Opener)
        OpenDocument(*FContext.Opener, folder);
    fillAttachments();
}

void TfrmNewModPassword::acAttachRemoveExecute()
{
    const int row = FAttachmentsPage->selectedRow();
    if (row < 0)
        return;
    const TAttachment& attachment = *FTempItem->Attachments()[row];
    const QString path = QDir(attachment.OriginalPath).filePath(attachment.FileName);
    // Nothing to remove when the original file is already gone.
    if (!QFileInfo::exists(path))
        return;
    if (FDialogs.confirm(FormatPlaces(LwTr("Do you really want to delete the original file \"%s\" from disk?"),
                                      {QDir::toNativeSeparators(path)})))
        QFile::remove(path);
    // Refilled so the On disk column shows the current state.
    fillAttachments();
}

void TfrmNewModPassword::acFileAddExecute()
{
    const QString path = FDialogs.openFileName(LwTr("Add file"), QString(), {});
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    TLwkField* field = FTempItem->Fields().Add();
    field->name = file.fileName();
    // The value is the file's folder, not its content; fillFiles joins it with the name again.
    field->SetValue(QDir::toNativeSeparators(file.absolutePath()));
    fillFiles();
}

void TfrmNewModPassword::applyReadOnly()
{
    // Marks the caption, e.g. "Edit Password [Read-Only]" in English.
    setCaption(windowTitle() + QLatin1Char(' ') + LwTr("[Read-Only]"));
    for (TEntryRowInput* input : FInputs)
        input->setReadOnly();
    edtParamStr->setReadOnly(true);
    // The list is spelled out as QWidget* because the controls have different types.
    for (QWidget* w : std::initializer_list<QWidget*>{cbTemplate, btnAutoCompleteEdit, chkSecondEye, btnSecondEye})
        w->setEnabled(false);
    for (TEntryListPage* page : {FFieldsPage, FTANsPage, FAttachmentsPage, FFilesPage})
        page->setReadOnly();
}

void TfrmNewModPassword::fitHeight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The dialog may grow to three quarters of the screen's available height, or 720 pixels
    // without a screen.
    const int limit = screen ? screen->availableGeometry().height() * 3 / 4 : 720;
    const int wanted = FListHeight + FHeaderToolbar->sizeHint().height() + FBottonLayout->sizeHint().height() + 60;
    // Height is the wanted size bounded by the limit and at least 520: rows of 400, a 40 toolbar
    // and a 50 bottom give 550, within 810 on a 1080 screen.
    resize(qMax(width(), 480), qMax(520, qMin(limit, wanted)));
}

void TfrmNewModPassword::showEvent(QShowEvent* event)
{
    TfrmDialogTemplate::showEvent(event);
    if (!FDescription)
        return;
    FDescription->input()->setFocus();
    // A new entry's description is selected, so typing replaces it.
    if (FIsNew)
        if (auto* edit = qobject_cast<QLineEdit*>(FDescription->input()))
            edit->selectAll();
}

void TfrmNewModPassword::accept()
{
    // In read-only mode nothing is copied back; editEntry returns false then anyway.
    if (!FReadOnly) {
        for (const TEntryRowInput* input : FInputs)
            input->save(*FTempItem);
        if (FAdditionalShown) {
            FTempItem->ParamStr = edtParamStr->text();
            FTempItem->Template = cbTemplate->currentText();
        }
    }
    TfrmDialogTemplate::accept();
}

// An existing entry needs the read right; a new one needs the modify right on its parent folder,
// or, with no parent, the database's CanInsert.
bool MayOpenEntryEditor(ISecondPasswordPrompt& prompt, const TEntryEditContext& context, TInfo2Item& item, bool isNew)
{
    TdmStorage storage(&prompt);
    if (!isNew)
        return storage.CheckItemPolicy(&context.Database, &item, arRead, 0);
    if (TInfo2Item* folder = item.ParentItem())
        return storage.CheckItemPolicy(&context.Database, folder, arModify, 0);
    return context.Database.CanInsert;
}

bool IDialogSeam::editEntry(const TEntryEditContext& context, TInfo2Item& item, bool isNew, bool readOnly)
{
    // A server database without a server connection cannot be edited.
    if (isServer(context) && !context.Server)
        return false;
    if (!MayOpenEntryEditor(*this, context, item, isNew))
        return false;
    // Locked on the server while the dialog is open; released on every way out, also when building the form fails.
    TServerEntryEdit server(context, item, isNew, readOnly);
    if (!server.mayEdit())
        return false;
    TDialogDepthGuard guard(depth());
    TfrmNewModPassword form(*this, context, item, isNew, readOnly, dialogParent());
    // Cancel and read-only both return false without saving.
    if (doExecDialog(form) != QDialog::Accepted || readOnly)
        return false;
    // The change date is stamped on the copy just before it is saved.
    form.tempItem().SetCDate(TClock::Now());
    return server.Save(form.tempItem());
}
