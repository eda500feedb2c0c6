/*
 * Builds and runs the folder dialog, along with the plain functions it relies on.
 * IDialogSeam::editFolder builds a TfrmGroup from the folder and runs it. It then reads the typed
 * values back as a TFolderInput and writes them into the folder with ApplyFolderInput, skipping
 * the write for an existing folder that is unchanged. The dialog holds the icon choice in
 * FImageIndex and FImageCustom, which only the icon chooser changes; the text fields are read
 * straight from their widgets. The counts shown come from CountFolderContents and
 * CountListContents, which call each other to walk every level below the folder.
 */
#include "ui/frmGroup.h"

#include "crypto/LWException.h"
#include "model/Clock.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "model/XmlText.h"
#include "ui/DetailsContent.h"
#include "ui/DialogSeam.h"
#include "ui/EntryListLogic.h"
#include "ui/ViewImages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

TFolderInput FolderInputOf(const TInfo2Item& folder)
{
    // The fields follow TFolderInput's declared order, so this result can be compared field by
    // field with input() in editFolder.
    return {folder.ID, folder.GetComment(), folder.Category, folder.ImageIndex, folder.ImageCustom};
}

TFolderCounts CountListContents(const TInfo2Items& items)
{
    TFolderCounts counts;
    // Each subfolder counts as one folder plus all folders below it, and its entries and expired
    // entries come from the recursive count. Example: a list with one entry that has not expired
    // and a folder holding two entries, one expired, gives Folders 1, Entries 3, Expired 1.
    for (const TInfo2Item* item : items) {
        if (item->IsGroup) {
            const TFolderCounts below = CountFolderContents(*item);
            counts.Folders += 1 + below.Folders;
            counts.Entries += below.Entries;
            counts.Expired += below.Expired;
        } else {
            ++counts.Entries;
            // Only entries are tested for expiry; a folder never adds to Expired itself.
            if (item->Expired())
                ++counts.Expired;
        }
    }
    return counts;
}

TFolderCounts CountFolderContents(const TInfo2Item& folder)
{
    return CountListContents(folder.SubItems());
}

QStringList FolderCategories(const TPassFile& database)
{
    QStringList categories;
    for (int i = 0; i < database.Categories.Count(); ++i)
        categories << database.Categories[i];
    categories.sort(Qt::CaseInsensitive);
    // removeDuplicates compares case-sensitively, so "Web" and "web" both stay, standing next to
    // each other after the case-insensitive sort.
    categories.removeDuplicates();
    return categories;
}

void ApplyFolderInput(TInfo2Item& folder, const TFolderInput& input)
{
    folder.ID = input.ID;
    folder.SetComment(input.Comment);
    folder.Category = input.Category;
    // The change time is stamped on every apply. editFolder skips this call for an existing folder
    // whose input is unchanged, so confirming without edits keeps the old time.
    folder.SetCDate(TClock::Now());
    folder.ImageIndex = input.ImageIndex;
    folder.ImageCustom = input.ImageCustom;
}

// The folder is only read here, and the icon choice is copied out of it. Nothing in the dialog
// writes to the folder; only editFolder does.
TfrmGroup::TfrmGroup(IDialogSeam& dialogs, const TInfo2Item& folder, bool isNew, const TPassFile& database,
                     QWidget* parent)
    : TfrmDialogTemplate(dialogs, parent), FDatabase(database), FIsNew(isNew), FImageIndex(folder.ImageIndex),
      FImageCustom(folder.ImageCustom)
{
    setObjectName(QStringLiteral("frmGroup"));
    setCaption(isNew ? LwTr("Add new folder") : LwTr("Folder properties"));

    auto* descriptionRow = new QWidget(this);
    auto* descriptionLayout = new QHBoxLayout(descriptionRow);
    descriptionLayout->setContentsMargins(0, 0, 0, 0);
    edtDescription = new QLineEdit(folder.ID, descriptionRow);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    btnIcon = new QToolButton(descriptionRow);
    btnIcon->setObjectName(QStringLiteral("btnIcon"));
    btnIcon->setIconSize(QSize(32, 32));
    btnIcon->setAutoRaise(true);
    descriptionLayout->addWidget(edtDescription, 1);
    descriptionLayout->addWidget(btnIcon);
    rows()->addRow(LwTr("Description:"), descriptionRow);

    cbCategory = new QComboBox(this);
    cbCategory->setObjectName(QStringLiteral("cbCategory"));
    // Editable, so a category not yet in the database can be typed in. setCurrentText shows the
    // folder's category even when the list lacks it.
    cbCategory->setEditable(true);
    cbCategory->addItems(FolderCategories(database));
    cbCategory->setCurrentText(folder.Category);
    rows()->addRow(LwTr("Category:"), cbCategory);

    memComments = new QPlainTextEdit(folder.GetComment(), this);
    memComments->setObjectName(QStringLiteral("memComments"));
    memComments->setTabChangesFocus(true);
    rows()->addRow(LwTr("Comments:"), memComments);

    // Counted once when the dialog opens; the labels are not updated while it is shown.
    const TFolderCounts counts = CountFolderContents(folder);
    lblFolders = new QLabel(QString::number(counts.Folders), this);
    lblFolders->setObjectName(QStringLiteral("lblFolders"));
    rows()->addRow(LwTr("Folders:"), lblFolders);
    lblPasswords = new QLabel(
        FormatPlaces(LwTr("%d (Expired: %d)"), {QString::number(counts.Entries), QString::number(counts.Expired)}),
        this);
    lblPasswords->setObjectName(QStringLiteral("lblPasswords"));
    rows()->addRow(LwTr("Passwords:"), lblPasswords);
    lblModified = new QLabel(DateTimeText(folder.CDate()), this);
    lblModified->setObjectName(QStringLiteral("lblModified"));
    rows()->addRow(LwTr("Modified:"), lblModified);

    showIcon();
    connect(btnIcon, &QToolButton::clicked, this, &TfrmGroup::btnIconClick);
    edtDescription->setFocus();
    // For a new folder the whole description is selected, so typing replaces it.
    if (FIsNew)
        edtDescription->selectAll();
}

TFolderInput TfrmGroup::input() const
{
    return {edtDescription->text(), memComments->toPlainText(), cbCategory->currentText(), FImageIndex, FImageCustom};
}

void TfrmGroup::showIcon()
{
    // A throwaway group item carrying only the chosen icon lets GetImageIndex pick the picture a
    // folder with that choice would show, without touching the real folder.
    TInfo2Item probe;
    probe.IsGroup = true;
    probe.ImageIndex = FImageIndex;
    probe.ImageCustom = FImageCustom;
    TViewImages images;
    images.SetDatabase(&FDatabase);
    btnIcon->setIcon(images.Icon(GetImageIndex(probe, &FDatabase)));
}

void TfrmGroup::btnIconClick()
{
    // The chooser works on copies, so cancelling leaves the dialog's choice as it was.
    int index = FImageIndex;
    bool custom = FImageCustom;
    if (!FDialogs.chooseIcon(FDatabase, index, custom))
        return;
    FImageIndex = index;
    FImageCustom = custom;
    showIcon();
}

void TfrmGroup::accept()
{
    // Emptiness is judged after xmlTrimmed, so a description of only spaces is refused and the
    // dialog stays open.
    if (xmlTrimmed(edtDescription->text()).isEmpty()) {
        refuseEmpty(edtDescription, LwTr("Please enter a non-empty description."));
        return;
    }
    TfrmDialogTemplate::accept();
}

bool IDialogSeam::editFolder(TInfo2Item& folder, bool isNew, const TPassFile& database,
                             const TFolderServerUpdate& updateOnServer)
{
    TDialogDepthGuard guard(depth());
    TfrmGroup form(*this, folder, isNew, database, dialogParent());
    if (doExecDialog(form) != QDialog::Accepted)
        return false;
    const TFolderInput typed = form.input();
    // For an existing folder with nothing changed, success is reported without applying anything.
    // The change time stays as it was and no server update is made.
    if (!isNew && typed == FolderInputOf(folder))
        return true;
    ApplyFolderInput(folder, typed);
    // A new folder is never sent to the server here. An existing one is sent only when a callback
    // is given, and the callback's result becomes the answer. The folder has already changed
    // locally even when that call returns false.
    return isNew || !updateOnServer || updateOnServer(folder);
}
