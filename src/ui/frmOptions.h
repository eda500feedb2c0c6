#pragma once

#include "settings/Preferences.h"

#include <QDialog>

class IDialogSeam;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QWidget;
class TSettings;

// Preferences: the program settings a user changes, on four pages chosen from a list at the left. The form only
// shows and collects the values; the rules of taking them over are ApplyPreferences'.
class TfrmOptions : public QDialog
{
    Q_OBJECT
public:
    enum Page { pgGeneral, pgSecurity, pgStorage, pgNetwork };

    TfrmOptions(IDialogSeam& dialogs, QWidget* parent = nullptr);

    // Shows the dialog at `page` over `settings`; on OK the values go into `settings` (nothing is written to disk)
    // and the result is true.
    static bool Execute(IDialogSeam& dialogs, TSettings& settings, int page, QWidget* parent = nullptr);

    void load(const TPreferences& preferences);
    TPreferences values() const;
    void showPage(int page);

    void lbNavigationItemClick(int row);
    void chkAutoClearClipboardChange();
    void chkLockInactiveProgramChange();
    void btnPasswordsClick();
    void btnBackupsClick();
    // Forgets the chosen add-on: it has to be allowed again before it is answered.
    void btnRemoveAddonClick();

    QListWidget* lbNavigation;
    QStackedWidget* PageControl;
    QWidget* tsGeneral;
    QWidget* tsSecurity;
    QWidget* tsSave;
    QWidget* tsNetwork;
    QComboBox* cbLanguage;
    QComboBox* cbTheme;
    QCheckBox* chkUseLastFileAtStart;
    QCheckBox* chkStoreMRU;
    QCheckBox* chkAutoClearClipboard;
    QSpinBox* seAutoClearInterval;
    QLabel* lblSeconds;
    QCheckBox* chkLockInactiveProgram;
    QSpinBox* seLockInactiveProgram;
    QLabel* lblMinutes;
    QCheckBox* chkAutoSave;
    QCheckBox* chkBackupOnSave;
    QCheckBox* chkBackuponOpen;
    QSpinBox* seNumberOfBackups;
    QLineEdit* edtPasswordsDir;
    QPushButton* btnPasswords;
    QLineEdit* edtBackupsDir;
    QPushButton* btnBackups;
    QCheckBox* chkUseSSL;
    QListWidget* lbAddonOrigins;
    QPushButton* btnRemoveAddon;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    void FormCreate();
    void chooseFolder(QLineEdit& box);

    IDialogSeam& FDialogs;
};
