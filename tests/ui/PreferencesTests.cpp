// Preferences and the About box, opened from the main menu through the dialog seam.

#include "MainFormFixture.h"
#include "UiTestHelpers.h"
#include "ui/frmAbout.h"
#include "ui/frmOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>

class PreferencesTest : public MainFormTest
{
protected:
    // Runs Preferences from the main menu; `fill` sets the controls and returns how the dialog is closed.
    void runPreferences(const std::function<void(TfrmOptions&)>& fill)
    {
        // The handler reports how the dialog was closed through dialog.result(), after `fill` has
        // pressed a key or clicked a button; it captures `fill` by reference, so the dialog has to
        // be run during trigger().
        dialogs.dialogHandlers.push_back([&fill](QDialog& d) {
            auto& dialog = dynamic_cast<TfrmOptions&>(d);
            dialog.show();
            fill(dialog);
            return dialog.result();
        });
        QAction* preferences = form->action(QStringLiteral("acPreferences"));
        ASSERT_TRUE(preferences->isEnabled());
        preferences->trigger();
        // The depth counter must be back at zero once the action returns.
        EXPECT_EQ(depth.value(), 0);
    }

    QByteArray settingsFile() const
    {
        QFile file(settings->SettingsFileName());
        // A missing or unreadable settings file yields empty bytes rather than a failure.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(PreferencesTest, LoadsTheSettingsIntoItsControls)
{
    settings->LanguageUI = QStringLiteral("DE");
    settings->ThemeUI = QStringLiteral("jet");
    settings->AutoClearClipboard = false;
    settings->AutoClearInterval = 42;
    settings->LockInactiveInterval = 9;
    settings->BackupNumber = 3;
    settings->UseSSL = true;
    settings->StoreMRU = false;
    makeForm();
    runPreferences([&](TfrmOptions& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Preferences"));
        EXPECT_EQ(d.cbLanguage->currentText(), QStringLiteral("German"));
        EXPECT_EQ(d.cbTheme->currentText(), QStringLiteral("Jet"));
        EXPECT_FALSE(d.cbTheme->isVisible());
        EXPECT_EQ(d.cbLanguage->count(), 4);
        EXPECT_EQ(d.cbTheme->count(), 10);
        EXPECT_FALSE(d.chkAutoClearClipboard->isChecked());
        EXPECT_EQ(d.seAutoClearInterval->value(), 42);
        EXPECT_FALSE(d.seAutoClearInterval->isEnabled());
        EXPECT_FALSE(d.lblSeconds->isEnabled());
        EXPECT_TRUE(d.seLockInactiveProgram->isEnabled());
        EXPECT_EQ(d.seLockInactiveProgram->value(), 9);
        EXPECT_EQ(d.seNumberOfBackups->value(), 3);
        EXPECT_TRUE(d.chkUseSSL->isChecked());
        EXPECT_FALSE(d.chkStoreMRU->isChecked());
        EXPECT_EQ(d.edtPasswordsDir->text(), settings->DocumentsFolder);
        EXPECT_TRUE(d.edtPasswordsDir->isReadOnly());
        EXPECT_EQ(d.edtBackupsDir->text(), settings->BackupDirectory);
        // Ticking enables the interval and its unit; unticking disables them again.
        d.chkAutoClearClipboard->setChecked(true);
        EXPECT_TRUE(d.seAutoClearInterval->isEnabled());
        EXPECT_TRUE(d.lblSeconds->isEnabled());
        d.chkLockInactiveProgram->setChecked(false);
        EXPECT_FALSE(d.seLockInactiveProgram->isEnabled());
        EXPECT_FALSE(d.lblMinutes->isEnabled());
        // The list at the left chooses the page.
        const char* pages[] = {"tsGeneral", "tsSecurity", "tsSave", "tsNetwork"};
        EXPECT_EQ(d.PageControl->currentWidget()->objectName(), QLatin1String(pages[0]));
        // Rows are visited out of order so that every step changes the page; each row indexes the
        // `pages` array.
        for (int row : {2, 3, 1, 0}) {
            d.lbNavigation->setCurrentRow(row);
            EXPECT_EQ(d.PageControl->currentWidget()->objectName(), QLatin1String(pages[row]));
        }
        uitest::pressKey(d.cbLanguage, Qt::Key_Escape);
    });
}

TEST_F(PreferencesTest, OkTakesTheValuesOverByTheRulesAndSavesThem)
{
    const QString passwords = home.filePath(QStringLiteral("passwords"));
    ASSERT_TRUE(QDir().mkpath(passwords));
    settings->LanguageUI = QStringLiteral("fr"); // not offered: shown as Automatic, stored empty on OK
    settings->AutoClearInterval = 42;
    makeForm();
    const QString documentsBefore = settings->DocumentsFolder;
    const QString backupsBefore = settings->BackupDirectory;
    runPreferences([&](TfrmOptions& d) {
        EXPECT_EQ(d.cbLanguage->currentIndex(), 0);
        // Index 4 is the theme that OK stores as "Diamond", as the assertions after the dialog
        // show.
        d.cbTheme->setCurrentIndex(4);
        // Unticked, the changed interval is not taken.
        d.chkAutoClearClipboard->setChecked(false);
        d.seAutoClearInterval->setValue(300);
        d.seLockInactiveProgram->setValue(30);
        d.chkBackupOnSave->setChecked(true);
        d.chkUseLastFileAtStart->setChecked(false);
        d.seNumberOfBackups->setValue(25); // beyond the range
        // A chosen folder that exists is taken; one that is gone by OK is ignored.
        dialogs.fileAnswers.push_back(passwords);
        d.btnPasswords->click();
        EXPECT_EQ(d.edtPasswordsDir->text(), passwords);
        // This folder is never created, so when OK is pressed the choice is dropped and
        // BackupDirectory keeps its earlier value.
        dialogs.fileAnswers.push_back(home.filePath(QStringLiteral("gone")));
        d.btnBackups->click();
        // Return on a control closes the dialog with OK, which applies the values and saves them.
        uitest::pressKey(d.cbTheme, Qt::Key_Return);
    });
    ASSERT_EQ(dialogs.fileRequests.size(), 2);
    EXPECT_EQ(dialogs.fileRequests[0].caption, QStringLiteral("Select directory"));
    // Each folder dialog starts in the folder that is currently set.
    EXPECT_EQ(dialogs.fileRequests[0].folder, documentsBefore);
    EXPECT_EQ(dialogs.fileRequests[1].folder, backupsBefore);
    EXPECT_EQ(settings->LanguageUI, QString());
    EXPECT_EQ(settings->ThemeUI, QStringLiteral("Diamond"));
    EXPECT_FALSE(settings->AutoClearClipboard);
    // The 300 typed into the interval is discarded because the box was unticked, so the earlier 42
    // stays.
    EXPECT_EQ(settings->AutoClearInterval, 42);
    EXPECT_EQ(settings->LockInactiveInterval, 30);
    EXPECT_TRUE(settings->BackuponSave);
    EXPECT_FALSE(settings->UseLastFileAtStart);
    // The 25 typed into the spin box ends up stored as 20.
    EXPECT_EQ(settings->BackupNumber, 20);
    // The stored documents folder gains a trailing slash.
    EXPECT_EQ(settings->DocumentsFolder, passwords + QLatin1Char('/'));
    EXPECT_EQ(settings->BackupDirectory, backupsBefore);

    // Written through the settings file: a fresh start reads the same.
    TSettings reread(home.path());
    // A separate settings object loading from the same home folder proves that the values were
    // written to the file, not just held in memory.
    ASSERT_TRUE(reread.LoadSettings(platform.system.workArea));
    EXPECT_EQ(reread.ThemeUI, QStringLiteral("Diamond"));
    EXPECT_EQ(reread.AutoClearInterval, 42);
    EXPECT_FALSE(reread.AutoClearClipboard);
    EXPECT_EQ(reread.LockInactiveInterval, 30);
    EXPECT_EQ(reread.BackupNumber, 20);
    EXPECT_TRUE(settingsFile().contains("ThemeUI=Diamond"));
}

TEST_F(PreferencesTest, CancelChangesNothing)
{
    makeForm();
    // Saving first gives a baseline of the file's bytes, so any write caused by Escape or Cancel
    // shows up as a difference.
    ASSERT_TRUE(settings->SaveSettings());
    const QByteArray before = settingsFile();
    const struct
    {
        const char* how;
    } closings[] = {{"Escape"}, {"Cancel"}};
    // Both ways of closing run on the same form, one after the other, and each run queues its own
    // handler.
    for (const auto& c : closings) {
        runPreferences([&](TfrmOptions& d) {
            d.cbLanguage->setCurrentIndex(3);
            d.chkUseSSL->setChecked(true);
            d.seAutoClearInterval->setValue(99);
            if (QLatin1String(c.how) == QLatin1String("Escape"))
                uitest::pressKey(d.chkUseSSL, Qt::Key_Escape);
            else
                d.btnCancel->click();
        });
        EXPECT_EQ(settings->LanguageUI, QString()) << c.how;
        EXPECT_FALSE(settings->UseSSL);
        // The interval stays at the value it had before the dialog, 60, not the 99 typed into it.
        EXPECT_EQ(settings->AutoClearInterval, 60);
        EXPECT_EQ(settingsFile(), before);
    }
}

class AboutTest : public MainFormTest
{
protected:
    // Opens the About box from the main menu; `act` works on it and closes it.
    void runAbout(const std::function<void(TfrmAbout&)>& act)
    {
        dialogs.dialogHandlers.push_back([&act](QDialog& d) {
            auto& box = dynamic_cast<TfrmAbout&>(d);
            box.show();
            act(box);
            // Each way of closing, Escape or a click, must have hidden the box before the handler
            // returns.
            EXPECT_FALSE(box.isVisible());
            return box.result();
        });
        QAction* about = form->action(QStringLiteral("acAbout"));
        ASSERT_TRUE(about->isEnabled());
        about->trigger();
        // The seam records the dialog's object name, which shows that it was the About box that
        // was run.
        EXPECT_EQ(dialogs.dialogNames.last(), QStringLiteral("frmAbout"));
    }
};

TEST_F(AboutTest, ShowsNameAndVersionAndClosesOnEscapeOrAnyClick)
{
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    makeForm();
    const struct
    {
        const char* target; // the control clicked, or null for Escape
        QStringList opened;
    } cases[] = {
        {nullptr, {}},
        {"txtWarning", {}},
        {"Text4", {QStringLiteral("https://www.lockwell.example/")}},
        {"Text6", {QStringLiteral("https://www.lockwell.example/support")}},
        {"Image2", {QStringLiteral("https://www.lockwell.example/")}},
    };
    for (const auto& c : cases) {
        // The list is cleared before each run, so only the links opened in this run are compared.
        platform.urlOpener.opened.clear();
        runAbout([&](TfrmAbout& box) {
            EXPECT_EQ(box.windowTitle(), QStringLiteral("About Lockwell"));
            EXPECT_EQ(box.txtName->text(), QStringLiteral("LOCKWELL"));
            EXPECT_EQ(box.txtVersion->text(), QStringLiteral("Version 9.8.7"));
            EXPECT_FALSE(box.imgHeaderLogo->pixmap().isNull());
            EXPECT_TRUE(box.txtNotice->text().contains(QStringLiteral("rights reserved")));
            if (!c.target) {
                uitest::pressKey(&box, Qt::Key_Escape);
                return;
            }
            auto* target = box.findChild<QWidget*>(QLatin1String(c.target));
            ASSERT_NE(target, nullptr);
            uitest::click(target);
        });
        EXPECT_EQ(platform.urlOpener.opened, c.opened) << (c.target ? c.target : "Escape");
    }
    // The version is reset so that later tests in the same process do not see "9.8.7".
    QCoreApplication::setApplicationVersion(QString());
}
