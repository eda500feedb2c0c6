#pragma once

#include "ui/frmDialogTemplate.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QPlainTextEdit;
class QToolButton;
class TInfo2Item;
class TInfo2Items;
class TPassFile;

// What the folder dialog edits.
struct TFolderInput
{
    QString ID;
    QString Comment;
    QString Category;
    int ImageIndex = -1;
    bool ImageCustom = false;
    bool operator==(const TFolderInput&) const = default;
};

// What stands below a folder, at any depth.
struct TFolderCounts
{
    int Folders = 0;
    int Entries = 0;
    int Expired = 0; // of the entries
};

TFolderInput FolderInputOf(const TInfo2Item& folder);
TFolderCounts CountFolderContents(const TInfo2Item& folder);
// The same over a list of entries and folders and everything below them.
TFolderCounts CountListContents(const TInfo2Items& items);
// The database's categories, sorted, each once.
QStringList FolderCategories(const TPassFile& database);
// Writes the input into the folder and stamps its change time.
void ApplyFolderInput(TInfo2Item& folder, const TFolderInput& input);

// The folder dialog: description with the folder's icon (a click chooses another), category, comments, and what
// the folder holds.
class TfrmGroup : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmGroup(IDialogSeam& dialogs, const TInfo2Item& folder, bool isNew, const TPassFile& database,
              QWidget* parent = nullptr);

    TFolderInput input() const;
    void btnIconClick();
    // Refuses a description that is empty once trimmed.
    void accept() override;

    QLineEdit* edtDescription;
    QToolButton* btnIcon;
    QComboBox* cbCategory;
    QPlainTextEdit* memComments;
    QLabel* lblFolders;
    QLabel* lblPasswords;
    QLabel* lblModified;

private:
    void showIcon();

    const TPassFile& FDatabase;
    const bool FIsNew;
    int FImageIndex;
    bool FImageCustom;
};
