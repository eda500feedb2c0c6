#pragma once

#include "ui/ViewImages.h"

#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

// One database file of the local page.
struct TLocalFileRow
{
    QString Name;   // the file name
    QString Path;   // the full path
    QString Detail; // "Modified: ...; Size: ... KB"
    int Image = 0;  // position in the view images
};

// The databases directly in `folder`: ".lwke", ".lwkd" and ".lwkx" files (extensions compared without regard to
// case), ordered by name without regard to case.
QVector<TLocalFileRow> ListLocalDatabases(const QString& folder);

// The Home tab's local page: the databases of the documents folder with New and Open, so that a first start has a
// way forward. The page only lists and asks; the main window creates and opens.
class TLocalFilesPage : public QWidget
{
    Q_OBJECT
public:
    explicit TLocalFilesPage(QWidget* parent = nullptr);

    // Lists `folder` from now on and at every showing.
    void SetFolder(const QString& folder);
    void Refresh();
    // The path of the chosen row; empty when none is chosen.
    QString SelectedPath() const;

    QLabel* lblLocation;
    QListWidget* lvDevice;
    QLabel* lblEmpty;
    QPushButton* btnNew;
    QPushButton* btnOpen;

signals:
    void newRequested();
    // A database to open; an empty path asks for the file to be chosen.
    void openRequested(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString FFolder;
    TViewImages FImages;
};
