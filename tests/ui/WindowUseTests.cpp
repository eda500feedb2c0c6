// The window used as a new user would: keys pressed on a shown window, files that are no databases, backups,
// the details panel's buttons, closing with unsaved changes, opening in place and the menus that offer commands.

#include "LoginFixture.h"
#include "ui/DatabaseBrowser.h"
#include "ui/DetailsPanel.h"
#include "ui/EntryListModel.h"
#include "ui/FileList.h"
#include "ui/FileRows.h"
#include "ui/FolderTreeModel.h"
#include "ui/LocalFilesPage.h"
#include "ui/frmFiles.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <functional>

namespace {

const QString LongUrl = QStringLiteral("https://accounts.example.org/sign-in/login?continue=https%3A%2F%2Fmail.example."
                                       "org%2Fmail%2Finbox&service=mail&flow=password");

// One entry "Mail" with a user name, a password and a long address.
std::unique_ptr<TPassFile> mailDatabase()
{
    auto db = std::make_unique<TPassFile>();
    TInfo2Item* mail = db->Passwords.Add();
    mail->ID = QStringLiteral("Mail");
    mail->SetLogin(QStringLiteral("alice"));
    mail->SetPass(QStringLiteral("s3cret"));
    mail->SetURL(LongUrl);
    return db;
}

// The details row `index` and one of its buttons.
QToolButton* rowButton(TDetailsPanel& panel, int index, const char* button)
{
    QWidget* row = panel.findChild<QWidget*>(QStringLiteral("rowDetail%1").arg(index));
    return row ? row->findChild<QToolButton*>(QString::fromLatin1(button)) : nullptr;
}

} // namespace

class WindowUseTest : public LoginTest
{
protected:
    // A window showing `db` in a tab of its own, as just after a login; nothing is written on opening.
    TMainView& showDatabase(std::unique_ptr<TPassFile> db, const QString& name)
    {
        // Turned off before the tab opens: the database exists only in memory, and no file has
        // been written at its path under home.
        settings->BackuponOpen = false;
        // The form is built only on the first call, so later calls add further tabs to the same
        // window.
        if (!form)
            makeForm(&opener);
        TCurFile file = localFile(home.filePath(name));
        // Set by hand because no header is read from disk that could tell the file type.
        file.FileType = ftLWKD;
        // InitializeTab creates the tab and its view. Making that tab current first is what lets
        // form->CurrentView on the next line refer to the new view.
        form->TabControl1->setCurrentWidget(form->InitializeTab(file));
        TMainView& view = *form->CurrentView;
        // The view takes ownership of db. EXPECT is used rather than ASSERT because a fatal
        // googletest assertion cannot sit in a function that returns a reference.
        EXPECT_TRUE(view.OpenPasswordFile(file, std::move(db)));
        // Called explicitly so that whatever the window does when the tab changes also happens for
        // this programmatic switch.
        form->TabControl1Change();
        return view;
    }

    void showActive()
    {
        form->show();
        form->activateWindow();
        // Key clicks sent to the form reach action shortcuts only once the window is active, so
        // the helper waits for that first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

// Each key has one owner: pressed on the shown window, the keys of the tool bars' actions run them.
TEST_F(WindowUseTest, ShortcutsOfToolBarActionsRunOnAShownWindow)
{
    TMainView& view = openedView(QStringLiteral("keys.lwkd"));
    // Checked before any key is pressed, so a failed login stops the test instead of making every
    // case fail.
    ASSERT_NE(view.WorkingFile, nullptr);
    showActive();
    TDatabaseBrowser& browser = *view.Browser;
    // This is the name of backup copy number 1 for this file. The Ctrl+B case counts as done once
    // that file exists.
    const QString backup = BackupFileName(settings->BackupDirectory, view.CurFile, 1);
    // These are the bytes on disk before saving. Ctrl+S counts as done only when the file differs
    // from them and the view is no longer modified.
    const QByteArray before = bytesOf(databasePath);
    // Each case has a preparation, a key pressed with Ctrl, and a check. The check must fail
    // before the key and pass after it, so a case passes only through the key's effect.
    const struct
    {
        const char* what;
        std::function<void()> prepare;
        Qt::Key key;
        std::function<bool()> done;
    } cases[] = {
        {"Ctrl+B backs up", [] {}, Qt::Key_B, [&] { return QFile::exists(backup); }},
        {"Ctrl+S saves",
         [&] {
             // Ctrl+S needs an unsaved change to write. One new entry, with the view marked
             // modified, makes the saved file differ from the old bytes.
             view.WorkingFile->Passwords.Add()->ID = QStringLiteral("Bank");
             view.SetModified(true);
         },
         Qt::Key_S, [&] { return !view.FModified && bytesOf(databasePath) != before; }},
        {"Ctrl+Left goes back",
         [&] { browser.trvLeftTreeView->setCurrentIndex(browser.TreeModel()->RecycleBinIndex()); }, Qt::Key_Left,
         [&] { return browser.ListMode() == lmNormal; }},
        {"Ctrl+L locks", [] {}, Qt::Key_L, [&] { return view.IsLocked; }},
        {"Ctrl+W closes",
         [&] {
             // The Ctrl+L case before this one left the view locked, so it is logged in again. The
             // close timer is stopped so that Ctrl+W has to be what starts it.
             login(view, Password);
             form->TimerCloseTab->stop();
         },
         Qt::Key_W, [&] { return form->TimerCloseTab->isActive(); }},
    };
    // The cases run in table order on one shared view. Ctrl+Left's preparation first selects the
    // recycle bin, so going back must return the list to lmNormal.
    for (const auto& c : cases) {
        c.prepare();
        ASSERT_FALSE(c.done()) << c.what;
        // Focus is put back on the entry list before each key, because a previous case may have
        // moved it. The shortcut must still reach the tool bar action.
        browser.MainList->setFocus();
        QTest::keyClick(form.get(), c.key, Qt::ControlModifier);
        // Lets work queued by the triggered action run before the check.
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.done()) << c.what;
    }
    // On failure, every message text is joined with '|' so the unexpected dialogs can be seen.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << messageTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(WindowUseTest, AFileThatIsNoReadableDatabaseIsReportedAndLeavesNoTab)
{
    makeForm(&opener);
    const struct
    {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"notes.lwkd", "just some text, no database"},
        {"old.lwk", QByteArray("\x0eLWK File v.1.0 and more")},
    };
    // One case is plain text with the database extension; the other carries a different extension
    // and different leading bytes. Both must be refused with the same message.
    for (const auto& c : cases) {
        // Cleared so each case checks only the messages it caused itself.
        dialogs.messages.clear();
        TCurFile file = localFile(makeFile(QString::fromLatin1(c.name), c.content));
        form->OpenFileObject(file);
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Unknown or not supported data format.")}) << c.name;
        // After the refusal nothing may remain of the attempt: no database tab, no current view,
        // and the first tab still current.
        EXPECT_EQ(form->databaseTabCount(), 0) << c.name;
        EXPECT_EQ(form->CurrentView, nullptr) << c.name;
        EXPECT_EQ(form->TabControl1->currentIndex(), 0) << c.name;
    }
}

TEST_F(WindowUseTest, AFailedBackupOnOpeningLeavesTheDatabaseOpenAndSaysWhy)
{
    databasePath = makeDatabase(QStringLiteral("family.lwkd"));
    // Must be set before the form is made and the file opened, so the backup is tried while the
    // database is being opened.
    settings->BackuponOpen = true;
    makeForm(&opener);
    // A file where the backup folder should be: no folder can be made there.
    settings->BackupDirectory = makeFile(QStringLiteral("not-a-folder"), "x");
    // The tab opens at the login page; the backup runs in the login step that follows.
    TMainView& view = openTab(databasePath);
    login(view, Password);
    ASSERT_NE(view.WorkingFile, nullptr);
    EXPECT_FALSE(view.isLoginShowing());
    EXPECT_FALSE(view.layMain->isHidden());
    // The failed backup yields exactly one warning. The view still leaves the login page and shows
    // the main layout with the database loaded.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Could not access file")));
    EXPECT_EQ(dialogs.messages[0].kind, mtWarning);
}

TEST_F(WindowUseTest, AnUnchangedDatabaseIsBackedUpOnceSoOlderVersionsStay)
{
    TMainView& view = openedView(QStringLiteral("Family.lwkd"));
    // Keeps at most three numbered copies, so copy 3 is the last slot before a copy would be
    // dropped.
    settings->BackupNumber = 3;
    const QString folder = settings->BackupDirectory;
    auto backup = [&](int n) { return BackupFileName(folder, view.CurFile, n); };
    // The folder is emptied and made again, so only copies this test writes are counted.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    {
        // Copy 1 stands for an older version already in the folder.
        QFile older(backup(1));
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("an older version");
    }
    // The first call moves the older copy to number 2 and writes the file as number 1. The next
    // two calls find copy 1 equal to the unchanged file and write nothing, so number 3 never
    // appears.
    for (int i = 0; i < 3; ++i)
        view.ProcessBackup();
    EXPECT_EQ(bytesOf(backup(1)), bytesOf(databasePath));
    EXPECT_EQ(bytesOf(backup(2)), QByteArray("an older version"));
    EXPECT_FALSE(QFile::exists(backup(3)));

    // Unsaved changes are a new version: they are backed up from memory and push the copies on.
    view.WorkingFile->Passwords.Add()->ID = QStringLiteral("Bank");
    view.SetModified(true);
    // A modified view backs up what is in memory. Copy 1 now differs from the file on disk, the
    // disk version moves to 2, and the older version moves to 3.
    view.ProcessBackup();
    EXPECT_NE(bytesOf(backup(1)), bytesOf(databasePath));
    EXPECT_EQ(bytesOf(backup(2)), bytesOf(databasePath));
    EXPECT_EQ(bytesOf(backup(3)), QByteArray("an older version"));
}

TEST_F(WindowUseTest, DetailsButtonsCopyWithTheCountdownOpenTheAddressAndToggleTheFavourite)
{
    // A nonzero clear interval is what makes each copy start the clipboard countdown.
    settings->AutoClearInterval = 30;
    // The window is never shown in this test; clicks go straight to the panel's buttons.
    TMainView& view = showDatabase(mailDatabase(), QStringLiteral("details.lwkd"));
    TInfo2Item* mail = view.Browser->ActiveItem();
    ASSERT_TRUE(mail);
    ASSERT_EQ(mail->ID, QStringLiteral("Mail"));
    TDetailsPanel& panel = *view.Browser->pnlDetails;

    const struct
    {
        int row;
        QString value;
        bool secret;
    } copies[] = {{0, QStringLiteral("alice"), false}, {1, QStringLiteral("s3cret"), true}, {2, LongUrl, false}};
    for (const auto& c : copies) {
        // Stopped before each click, so an active timer afterwards proves that this click started
        // it.
        form->TimerClipboard->stop();
        QToolButton* copy = rowButton(panel, c.row, "btnCopy");
        ASSERT_TRUE(copy) << c.row;
        copy->click();
        EXPECT_EQ(platform.clipboard.current, c.value) << c.row;
        // Only the password row hands its value to the clipboard marked as secret.
        EXPECT_EQ(platform.clipboard.lastSecret, c.secret) << c.row;
        EXPECT_EQ(form->statusLabel()->text(), QStringLiteral("Value copied into Clipboard.")) << c.row;
        EXPECT_TRUE(form->TimerClipboard->isActive()) << c.row;
    }
    // Each of the three copies counts as one use of the entry.
    EXPECT_EQ(mail->UsageCount, 3);

    QToolButton* open = rowButton(panel, 2, "btnOpenURL");
    ASSERT_TRUE(open);
    open->click();
    // The whole long address is handed to the platform opener exactly once.
    EXPECT_EQ(platform.urlOpener.opened, QStringList{LongUrl});

    // isVisibleTo judges visibility relative to the panel, which works although the window itself
    // is hidden.
    ASSERT_TRUE(panel.btnFavorite->isVisibleTo(&panel));
    EXPECT_FALSE(panel.btnFavorite->isChecked());
    panel.btnFavorite->click();
    // Favourites are stored by the entry's fingerprint, not by its ID. Toggling changes the
    // database, so the view becomes modified and saving is enabled.
    EXPECT_EQ(view.WorkingFile->Favorites, QStringList{mail->FingerPrint()});
    EXPECT_TRUE(panel.btnFavorite->isChecked());
    EXPECT_FALSE(panel.btnFavorite->icon().isNull());
    EXPECT_TRUE(view.FModified);
    EXPECT_TRUE(view.action(QStringLiteral("acSaveList"))->isEnabled());
    panel.btnFavorite->click();
    EXPECT_TRUE(view.WorkingFile->Favorites.isEmpty());
    EXPECT_FALSE(panel.btnFavorite->isChecked());
    // Unchecking removes the icon again, so an unfavoured entry shows an empty button.
    EXPECT_TRUE(panel.btnFavorite->icon().isNull());
    EXPECT_TRUE(dialogs.messages.isEmpty()) << messageTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(WindowUseTest, DetailsCopyKeepsToTheAccessPolicy)
{
    auto db = mailDatabase();
    db->AccessPolicy = true;
    // Every access right except the clipboard one.
    db->AccessRights = 0xFFFFFFFFu & ~quint32(arClipboard);
    TMainView& view = showDatabase(std::move(db), QStringLiteral("policy.lwkd"));
    TDetailsPanel& panel = *view.Browser->pnlDetails;
    for (int row : {0, 1}) {
        QToolButton* copy = rowButton(panel, row, "btnCopy");
        ASSERT_TRUE(copy) << row;
        copy->click();
    }
    // No clipboard write was even tried, and no countdown started.
    EXPECT_EQ(platform.clipboard.setCount, 0);
    EXPECT_FALSE(form->TimerClipboard->isActive());
    // One refusal per click: two clicks give the same text twice.
    EXPECT_EQ(messageTexts(), QStringList(2, QStringLiteral("This feature is disabled by the Lockwell Server.")));
    // Opening the address needs only the use of the entry.
    rowButton(panel, 2, "btnOpenURL")->click();
    EXPECT_EQ(platform.urlOpener.opened, QStringList{LongUrl});
}

// At the smallest window the details keep a readable value column; a long value is cut with its whole text in the
// tool tip.
TEST_F(WindowUseTest, DetailsAtTheMinimumWindowSizeShowLongValuesCutWithTheWholeValueInTheToolTip)
{
    showDatabase(mailDatabase(), QStringLiteral("narrow.lwkd"));
    // Both sides are set to the smallest extent the settings allow.
    form->resize(TSettings::MinWindowExtent, TSettings::MinWindowExtent);
    showActive();
    // Lets the layout and the value labels adjust to the new size before they are measured.
    QCoreApplication::processEvents();
    TDetailsPanel& panel = *form->CurrentView->Browser->pnlDetails;
    QWidget* urlRow = panel.findChild<QWidget*>(QStringLiteral("rowDetail2"));
    ASSERT_TRUE(urlRow);
    auto* value = urlRow->findChild<QLabel*>(QStringLiteral("lblValue"));
    ASSERT_TRUE(value);
    // Even at this size the panel keeps at least 300 pixels and the value label at least 70.
    EXPECT_GE(panel.width(), 300);
    EXPECT_GE(value->width(), 70);
    EXPECT_EQ(value->toolTip(), LongUrl);
    // The address runs over three lines, each as full as the width allows, and the rest is cut.
    const QStringList lines = value->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << value->text().toStdString();
    ASSERT_TRUE(lines.last().endsWith(QChar(0x2026))) << value->text().toStdString();
    // The shown lines are joined and the trailing ellipsis is dropped. The result must be a start
    // of the address with at least 30 characters, so the cut happens only at the end.
    const QString shown = lines.join(QString()).chopped(1);
    EXPECT_TRUE(LongUrl.startsWith(shown)) << shown.toStdString();
    EXPECT_GE(shown.size(), 30);
    // Each line must fit the label's content width when measured with the label's own font.
    for (const QString& line : lines)
        EXPECT_LE(value->fontMetrics().horizontalAdvance(line), value->contentsRect().width()) << line.toStdString();
    auto valueOfRow = [&](int row) {
        return panel.findChild<QWidget*>(QStringLiteral("rowDetail%1").arg(row))
            ->findChild<QLabel*>(QStringLiteral("lblValue"));
    };
    // A secret's mask keeps to one line and never carries the secret in a tool tip.
    EXPECT_TRUE(valueOfRow(1)->toolTip().isEmpty());
    // The password mask has no line break, while the address above needed three lines.
    EXPECT_FALSE(valueOfRow(1)->text().contains(QLatin1Char('\n')));
    // A short value stands whole on one line.
    EXPECT_EQ(valueOfRow(0)->text(), QStringLiteral("alice"));
}

TEST_F(WindowUseTest, ClosingWithUnsavedChangesDoesWhatTheAnswerSays)
{
    const struct
    {
        TModalResult answer;
        int entriesOnDisk;
        bool closes;
    } cases[] = {{mrYes, 2, true}, {mrNo, 1, true}, {mrCancel, 1, false}};
    for (const auto& c : cases) {
        dialogs.messages.clear();
        TMainView& view = openedView(QStringLiteral("close.lwkd"));
        view.WorkingFile->Passwords.Add()->ID = QStringLiteral("Bank");
        view.SetModified(true);
        // The answer is queued before the close, and the save question takes it.
        dialogs.answers.push_back(c.answer);
        view.action(QStringLiteral("acClose"))->trigger();
        ASSERT_EQ(messageTexts(),
                  QStringList{QStringLiteral("The current file was modified. Do you want to save changes?")});
        // A started close-tab timer is how the tab's closing shows.
        EXPECT_EQ(form->TimerCloseTab->isActive(), c.closes) << c.answer;
        TCurFile reread = localFile(databasePath);
        // A separate reader decrypts the file from disk with the password, independent of the
        // view's state.
        TDatabaseFileOpener reader;
        reader.ReadFileHeader(reread);
        EXPECT_EQ(reader.OpenDatabase(reread, Password, nullptr)->Passwords.Count(), c.entriesOnDisk) << c.answer;
        // The window is destroyed so the next case begins without this case's tab.
        form.reset();
    }
}

TEST_F(WindowUseTest, FileOpenOpensADatabaseWhereItLies)
{
    const QString elsewhere = home.filePath(QStringLiteral("vault"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // The database lies in a subfolder of home, outside the documents folder.
    databasePath = makeDatabase(QStringLiteral("vault/family.lwkd"));
    makeForm(&opener);
    QAction* open = form->action(QStringLiteral("acOpenFile"));
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->isVisible());
    EXPECT_TRUE(open->isEnabled());

    // The path the file dialog will return when the action asks for a file.
    dialogs.fileAnswers.push_back(databasePath);
    open->trigger();
    ASSERT_EQ(form->databaseTabCount(), 1);
    TMainView& view = *form->CurrentView;
    EXPECT_EQ(view.CurFile.LocalFileName, databasePath);
    // The file request started in the documents folder, even though the chosen file lay elsewhere.
    EXPECT_EQ(dialogs.fileRequests.value(0).folder, settings->DocumentsFolder);
    login(view, Password);
    ASSERT_NE(view.WorkingFile, nullptr);
    view.WorkingFile->Passwords.Add()->ID = QStringLiteral("Bank");
    view.SetModified(true);
    ASSERT_TRUE(view.SaveFileObject());
    // The edit went to the file itself; nothing was copied into the documents folder.
    EXPECT_FALSE(QFile::exists(QDir(settings->DocumentsFolder).filePath(QStringLiteral("family.lwkd"))));
    TCurFile reread = localFile(databasePath);
    // Reading back through the fixture's opener shows the saved entry in the file at its own path.
    opener.ReadFileHeader(reread);
    EXPECT_EQ(opener.OpenDatabase(reread, Password, nullptr)->Passwords.Count(), 2);

    // A path given relative to the current folder, as a file manager or a shell passes it, opens made absolute.
    const QString current = QDir::currentPath();
    // The process's current folder is changed only around the call and restored at once, so
    // nothing after depends on it.
    QDir::setCurrent(elsewhere);
    form->OpenLocalFile(QStringLiteral("family.lwkd"));
    QDir::setCurrent(current);
    EXPECT_EQ(form->databaseTabCount(), 1); // the same file: its tab is activated
    EXPECT_TRUE(dialogs.messages.isEmpty()) << messageTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(WindowUseTest, ImportRefusesAFileThatIsNoDatabaseBeforeCopyingIt)
{
    makeForm(&opener);
    const QString text = makeFile(QStringLiteral("notes.lwkd"), "just some text, no database");
    dialogs.fileAnswers.push_back(text);
    // The file is checked before import. Text is refused without a copy being made in the
    // documents folder or a tab being opened.
    form->action(QStringLiteral("acImportFile"))->trigger();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Unknown or not supported data format.")});
    EXPECT_FALSE(QFile::exists(QDir(settings->DocumentsFolder).filePath(QStringLiteral("notes.lwkd"))));
    EXPECT_EQ(form->databaseTabCount(), 0);
}

TEST(LocalFilesPage, ListsFoldersThenTheFilesTheFilterAdmitsByName)
{
    QTemporaryDir dir;
    // Each file has 2048 bytes, which the list reports as 2.00 KB. The extensions differ in case
    // to show that matching ignores case.
    for (const char* name : {"b.LWKE", "a.lwke", "c.lwkx", "d.lwkd", "notes.txt", "a.1.bckd"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, 'x'));
    }
    // A folder whose name ends in a database extension is still listed as a folder.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Sub.lwke")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("archive")));
    // Folders come first, then files by name. Databases admits only the two database names,
    // Backups only the backup, and All files admits everything. Under All files, c.lwkx and d.lwkd
    // show the database image and notes.txt shows none.
    const struct
    {
        int filter;
        QStringList names;
        QList<int> images;
    } cases[] = {
        {ffDatabases,
         {"archive", "Sub.lwke", "a.lwke", "b.LWKE"},
         {ImageDefaultFolder, ImageDefaultFolder, ImageDatabaseFile, ImageDatabaseFile}},
        {ffBackups, {"archive", "Sub.lwke", "a.1.bckd"}, {ImageDefaultFolder, ImageDefaultFolder, ImageBackupFile}},
        {ffAllFiles,
         {"archive", "Sub.lwke", "a.1.bckd", "a.lwke", "b.LWKE", "c.lwkx", "d.lwkd", "notes.txt"},
         {ImageDefaultFolder, ImageDefaultFolder, ImageBackupFile, ImageDatabaseFile, ImageDatabaseFile,
          ImageDatabaseFile, ImageDatabaseFile, ImageNoFile}},
    };
    for (const auto& c : cases) {
        QStringList names;
        QList<int> images;
        for (const TFileRow& row : ListLocalFolder(dir.path(), c.filter)) {
            names << row.Name;
            images << row.Image;
            EXPECT_TRUE(row.Detail.startsWith(QStringLiteral("Modified: "))) << row.Detail.toStdString();
            // Every row shows its modification time, and only file rows end with their size.
            EXPECT_EQ(row.Detail.endsWith(QStringLiteral("; Size: 2.00 KB")), !row.Folder) << row.Detail.toStdString();
        }
        EXPECT_EQ(names, c.names) << c.filter;
        EXPECT_EQ(images, c.images) << c.filter;
    }
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(ListLocalFolder(dir.filePath(QStringLiteral("missing")), ffAllFiles).isEmpty());
}

TEST_F(WindowUseTest, TheHomeTabOffersNewAndOpenOnTheFirstStart)
{
    makeForm(&opener);
    showActive();
    TfrmFiles& files = *form->FilesFrame;
    TLocalFilesPage& page = *files.LocalPage;
    ASSERT_TRUE(page.isVisible());
    // Only the program's working folders are there.
    for (int i = 0; i < page.List->count(); ++i)
        EXPECT_EQ(TFileList::RowTag(page.List->item(i)), TFileList::FolderTag);
    // The empty-list label shows while only working folders are listed.
    EXPECT_TRUE(page.lblEmpty->isVisible());
    EXPECT_TRUE(files.acNew->isEnabled());
    EXPECT_TRUE(files.btnOpen->isVisible());
    // Only pages that exist are offered in the navigation list.
    QStringList offered;
    // Hidden navigation rows are skipped, so the comparison covers only the pages actually
    // offered.
    for (int i = 0; i < form->lbNavigation->count(); ++i)
        if (!form->lbNavigation->item(i)->isHidden())
            offered << form->lbNavigation->item(i)->text();
    EXPECT_EQ(offered,
              (QStringList{"File", "Recent Files", "Storage", "Local System", "USB Storage Device", "Enterprise Server",
                           "Dropbox", "Google Drive", "Microsoft OneDrive", "Box", "HiDrive", "FTP Server"}));

    // New asks through the new-file dialog.
    dialogs.dialogHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); });
    // The queued handler rejects the dialog, so nothing is created. Only the dialog's object name
    // is recorded.
    files.acNew->trigger();
    EXPECT_EQ(dialogs.dialogNames, QStringList{QStringLiteral("frmNewFile")});
    // Open without a chosen row asks for a file.
    dialogs.fileAnswers.push_back(QString());
    // The empty answer stands for a cancelled request; exactly one request must have been made.
    files.btnOpen->click();
    EXPECT_EQ(dialogs.fileRequests.size(), 1);

    // A database in the documents folder is listed and opens from its row.
    const QString path = makeDatabase(QStringLiteral("family.lwkd"));
    const QString listed = QDir(settings->DocumentsFolder).filePath(QStringLiteral("family.lwke"));
    // Copied under a name the default filter admits, so a refresh lists it.
    ASSERT_TRUE(QFile::copy(path, listed));
    files.acRefresh->trigger();
    EXPECT_FALSE(page.lblEmpty->isVisible());
    // The last row is chosen because the folders sort before the single file.
    page.List->setCurrentRow(page.List->count() - 1);
    // Selecting the row fills the file name field, and Open opens that file.
    EXPECT_EQ(files.edtFileName->text(), QStringLiteral("family.lwke"));
    files.btnOpen->click();
    ASSERT_EQ(form->databaseTabCount(), 1);
    EXPECT_EQ(form->CurrentView->CurFile.LocalFileName, listed);
    // Opening from the list leads to the login page of the listed file, not to the loaded
    // database.
    EXPECT_TRUE(form->CurrentView->isLoginShowing());
}

TEST_F(WindowUseTest, NoMenuOffersAnEmptyNewAndAddFollowsTheList)
{
    TMainView& view = showDatabase(mailDatabase(), QStringLiteral("menus.lwkd"));
    TDatabaseBrowser& browser = *view.Browser;
    QMenu* add = form->findChild<QMenu*>(QStringLiteral("miAdd"));
    ASSERT_TRUE(add);
    // The list menu's "New" is found as the action whose submenu is pmListNew.
    QAction* listNew = nullptr;
    for (QAction* a : browser.pmList->actions())
        if (a->menu() == browser.pmListNew)
            listNew = a;
    ASSERT_TRUE(listNew);
    // "New" and "Add" offer the entry classes where an entry can be made, in a folder, and are left out in the
    // recycle bin rather than offering an empty list.
    const struct
    {
        QModelIndex node;
        bool offered;
    } cases[] = {{browser.TreeModel()->RootIndex(), true}, {browser.TreeModel()->RecycleBinIndex(), false}};
    for (const auto& c : cases) {
        browser.trvLeftTreeView->setCurrentIndex(c.node);
        // Called directly, the way it runs before the popup shows, so the menu's visibility is
        // updated for the selected node.
        browser.PreparePopup(browser.pmList);
        EXPECT_EQ(listNew->isVisible(), c.offered) << c.node.data().toString().toStdString();
        // The main window's Add menu is enabled by the same rule as the list's New entry.
        EXPECT_EQ(add->menuAction()->isEnabled(), c.offered) << c.node.data().toString().toStdString();
    }
}
