/*
 * Edits a Document entry on a copy of it and carries the document's bytes in FContent alongside.
 * The constructor copies the entry and builds the General and Additional tabs. loadContent then
 * fills FContent: for a new entry from the file at the stored path, otherwise from the server or
 * from the local file's container. Loading from disk replaces the content and marks it changed.
 * accept writes the inputs into the copy and, for a local database, stores changed content.
 * editDocument then saves the copy and, for server databases, sends changed content to the server
 * afterwards.
 */
#include "ui/frmDocumentEntry.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "formats/CurFile.h"
#include "formats/StoredDocuments.h"
#include "model/Clock.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "settings/DisplayNames.h"
#include "settings/GlobalRoutines.h"
#include "ui/DialogSeam.h"
#include "ui/EntryListLogic.h"
#include "ui/ServerEntryEdit.h"
#include "ui/frmGroup.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The document's standard fields.
constexpr int SizeField = 0;
constexpr int FolderField = 1;
constexpr int PathField = 2;

// An out-of-range field index reads as an empty string, so an entry with fewer fields shows empty
// inputs and a size of zero.
QString fieldOf(const TInfo2Item& item, int n)
{
    return n < item.Fields().Count() ? item.Fields()[n]->GetValue() : QString();
}

// A write to a field index the entry does not have is dropped silently.
void setFieldOf(TInfo2Item& item, int n, const QString& value)
{
    if (n < item.Fields().Count())
        item.Fields()[n]->SetValue(value);
}

// A line edit with a button beside it, as one row.
QWidget* withButton(QWidget* parent, QLineEdit* edit, QToolButton* button)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(edit, 1);
    line->addWidget(button);
    return row;
}

QToolButton* openButton(QWidget* parent, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(LwTr("Open"));
    return button;
}

// Returns false, leaving `content` untouched, when the file cannot be opened. Otherwise the old
// bytes are wiped before the new ones replace them.
bool readFile(const QString& path, QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    WipeBytes(content);
    content = file.readAll();
    return true;
}

} // namespace

TfrmDocumentEntry::TfrmDocumentEntry(IDialogSeam& dialogs, const TEntryEditContext& context, TInfo2Item& item,
                                     bool isNew, bool readOnly, QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FContext(context), FTempItem(std::make_unique<TInfo2Item>()), FIsNew(isNew),
      FReadOnly(readOnly)
{
    setObjectName(QStringLiteral("frmDocumentEntry"));
    // All edits go to the copy, so the caller's entry changes only after an accepted dialog.
    FTempItem->Assign(item);
    setCaption(FormatPlaces(isNew ? LwTr("Add new %s") : LwTr("Edit %s"), {InfoClassName(icDocument)}));

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pcMain"));
    rows()->addRow(pages);

    auto* general = new QWidget(pages);
    general->setObjectName(QStringLiteral("tsGeneral"));
    pages->addTab(general, LwTr("General"));
    auto* form = new QFormLayout(general);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    edtDocument = new QLineEdit(FTempItem->ID, general);
    edtDocument->setObjectName(QStringLiteral("edtDocument"));
    form->addRow(LwTr("Document:"), edtDocument);
    lblSize = new QLabel(general);
    lblSize->setObjectName(QStringLiteral("lblSize"));
    form->addRow(LwTr("Size:"), lblSize);
    edtDefaultFolder = new QLineEdit(fieldOf(*FTempItem, FolderField), general);
    edtDefaultFolder->setObjectName(QStringLiteral("edtDefaultFolder"));
    auto* openDefault = openButton(general, QStringLiteral("btnOpenDefaultFolder"));
    form->addRow(LwTr("Default folder:"), withButton(general, edtDefaultFolder, openDefault));
    edtPath = new QLineEdit(fieldOf(*FTempItem, PathField), general);
    edtPath->setObjectName(QStringLiteral("edtPath"));
    auto* openPath = openButton(general, QStringLiteral("btnOpenPathFolder"));
    form->addRow(LwTr("Path on disk:"), withButton(general, edtPath, openPath));
    auto* buttons = new QWidget(general);
    auto* buttonLine = new QHBoxLayout(buttons);
    buttonLine->setContentsMargins(0, 0, 0, 0);
    btnSaveToDisk = new QPushButton(LwTr("Save to disk"), buttons);
    btnSaveToDisk->setObjectName(QStringLiteral("btnSaveToDisk"));
    btnSaveToDisk->setAutoDefault(false);
    btnLoadFromDisk = new QPushButton(LwTr("Load from disk"), buttons);
    btnLoadFromDisk->setObjectName(QStringLiteral("btnLoadFromDisk"));
    btnLoadFromDisk->setAutoDefault(false);
    buttonLine->addWidget(btnSaveToDisk);
    buttonLine->addWidget(btnLoadFromDisk);
    buttonLine->addStretch(1);
    form->addRow(buttons);

    auto* additional = new QWidget(pages);
    additional->setObjectName(QStringLiteral("tsAdditional"));
    pages->addTab(additional, LwTr("Additional"));
    auto* more = new QFormLayout(additional);
    cbCategory = new QComboBox(additional);
    cbCategory->setObjectName(QStringLiteral("cbCategory"));
    cbCategory->setEditable(true);
    cbCategory->addItems(FolderCategories(context.Database));
    cbCategory->setCurrentText(FTempItem->Category);
    more->addRow(LwTr("Category:"), cbCategory);
    memComments = new QPlainTextEdit(FTempItem->GetComment(), additional);
    memComments->setObjectName(QStringLiteral("memComments"));
    more->addRow(LwTr("Comments:"), memComments);

    // In read-only mode Save to disk and both Open buttons stay usable, so the content can still
    // be exported and its folders opened.
    if (FReadOnly) {
        setCaption(windowTitle() + QLatin1Char(' ') + LwTr("[Read-Only]"));
        for (QLineEdit* edit : {edtDocument, edtDefaultFolder, edtPath})
            edit->setReadOnly(true);
        for (QWidget* w : std::initializer_list<QWidget*>{btnLoadFromDisk, cbCategory, memComments})
            w->setEnabled(false);
    }
    connect(openDefault, &QToolButton::clicked, this, [this] { openFolder(edtDefaultFolder->text()); });
    // The path's Open button opens the folder holding the file, not the file itself.
    connect(openPath, &QToolButton::clicked, this, [this] { openFolder(QFileInfo(edtPath->text()).absolutePath()); });
    connect(btnLoadFromDisk, &QPushButton::clicked, this, &TfrmDocumentEntry::btnLoadFromDiskClick);
    connect(btnSaveToDisk, &QPushButton::clicked, this, &TfrmDocumentEntry::btnSaveToDiskClick);
    // Content loads before the size is shown. showSize reads the stored size field, not FContent's
    // length.
    loadContent();
    showSize();
    // Room for a full path on disk.
    setMinimumWidth(qMax(minimumWidth(), 560));
}

bool TfrmDocumentEntry::onServer() const
{
    // Both a server location and a Server object are required; a server file without a Server
    // object is handled as local.
    return FContext.File.Location == TFileLocation::flLWServer && FContext.Server;
}

TfrmDocumentEntry::~TfrmDocumentEntry()
{
    // The document's bytes are wiped when the dialog is destroyed.
    WipeBytes(FContent);
}

void TfrmDocumentEntry::loadContent()
{
    if (FIsNew) {
        // A new entry takes its content from the path already stored in the copy, and that content
        // counts as changed only if the file could be read.
        FContentChanged = readFile(fieldOf(*FTempItem, PathField), FContent);
        return;
    }
    try {
        if (onServer()) {
            FContext.Server->LoadDocument(*FTempItem, FContent);
            return;
        }
        // The buffer writes straight into FContent.
        QBuffer buffer(&FContent);
        buffer.open(QIODevice::WriteOnly);
        LoadDocument(FContext.File, *FTempItem, buffer);
    } catch (const ELWException& e) {
        // On failure any partly loaded bytes are wiped, and the dialog still opens with empty
        // content.
        WipeBytes(FContent);
        FDialogs.showError(LwTr("Could not load the document from the database.") + QLatin1Char('\n') + e.message());
    }
}

void TfrmDocumentEntry::showSize()
{
    // A missing or non-numeric size reads as 0. For example, 1536 bytes shows as "1.50 KB".
    const qint64 size = fieldOf(*FTempItem, SizeField).toLongLong();
    lblSize->setText(QString::number(double(size) / 1024.0, 'f', 2) + QStringLiteral(" KB"));
}

void TfrmDocumentEntry::openFolder(const QString& folder)
{
    // Does nothing without an opener or with an empty folder.
    if (FContext.Opener && !folder.isEmpty())
        OpenDocument(*FContext.Opener, folder);
}

void TfrmDocumentEntry::btnLoadFromDiskClick()
{
    const QString folder = edtDefaultFolder->text();
    // The default folder is offered as the start only when it exists; otherwise the file dialog
    // picks its own start.
    const QString path = FDialogs.openFileName(LwTr("Load from disk"), QDir(folder).exists() ? folder : QString(), {},
                                               edtDocument->text());
    if (path.isEmpty())
        return;
    // On failure the previous content stays, because readFile replaces it only after the file
    // opens.
    if (!readFile(path, FContent)) {
        FDialogs.showError(FormatPlaces(LwTr("Cannot open file \"%s\"."), {QDir::toNativeSeparators(path)}));
        return;
    }
    const QFileInfo file(path);
    // The size comes from the file on disk, and the name, folder and path inputs are rewritten
    // from it using native separators.
    setFieldOf(*FTempItem, SizeField, QString::number(file.size()));
    edtDefaultFolder->setText(QDir::toNativeSeparators(file.absolutePath()));
    edtPath->setText(QDir::toNativeSeparators(file.absoluteFilePath()));
    edtDocument->setText(file.fileName());
    FContentChanged = true;
    showSize();
}

void TfrmDocumentEntry::btnSaveToDiskClick()
{
    const QString path = FDialogs.saveFileName(LwTr("Save to disk"), edtDefaultFolder->text(), {}, edtDocument->text());
    if (path.isEmpty())
        return;
    QFile file(path);
    // Fails on an open error, a short write or a failed flush. On success only the path input
    // changes, and the entry's stored path follows on Save.
    if (!file.open(QIODevice::WriteOnly) || file.write(FContent) != FContent.size() || !file.flush()) {
        FDialogs.showError(FormatPlaces(LwTr("Cannot save file \"%s\"."), {QDir::toNativeSeparators(path)}));
        return;
    }
    edtPath->setText(QDir::toNativeSeparators(path));
}

void TfrmDocumentEntry::accept()
{
    // Read-only mode closes without taking any input into the copy.
    if (FReadOnly) {
        TfrmDialogTemplate::accept();
        return;
    }
    FTempItem->ID = edtDocument->text();
    setFieldOf(*FTempItem, FolderField, edtDefaultFolder->text());
    setFieldOf(*FTempItem, PathField, edtPath->text());
    // The date is refreshed on every Save, whether or not anything changed.
    FTempItem->SetCDate(TClock::Now());
    FTempItem->Category = cbCategory->currentText();
    FTempItem->SetComment(memComments->toPlainText());
    // A server database's document goes to the server once the entry is there (IDialogSeam::editDocument).
    if (FContentChanged && !FContent.isEmpty() && !onServer()) {
        // Unchanged or empty content is never written. A save error is shown and keeps the dialog
        // open, with the inputs already copied into the copy.
        try {
            QBuffer buffer(&FContent);
            buffer.open(QIODevice::ReadOnly);
            SaveDocument(FContext.File, *FTempItem, buffer);
        } catch (const ELWException& e) {
            FDialogs.showError(e.message());
            return;
        }
    }
    TfrmDialogTemplate::accept();
}

bool IDialogSeam::editDocument(const TEntryEditContext& context, TInfo2Item& item, bool isNew, bool readOnly)
{
    // Each gate returns false before the dialog opens.
    if (!MayOpenEntryEditor(*this, context, item, isNew))
        return false;
    TServerEntryEdit server(context, item, isNew, readOnly);
    if (!server.mayEdit())
        return false;
    TDialogDepthGuard guard(depth());
    TfrmDocumentEntry form(*this, context, item, isNew, readOnly, dialogParent());
    // A read-only dialog, or a server save that fails, reports false even when Save was pressed.
    if (doExecDialog(form) != QDialog::Accepted || readOnly || !server.Save(form.tempItem()))
        return false;
    // Server content goes out only after the entry itself was saved, and only when it changed and
    // is not empty.
    if (form.onServer() && form.contentChanged() && !form.content().isEmpty())
        context.Server->CreateDocument(item, form.content());
    return true;
}
