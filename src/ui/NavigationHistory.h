#pragma once

#include <QVector>
#include <optional>

class TInfo2Items;

// The data value of a folder-tree node: a folder's children (the database's root collection for the root node),
// or one of the markers of the special nodes (FavoritesMarker, RecycleBinMarker).
struct TNodeData
{
    const TInfo2Items* Collection = nullptr;
    int Marker = 0;
    bool isEmpty() const { return !Collection && Marker == 0; }
    bool operator==(const TNodeData&) const = default;
};

// Back and forward lists of the nodes chosen in the folder tree.
class TNavigationHistory
{
public:
    // A node was chosen: appended to the back list unless it is already its last value. The forward list stays.
    void Visit(const TNodeData& data);
    bool CanBack() const { return FHistoryBack.size() >= 2; }
    bool CanForward() const { return !FHistoryForward.isEmpty(); }
    // Moves the last back value to the forward list; the node to choose is the new last back value.
    std::optional<TNodeData> Back();
    // Takes the last forward value off the forward list; choosing that node (Visit) appends it to the back list.
    std::optional<TNodeData> Forward();
    void Clear();

    const QVector<TNodeData>& BackList() const { return FHistoryBack; }
    const QVector<TNodeData>& ForwardList() const { return FHistoryForward; }

private:
    QVector<TNodeData> FHistoryBack;
    QVector<TNodeData> FHistoryForward;
};
