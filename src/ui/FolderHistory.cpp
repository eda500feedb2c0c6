/*
 * Keeps the back and forward folder lists behind a page's navigation buttons.
 */
#include "ui/FolderHistory.h"

void TFolderHistory::Visit(const QString& folder)
{
    if (FHistory.isEmpty() || FHistory.last() != folder)
        FHistory.append(folder);
}

QString TFolderHistory::Back()
{
    if (!CanBack())
        return QString();
    // CanBack guarantees two folders, so one remains: history [A,B,C] becomes [A,B], forward [C],
    // and B is returned.
    FHistoryForward.append(FHistory.takeLast());
    return FHistory.last();
}

QString TFolderHistory::Forward()
{
    return CanForward() ? FHistoryForward.takeLast() : QString();
}
