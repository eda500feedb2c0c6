#pragma once

#include "ui/EntryEditContext.h"
#include "ui/frmDialogTemplate.h"

#include <QByteArray>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TInfo2Item;

// The dialog of a Document entry: the document's name, size and places on disk, its category and comments. It
// edits a copy of the entry and holds the document's content; Save stores a changed content in the database's
// container before the caller gives the copy back to the entry.
class TfrmDocumentEntry : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmDocumentEntry(IDialogSeam& dialogs, const TEntryEditContext& context, TInfo2Item& item, bool isNew,
                      bool readOnly, QWidget* parent = nullptr);
    ~TfrmDocumentEntry() override;

    TInfo2Item& tempItem() const { return *FTempItem; }
    const QByteArray& content() const { return FContent; }
    bool contentChanged() const { return FContentChanged; }
    // Whether the document lives on the Lockwell Server (the database is a server database with server calls).
    bool onServer() const;
    // Save: takes the inputs and stores a changed content; a failure keeps the dialog open.
    void accept() override;

private:
    void loadContent();
    void showSize();
    void btnLoadFromDiskClick();
    void btnSaveToDiskClick();
    void openFolder(const QString& folder);

    const TEntryEditContext& FContext;
    std::unique_ptr<TInfo2Item> FTempItem;
    const bool FIsNew;
    const bool FReadOnly;
    QByteArray FContent;
    bool FContentChanged = false;
    QLineEdit* edtDocument;
    QLabel* lblSize;
    QLineEdit* edtDefaultFolder;
    QLineEdit* edtPath;
    QPushButton* btnLoadFromDisk;
    QPushButton* btnSaveToDisk;
    QComboBox* cbCategory;
    QPlainTextEdit* memComments;
};
