/*
 * Builds a read-only field with a drop-down button and a pop-up frame holding a tree of the
 * database's folders. Opening the pop-up rebuilds the tree from the database; clicking or
 * activating a node passes its folder to choose and hides the pop-up. Each node keeps its folder
 * pointer under FolderRole (null for the top-level node), which nodeChosen reads back. FFolder and
 * the field's text change only in choose.
 */
#include "ui/WizardFolderPicker.h"

#include "crypto/LWException.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "ui/EntryListLogic.h"
#include "ui/ViewImages.h"

#include <QAction>
#include <QFontDatabase>
#include <QFrame>
#include <QLineEdit>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

// The folder pointer is stored as a void* in column 0 under this role.
constexpr int FolderRole = Qt::UserRole + 1;

// Null for the top-level node, whose stored pointer is null.
TInfo2Item* nodeFolder(const QTreeWidgetItem* node)
{
    return static_cast<TInfo2Item*>(node->data(0, FolderRole).value<void*>());
}

} // namespace

TWizardFolderPicker::TWizardFolderPicker(QWidget* parent, const TPassFile& database, const QString& rootCaption,
                                         const TViewImages* images, TInfo2Item* folder)
    : QObject(parent), FDatabase(database), FRootCaption(rootCaption), FImages(images), FFolder(nullptr)
{
    cbGroup = new QLineEdit(parent);
    cbGroup->setObjectName(QStringLiteral("cbGroup"));
    cbGroup->setReadOnly(true);
    cbGroup->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    btnGroup = cbGroup->addAction(cbGroup->style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    btnGroup->setObjectName(QStringLiteral("btnGroup"));

    popTree = new QFrame(parent, Qt::Popup);
    popTree->setObjectName(QStringLiteral("popTree"));
    popTree->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(popTree);
    layout->setContentsMargins(0, 0, 0, 0);
    trvLeftTreeView2 = new QTreeWidget(popTree);
    trvLeftTreeView2->setObjectName(QStringLiteral("trvLeftTreeView2"));
    trvLeftTreeView2->setHeaderHidden(true);
    layout->addWidget(trvLeftTreeView2);

    connect(btnGroup, &QAction::triggered, this, &TWizardFolderPicker::openTree);
    connect(trvLeftTreeView2, &QTreeWidget::itemClicked, this, &TWizardFolderPicker::nodeChosen);
    connect(trvLeftTreeView2, &QTreeWidget::itemActivated, this, &TWizardFolderPicker::nodeChosen);
    // Called last, once the field exists, so that it shows the initial folder's name or the root
    // caption.
    choose(folder);
}

void TWizardFolderPicker::choose(TInfo2Item* folder)
{
    FFolder = folder;
    cbGroup->setText(folder ? folder->ID : FRootCaption);
}

void TWizardFolderPicker::openTree()
{
    // Clearing drops the nodes of the previous opening along with the folder pointers they held.
    trvLeftTreeView2->clear();
    QTreeWidgetItem* selected = nullptr;
    auto makeNode = [&](QTreeWidgetItem* node, TInfo2Item* folder, const QString& caption, int image) {
        node->setText(0, caption);
        node->setData(0, FolderRole, QVariant::fromValue<void*>(folder));
        if (FImages)
            node->setIcon(0, FImages->Icon(image));
        // The node of the current choice is remembered so that it can be made current; when
        // FFolder is null this is the top-level node.
        if (folder == FFolder)
            selected = node;
    };
    // Only folders the user may use or read are offered, each with those of its folders.
    std::function<void(QTreeWidgetItem*, const TInfo2Items&)> addFolders = [&](QTreeWidgetItem* parent,
                                                                               const TInfo2Items& list) {
        for (TInfo2Item* item : list) {
            // A folder the user may neither use nor read is skipped together with all its
            // subfolders, since the recursion only goes into folders that are shown.
            if (!item->IsGroup || !(item->CanUse() || item->CanRead()))
                continue;
            auto* node = new QTreeWidgetItem(parent);
            makeNode(node, item, item->ID, GetImageIndex(*item, &FDatabase));
            if (!item->SubItems().IsEmpty())
                addFolders(node, item->SubItems());
        }
    };
    auto* root = new QTreeWidgetItem(trvLeftTreeView2);
    makeNode(root, nullptr, FRootCaption, ImageDatabaseRoot);
    addFolders(root, FDatabase.Passwords);
    trvLeftTreeView2->expandAll();
    // Falls back to the top-level node when the chosen folder is not among the offered ones.
    trvLeftTreeView2->setCurrentItem(selected ? selected : root);

    // The Qt::Popup frame is a top-level window, so its place is the field's bottom-left corner
    // mapped to global coordinates.
    popTree->setFixedWidth(cbGroup->width());
    popTree->move(cbGroup->mapToGlobal(QPoint(0, cbGroup->height())));
    popTree->show();
    trvLeftTreeView2->setFocus();
}

void TWizardFolderPicker::nodeChosen(QTreeWidgetItem* node)
{
    // A click or activation arriving while the pop-up is not shown changes nothing.
    if (!node || !popTree->isVisible())
        return;
    choose(nodeFolder(node));
    popTree->hide();
}
