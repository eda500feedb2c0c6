/*
 * Builds a TfrmMain through the fixture and checks what it shows and does: startup state,
 * shortcuts, clipboard clearing, inactivity locking, error messages, geometry, and opening,
 * switching and closing database tabs. Settings fields are set before makeForm, because the form
 * reads them when it is built, and are read back afterwards to see what the form wrote. Timers are
 * never waited on: each test checks that a timer is active with the expected interval, then calls
 * its handler by hand, one call per tick. Time comes from TClockOverride, whose TDateTime counts
 * days, so a span of n seconds is set as start + n / 86400. Message dialogs and clipboard or
 * browser calls land in the scripted dialogs and the fake platform, where the tests read them
 * back.
 */
#include "MainFormFixture.h"
#include "UiTestHelpers.h"
#include "crypto/LWException.h"
#include "model/Clock.h"
#include "ui/InputIdleWatch.h"
#include "ui/LoginFrame.h"
#include "ui/MainView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

TEST_F(MainFormTest, StartsWithoutSettingsOnTheHomeTab)
{
    // No settings file exists before the first form, so the check after form.reset() shows that
    // destroying the window wrote it.
    ASSERT_FALSE(QFile::exists(settings->SettingsFileName()));
    TfrmMain& f = makeForm();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lockwell"));
    // The home tab and a hidden second tab are always there; database tabs are added after them,
    // so later tests find the first database tab at index 2.
    ASSERT_EQ(f.TabControl1->count(), 2);
    EXPECT_EQ(f.TabControl1->widget(0)->objectName(), QStringLiteral("tsHome"));
    EXPECT_EQ(f.TabControl1->tabText(0), QStringLiteral("Home"));
    EXPECT_FALSE(f.TabControl1->isTabVisible(1));
    EXPECT_EQ(f.TabControl1->currentIndex(), 0);
    EXPECT_EQ(f.CurrentView, nullptr);
    // Lock All needs at least one open database tab, and none is open yet.
    EXPECT_FALSE(f.action(QStringLiteral("acLockAll"))->isEnabled());
    // Until the file browser opens files from anywhere, File > Open does it.
    EXPECT_TRUE(f.action(QStringLiteral("acOpenFile"))->isVisible());
    EXPECT_TRUE(f.action(QStringLiteral("acOpenFile"))->isEnabled());
    EXPECT_FALSE(f.action(QStringLiteral("miSaveList"))->isEnabled());
    EXPECT_FALSE(f.findChild<QMenu*>(QStringLiteral("miPassword"))->menuAction()->isEnabled());
    EXPECT_FALSE(f.findChild<QMenu*>(QStringLiteral("miTools"))->menuAction()->isVisible());
    // The working folders exist, and the navigation list has its groups and pages.
    for (const QString& folder :
         {settings->DocumentsFolder, settings->BackupDirectory, settings->CacheFolderPath(TFileLocation::flDropbox),
          settings->CacheFolderPath(TFileLocation::flLWServer)})
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
    // The count covers group headings as well as pages.
    EXPECT_EQ(f.lbNavigation->count(), 12);
    EXPECT_EQ(f.navigationItem(0)->text(), QStringLiteral("Local System"));
    EXPECT_FALSE(f.lbNavigation->item(0)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(f.navigationItem(0)->isSelected());

    form.reset(); // closing the window writes the settings
    EXPECT_TRUE(QFile::exists(settings->SettingsFileName()));
}

// Each row names an action and the portable shortcut text it must carry; an empty string makes an
// empty QKeySequence, so those rows assert that no shortcut is assigned.
TEST_F(MainFormTest, ActionsCarryTheirShortcutsAndClashesGoToTheFirstMenuItem)
{
    TfrmMain& f = makeForm();
    const struct
    {
        const char* name;
        const char* shortcut;
    } cases[] = {
        {"acPreferences", "Ctrl+,"},
        {"acNewFile", "Shift+Ctrl+N"},
        {"acOpenFile", "Ctrl+O"},
        {"acLockAll", "Shift+Ctrl+L"},
        {"acImportFile", "Shift+Ctrl+O"},
        {"acAbout", ""},
        {"acExit", ""},
        {"acViewStatusBar", ""},
        {"acOnlineSupport", ""},
        {"acHomePage", ""},
        {"acHide", ""},
        {"acHideOthers", ""},
        {"miSaveList", "Ctrl+S"},
        {"miBackup", "Ctrl+B"},
        {"miSynchronize", "Shift+Ctrl+S"},
        {"miImport", "Shift+Ctrl+I"},
        {"miExport", "Shift+Ctrl+E"},
        {"miLock", "Ctrl+L"},
        {"miClose", "Ctrl+W"},
        {"miProperties", "Ctrl+D"},
        {"miEdit", "Ctrl+M"},
        {"miCopyEntry", "Ctrl+C"},
        {"miCutEntry", "Ctrl+X"},
        {"miDeleteEntry", "Ctrl+Backspace"},
        {"miPasteEntry", "Ctrl+V"},
        {"miRefresh", "Ctrl+R"},
        {"miBack", "Ctrl+Left"},
        {"miForward", "Ctrl+Right"},
        {"miUp", "Ctrl+Up"},
        {"miCopyUserName", "F3"},
        {"miCopyPassword", "F2"},
        {"miCopyURL", "F4"},
        {"miOpenURL", "F5"},
        {"miAutoComplete", "F6"},
        {"miAutoCompleteURL", "Shift+F6"},
        {"miDeleteFolder", "Alt+Ctrl+Backspace"},
        // Shift+Ctrl+N belongs to New File and Shift+Ctrl+E to Export, which come first in the menu.
        {"miNewFolder", ""},
        {"miFolderProperties", ""},
    };
    for (const auto& c : cases) {
        QAction* a = f.action(QString::fromLatin1(c.name));
        ASSERT_NE(a, nullptr) << c.name;
        // The expected text is parsed into a QKeySequence before comparing, so the two sides are
        // compared as key sequences rather than as strings.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut))) << c.name;
    }
    // These three actions must exist but stay hidden, so File, Help and Preferences are not
    // offered twice.
    for (const char* hidden : {"miExitWin", "miAboutWin", "miPreferencesWin"}) {
        auto* item = f.findChild<QAction*>(QString::fromLatin1(hidden));
        ASSERT_NE(item, nullptr) << hidden;
        EXPECT_FALSE(item->isVisible()) << hidden;
    }
}

TEST_F(MainFormTest, ClipboardCountdownClearsOnlyWhatTheProgramPutThere)
{
    // A 2-second countdown: the 1000 ms timer ticks twice showing the remaining seconds, and the
    // third tick clears the clipboard.
    settings->AutoClearInterval = 2;
    TfrmMain& f = makeForm();
    f.ClipboardCopy(QStringLiteral("pa55"), QStringLiteral("Password"));
    EXPECT_EQ(f.statusLabel()->text(), QStringLiteral("Password copied into Clipboard."));
    EXPECT_EQ(platform.clipboard.current, QStringLiteral("pa55"));
    // The fake clipboard records that the last copy was marked as secret.
    EXPECT_TRUE(platform.clipboard.lastSecret);
    ASSERT_TRUE(f.TimerClipboard->isActive());
    EXPECT_EQ(f.TimerClipboard->interval(), 1000);

    QStringList shown;
    for (int i = 0; i < 3; ++i) {
        f.TimerClipboardTimer();
        shown << f.statusLabel()->text();
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Clipboard will be cleared in 2 seconds."),
                                  QStringLiteral("Clipboard will be cleared in 1 seconds."),
                                  QStringLiteral("Clipboard cleared.")}));
    // Clearing writes a single space rather than an empty text, and the timer stays active for one
    // more tick.
    EXPECT_EQ(platform.clipboard.current, QStringLiteral(" "));
    EXPECT_TRUE(f.TimerClipboard->isActive());
    f.TimerClipboardTimer();
    // The tick after clearing stops the timer and empties the status label.
    EXPECT_FALSE(f.TimerClipboard->isActive());
    EXPECT_TRUE(f.statusLabel()->text().isEmpty());

    // The user copies something of their own during the countdown: the program leaves it there.
    f.ClipboardCopy(QStringLiteral("pa55"), QStringLiteral("Password"));
    f.TimerClipboardTimer();
    // After one tick the user's own text replaces the password, so the remaining ticks find
    // something the program did not put there; the text is kept and the timer ends by the fourth
    // tick.
    platform.clipboard.current = QStringLiteral("shopping list");
    for (int i = 0; i < 4; ++i)
        f.TimerClipboardTimer();
    EXPECT_EQ(platform.clipboard.current, QStringLiteral("shopping list"));
    EXPECT_FALSE(f.TimerClipboard->isActive());
}

TEST_F(MainFormTest, CopyWithClearingOffStopsARunningCountdown)
{
    TfrmMain& f = makeForm();
    f.ClipboardCopy(QStringLiteral("alice"), QStringLiteral("User name"));
    ASSERT_TRUE(f.TimerClipboard->isActive());
    // The first copy started a countdown; with clearing now off, the second copy has to stop it,
    // or a later tick would clear "bob".
    settings->AutoClearClipboard = false;
    f.ClipboardCopy(QStringLiteral("bob"), QStringLiteral("User name"));
    EXPECT_FALSE(f.TimerClipboard->isActive());
    EXPECT_EQ(f.statusLabel()->text(), QStringLiteral("User name copied into Clipboard."));
    EXPECT_EQ(platform.clipboard.current, QStringLiteral("bob"));
}

TEST_F(MainFormTest, InactivityLocksEveryUnlockedViewOnceTheIntervalIsExceeded)
{
    // The cases show the unit is minutes: 5 gives a 300-second limit, and only idle time above 300
    // s locks, so 300.0 does not but 300.5 does.
    settings->LockInactiveInterval = 5;
    // TDateTime counts days, so start is a day number and its fraction is the time of day.
    const TDateTime start = 46000.25;
    TClockOverride clock(start);
    TfrmMain& f = makeForm();
    f.InitializeTab(localFile(home.filePath(QStringLiteral("a.lwkd"))));
    f.InitializeTab(localFile(home.filePath(QStringLiteral("b.lwkd"))));
    // The two tabs were added after home and the hidden tab, so they sit at indexes 2 and 3.
    TMainView* a = f.viewAt(2);
    TMainView* b = f.viewAt(3);
    ASSERT_TRUE(a && b);
    // a is already locked: Lock All leaves it (and its locked description) alone.
    a->acLockExecute();
    ASSERT_TRUE(a->IsLocked);
    // The name changes after a is locked; the check on a's LockedFile at the end shows Lock All
    // did not lock a again and record the new name.
    a->CurFile.DisplayFileName = QStringLiteral("changed meanwhile");

    f.enableAutoLock();
    ASSERT_TRUE(f.TimerAutoLock->isActive());
    EXPECT_EQ(f.TimerAutoLock->interval(), 1000);
    const struct
    {
        bool lockInactive;
        double idleSeconds;
        bool locks;
    } cases[] = {{true, 299.9, false}, {true, 300.0, false}, {false, 10000, false}, {true, 300.5, true}};
    for (const auto& c : cases) {
        settings->LockInactiveProgram = c.lockInactive;
        clock.Set(start + c.idleSeconds / 86400.0);
        f.TimerAutoLockTimer();
        EXPECT_EQ(b->IsLocked, c.locks) << c.idleSeconds;
        // The auto-lock timer stops once it has locked, so it runs exactly as long as no lock has
        // happened.
        EXPECT_EQ(f.TimerAutoLock->isActive(), !c.locks) << c.idleSeconds;
    }
    EXPECT_EQ(a->LockedFile.DisplayFileName, home.filePath(QStringLiteral("a.lwkd")));
    EXPECT_EQ(b->LockedFile.DisplayFileName, home.filePath(QStringLiteral("b.lwkd")));
    EXPECT_TRUE(b->isLoginShowing());
    // A view locked by the timer shows its login frame with UNLOCK in place of the usual button
    // text.
    EXPECT_EQ(b->LoginFrame->btnOK->text(), QStringLiteral("UNLOCK"));
}

TEST_F(MainFormTest, TopLevelHandlerShowsOwnErrorsWithCloseAndDropsOthers)
{
    TfrmMain& f = makeForm();
    // Each call gets an exception pointer; the expected list shows that only the program's own
    // exception types become messages.
    f.ApplicationException(std::make_exception_ptr(ELWException(QStringLiteral("Something failed."))));
    f.ApplicationException(std::make_exception_ptr(EInvalidPassword(QStringLiteral("Invalid password."))));
    f.ApplicationException(std::make_exception_ptr(std::runtime_error("internal detail")));
    f.ApplicationException(std::make_exception_ptr(EAbort()));
    f.ApplicationException(std::make_exception_ptr(42));
    // guarded runs the lambda and passes whatever it throws to the same handling, so the policy
    // error shows and the logic_error is dropped.
    f.guarded([] { throw EPolicyException(QStringLiteral("Not allowed.")); });
    f.guarded([] { throw std::logic_error("dropped"); });
    ASSERT_EQ(messageTexts(), (QStringList{QStringLiteral("Something failed."), QStringLiteral("Invalid password."),
                                           QStringLiteral("Not allowed.")}));
    for (const auto& m : dialogs.messages) {
        EXPECT_EQ(m.kind, mtWarning);
        EXPECT_EQ(m.buttons, MsgButtons::Close);
        // Each message was shown one dialog level deep, and the depth is back to 0 once they are
        // closed.
        EXPECT_EQ(m.depthWhileOpen, 1);
    }
    EXPECT_EQ(depth.value(), 0);
}

TEST_F(MainFormTest, WindowGeometryComesFromTheSettingsAndGoesBackOnResize)
{
    settings->LastLeft = 100;
    settings->LastTop = 50;
    settings->LastWidth = 900;
    settings->LastHeight = 700;
    TfrmMain& f = makeForm();
    EXPECT_EQ(f.geometry(), QRect(100, 50, 900, 700));
    // Settings give the first geometry; the form also enforces a 640 by 640 minimum.
    EXPECT_EQ(f.minimumSize(), QSize(640, 640));

    // The window must be shown and the event loop run for the resize events to reach the form,
    // which writes the size back to the settings.
    f.show();
    uitest::wait(20);
    f.resize(1000, 800);
    uitest::wait(20);
    EXPECT_EQ(settings->LastWidth, 1000);
    EXPECT_EQ(settings->LastHeight, 800);
    EXPECT_EQ(settings->LastWindowState, 0);
    f.resize(300, 200); // snaps back to the minimum
    uitest::wait(20);
    EXPECT_EQ(settings->LastWidth, 640);
    EXPECT_EQ(settings->LastHeight, 640);
}

TEST_F(MainFormTest, GeometryIsRestoredOnTheNextStart)
{
    settings->LastLeft = 30;
    settings->LastTop = 40;
    settings->LastWidth = 1200;
    settings->LastHeight = 900;
    // The values make a round trip through the settings file: save, load a fresh TSettings from
    // the same home folder, and hand a copy to the fixture so the new form sees only what was
    // loaded.
    ASSERT_TRUE(settings->SaveSettings());
    TSettings again(home.path());
    ASSERT_TRUE(again.LoadSettings(platform.system.workArea));
    settings = std::make_unique<TSettings>(again);
    EXPECT_EQ(makeForm().geometry(), QRect(30, 40, 1200, 900));
}

TEST_F(MainFormTest, OpeningAMissingLocalFileShowsWhyAndMakesNoTab)
{
    TfrmMain& f = makeForm();
    TCurFile missing = localFile(home.filePath(QStringLiteral("gone.lwkd")));
    // The file does not exist, so no tab is added and the message names its display name.
    f.OpenFileObject(missing);
    EXPECT_EQ(f.TabControl1->count(), 2);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Could not access file \"%1\"").arg(missing.DisplayFileName)});

    // A remote file built by hand, with a Dropbox location and only a display name, gets the
    // remote wording of the message.
    TCurFile remote;
    remote.DisplayFileName = QStringLiteral("Dropbox://family.lwkd");
    remote.Location = TFileLocation::flDropbox;
    f.OpenFileObject(remote);
    EXPECT_EQ(f.TabControl1->count(), 2);
    EXPECT_EQ(messageTexts().last(), QStringLiteral("Could not access the remote file \"Dropbox://family.lwkd\""));
}

TEST_F(MainFormTest, OpeningAFileThatIsOpenActivatesItsTab)
{
    TfrmMain& f = makeForm();
    // Only the XML opening is written, which is enough for the file to open as a tab showing its
    // login without any message.
    const QString portable = makeFile(QStringLiteral("notes.lwkx"), "<?xml version=\"1.0\"?><PASSWORDFILE>");
    TCurFile file = localFile(portable);
    f.OpenFileObject(file);
    ASSERT_EQ(f.databaseTabCount(), 1);
    // The file has not been unlocked yet, so the view shows its login.
    EXPECT_TRUE(f.CurrentView->isLoginShowing());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(f.TabControl1->tabText(2), QStringLiteral("notes.lwkx"));
    EXPECT_EQ(f.CurrentView, f.viewAt(2));
    EXPECT_TRUE(f.action(QStringLiteral("acLockAll"))->isEnabled());
    EXPECT_TRUE(f.findChild<QMenu*>(QStringLiteral("miPassword"))->menuAction()->isEnabled());

    // Switching to the home tab clears CurrentView, so the next open cannot simply reuse the
    // current view.
    f.TabControl1->setCurrentIndex(0);
    EXPECT_EQ(f.CurrentView, nullptr);
    // The same name with other letter case: the open tab is found without looking at the disk.
    TCurFile again = localFile(home.path() + QStringLiteral("/NOTES.lwkx"));
    f.OpenFileObject(again);
    EXPECT_EQ(f.databaseTabCount(), 1);
    EXPECT_EQ(f.TabControl1->currentIndex(), 2);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MainFormTest, ClosingTabsReturnsToTheFirstDatabaseTabThenHome)
{
    TfrmMain& f = makeForm();
    // Three tabs land at indexes 2, 3 and 4; index 3, the middle one, is selected next.
    for (const char* name : {"a.lwkd", "b.lwkd", "c.lwkd"})
        f.InitializeTab(localFile(home.filePath(QString::fromLatin1(name))));
    f.TabControl1->setCurrentIndex(3);
    ASSERT_EQ(f.CurrentView->CurFile.DisplayFileName, home.filePath(QStringLiteral("b.lwkd")));
    // Closing b moves to the first database tab (a at 2), not to the neighbouring c.
    f.CloseCurrentTab();
    EXPECT_EQ(f.databaseTabCount(), 2);
    EXPECT_EQ(f.TabControl1->currentIndex(), 2);
    EXPECT_EQ(f.CurrentView->CurFile.DisplayFileName, home.filePath(QStringLiteral("a.lwkd")));
    f.CloseCurrentTab();
    f.CloseCurrentTab();
    // Closing the last database tab returns to home, clears CurrentView and disables Lock All
    // again.
    EXPECT_EQ(f.databaseTabCount(), 0);
    EXPECT_EQ(f.TabControl1->currentIndex(), 0);
    EXPECT_EQ(f.CurrentView, nullptr);
    EXPECT_FALSE(f.action(QStringLiteral("acLockAll"))->isEnabled());
}

TEST_F(MainFormTest, TheLoginCancelButtonClosesTheTabThroughTheTimer)
{
    TfrmMain& f = makeForm();
    f.InitializeTab(localFile(home.filePath(QStringLiteral("a.lwkd"))));
    f.TabControl1->setCurrentIndex(2);
    f.CurrentView->LoginFrame->btnCancel->click();
    EXPECT_EQ(f.databaseTabCount(), 1); // not at once: the click's handler still runs inside the view
    ASSERT_TRUE(f.TimerCloseTab->isActive());
    // The 10 ms delay lets the cancel click finish inside the view before the tab and its view go
    // away; the test calls the handler instead of waiting.
    EXPECT_EQ(f.TimerCloseTab->interval(), 10);
    f.TimerCloseTabTimer();
    EXPECT_EQ(f.databaseTabCount(), 0);
    EXPECT_FALSE(f.TimerCloseTab->isActive());
}

TEST_F(MainFormTest, StatusBarFollowsItsAction)
{
    settings->ViewStatusBar = false;
    TfrmMain& f = makeForm();
    QAction* toggle = f.action(QStringLiteral("acViewStatusBar"));
    // The action's checked state starts from the setting; triggering it writes the setting back
    // and shows the status bar.
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(settings->ViewStatusBar);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_FALSE(f.statusBar()->isHidden());
}

TEST_F(MainFormTest, HelpPagesOpenInTheBrowser)
{
    TfrmMain& f = makeForm();
    f.action(QStringLiteral("acOnlineSupport"))->trigger();
    f.action(QStringLiteral("acHomePage"))->trigger();
    // Both help actions go through the fake URL opener; the test checks only that each address
    // uses https.
    ASSERT_EQ(platform.urlOpener.opened.size(), 2);
    for (const QString& address : platform.urlOpener.opened)
        EXPECT_TRUE(address.startsWith(QStringLiteral("https://"))) << address.toStdString();
}

// Input to this program postpones the lock; time without it (whatever other programs get) runs towards it.
TEST_F(MainFormTest, OnlyInputToThisProgramPostponesTheInactivityLock)
{
    // An interval of 1 means a 60-second limit, by the same minutes-to-seconds rule as the
    // 5-minute test.
    settings->LockInactiveInterval = 1;
    const TDateTime start = 46000.5;
    TClockOverride clock(start);
    TfrmMain& f = makeForm();
    f.InitializeTab(localFile(home.filePath(QStringLiteral("a.lwkd"))));
    TMainView* view = f.viewAt(2);
    ASSERT_TRUE(view);
    f.enableAutoLock();
    auto after = [&](double seconds) { clock.Set(start + seconds / 86400.0); };

    after(50);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // The key press 50 s after start resets the idle time, so the check at 100 s measures 50 s.
    QApplication::sendEvent(&f, &press);
    after(100);
    f.TimerAutoLockTimer();
    EXPECT_FALSE(view->IsLocked); // 50 seconds since the key

    // Other events are no input: a repaint does not count.
    QEvent paint(QEvent::UpdateRequest);
    // A repaint at 100 s does not reset the idle time, so at 111 s it is 61 s since the key, over
    // the 60-second limit.
    QApplication::sendEvent(&f, &paint);
    after(111);
    f.TimerAutoLockTimer();
    EXPECT_TRUE(view->IsLocked); // 61 seconds without input to this program
    EXPECT_FALSE(f.TimerAutoLock->isActive());
}

TEST(InputIdleWatch, CountsFromTheLastKeyOrMouseEventInWholeMilliseconds)
{
    const TDateTime start = 46000.75;
    TClockOverride clock(start);
    auto at = [&](double seconds) { clock.Set(start + seconds / 86400.0); };
    QWidget target;
    const struct
    {
        QEvent::Type type;
        bool input;
    } cases[] = {{QEvent::MouseMove, true}, {QEvent::Wheel, true}, {QEvent::Paint, false}, {QEvent::Enter, false}};
    // Each case makes a new watch at 0 s and sends its event at 1.5 s; at 5 s an input event
    // leaves 3.5 s idle, and any other event leaves the full 5 s.
    for (const auto& c : cases) {
        at(0);
        TInputIdleWatch watch;
        at(1.5);
        // Seconds set through day fractions are not exact in floating point, so exact equality
        // depends on the result being rounded to whole milliseconds.
        EXPECT_EQ(watch.idleMilliseconds(), 1500.0);
        if (c.type == QEvent::MouseMove) {
            QMouseEvent e(c.type, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            // The watch is never given target, yet events sent to it count, so the watch sees
            // events across the whole application.
            QApplication::sendEvent(&target, &e);
        } else if (c.type == QEvent::Wheel) {
            QWheelEvent e(QPointF(1, 1), QPointF(1, 1), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(&target, &e);
        } else {
            QEvent e(c.type);
            QApplication::sendEvent(&target, &e);
        }
        at(5);
        EXPECT_EQ(watch.idleMilliseconds(), c.input ? 3500.0 : 5000.0) << int(c.type);
    }
}
