#pragma once

#include "ui/RemoteFiles.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QListWidgetItem;
class QPushButton;
class QStackedLayout;
class TFileList;

// A remote page of the file browser: the files of one remote location, or, while the location is not signed in,
// the panel that offers to sign in.
class TRemoteFilesPage : public QWidget
{
    Q_OBJECT
public:
    // `listName` names the list ("lvInternet", ...); `source` outlives the page.
    TRemoteFilesPage(IRemoteFiles& source, const QString& listName, QWidget* parent = nullptr);

    IRemoteFiles& Source() const { return FSource; }
    // Lists the location again when signed in (files passing `filter` when the location is filtered, by name
    // without regard to case); otherwise empties the list and shows the sign-in panel. A listing error leaves the
    // list empty and is raised.
    void Refresh(int filter);
    // Empties the list, keeping the panel as it is.
    void Clear();
    // The listed item a row stands for, or null.
    const TRemoteFileItem* ItemOf(const QListWidgetItem* row) const;
    // Removes a row after its file was deleted.
    void RemoveRow(QListWidgetItem* row);
    bool NotConnectedShown() const;

    TFileList* List;
    QWidget* layNotConnected;
    QLabel* Image2;
    QLabel* lblLocation2;
    QLabel* Label2;
    QPushButton* btnSignInNow;

signals:
    void signInRequested();

private:
    IRemoteFiles& FSource;
    QStackedLayout* FStack;
    QVector<TRemoteFileItem> FItems;
};
