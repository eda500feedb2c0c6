/*
 * Shows a prompt over the browser window that stores a posted login in the view's open database.
 * AddNewEntry and UpdateEntry copy the candidate into FInfoItem and select one of two pages in a
 * tab widget whose bar is hidden. On the add page, a popup tree picks the target folder, which is
 * kept only as a fingerprint. Saving runs through accept, the form's guarded runner and
 * btnSaveClick. Before writing, btnSaveClick checks that the view still shows the database the
 * prompt was made for. On a server file it mirrors the change there. An exception thrown on the
 * way skips the final close, so the prompt stays open.
 */
#include "ui/frmAddPassword.h"

#include "crypto/LWException.h"
#include "crypto/LwTrNoop.h"
#include "model/Info2Item.h"
#include "model/InfoTypes.h"
#include "model/PassFile.h"
#include "policy/dmStorage.h"
#include "ui/DatabaseBrowser.h"
#include "ui/DialogSeam.h"
#include "ui/EntryListLogic.h"
#include "ui/InputEdits.h"
#include "ui/MainView.h"
#include "ui/ViewImages.h"
#include "ui/frmMain.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The image index the tree's root node takes from TViewImages.
constexpr int RootImage = 4;

QLineEdit* addRow(QFormLayout* rows, QWidget* parent, const char* objectName, const char* label)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(objectName));
    rows->addRow(LwTr(label), edit);
    return edit;
}

} // namespace

TfrmAddPassword::TfrmAddPassword(TfrmMain& form, TMainView& view)
    : TAddonPrompt(form, QStringLiteral("frmAddPassword")), FView(&view), FDatabase(view.WorkingFile.get()),
      FInfoItem(std::make_unique<TInfo2Item>())
{
    // FDatabase was captured from the view above; popTreePopup and btnSaveClick compare the view's
    // current database with it.
    FormCreate();
}

TfrmAddPassword::~TfrmAddPassword() = default;

void TfrmAddPassword::FormCreate()
{
    TabControl1 = new QTabWidget(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    // With the bar hidden, only AddNewEntry and UpdateEntry choose the page.
    TabControl1->tabBar()->hide();
    rows()->addRow(TabControl1);

    tsAddPassword = new QWidget;
    tsAddPassword->setObjectName(QStringLiteral("tsAddPassword"));
    auto* add = new QFormLayout(tsAddPassword);
    edtDescritption = addRow(add, tsAddPassword, "edtDescritption", LwTrNoop("Description:"));
    edtUserName = addRow(add, tsAddPassword, "edtUserName", LwTrNoop("User name:"));
    edtPassword = NewPasswordEdit(tsAddPassword, QStringLiteral("edtPassword"), QString());
    add->addRow(LwTr("Password:"), edtPassword);
    edtURL = addRow(add, tsAddPassword, "edtURL", LwTrNoop("URL:"));
    auto* group = new QWidget(tsAddPassword);
    auto* groupRow = new QHBoxLayout(group);
    groupRow->setContentsMargins(0, 0, 0, 0);
    cbGroup = new QLineEdit(group);
    cbGroup->setObjectName(QStringLiteral("cbGroup"));
    // Read-only, so the folder changes only through the popup tree. It starts with the database's
    // file name while FGroupFingerPrint is empty, which means the top level.
    cbGroup->setReadOnly(true);
    DropDownEditButton1 = new QToolButton(group);
    DropDownEditButton1->setObjectName(QStringLiteral("DropDownEditButton1"));
    DropDownEditButton1->setArrowType(Qt::DownArrow);
    groupRow->addWidget(cbGroup, 1);
    groupRow->addWidget(DropDownEditButton1);
    add->addRow(LwTr("Folder:"), group);
    TabControl1->addTab(tsAddPassword, LwTr("Add new entry"));

    tsUpdatePassword = new QWidget;
    tsUpdatePassword->setObjectName(QStringLiteral("tsUpdatePassword"));
    auto* update = new QFormLayout(tsUpdatePassword);
    edtDescriptionUpdate = addRow(update, tsUpdatePassword, "edtDescriptionUpdate", LwTrNoop("Description:"));
    // The update page shows the existing entry's description and user name for reference only; the
    // password is its one editable field.
    edtDescriptionUpdate->setEnabled(false);
    edtUserNameUpdate = addRow(update, tsUpdatePassword, "edtUserNameUpdate", LwTrNoop("User name:"));
    edtUserNameUpdate->setEnabled(false);
    edtPasswordUpdate = NewPasswordEdit(tsUpdatePassword, QStringLiteral("edtPasswordUpdate"), QString());
    update->addRow(LwTr("Password:"), edtPasswordUpdate);
    TabControl1->addTab(tsUpdatePassword, LwTr("Update password"));

    tsAddOrUpdate = new QWidget;
    tsAddOrUpdate->setObjectName(QStringLiteral("tsAddOrUpdate"));
    TabControl1->addTab(tsAddOrUpdate, LwTr("Add or update password"));
    // The third page is made but kept hidden.
    TabControl1->setTabVisible(2, false);

    // As a Qt::Popup the frame hides itself when the user clicks outside it.
    popTree = new QFrame(this, Qt::Popup);
    popTree->setObjectName(QStringLiteral("popTree"));
    popTree->setFrameShape(QFrame::StyledPanel);
    auto* popLayout = new QVBoxLayout(popTree);
    popLayout->setContentsMargins(0, 0, 0, 0);
    trvLeftTreeView2 = new QTreeWidget(popTree);
    trvLeftTreeView2->setObjectName(QStringLiteral("trvLeftTreeView2"));
    trvLeftTreeView2->setHeaderHidden(true);
    popLayout->addWidget(trvLeftTreeView2);

    // This starting text matches the caption popTreePopup gives the root node.
    if (FView)
        cbGroup->setText(QFileInfo(FView->CurFile.LocalFileName).fileName());
    connect(DropDownEditButton1, &QToolButton::clicked, this, &TfrmAddPassword::DropDownEditButton1Click);
    connect(trvLeftTreeView2, &QTreeWidget::currentItemChanged, this, &TfrmAddPassword::trvLeftTreeViewChange);
    connect(TabControl1, &QTabWidget::currentChanged, this, &TfrmAddPassword::TabControl1Change);
}

void TfrmAddPassword::AddNewEntry(const TInfo2Item& candidate, const QRect& browser)
{
    FInfoItem->Assign(candidate);
    TabControl1->setCurrentWidget(tsAddPassword);
    edtDescritption->setText(FInfoItem->ID);
    edtPassword->setText(FInfoItem->GetPass());
    edtUserName->setText(FInfoItem->GetLogin());
    edtURL->setText(FInfoItem->GetURL());
    // setCurrentWidget emits currentChanged only when the page actually changes, so the caption is
    // set here as well, for when the add page was already current.
    TabControl1Change();
    PlaceOver(browser);
}

void TfrmAddPassword::UpdateEntry(const TInfo2Item& existing, const TInfo2Item& candidate, const QRect& browser)
{
    FInfoItem->Assign(candidate);
    // Held as a fingerprint, not a pointer: saveNewPassword looks the entry up again and writes
    // nothing if it has gone.
    FExistingFingerPrint = existing.FingerPrint();
    TabControl1->setCurrentWidget(tsUpdatePassword);
    edtDescriptionUpdate->setText(existing.ID);
    edtUserNameUpdate->setText(existing.GetLogin());
    edtPasswordUpdate->setText(FInfoItem->GetPass());
    TabControl1Change();
    PlaceOver(browser);
}

void TfrmAddPassword::TabControl1Change()
{
    setCaption(TabControl1->currentWidget() == tsUpdatePassword
                   ? LwTr("Would you like to update the existing password entry?")
                   : LwTr("Would you like to add a new password entry?"));
    setWindowTitle(QStringLiteral("Lockwell"));
}

void TfrmAddPassword::DropDownEditButton1Click()
{
    popTreePopup();
    // The tree is rebuilt on every opening so that it reflects the database as it is now. The
    // popup is as wide as cbGroup and opens just below it.
    popTree->setFixedWidth(cbGroup->width());
    popTree->move(cbGroup->mapToGlobal(QPoint(0, cbGroup->height())));
    popTree->show();
}

void TfrmAddPassword::popTreePopup()
{
    // Signals are blocked while the tree is cleared and refilled, so building and preselecting are
    // not taken as the user's choice.
    const QSignalBlocker detached(trvLeftTreeView2);
    trvLeftTreeView2->clear();
    const TPassFile* database = FView ? FView->WorkingFile.get() : nullptr;
    // If the view has lost its database, or shows another one, the tree stays empty.
    if (!database || database != FDatabase)
        return;
    const TViewImages images;
    auto* root = new QTreeWidgetItem(trvLeftTreeView2, {QFileInfo(FView->CurFile.LocalFileName).fileName()});
    root->setIcon(0, images.Icon(RootImage));
    // Empty data on the root means the top level, matching an empty FGroupFingerPrint.
    root->setData(0, Qt::UserRole, QString());
    QTreeWidgetItem* selected = nullptr;
    std::function<void(QTreeWidgetItem*, const TInfo2Items&)> addFolders = [&](QTreeWidgetItem* node,
                                                                               const TInfo2Items& items) {
        for (const TInfo2Item* item : items) {
            // Only folders the user may use or read are listed. A folder that fails this test is
            // skipped together with every folder beneath it.
            if (!item->IsGroup || !(item->CanUse() || item->CanRead()))
                continue;
            auto* child = new QTreeWidgetItem(node, {item->ID});
            child->setIcon(0, images.Icon(GetImageIndex(*item, database)));
            child->setData(0, Qt::UserRole, item->FingerPrint());
            // The folder chosen before is preselected; if it is no longer listed, the root becomes
            // current instead.
            if (item->FingerPrint() == FGroupFingerPrint)
                selected = child;
            addFolders(child, item->SubItems());
        }
    };
    addFolders(root, database->Passwords);
    trvLeftTreeView2->expandAll();
    trvLeftTreeView2->setCurrentItem(selected ? selected : root);
}

void TfrmAddPassword::trvLeftTreeViewChange()
{
    QTreeWidgetItem* node = trvLeftTreeView2->currentItem();
    // A change counts only while the popup is visible, that is, when the user picks a node.
    // Picking then hides the popup.
    if (!node || !popTree->isVisible())
        return;
    FGroupFingerPrint = node->data(0, Qt::UserRole).toString();
    cbGroup->setText(node->text(0));
    popTree->hide();
}

TInfo2Items* TfrmAddPassword::chosenCollection() const
{
    TPassFile* database = FView ? FView->WorkingFile.get() : nullptr;
    if (!database)
        return nullptr;
    // An empty fingerprint selects the top-level list.
    if (FGroupFingerPrint.isEmpty())
        return &database->Passwords;
    TInfo2Item* folder = database->FindItem(FGroupFingerPrint);
    // A folder that was deleted, or is no longer a group, yields null.
    return folder && folder->IsGroup ? &folder->SubItems() : nullptr;
}

void TfrmAddPassword::accept()
{
    // If btnSaveClick throws, its close() is skipped and the prompt stays open.
    FForm.guarded([this] { btnSaveClick(); });
}

void TfrmAddPassword::btnSaveClick()
{
    // The view may have been locked or closed, or may show another database, since the prompt was made.
    if (FView && !FView->IsLocked && FView->WorkingFile && FView->WorkingFile.get() == FDatabase) {
        TPassFile& database = *FView->WorkingFile;
        if (TabControl1->currentWidget() == tsAddPassword)
            saveNewEntry(database);
        else
            saveNewPassword(database);
    }
    // The prompt closes even when nothing was written because the view changed.
    close();
}

void TfrmAddPassword::saveNewEntry(TPassFile& database)
{
    TInfo2Items* collection = chosenCollection();
    // If the chosen folder has gone, nothing is written and the prompt still closes.
    if (!collection)
        return;
    // Only a folder is checked against policy; the top-level list has no owner and skips the
    // check. A refusal is thrown before anything is added.
    if (TInfo2Item* folder = collection->GetOwner())
        TdmStorage(&FDialogs).CheckItemPolicy(&database, folder, arModify, 0);
    TInfo2Item* entry = collection->Add();
    // Everything is copied from the candidate first, including fields the page does not show, such
    // as web form data; the typed fields then override it.
    entry->Assign(*FInfoItem);
    entry->ID = edtDescritption->text();
    entry->SetLogin(edtUserName->text());
    entry->SetPass(edtPassword->text());
    entry->SetURL(edtURL->text());
    // The server has told the user why it refused; the prompt stays open with what was typed.
    if (FView->CurFile.Location == TFileLocation::flLWServer && !FForm.entryServerCalls()->CreateItem(*entry)) {
        // The refused entry is removed before aborting, so the local database keeps nothing the
        // server rejected.
        collection->Remove(entry);
        throw EAbort();
    }
    FView->SetModified(true);
    // Selects the stored entry in the view's browser.
    FView->Browser->LocateInfoItem(entry);
}

void TfrmAddPassword::saveNewPassword(TPassFile& database)
{
    TInfo2Item* existing = database.FindItem(FExistingFingerPrint);
    // If the entry was deleted or has become a folder, nothing is written and the prompt closes.
    if (!existing || existing->IsGroup)
        return;
    const bool server = FView->CurFile.Location == TFileLocation::flLWServer;
    const TEntryServerCalls& calls = *FForm.entryServerCalls();
    // The server lock is taken first; a refusal aborts before the entry is touched.
    if (server && !calls.LockItem(*existing))
        throw EAbort();
    existing->SetPass(edtPasswordUpdate->text());
    // The candidate's web form data replaces the entry's, along with the password.
    existing->WebFormData = FInfoItem->WebFormData;
    if (server) {
        // The entry keeps the new password either way; a refusal has been told and the entry marked, and the
        // prompt stays open so that the user may try again.
        const bool updated = calls.UpdateItem(*existing);
        // The entry is unlocked before the result is checked, so the lock is released whether the
        // update succeeded or not.
        calls.UnlockItem(*existing);
        if (!updated)
            throw EAbort();
    }
    FView->SetModified(true);
    FView->Browser->LocateInfoItem(existing);
}
