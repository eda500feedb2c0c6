#pragma once

#include <QModelIndex>
#include <QObject>
#include <QPoint>

class QListView;
class QMimeData;
class QTreeView;
class TEntryListModel;
class TFolderTreeModel;
class TInfo2Items;

// Dragging rows of the entry list onto a folder: a node of the folder tree or a folder row of the list itself.
// Watches the two views' viewports; a drag carries only a mark of the list it came from, so a drop in another tab
// or program is not taken. The drop and the end of the drag are reported by callbacks.
class TEntryDragDrop : public QObject
{
    Q_OBJECT
public:
    TEntryDragDrop(QListView* list, QTreeView* tree, QObject* parent = nullptr);

    // The folder list a drop at `pos` (in the viewport of `list` or `tree`) goes into, or null.
    TInfo2Items* DropTarget(QObject* viewport, QPoint pos) const;
    // The data a drag from the list carries.
    QMimeData* MakeMimeData() const;
    // Whether `data` comes from this list.
    bool IsOwnDrag(const QMimeData* data) const;
    // Drags the list's current row until the drag ends (the mouse does the rest).
    void StartDrag();

signals:
    void dropped(TInfo2Items* target);
    void dragEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows `index` as the tree's selected node without making it the chosen one.
    void markTreeNode(const QModelIndex& index);

    QListView* FList;
    QTreeView* FTree;
    QPoint FPressPos;
    bool FPressed = false;
};
