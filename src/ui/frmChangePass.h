#pragma once

#include "formats/CurFile.h"
#include "formats/KdfCalibration.h"
#include "ui/frmDialogTemplate.h"

#include <QString>

class IReporter;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class TPassFile;

// The first input of a wizard step that is refused, the warning shown for it and the button under the warning.
struct TAuthProblem
{
    enum Field { None, OldPassword, OldKeyFile, NewPassword, NewKeyFile, Comments, Hint } field = None;
    QString message;
    bool closeButton = false; // "Close" rather than "OK"
};

// Step 1: whether the password and the key file at `keyFilePath` (when the current type uses one) make the key the
// database was opened with; the keys are compared in constant time. A key file that cannot be read is reported
// through `reporter` before the refusal.
TAuthProblem CheckCurrentCredentials(const TCurFile& current, const QString& password, const QString& keyFilePath,
                                     IReporter& reporter);
// Step 2: the new password typed twice (compared trimmed) and the new key file, as far as `type` uses them.
TAuthProblem CheckNewCredentials(int type, const QString& password, const QString& confirm, const QString& keyFilePath);
// Step 3: neither the description nor the hint shows the new password, and both fit the file's clear header.
TAuthProblem CheckDescription(int type, const QString& password, const QString& comments, const QString& hint);

// The description of the same file under the new authentication: type, key file, encryption (advanced: the same
// strong choice a new database gets, with the iteration count from `iterations`, or the file's own PBKDF2 count
// when that is higher) and the key made from the password as typed and the key file. The salt stays the database's.
TCurFile MakeNewAuthentication(const TCurFile& current, int type, const QString& password, const QString& keyFilePath,
                               bool advanced, const TIterationSource& iterations);

// The three-step wizard that changes how a database is protected: the current credentials are checked, the new
// ones chosen, then the description and hint. Nothing is written here: the caller saves the database under the
// new key.
class TfrmChangePass : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmChangePass(IDialogSeam& dialogs, const TPassFile& database, const TCurFile& file,
                   const TIterationSource& iterations, QWidget* parent = nullptr);
    ~TfrmChangePass() override;

    // The new authentication, valid once the wizard closed with OK.
    const TCurFile& newFile() const { return FNewFile; }
    QString newPassword() const;
    int step() const;

    void GoForward();
    void GoBack();
    void cbAuthenticationTypeChange();
    void cbAuthenticationType2Change();
    void EllipsesEditButton1Click();
    void EllipsesEditButton2Click();
    void btnExtKeyGenerateClick();
    void accept() override;

    QTabWidget* TabControl1;
    QLabel* lblStep;
    QLabel* lblExplanation;
    QComboBox* cbAuthenticationType;
    QLineEdit* edtPassword;
    QLineEdit* cbExtKeyFile;
    QAction* EllipsesEditButton1;
    QComboBox* cbAuthenticationType2;
    QLineEdit* edtPassword2;
    QLineEdit* edtConfirm2;
    QLineEdit* cbExtKeyFile2;
    QAction* EllipsesEditButton2;
    QPushButton* btnExtKeyGenerate;
    QCheckBox* chkAdvancedEncryption;
    QPlainTextEdit* memComments;
    QPlainTextEdit* memHint;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showStep(int step);
    void showProblem(const TAuthProblem& problem);
    void pickKeyFile(QLineEdit* box);
    void cancelSideClicked();

    TCurFile FCurFile;
    TCurFile FNewFile;
    TIterationSource FIterations;
    QWidget* layOldPassword;
    QWidget* layOldKeyFile;
    QWidget* layNewPassword;
    QWidget* layConfirm;
    QWidget* layNewKeyFile;
};
