#pragma once

#include "formats/CurFile.h"

#include <QFrame>

class IDatabaseOpener;
class IDialogSeam;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QAction;

// The panel that asks for the master password, the external key file, or both, while a tab's database is closed
// or locked. It only gathers the input; checking it and opening the database is the view's ProcessLogin.
class TLoginFrame : public QFrame
{
    Q_OBJECT
public:
    // `opener` may be null: the file is then not inspected.
    TLoginFrame(IDialogSeam& dialogs, IDatabaseOpener* opener, QWidget* owner);

    // Refills the authentication types with their translated names and selects the first.
    void UpdateUI();
    // Prepares the frame for one file: reads its type and header into `file`, selects the stored authentication
    // type, takes the hint, and empties the inputs.
    void LoadFileObject(TCurFile& file);
    // Shows the inputs the selected type needs and focuses the first of them.
    void cbAuthenticationTypeChange();
    // The key-file picker.
    void EllipsesEditButton1Click();
    // Opens the pop-up with the password hint.
    void lblHintClick();

    // Selected authentication type index (0 password, 1 password and key file, 2 key file).
    int authenticationIndex() const;
    bool needsPassword() const;
    bool needsKeyFile() const;
    void setHintText(const QString& hint);
    QString hintText() const;

    QComboBox* cbAuthenticationType;
    QWidget* layMasterPassword;
    QLineEdit* edtPassword;
    QAction* actRevealPassword;
    QWidget* layKeyFile;
    QLineEdit* cbExtKeyFile;
    QAction* EllipsesEditButton1;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* lblHint;
    QFrame* popHint;
    QLabel* lblHintText;

signals:
    void okClicked();
    void cancelClicked();

private:
    IDialogSeam& FDialogs;
    IDatabaseOpener* FOpener;
};
