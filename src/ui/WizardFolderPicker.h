#pragma once

#include <QObject>
#include <QString>

class QAction;
class QFrame;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TInfo2Item;
class TPassFile;
class TViewImages;

// The folder picker of the import and export wizards: the field `cbGroup` shows the chosen folder's name (the
// database's top level under the database file's name) and its drop-down button opens the pop-up `popTree` with
// the folder tree `trvLeftTreeView2`. The tree is made again at every opening, so it shows the database as it is.
class TWizardFolderPicker : public QObject
{
    Q_OBJECT
public:
    // `images` may be null (no pictures). `folder` is the initial choice (null: the top level).
    TWizardFolderPicker(QWidget* parent, const TPassFile& database, const QString& rootCaption,
                        const TViewImages* images, TInfo2Item* folder);

    // The chosen folder; null for the top level.
    TInfo2Item* folder() const { return FFolder; }
    void choose(TInfo2Item* folder);

    // Builds the tree and shows the pop-up below the field, as wide as the field.
    void openTree();

    QLineEdit* cbGroup;
    QAction* btnGroup;
    QFrame* popTree;
    QTreeWidget* trvLeftTreeView2;

private:
    void nodeChosen(QTreeWidgetItem* node);

    const TPassFile& FDatabase;
    QString FRootCaption;
    const TViewImages* FImages;
    TInfo2Item* FFolder;
};
