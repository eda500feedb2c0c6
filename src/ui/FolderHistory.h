#pragma once

#include <QString>
#include <QStringList>

// The folders a local page has shown, for "Back" and "Forward". Visiting appends a folder (unless it is already
// the last one); going back moves the last folder to the forward list; going forward takes the most recent folder
// off the forward list, and showing it visits it again.
class TFolderHistory
{
public:
    void Visit(const QString& folder);
    bool CanBack() const { return FHistory.size() > 1; }
    bool CanForward() const { return !FHistoryForward.isEmpty(); }
    // The folder to show after going back; empty when there is none.
    QString Back();
    // The folder to show going forward (visiting it is up to the caller); empty when there is none.
    QString Forward();
    // A folder chosen by the user rather than by "Back" or "Forward" ends the way forward.
    void ClearForward() { FHistoryForward.clear(); }

    const QStringList& History() const { return FHistory; }
    const QStringList& HistoryForward() const { return FHistoryForward; }

private:
    QStringList FHistory;        // oldest first
    QStringList FHistoryForward; // most recent last
};
