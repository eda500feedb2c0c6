/*
 * Serves a lazily built folder tree to Qt views. BuildTree resets the model to three top nodes,
 * and build fills a node's children from the group items of its collection, sorted by ID with case
 * ignored, the first time index, rowCount or a search reaches that node. Every node lives in the
 * deque FNodes, so node pointers can serve as the internal pointers of model indexes until the
 * next BuildTree. The find methods walk depth first and build nodes as they pass them.
 */
#include "ui/FolderTreeModel.h"

#include "crypto/LWException.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "model/TextUtils.h"
#include "ui/EntryListLogic.h"
#include "ui/ViewImages.h"

#include <algorithm>

TFolderTreeModel::TFolderTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

TFolderTreeModel::~TFolderTreeModel() = default;

TFolderTreeModel::Node* TFolderTreeModel::newNode() const
{
    // Adding at the end of a deque never moves existing elements, so node pointers already stored
    // in QModelIndex objects stay valid.
    return &FNodes.emplace_back();
}

void TFolderTreeModel::BuildTree(TPassFile* database, const QString& rootCaption)
{
    // The reset brackets clearing FNodes, so views drop indexes whose internal pointers would
    // point into freed nodes.
    beginResetModel();
    FNodes.clear();
    FTop.clear();
    FDatabase = database;
    if (database) {
        Node* favorites = newNode();
        favorites->Data.Marker = FavoritesMarker;
        favorites->Caption = LwTr("Favorites");
        favorites->Image = ImageFavorites;
        // Marked built from the start, so build never looks for a collection in this marker-only
        // node, and it shows no children.
        favorites->Built = true;
        Node* root = newNode();
        root->Data.Collection = &database->Passwords;
        root->Caption = rootCaption;
        root->Image = ImageDatabaseRoot;
        // Row must equal the node's position in FTop, because indexOf makes the index from it.
        root->Row = 1;
        Node* bin = newNode();
        bin->Data.Marker = RecycleBinMarker;
        bin->Caption = LwTr("Recycle Bin");
        bin->Image = ImageRecycleBin;
        bin->Row = 2;
        bin->Built = true;
        // This order fixes FavoritesIndex, RootIndex and RecycleBinIndex at FTop[0], [1] and [2].
        FTop = {favorites, root, bin};
    }
    endResetModel();
}

void TFolderTreeModel::build(Node* node) const
{
    if (node->Built)
        return;
    // A node is built once per tree, so folders added to its collection later only appear after
    // the next BuildTree.
    node->Built = true;
    std::vector<TInfo2Item*> folders;
    for (TInfo2Item* item : *node->Data.Collection)
        if (item->IsGroup)
            folders.push_back(item);
    // Stable, so folders whose IDs differ only in case, such as "Web" and "WEB", keep their order
    // in the collection.
    std::stable_sort(folders.begin(), folders.end(), [](const TInfo2Item* a, const TInfo2Item* b) {
        return a->ID.compare(b->ID, Qt::CaseInsensitive) < 0;
    });
    node->Children.reserve(folders.size());
    for (TInfo2Item* folder : folders) {
        Node* child = newNode();
        child->Data.Collection = &folder->SubItems();
        child->Folder = folder;
        child->Parent = node;
        // The child's position among its siblings, which indexOf and parent rely on.
        child->Row = int(node->Children.size());
        child->Caption = folder->ID;
        child->Image = GetImageIndex(*folder, FDatabase);
        // A folder without children needs no second look.
        child->Built = folder->SubItems().Count() == 0;
        node->Children.push_back(child);
    }
}

TFolderTreeModel::Node* TFolderTreeModel::nodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

QModelIndex TFolderTreeModel::indexOf(Node* node) const
{
    return node ? createIndex(node->Row, 0, node) : QModelIndex();
}

QModelIndex TFolderTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // Only column 0 exists, so any other column gets an invalid index.
    if (column != 0 || row < 0)
        return {};
    Node* p = nodeOf(parent);
    if (!p)
        return row < int(FTop.size()) ? indexOf(FTop[size_t(row)]) : QModelIndex();
    // Building here means a view asking for a row gets it filled in on first use.
    build(p);
    return row < int(p->Children.size()) ? indexOf(p->Children[size_t(row)]) : QModelIndex();
}

QModelIndex TFolderTreeModel::parent(const QModelIndex& child) const
{
    Node* node = nodeOf(child);
    // Top nodes have no Parent, so their parent is the invalid index, the invisible root.
    return node ? indexOf(node->Parent) : QModelIndex();
}

int TFolderTreeModel::rowCount(const QModelIndex& parent) const
{
    // Only column-0 items have children.
    if (parent.column() > 0)
        return 0;
    Node* p = nodeOf(parent);
    if (!p)
        return int(FTop.size());
    build(p);
    return int(p->Children.size());
}

int TFolderTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool TFolderTreeModel::hasChildren(const QModelIndex& parent) const
{
    Node* p = nodeOf(parent);
    if (!p)
        return !FTop.empty();
    // Built nodes answer from their list; marker nodes and empty folders are always built, so they
    // show no expander.
    if (p->Built)
        return !p->Children.empty();
    // Looking for one folder is cheaper than sorting them all.
    for (TInfo2Item* item : *p->Data.Collection)
        if (item->IsGroup)
            return true;
    return false;
}

QVariant TFolderTreeModel::data(const QModelIndex& index, int role) const
{
    Node* node = nodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return node->Caption;
    case ImageIndexRole:
        return node->Image;
    case Qt::DecorationRole:
        // Without an image list there is no icon, while ImageIndexRole still gives the number.
        return FImages ? QVariant(FImages->Icon(node->Image)) : QVariant();
    default:
        return {};
    }
}

QModelIndex TFolderTreeModel::FavoritesIndex() const
{
    // FTop is either empty or holds three nodes, so the fixed positions here and below exist
    // whenever it is not empty.
    return FTop.empty() ? QModelIndex() : indexOf(FTop[0]);
}

QModelIndex TFolderTreeModel::RootIndex() const
{
    return FTop.empty() ? QModelIndex() : indexOf(FTop[1]);
}

QModelIndex TFolderTreeModel::RecycleBinIndex() const
{
    return FTop.empty() ? QModelIndex() : indexOf(FTop[2]);
}

template <class Pred> TFolderTreeModel::Node* TFolderTreeModel::findDepthFirst(Node* node, const Pred& pred) const
{
    // A node is tested before it is built, so a match stops the search without building its
    // children.
    if (pred(*node))
        return node;
    build(node);
    for (Node* child : node->Children)
        if (Node* found = findDepthFirst(child, pred))
            return found;
    return nullptr;
}

QModelIndex TFolderTreeModel::FindNodeByData(const TNodeData& data) const
{
    // Empty data matches nothing rather than the first node with empty data.
    if (data.isEmpty())
        return {};
    for (Node* top : FTop)
        if (Node* found = findDepthFirst(top, [&](const Node& n) { return n.Data == data; }))
            return indexOf(found);
    return {};
}

QModelIndex TFolderTreeModel::FindFolderNode(const QString& fingerprint) const
{
    if (fingerprint.isEmpty() || FTop.empty())
        return {};
    const auto same = [&](const Node& n) { return n.Folder && SameTextAscii(n.Folder->FingerPrint(), fingerprint); };
    // Searches only below the root node, building each folder it passes, so a fingerprint that is
    // not found builds the whole tree.
    return indexOf(findDepthFirst(FTop[1], same));
}

TNodeData TFolderTreeModel::NodeData(const QModelIndex& index) const
{
    Node* node = nodeOf(index);
    return node ? node->Data : TNodeData();
}

TInfo2Item* TFolderTreeModel::NodeFolder(const QModelIndex& index) const
{
    Node* node = nodeOf(index);
    return node ? node->Folder : nullptr;
}

QString TFolderTreeModel::NodePath(const QModelIndex& index) const
{
    QStringList parts;
    // Walks up through Parent to a top node, so a folder "Mail" under "Web" under a root captioned
    // "DB" gives "DB\Web\Mail".
    for (Node* node = nodeOf(index); node; node = node->Parent)
        parts.prepend(node->Caption);
    return parts.join(QLatin1Char('\\'));
}
