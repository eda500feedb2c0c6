#pragma once

#include "ui/AddonPrompt.h"

#include <QPointer>
#include <memory>

class QFrame;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TInfo2Item;
class TMainView;
class TPassFile;

// The prompt that offers to store a login a browser add-on posted: as a new entry in a chosen folder, or as the new
// password of the entry that already stands for the site.
class TfrmAddPassword : public TAddonPrompt
{
    Q_OBJECT
public:
    TfrmAddPassword(TfrmMain& form, TMainView& view);
    ~TfrmAddPassword() override;

    // The add page over `candidate` (copied), placed over the browser window.
    void AddNewEntry(const TInfo2Item& candidate, const QRect& browser);
    // The update page: `existing` gets the candidate's password on Save.
    void UpdateEntry(const TInfo2Item& existing, const TInfo2Item& candidate, const QRect& browser);

    void TabControl1Change();
    void DropDownEditButton1Click();
    void popTreePopup();
    void trvLeftTreeViewChange();
    // Stores the entry (add page) or the password (update page) in the view's database, then closes. A folder that
    // may not be changed raises the policy error and leaves the prompt open.
    void btnSaveClick();

    QTabWidget* TabControl1;
    QWidget* tsAddPassword;
    QWidget* tsUpdatePassword;
    QWidget* tsAddOrUpdate;
    QLineEdit* edtDescritption;
    QLineEdit* edtUserName;
    QLineEdit* edtPassword;
    QLineEdit* edtURL;
    QLineEdit* cbGroup;
    QToolButton* DropDownEditButton1;
    QFrame* popTree;
    QTreeWidget* trvLeftTreeView2;
    QLineEdit* edtDescriptionUpdate;
    QLineEdit* edtUserNameUpdate;
    QLineEdit* edtPasswordUpdate;

    // The folder cbGroup stands for: its fingerprint, empty for the top level.
    const QString& GroupFingerPrint() const { return FGroupFingerPrint; }

protected:
    void accept() override;

private:
    void FormCreate();
    // The list of the folder cbGroup stands for, looked up again in the database: null when it is gone.
    class TInfo2Items* chosenCollection() const;
    void saveNewEntry(TPassFile& database);
    void saveNewPassword(TPassFile& database);

    QPointer<TMainView> FView;
    // The database the prompt was made for; Save writes only while the view still shows it.
    const TPassFile* FDatabase;
    std::unique_ptr<TInfo2Item> FInfoItem;
    // Entries and folders are held by fingerprint: the tree may change while the prompt is open.
    QString FExistingFingerPrint;
    QString FGroupFingerPrint;
};
