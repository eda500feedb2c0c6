#pragma once

#include "formats/CurFile.h"
#include "formats/KdfCalibration.h"

#include <QDialog>
#include <functional>
#include <initializer_list>
#include <memory>

class IDialogSeam;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QAction;
class QLabel;
class TPassFile;
class TSettings;
class TStrengthBar;

// What the user typed for a new local database.
struct TNewFileInput
{
    QString FileName;           // as typed; its extension is replaced by the type's
    bool Container = true;      // ".lwke" container, else ".lwkd" document
    int AuthenticationType = 0; // index of TAuthenticationType
    QString Password;           // as typed
    QString Confirm;
    QString KeyFile; // as typed; made a full path before use
    QString Hint;
    bool Advanced = true; // PBKDF2 and AES-CBC instead of LMD and AES-ECB
};

// The first input a new database cannot be made from, and the message the user is shown for it.
struct TNewFileProblem
{
    enum Field { None, FileName, Password, Confirm, Hint, KeyFile, Folder } field = None;
    QString message;
    // An empty input is pointed out in the box itself, in its prompt; other problems in a warning.
    bool inPrompt = false;
};

// The path of the new file: `folder` joined with the trimmed name, its extension replaced by the type's.
QString NewFilePath(const TNewFileInput& input, const QString& folder);

// Checks a new master password and its confirmation (blanks at either end do not count): not empty, confirmed, and
// not standing in the hint in open form.
TNewFileProblem CheckNewMasterPassword(const QString& password, const QString& confirm, const QString& hint);

// Checks the input in the order the user reads the dialog. `keyFilePath` is the key file made a full path.
TNewFileProblem CheckNewFileInput(const TNewFileInput& input, const QString& folder, const QString& keyFilePath);

// Makes the empty database and fills `file` (a local file in `folder`) with its path, type, key-making values and the
// key made from the password (when the type uses one) and the key file at `keyFilePath` read into `keyFileKey` (when
// it uses one). The iteration count is asked for only with advanced encryption. Writes nothing.
std::unique_ptr<TPassFile> MakeNewDatabase(const TNewFileInput& input, const QString& folder,
                                           const QString& keyFilePath, const TKey256* keyFileKey,
                                           const TIterationSource& iterations, TCurFile& file);

// Asks for a new local database: name and type, protection (master password, key file or both), hint and strength
// of the encryption, and the folder. Nothing is written but a generated key file.
class TfrmNewFile : public QDialog
{
    Q_OBJECT
public:
    TfrmNewFile(IDialogSeam& dialogs, TSettings& settings, const QString& folder, QWidget* parent = nullptr);

    // Shows the dialog; on confirmation `database` is the new empty database and `file` describes it (key made).
    // `location` is where the file will live: a remote file is made in `folder` (its location's cache folder), which
    // is then not offered for choosing; the caller gives `file` the address of that location.
    static bool Run(IDialogSeam& dialogs, TSettings& settings, const QString& folder, TCurFile& file,
                    std::unique_ptr<TPassFile>& database, QWidget* parent = nullptr,
                    const TIterationSource& iterations = CalibratedIterations,
                    TFileLocation location = TFileLocation::flLocal);

    // Shows the location's name; the folder row only where a folder can be chosen (the local disk, a USB drive).
    void SetLocation(TFileLocation location);

    TNewFileInput input() const;
    QString folder() const { return FFolder; }
    // Shows the rows the selected type needs and focuses its first input.
    void cbAuthenticationTypeChange();
    // The key-file picker and the key-file maker.
    void EllipsesEditButton1Click();
    void btnExtKeyGenerateClick();
    void btnFolderClick();
    // The checks on OK: the first failure is shown and keeps the dialog open.
    void accept() override;

    QLineEdit* edtFileName;
    QComboBox* cbType;
    QComboBox* cbAuthenticationType;
    QLineEdit* edtPassword;
    QLineEdit* edtConfirm;
    TStrengthBar* StrengthBar;
    QLineEdit* cbExtKeyFile;
    QAction* EllipsesEditButton1;
    QPushButton* btnExtKeyGenerate;
    QPlainTextEdit* memHint;
    QLabel* lblLocation;
    QLabel* lblFolder;
    QPushButton* btnFolder;
    QCheckBox* chkAdvancedEncryption;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    QString keyFilePath() const;
    void showProblem(const TNewFileProblem& problem);
    // Adds a labelled row of controls named `name`; the first control takes the room.
    QWidget* addRow(const char* name, const QString& label, std::initializer_list<QWidget*> controls);

    IDialogSeam& FDialogs;
    TSettings& FSettings;
    QString FFolder;
    QFormLayout* FRows;
    QWidget* layMasterPassword;
    QWidget* layConfirmPassword;
    QWidget* layStrength;
    QWidget* layKeyFile;
    QWidget* layFolder;
};
