/*
 * Lists one folder of a root folder in a TFileList, driven by an editable path box. Load reads the
 * path box, clamps the path to the root, fills the list, records the visit in TFolderHistory and
 * emits loaded. Back, Forward, Up and ShowFolder set the path text and call Load. FPathChanging
 * marks the text changes the page makes itself, so they are not taken as the user's.
 */
#include "ui/LocalFilesPage.h"

#include "crypto/LWException.h"
#include "ui/FileList.h"
#include "ui/FileRows.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TLocalFilesPage::TLocalFilesPage(const QString& listName, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    edtPath = new QComboBox(this);
    edtPath->setObjectName(QStringLiteral("edtPath"));
    edtPath->setEditable(true);
    // Typed text is never added on its own; edtPathChange adds only existing folders.
    edtPath->setInsertPolicy(QComboBox::NoInsert);
    edtPath->setMinimumContentsLength(30);
    edtPath->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layPath = new QHBoxLayout;
    layPath->setContentsMargins(6, 0, 6, 0);
    auto* pathLabel = new QLabel(LwTr("Folder:"), this);
    pathLabel->setBuddy(edtPath);
    layPath->addWidget(pathLabel);
    layPath->addWidget(edtPath, 1);
    layout->addLayout(layPath);
    List = new TFileList(listName, this);
    layout->addWidget(List, 1);
    lblEmpty = new QLabel(this);
    lblEmpty->setObjectName(QStringLiteral("lblEmpty"));
    lblEmpty->setWordWrap(true);
    lblEmpty->setTextFormat(Qt::PlainText);
    lblEmpty->setText(LwTr("No databases here yet: create one with New, or open one from another folder with Open."));
    lblEmpty->setVisible(false);
    layout->addWidget(lblEmpty);

    // A typed folder counts once it is confirmed (Return or leaving the box), not at every keystroke: half a path
    // would otherwise send the page back to its root.
    connect(edtPath->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // Comparing with the folder shown avoids a reload, and the loss of the way forward, when
        // focus leaves an unchanged box.
        if (edtPath->currentText() != FFolder)
            edtPathChange();
    });
    connect(edtPath, &QComboBox::activated, this, [this](int) { edtPathChange(); });
}

void TLocalFilesPage::SetRoot(const QString& root)
{
    // The root is cleaned so that comparisons with cleaned folder paths match; a new root also
    // starts a new history.
    FRoot = root.isEmpty() ? QString() : QDir::cleanPath(root);
    FHistory = TFolderHistory();
    edtPath->clear();
    setPathText(FRoot);
    Load();
}

void TLocalFilesPage::setPathText(const QString& text)
{
    // edtPathChange ignores every call made while this flag is set.
    FPathChanging = true;
    edtPath->setEditText(QDir::toNativeSeparators(text));
    FPathChanging = false;
}

void TLocalFilesPage::edtPathChange()
{
    if (FPathChanging)
        return;
    FHistory.ClearForward();
    const QString typed = QDir::fromNativeSeparators(edtPath->currentText());
    // Only an existing folder that is not already in the list is added, at the top.
    if (QFileInfo(typed).isDir() && edtPath->findText(edtPath->currentText()) < 0)
        edtPath->insertItem(0, edtPath->currentText());
    Load();
}

void TLocalFilesPage::Load()
{
    FCanUp = false;
    // An empty root clears the list and the folder but still emits loaded.
    if (FRoot.isEmpty()) {
        List->clear();
        FFolder.clear();
        emit loaded();
        return;
    }
    const QString typed = QDir::fromNativeSeparators(edtPath->currentText());
    const QString folder = ConfinedFolder(typed, FRoot);
    // A path outside the root is written back into the box as the folder actually loaded.
    if (folder != typed)
        setPathText(folder);
    // A missing folder returns early and leaves the list, FFolder and the history as they were,
    // with no loaded signal. FCanUp is already false.
    if (!QFileInfo(folder).isDir())
        return;
    FFolder = folder;
    FHistory.Visit(folder);
    List->clear();
    bool files = false;
    for (const TFileRow& row : ListLocalFolder(folder, FFilter)) {
        List->AddRow(row.Name, row.Detail, row.Image, row.Folder ? TFileList::FolderTag : 0);
        files = files || !row.Folder;
    }
    List->clearSelection();
    // The hint shows whenever there is no file row, even when subfolders are listed.
    lblEmpty->setVisible(!files);
    FCanUp = IsInsideFolder(folder, FRoot);
    emit loaded();
}

void TLocalFilesPage::ShowFolder(const QString& folder)
{
    setPathText(folder);
    FHistory.ClearForward();
    Load();
}

void TLocalFilesPage::Back()
{
    showFromHistory(FHistory.Back());
}

void TLocalFilesPage::Forward()
{
    showFromHistory(FHistory.Forward());
}

void TLocalFilesPage::showFromHistory(const QString& folder)
{
    // An empty result means the history has no step in that direction.
    if (folder.isEmpty())
        return;
    setPathText(folder);
    Load();
}

void TLocalFilesPage::Up()
{
    if (!FCanUp)
        return;
    const QString parent = QFileInfo(FFolder).absolutePath();
    if (QFileInfo(parent).isDir())
        ShowFolder(parent);
}
