/*
 * Lets rows of the entry list be dragged onto a folder node of the tree or a folder row of the
 * list, all through an event filter on both views' viewports. A press and a long enough move in
 * the list start a blocking drag in StartDrag. Drag events are accepted only when IsOwnDrag
 * recognises the data and DropTarget finds a folder list under the pointer. The drop reports that
 * list through dropped, and the end of the drag is reported through dragEnded.
 */
#include "ui/EntryDragDrop.h"

#include "model/Info2Item.h"
#include "ui/EntryListModel.h"
#include "ui/FolderTreeModel.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeView>

namespace {

const QString EntriesMime = QStringLiteral("application/x-lockwell-entries");

} // namespace

TEntryDragDrop::TEntryDragDrop(QListView* list, QTreeView* tree, QObject* parent)
    : QObject(parent), FList(list), FTree(tree)
{
    // Both views and their viewports must accept drops, or the viewports would never receive the
    // drag events this filter handles.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(list), static_cast<QAbstractItemView*>(tree)}) {
        view->setAcceptDrops(true);
        view->viewport()->setAcceptDrops(true);
        view->viewport()->installEventFilter(this);
    }
}

TInfo2Items* TEntryDragDrop::DropTarget(QObject* viewport, QPoint pos) const
{
    if (viewport == FTree->viewport()) {
        const auto* model = static_cast<const TFolderTreeModel*>(FTree->model());
        const TNodeData data = model->NodeData(FTree->indexAt(pos));
        // Only a tree node whose Marker is 0 takes a drop; every other node yields null and the
        // drag is refused there.
        return data.Marker == 0 ? const_cast<TInfo2Items*>(data.Collection) : nullptr;
    }
    if (viewport == FList->viewport()) {
        const auto* model = static_cast<const TEntryListModel*>(FList->model());
        TInfo2Item* item = model->ItemAt(FList->indexAt(pos));
        return item && item->IsGroup ? &item->SubItems() : nullptr;
    }
    return nullptr;
}

QMimeData* TEntryDragDrop::MakeMimeData() const
{
    auto* data = new QMimeData;
    // The mark is this object's own address as decimal text, so IsOwnDrag matches only drags
    // started by this same instance.
    data->setData(EntriesMime, QByteArray::number(quintptr(this)));
    return data;
}

bool TEntryDragDrop::IsOwnDrag(const QMimeData* data) const
{
    return data && data->data(EntriesMime) == QByteArray::number(quintptr(this));
}

void TEntryDragDrop::StartDrag()
{
    auto* drag = new QDrag(FList);
    drag->setMimeData(MakeMimeData());
    const QModelIndex current = FList->currentIndex();
    const QIcon icon = current.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull())
        drag->setPixmap(icon.pixmap(32, 32));
    // exec blocks until the drop or cancel, so the tree's selection is restored and dragEnded
    // emitted only after the drop was handled.
    drag->exec(Qt::MoveAction);
    markTreeNode(FTree->currentIndex());
    emit dragEnded();
}

void TEntryDragDrop::markTreeNode(const QModelIndex& index)
{
    FTree->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool TEntryDragDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched == FList->viewport()) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            FPressed = mouse->button() == Qt::LeftButton;
            FPressPos = mouse->position().toPoint();
        }
        break;
    case QEvent::MouseButtonRelease:
        FPressed = false;
        break;
    case QEvent::MouseMove:
        if (watched == FList->viewport() && FPressed) {
            const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Compares the distance against the platform's drag threshold: with a threshold of 10,
            // a press at (10,10) and a move to (16,14) gives 6+4=10 and starts the drag. FPressed
            // is cleared first so that later moves of the same press start no second drag.
            if ((pos - FPressPos).manhattanLength() >= QApplication::startDragDistance()) {
                FPressed = false;
                const auto* model = static_cast<const TEntryListModel*>(FList->model());
                if (model->ItemAt(FList->indexAt(FPressPos))) {
                    StartDrag();
                    return true;
                }
            }
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        const bool target = IsOwnDrag(drag->mimeData()) && DropTarget(watched, drag->position().toPoint());
        if (target) {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        // The folder node under the pointer shows selected while it would take the drop.
        if (watched == FTree->viewport())
            markTreeNode(target ? FTree->indexAt(drag->position().toPoint()) : FTree->currentIndex());
        // Consumed in both cases, so the views' own drag handling never runs on these events.
        return true;
    }
    case QEvent::DragLeave:
        markTreeNode(FTree->currentIndex());
        // Puts the tree's selection back on its current node, undoing the mark left by DragMove.
        break;
    case QEvent::Drop: {
        markTreeNode(FTree->currentIndex());
        auto* drop = static_cast<QDropEvent*>(event);
        TInfo2Items* target = IsOwnDrag(drop->mimeData()) ? DropTarget(watched, drop->position().toPoint()) : nullptr;
        // A drop that is not ours or lands on no folder is still consumed, so the view does not
        // handle it.
        if (!target)
            return true;
        drop->setDropAction(Qt::MoveAction);
        drop->accept();
        emit dropped(target);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
