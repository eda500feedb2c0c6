#pragma once

#include "ui/NavigationHistory.h"

#include <QAbstractItemModel>
#include <deque>
#include <vector>

class TInfo2Item;
class TPassFile;
class TViewImages;

// The folder tree of a database: "Favorites", the database root with its folders, "Recycle Bin". Nodes point into
// the database's own lists; a folder's children are gathered and sorted only when the tree first asks for them, so
// a large database costs nothing until its folders are opened.
class TFolderTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Roles { ImageIndexRole = Qt::UserRole + 1 };

    explicit TFolderTreeModel(QObject* parent = nullptr);
    ~TFolderTreeModel() override;

    // The images the nodes show (null: none); owned by the caller.
    void SetImages(const TViewImages* images) { FImages = images; }
    // Rebuilds the tree over `database` (null: empty tree); `rootCaption` names the root node.
    void BuildTree(TPassFile* database, const QString& rootCaption);

    QModelIndex FavoritesIndex() const;
    QModelIndex RootIndex() const;
    QModelIndex RecycleBinIndex() const;
    // The first node, depth first from the top, whose data equals `data`.
    QModelIndex FindNodeByData(const TNodeData& data) const;
    // The node of the folder with that fingerprint (ASCII case ignored) below the root; invalid when none.
    QModelIndex FindFolderNode(const QString& fingerprint) const;
    TNodeData NodeData(const QModelIndex& index) const;
    // The folder entry of a folder node; null for the root and the special nodes.
    TInfo2Item* NodeFolder(const QModelIndex& index) const;
    // The captions from the root node down to the node, joined with "\".
    QString NodePath(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Node
    {
        TNodeData Data;
        TInfo2Item* Folder = nullptr;
        Node* Parent = nullptr;
        int Row = 0;
        QString Caption;
        int Image = 0;
        bool Built = false;
        std::vector<Node*> Children;
    };

    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(Node* node) const;
    // Gathers and sorts the folders of a node's collection on first use.
    void build(Node* node) const;
    Node* newNode() const;
    template <class Pred> Node* findDepthFirst(Node* node, const Pred& pred) const;

    TPassFile* FDatabase = nullptr;
    const TViewImages* FImages = nullptr;
    mutable std::deque<Node> FNodes;
    std::vector<Node*> FTop;
};
