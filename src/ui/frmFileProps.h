#pragma once

#include "formats/CurFile.h"
#include "formats/KdfCalibration.h"
#include "model/SortedStringList.h"
#include "ui/frmDialogTemplate.h"

#include <QString>
#include <memory>

class IReporter;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class TInfo2Items;
class TPassFile;

// What the properties dialog counts in a database; the tree only, the trash apart.
struct TFileContentCounts
{
    int Folders = 0;
    int Passwords = 0;
    int Expired = 0;
    int CustomIcons = 0;
    int Attachments = 0;
    qint64 AttachmentBytes = 0;
    int IgnoredSites = 0;
    int TrashObjects = 0;
};

TFileContentCounts CountFileContents(const TPassFile& database);

// The database-wide settings the dialog edits and the deletions confirmed in it.
struct TFilePropsInput
{
    QString Comments;
    QString Hint;
    bool KeepHistory = true;
    int MaxHistory = 7;
    bool Compressed = true;
    TSortedStringList SitesToIgnore;
    bool DeleteCustomIcons = false;
    bool DeleteAttachments = false;
    bool DeleteHistory = false;
    bool DeleteBin = false;
};

// Writes the settings into the database and carries out the deletions.
void ApplyFileProps(TPassFile& database, const TFilePropsInput& input);

// Saves the database under the new authentication `newFile` describes, re-encrypting a container's stored
// documents in the same replacement. Only when that succeeded does `file` become `newFile`; on failure the file on
// disk, `file` and the database's key-making values stay as they were and the reason is reported.
bool SaveWithNewAuthentication(TPassFile& database, TCurFile& file, const TCurFile& newFile, IReporter& reporter);

// The database properties: facts about the file, its authentication, what it holds (with deletions carried out
// only on Save) and the database-wide settings.
class TfrmFileProps : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TfrmFileProps(IDialogSeam& dialogs, TPassFile& database, const TCurFile& file, int page,
                  const TIterationSource& iterations, QWidget* parent = nullptr);
    ~TfrmFileProps() override;

    // Whether the database may be changed from here.
    bool editable() const;
    TFilePropsInput input() const;
    // The authentication chosen in the wizard, or null when it has not completed.
    const TCurFile* newAuthentication() const { return FTempWorkingFileCreated ? &FTempCurFile : nullptr; }

    void btnDeleteIconsClick();
    void btnEditAttachmentsClick();
    void btnEmptyREcycleBinClick();
    void btnClearHistoryClick();
    void btnChangeAuthClick();
    void chkKeepHistoryChange();

    QTabWidget* TabControl1;
    QLineEdit* edtFileName;
    QLabel* imgEntryIcon;
    QLineEdit* edtLocation;
    QLineEdit* edtSize;
    QLineEdit* edtLastModified;
    QPlainTextEdit* memComments;
    QPlainTextEdit* memHint;
    QLineEdit* edtContains;
    QComboBox* cbAuthenticationType;
    QPushButton* btnChangeAuth;
    QLineEdit* edtCustomIcons;
    QPushButton* btnDeleteIcons;
    QLineEdit* edtAttachments;
    QPushButton* btnEditAttachments;
    QLineEdit* edtIgnoredWebsites;
    QPushButton* btnDeleteWebsites;
    QLineEdit* edtRecycleBin;
    QPushButton* btnEmptyREcycleBin;
    QPushButton* btnClearHistory;
    QCheckBox* chkKeepHistory;
    QLabel* lblMaxHistory;
    QSpinBox* seMaxHistory;
    QCheckBox* chkCompressed;

private:
    void fillGeneral();
    void showReadOnly();
    // Asks `question`; on Yes sets `flag` and, when given, shows "0" in `count`.
    void confirmDeletion(const char* question, bool& flag, QLineEdit* count);

    TPassFile& FWorkingFile;
    TCurFile FCurFile;
    TIterationSource FIterations;
    std::unique_ptr<TPassFile> FTempWorkingFile;
    TCurFile FTempCurFile;
    bool FTempWorkingFileCreated = false;
    TSortedStringList FTempSites;
    bool FDeleteCustomIcons = false;
    bool FDeleteAttachments = false;
    bool FDeleteHistory = false;
    bool FDeleteBin = false;
};
