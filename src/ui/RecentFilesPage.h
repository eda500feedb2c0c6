#pragma once

#include <QStringList>
#include <QWidget>

class TFileList;

// The recent page of the file browser: the recently-used databases under one header per location.
class TRecentFilesPage : public QWidget
{
    Q_OBJECT
public:
    explicit TRecentFilesPage(QWidget* parent = nullptr);

    // Shows `list` (display names, most recent first); a row's name is the file name of its local copy inside
    // `documentsFolder`, its value the display name.
    void Load(const QStringList& list, const QString& documentsFolder);
    // The display name of a row.
    static QString RowEntry(const class QListWidgetItem* row);

    TFileList* lvRecent;
};
