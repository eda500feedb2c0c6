/*
 * Fills the recent page's single list from the most-recent names: a header row for each location,
 * followed by its entries. The file check uses QFileInfo, so local entries whose files are gone
 * drop out. Each row's value is the full display name, which RowEntry reads back.
 */
#include "ui/RecentFilesPage.h"

#include "ui/EntryListLogic.h"
#include "ui/FileList.h"
#include "ui/RecentFiles.h"

#include <QFileInfo>
#include <QVBoxLayout>

TRecentFilesPage::TRecentFilesPage(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lvRecent = new TFileList(QStringLiteral("lvRecent"), this);
    layout->addWidget(lvRecent);
}

void TRecentFilesPage::Load(const QStringList& list, const QString& documentsFolder)
{
    lvRecent->clear();
    const auto exists = [](const QString& path) { return QFileInfo::exists(path); };
    for (const TRecentGroup& group : GroupRecentFiles(list, exists)) {
        // The header carries the location's numeric value.
        lvRecent->AddHeader(LocationName(group.Location), int(group.Location));
        for (const QString& entry : group.Entries) {
            // Only the last path part of the local copy is shown; the full display name stays in
            // the row's value.
            const QString name = QFileInfo(LocalCopyPath(entry, documentsFolder)).fileName();
            lvRecent->AddRow(name, entry, ImageDatabaseFile, 0, entry);
        }
    }
}

QString TRecentFilesPage::RowEntry(const QListWidgetItem* row)
{
    // A null row gives an empty string.
    return row ? row->data(TFileList::ValueRole).toString() : QString();
}
