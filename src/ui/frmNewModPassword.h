#pragma once

#include "ui/EntryEditContext.h"
#include "ui/frmDialogTemplate.h"

#include <QList>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TEntryListPage;
class TEntryRowInput;
class TInfo2Item;

// The entry editor for every class but Document. Its "General" page is built from the class's layout rows; the
// other pages (additional values, custom fields, TANs, attachments, files) show as the class calls for. It edits a
// copy of the entry: Save writes the inputs into the copy, and the caller gives the copy back to the entry.
class TfrmNewModPassword : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    // Largest file that may become an attachment, in bytes.
    static constexpr qint64 MaxAttachmentSize = 256000;

    TfrmNewModPassword(IDialogSeam& dialogs, const TEntryEditContext& context, TInfo2Item& item, bool isNew,
                       bool readOnly, QWidget* parent = nullptr);
    ~TfrmNewModPassword() override;

    // The copy being edited.
    TInfo2Item& tempItem() const { return *FTempItem; }
    // Save: writes the inputs into the copy (nothing is checked; an empty description is fine).
    void accept() override;

    const bool FIsNew;
    TInfo2Item& FItem;
    const bool FReadOnly;
    int FListHeight = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildGeneral();
    void buildAdditional();
    // The actions of a page of fields or TANs: Add, Edit (also a double click), Delete and Delete All (each asked
    // first), and the mask toggle.
    struct TListActions
    {
        QString Prefix; // of the action names: Prefix + "Add", ...
        QString MaskName;
        std::function<void()> Add;
        std::function<void()> Edit;
        std::function<void(int row)> DeleteRow;
        std::function<void()> DeleteAll;
        std::function<void()> Mask;
        std::function<void()> Refill;
    };
    void addListActions(TEntryListPage& page, const TListActions& actions);
    void buildFieldsPage();
    void buildTANsPage();
    void buildAttachmentsPage();
    void buildFilesPage();
    void applyReadOnly();
    void fitHeight();
    void showIcon();
    QWidget* addPage(QWidget* page, const QString& name, const QString& caption, bool visible);

    void fillFields();
    void fillTANs();
    void fillAttachments();
    void fillFiles();
    // Asks `question` and runs `remove` on Yes.
    void confirmThen(const char* question, const std::function<void()>& remove);

    void chooseIcon();
    void btnMaskFieldClick();
    void btnMaskTansClick();
    void chkSecondEyeChange(bool checked);
    void btnSecondEyeClick();
    void acAutoCompleteEditExecute();
    void acFieldAddExecute();
    void acFieldEditExecute();
    void acTANAddExecute();
    void acTANEditExecute();
    void acAttachAddExecute();
    void acAttachExtractExecute();
    void acAttachRemoveExecute();
    void acFileAddExecute();
    // Re-protects the entry's secrets under `password` (the fixed key when empty) with the inputs' values kept.
    void changeSecondKey(const QString& password);

    const TEntryEditContext& FContext;
    std::unique_ptr<TInfo2Item> FTempItem;
    QTabWidget* FPages;
    QList<TEntryRowInput*> FInputs;
    TEntryRowInput* FDescription = nullptr;
    TEntryListPage* FFieldsPage = nullptr;
    TEntryListPage* FTANsPage = nullptr;
    TEntryListPage* FAttachmentsPage = nullptr;
    TEntryListPage* FFilesPage = nullptr;
    bool FMaskFields = true;
    bool FMaskTANs = true;
    bool FAdditionalShown = false;
    QLineEdit* edtParamStr = nullptr;
    QComboBox* cbTemplate = nullptr;
    QPushButton* btnAutoCompleteEdit = nullptr;
    QCheckBox* chkSecondEye = nullptr;
    QPushButton* btnSecondEye = nullptr;
};

// Whether an entry of `infoClass` shows the page `name` ("Additional", "Fields", "TANs", "Attachments", "Files");
// `serverWithoutAttachments`: a server database's entry that has no attachments.
bool EntryPageVisible(int infoClass, const QString& name, bool serverWithoutAttachments = false);
