/*
 * Keeps the back and forward stacks of nodes chosen in the folder tree; the last back value stands
 * for the node now shown.
 */
#include "ui/NavigationHistory.h"

void TNavigationHistory::Visit(const TNodeData& data)
{
    if (data.isEmpty())
        return;
    if (FHistoryBack.isEmpty() || !(FHistoryBack.last() == data))
        FHistoryBack.append(data);
}

std::optional<TNodeData> TNavigationHistory::Back()
{
    if (!CanBack())
        return std::nullopt;
    // Two back values are needed: back [A,B] becomes [A] with forward [B], and A is returned.
    FHistoryForward.append(FHistoryBack.takeLast());
    return FHistoryBack.last();
}

std::optional<TNodeData> TNavigationHistory::Forward()
{
    if (!CanForward())
        return std::nullopt;
    return FHistoryForward.takeLast();
}

void TNavigationHistory::Clear()
{
    FHistoryBack.clear();
    FHistoryForward.clear();
}
