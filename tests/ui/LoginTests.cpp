/*
 * Drives logins through a real main window made by LoginTest. Each test writes a small database,
 * opens it in a tab with OpenFileObject or the import action, types into the tab's LoginFrame and
 * presses its button, then checks the view, the settings, backups on disk and the messages that
 * dialogs recorded. The CountingOpener passed to makeForm counts the opens that reach the file
 * formats and keeps the passwords they were given, so a test can prove that input was refused
 * before any file was read. Answers for messages and file pickers are queued on dialogs before the
 * step that asks for them. dialogs.messages grows across all the steps of a test unless the test
 * clears it.
 */
#include "LoginFixture.h"
#include "model/Clock.h"

TEST_F(LoginTest, WrongPasswordKeepsTheFrameRightPasswordOpensAndLockKeepsNoKey)
{
    const QString path = makeDatabase(QStringLiteral("family.lwkd"), atPasswordOnly, QStringLiteral("the usual"));
    makeForm(&opener);
    TMainView& view = openTab(path);
    ASSERT_TRUE(view.isLoginShowing());
    EXPECT_EQ(view.LoginFrame->btnOK->text(), QStringLiteral("LOGIN"));
    EXPECT_EQ(view.LoginFrame->btnCancel->text(), QStringLiteral("CANCEL"));
    EXPECT_EQ(view.LoginFrame->hintText(), QStringLiteral("the usual"));
    EXPECT_TRUE(view.LoginFrame->lblHint->isEnabled());
    view.LoginFrame->lblHint->click();
    EXPECT_TRUE(view.LoginFrame->popHint->isVisible());
    EXPECT_EQ(view.LoginFrame->popHint->width(), view.LoginFrame->lblHint->width());
    view.LoginFrame->popHint->hide();
    EXPECT_EQ(view.CurFile.FileType, ftLWKD);

    // A wrong password leaves its text in the field and no database in the view; the only message
    // is the invalid-password notice.
    login(view, QStringLiteral("wrong"));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Invalid password.")});
    EXPECT_EQ(view.WorkingFile, nullptr);
    EXPECT_TRUE(view.isLoginShowing());
    EXPECT_EQ(view.LoginFrame->edtPassword->text(), QStringLiteral("wrong"));

    login(view, Password);
    ASSERT_NE(view.WorkingFile, nullptr);
    EXPECT_EQ(view.WorkingFile->Passwords.Count(), 1);
    EXPECT_FALSE(view.isLoginShowing());
    EXPECT_FALSE(view.layMain->isHidden());
    // A successful login clears the password field and keeps the key only on the view's CurFile,
    // while the window's ScratchFile, through which the file was handed in, is emptied.
    EXPECT_TRUE(view.LoginFrame->edtPassword->text().isEmpty());
    EXPECT_FALSE(view.CurFile.Key.isZero());
    EXPECT_TRUE(form->ScratchFile.Key.isZero());
    EXPECT_TRUE(form->ScratchFile.DisplayFileName.isEmpty());
    EXPECT_EQ(settings->LastFileName, path);
    EXPECT_EQ(settings->MRU.value(0), path);
    EXPECT_TRUE(form->TimerAutoLock->isActive());
    EXPECT_TRUE(QFile::exists(settings->SettingsFileName()));
    // Opening made the first backup: a byte copy of the file.
    TCurFile described = view.CurFile;
    // Unlike openedView, this test leaves BackuponOpen at its setting, so opening has already
    // written copy 1.
    EXPECT_EQ(bytesOf(BackupFileName(settings->BackupDirectory, described, 1)), bytesOf(path));
    QAction* lockItem = form->action(QStringLiteral("miLock"));
    ASSERT_TRUE(lockItem->isEnabled());

    // Locking drops both the database and the key: the display name moves from CurFile to
    // LockedFile, the button reads UNLOCK, and the tab can still be found by the path.
    lockItem->trigger();
    EXPECT_TRUE(view.IsLocked);
    EXPECT_EQ(view.WorkingFile, nullptr);
    EXPECT_TRUE(view.CurFile.DisplayFileName.isEmpty());
    EXPECT_EQ(view.LockedFile.DisplayFileName, path);
    EXPECT_TRUE(view.LockedFile.Key.isZero());
    EXPECT_TRUE(view.CurFile.Key.isZero());
    EXPECT_EQ(view.LoginFrame->btnOK->text(), QStringLiteral("UNLOCK"));
    EXPECT_FALSE(lockItem->isEnabled());
    EXPECT_EQ(form->FindTabByDisplayName(path), view.ParentTab);

    // A failed unlock leaves the tab locked; the right password opens it again.
    login(view, QStringLiteral("wrong again"));
    EXPECT_TRUE(view.IsLocked);
    EXPECT_EQ(view.LockedFile.DisplayFileName, path);
    login(view, Password);
    EXPECT_FALSE(view.IsLocked);
    ASSERT_NE(view.WorkingFile, nullptr);
    EXPECT_EQ(view.CurFile.DisplayFileName, path);
    // Two messages in all, one for each wrong password, so the failed unlock reported its own
    // error.
    EXPECT_EQ(dialogs.messages.size(), 2);
}

TEST_F(LoginTest, InputIsCheckedBeforeAnyFileIsOpened)
{
    const QString path = makeDatabase(QStringLiteral("kf.lwkd"), atPasswordAndExtKey);
    makeForm(&opener);
    TMainView& view = openTab(path);
    // Each row pairs an authentication row with input that must be refused: an empty or
    // whitespace-only password, a key file that is missing, blank or nonexistent, and, in the last
    // row, a folder given as the key file.
    const struct
    {
        int type;
        QString password;
        QString keyFile;
        QString message;
    } cases[] = {
        {0, QString(), QString(), QStringLiteral("Please enter a non-empty password.")},
        {0, QStringLiteral(" \t  "), QString(), QStringLiteral("Please enter a non-empty password.")},
        {1, QStringLiteral("pw"), QString(), QStringLiteral("Please enter path to an existing key file.")},
        {1, QStringLiteral("pw"), QStringLiteral("  "), QStringLiteral("Please enter path to an existing key file.")},
        {1, QStringLiteral("pw"), home.filePath(QStringLiteral("none.kyf")),
         QStringLiteral("Please enter path to an existing key file.")},
        {2, QString(), home.path(), QStringLiteral("Please enter path to an existing key file.")},
    };
    for (const auto& c : cases) {
        dialogs.messages.clear();
        view.LoginFrame->cbAuthenticationType->setCurrentIndex(c.type);
        login(view, c.password, c.keyFile);
        EXPECT_EQ(messageTexts(), QStringList{c.message}) << c.type << c.keyFile.toStdString();
    }
    // No case reached OpenDatabase, so every refusal happened in the login frame before the file
    // was touched.
    EXPECT_EQ(opener.opens, 0);
    EXPECT_EQ(view.WorkingFile, nullptr);

    // Both given: the stored type was selected on loading, and the database opens.
    view.LoginFrame->cbAuthenticationType->setCurrentIndex(1);
    login(view, Password, keyFile);
    EXPECT_NE(view.WorkingFile, nullptr);
}

TEST_F(LoginTest, WithTheKeyFileAloneTheHiddenPasswordIsIgnored)
{
    const QString path = makeDatabase(QStringLiteral("keyonly.lwkd"), atExtKeyOnly);
    makeForm(&opener);
    TMainView& view = openTab(path);
    EXPECT_EQ(view.LoginFrame->authenticationIndex(), 2);
    EXPECT_TRUE(view.LoginFrame->layMasterPassword->isHidden());
    EXPECT_FALSE(view.LoginFrame->layKeyFile->isHidden());
    EXPECT_FALSE(view.LoginFrame->lblHint->isEnabled()); // no hint stored
    // In key-only mode the password row is hidden, and its leftover text is dropped: the opener
    // receives an empty password, as opener.passwords shows.
    login(view, QStringLiteral("left over in the hidden input"), keyFile);
    ASSERT_NE(view.WorkingFile, nullptr);
    EXPECT_EQ(opener.passwords, QStringList{QString()});
}

TEST_F(LoginTest, FileKindsDecideTheFrame)
{
    makeForm(&opener);
    // The file holds nothing more than an XML start, yet the portable kind already fixes the frame
    // to the password row, with the type box disabled and no hint.
    const QString portable = makeFile(QStringLiteral("export.lwkx"), "<?xml version=\"1.0\"?><PASSWORDFILE>");
    TMainView& view = openTab(portable);
    EXPECT_EQ(view.LoginFrame->authenticationIndex(), 0);
    EXPECT_FALSE(view.LoginFrame->cbAuthenticationType->isEnabled());
    EXPECT_FALSE(view.LoginFrame->lblHint->isEnabled());
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // This older-format file is refused inside OpenFileObject itself, before any login frame is
    // shown for it.
    const QString older = makeFile(QStringLiteral("old.lwk"), QByteArray("\x0eLWK File v.1.0 and more"));
    TCurFile refused = localFile(older);
    form->OpenFileObject(refused);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Unknown or not supported data format.")});
    // The refused file leaves no tab; the portable one stays open and current.
    EXPECT_EQ(form->databaseTabCount(), 1);
    EXPECT_EQ(form->CurrentView, &view);
}

TEST_F(LoginTest, APortableFileOpensWithThePasswordAloneShowsItsHintAndIsSavedBackPortable)
{
    TPassFile exported;
    exported.Hint = QStringLiteral("the dog's name");
    exported.Passwords.Add()->ID = QStringLiteral("Mail");
    const QString source = home.filePath(QStringLiteral("export.lwkx"));
    WritePortableFileWithPassword(exported, exported.Passwords, source, Password, true);
    makeForm(&opener);

    // The import action asks for a file through dialogs, which answers with the queued path; the
    // request must offer the portable filter.
    dialogs.fileAnswers.push_back(source);
    form->action(QStringLiteral("acImportFile"))->trigger();
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_TRUE(dialogs.fileRequests[0].filters.contains(QStringLiteral("Portable Password Files (*.lwkx)")));
    ASSERT_NE(form->CurrentView, nullptr);
    TMainView& view = *form->CurrentView;
    // The tab works on the imported copy, so later saves and backups are checked against this path
    // and not against source.
    const QString path = view.CurFile.LocalFileName;
    EXPECT_EQ(view.CurFile.FileType, ftLWKX);
    EXPECT_EQ(view.LoginFrame->authenticationIndex(), 0);
    EXPECT_FALSE(view.LoginFrame->cbAuthenticationType->isEnabled());
    EXPECT_TRUE(view.LoginFrame->layKeyFile->isHidden());
    EXPECT_EQ(view.LoginFrame->hintText(), QStringLiteral("the dog's name"));
    EXPECT_TRUE(view.LoginFrame->lblHint->isEnabled());
    EXPECT_TRUE(dialogs.messages.isEmpty());

    login(view, QStringLiteral("wrong"));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Invalid password.")});
    EXPECT_EQ(view.WorkingFile, nullptr);
    EXPECT_TRUE(view.isLoginShowing());

    login(view, Password);
    ASSERT_NE(view.WorkingFile, nullptr);
    ASSERT_EQ(view.WorkingFile->Passwords.Count(), 1);
    EXPECT_EQ(view.WorkingFile->Passwords[0]->ID, QStringLiteral("Mail"));
    EXPECT_FALSE(view.isLoginShowing());
    EXPECT_EQ(view.CurFile.FileType, ftLWKX);
    // The copy made on opening keeps the portable kind.
    TCurFile described = view.CurFile;
    const QString backup = BackupFileName(settings->BackupDirectory, described, 1);
    // The extension .bckx marks a backup of a portable file, where a native file gets .bckd, as in
    // Family.4.bckd below.
    EXPECT_TRUE(backup.endsWith(QStringLiteral(".bckx")));
    EXPECT_EQ(bytesOf(backup), bytesOf(path));

    // Saved back as a portable document under the same password, hint included.
    view.WorkingFile->Passwords.Add()->ID = QStringLiteral("Bank");
    view.FModified = true;
    ASSERT_TRUE(view.SaveFileObject());
    EXPECT_EQ(FileTypeOfFile(path), ftLWKX);
    TCurFile reread = localFile(path);
    TDatabaseFileOpener reader;
    EXPECT_THROW(reader.OpenDatabase(reread, QStringLiteral("wrong"), nullptr), EInvalidPassword);
    // OpenDatabase takes the file description by reference, so the description is made again from
    // the path before the read with the right password.
    reread = localFile(path);
    std::unique_ptr<TPassFile> saved = reader.OpenDatabase(reread, Password, nullptr);
    EXPECT_EQ(saved->Passwords.Count(), 2);
    EXPECT_EQ(saved->Hint, QStringLiteral("the dog's name"));

    // Locked and unlocked again with the password alone.
    view.acLockExecute();
    ASSERT_TRUE(view.IsLocked);
    EXPECT_FALSE(view.LoginFrame->cbAuthenticationType->isEnabled());
    EXPECT_EQ(view.LoginFrame->hintText(), QStringLiteral("the dog's name"));
    login(view, Password);
    ASSERT_NE(view.WorkingFile, nullptr);
    EXPECT_EQ(view.WorkingFile->Passwords.Count(), 2);
    // Across the whole test, only the first wrong password produced a message.
    EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(LoginTest, WithoutAnOpenerTheLoginSaysOpeningIsNotAvailable)
{
    const QString path = makeDatabase(QStringLiteral("family.lwkd"));
    // With a null opener the window still shows the login frame but cannot open any database, and
    // says so when the user logs in.
    makeForm(nullptr);
    TMainView& view = openTab(path);
    login(view, Password);
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Opening databases is not available in this version.")});
    EXPECT_EQ(view.WorkingFile, nullptr);
}

TEST_F(LoginTest, KeyFilePickerStartsAtTheTypedFileAndTakesTheChoice)
{
    const QString path = makeDatabase(QStringLiteral("kf.lwkd"), atPasswordAndExtKey);
    makeForm(&opener);
    TMainView& view = openTab(path);
    view.LoginFrame->cbExtKeyFile->setText(keyFile);
    dialogs.fileAnswers.push_back(home.filePath(QStringLiteral("other.kyf")));
    view.LoginFrame->EllipsesEditButton1->trigger();
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    // The picker starts in the folder of the typed key file, with that file already selected.
    EXPECT_EQ(dialogs.fileRequests[0].folder, QFileInfo(keyFile).absolutePath());
    EXPECT_EQ(dialogs.fileRequests[0].selected, QFileInfo(keyFile).absoluteFilePath());
    EXPECT_TRUE(dialogs.fileRequests[0].filters.contains(QStringLiteral("Key files (*.kyf)")));
    EXPECT_EQ(view.LoginFrame->cbExtKeyFile->text(), home.filePath(QStringLiteral("other.kyf")));

    dialogs.fileAnswers.push_back(QString()); // cancelled: the text stays
    view.LoginFrame->EllipsesEditButton1->trigger();
    EXPECT_EQ(view.LoginFrame->cbExtKeyFile->text(), home.filePath(QStringLiteral("other.kyf")));
}

TEST_F(LoginTest, LockingAModifiedDatabaseSavesItFirst)
{
    TMainView& view = openedView(QStringLiteral("family.lwkd"));
    ASSERT_NE(view.WorkingFile, nullptr);
    view.WorkingFile->Passwords.Add()->ID = QStringLiteral("Bank");
    view.FModified = true;
    view.acLockExecute();
    ASSERT_TRUE(view.IsLocked);
    // Locking saved the modified database first, so the flag is cleared and no question or error
    // appeared.
    EXPECT_FALSE(view.FModified);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    login(view, Password);
    ASSERT_NE(view.WorkingFile, nullptr);
    EXPECT_EQ(view.WorkingFile->Passwords.Count(), 2);
    // openedView turned BackuponOpen off, so neither the opening nor the save on locking wrote a
    // copy.
    EXPECT_FALSE(QFileInfo::exists(BackupFileName(settings->BackupDirectory, view.CurFile, 1)));
}

TEST_F(LoginTest, ASaveThatCannotWriteReportsFailureAndKeepsTheChanges)
{
    TMainView& view = openedView(QStringLiteral("family.lwkd"));
    ASSERT_NE(view.WorkingFile, nullptr);
    const QByteArray before = bytesOf(databasePath);
    view.FModified = true;
    view.CurFile.FileType = ftLWK; // a kind of file this program does not write
    EXPECT_FALSE(view.SaveFileObject());
    EXPECT_TRUE(view.FModified);
    EXPECT_EQ(bytesOf(databasePath), before);
    // The save fails when it looks for a writer for the file kind, before anything is written, so
    // the bytes on disk are unchanged and the modified flag stays set.
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Unknown or not supported data format.")});
    EXPECT_EQ(depth.value(), 0);
    // Locking then keeps the database open rather than dropping the unsaved changes.
    view.acLockExecute();
    EXPECT_FALSE(view.IsLocked);
    EXPECT_NE(view.WorkingFile, nullptr);
}

TEST_F(LoginTest, BackupsRotateUpToTheConfiguredNumber)
{
    TMainView& view = openedView(QStringLiteral("Family.lwkd"));
    ASSERT_NE(view.WorkingFile, nullptr);
    const TCurFile& file = view.CurFile;
    const QString folder = settings->BackupDirectory;
    auto backup = [&](int n) { return BackupFileName(folder, file, n); };
    // Backup names put the copy number before the .bckd extension: copy 4 of Family.lwkd is
    // Family.4.bckd.
    EXPECT_EQ(QFileInfo(backup(4)).fileName(), QStringLiteral("Family.4.bckd"));

    // Copies shift up by one and copy 1 becomes the database. With 3 and copies one, two, three,
    // the old three falls off above copy 3. With 1, only copy 1 is replaced and copy 2 keeps
    // "two". With 0, copy 1 is still written.
    const struct
    {
        int backupNumber;
        QStringList existing; // contents of copies 1, 2, ... before the backup
        QStringList after;    // expected contents of copies 1, 2, ... (empty: missing); "db" is the database
    } cases[] = {
        {3, {"one", "two"}, {"db", "one", "two"}},
        {3, {"one", "two", "three"}, {"db", "one", "two"}},
        {1, {"one", "two"}, {"db", "two"}},
        {0, {"one"}, {"db"}},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty folder, so the copies from the previous case cannot
        // affect the result.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (int i = 0; i < c.existing.size(); ++i) {
            QFile f(backup(i + 1));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.existing[i].toUtf8());
        }
        settings->BackupNumber = c.backupNumber;
        view.action(QStringLiteral("acBackup"))->trigger();
        for (int i = 0; i < c.after.size(); ++i) {
            const QByteArray expected =
                c.after[i] == QStringLiteral("db") ? bytesOf(databasePath) : c.after[i].toUtf8();
            EXPECT_EQ(bytesOf(backup(i + 1)), expected) << c.backupNumber << " copy " << i + 1;
        }
        if (c.backupNumber == 3) {
            EXPECT_FALSE(QFileInfo::exists(backup(4))); // no copy above the configured number
        }
    }

    // With unsaved changes the copy is written from memory and opens with the database's key.
    settings->BackupNumber = 2;
    view.WorkingFile->Passwords.Add()->ID = QStringLiteral("Bank");
    view.FModified = true;
    // While FModified is set, ProcessBackup writes the database from memory, so copy 1 holds two
    // entries while the file on disk still has one.
    view.ProcessBackup();
    TCurFile copy;
    copy.LocalFileName = backup(1);
    TDatabaseFileOpener reader;
    std::unique_ptr<TPassFile> reread = reader.OpenDatabase(copy, Password, nullptr);
    EXPECT_EQ(reread->Passwords.Count(), 2);
    EXPECT_NE(bytesOf(backup(1)), bytesOf(databasePath));

    // A database whose access has expired leaves every copy as it is.
    const QByteArray first = bytesOf(backup(1)), second = bytesOf(backup(2));
    // An access policy with a limit date of yesterday makes AccessExpired true, and after that
    // ProcessBackup writes no copy at all.
    view.WorkingFile->AccessPolicy = true;
    view.WorkingFile->AccessLimitDate = TClock::Today() - 1;
    ASSERT_TRUE(view.WorkingFile->AccessExpired());
    view.ProcessBackup();
    EXPECT_EQ(bytesOf(backup(1)), first);
    EXPECT_EQ(bytesOf(backup(2)), second);
}

TEST_F(LoginTest, TheFirstShowingReopensTheLastFile)
{
    const QString path = makeDatabase(QStringLiteral("family.lwkd"));
    // Turning useLast off or leaving the last name empty opens nothing. The Google Drive case
    // fails at sign-in with two messages and leaves no tab.
    const struct
    {
        bool useLast;
        QString lastFile;
        TFileLocation location;
        int tabs;
        QStringList messages;
    } cases[] = {
        {true, path, TFileLocation::flLocal, 1, {}},
        {false, path, TFileLocation::flLocal, 0, {}},
        {true, QString(), TFileLocation::flLocal, 0, {}},
        {true,
         QStringLiteral("GDrive://family.lwkd"),
         TFileLocation::flGoogleDrive,
         0,
         // Without the store's application key the sign-in says which setting is missing.
         {QStringLiteral("The cloud storage cannot be used yet: the setting \"AppKey\" in the section \"GDrive\" of "
                         "the settings file is empty."),
          QStringLiteral("Could not access the remote file \"GDrive://family.lwkd\"")}},
    };
    for (const auto& c : cases) {
        dialogs.messages.clear();
        settings->UseLastFileAtStart = c.useLast;
        settings->LastFileName = c.lastFile;
        settings->LastLocation = c.location;
        TfrmMain& f = makeForm(&opener);
        f.show();
        // Waits briefly so that the reopening done on showing has run before the tabs are counted.
        uitest::wait(30);
        EXPECT_EQ(f.databaseTabCount(), c.tabs) << c.lastFile.toStdString();
        EXPECT_EQ(messageTexts(), c.messages);
        if (c.tabs) {
            EXPECT_TRUE(f.CurrentView->isLoginShowing());
            EXPECT_EQ(f.CurrentView->CurFile.LocalFileName, path);
        }
        // A second showing does not open it again.
        f.hide();
        f.show();
        uitest::wait(30);
        EXPECT_EQ(f.databaseTabCount(), c.tabs);
        // Destroys the window so that the next case builds a fresh one, with its own first
        // showing.
        form.reset();
    }
}

TEST_F(LoginTest, ImportCopiesIntoTheDocumentsFolderAfterAskingToReplace)
{
    const QString source = makeDatabase(QStringLiteral("family.lwkd"));
    makeForm(&opener);
    const QString target = QDir(settings->DocumentsFolder).filePath(QStringLiteral("family.lwkd"));
    {
        QFile existing(target);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("older file");
    }
    QAction* import = form->action(QStringLiteral("acImportFile"));

    dialogs.fileAnswers.push_back(source);
    // Answering mrNo to the replace question keeps the older file in place and opens no tab.
    dialogs.answers.push_back(mrNo);
    import->trigger();
    EXPECT_EQ(bytesOf(target), QByteArray("older file"));
    EXPECT_EQ(form->databaseTabCount(), 0);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Do you want to replace the existing file \"%1\"?").arg(target));
    EXPECT_EQ(dialogs.messages[0].kind, mtConfirmation);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.messages[0].depthWhileOpen, 2); // the action itself counts as one

    dialogs.fileAnswers.push_back(source);
    dialogs.answers.push_back(mrYes);
    import->trigger();
    // After mrYes the source is copied over the target, and the tab shows the copy's path rather
    // than the source's path.
    EXPECT_EQ(bytesOf(target), bytesOf(source));
    ASSERT_EQ(form->databaseTabCount(), 1);
    EXPECT_EQ(form->CurrentView->CurFile.DisplayFileName, target);
    EXPECT_EQ(depth.value(), 0);
}

TEST_F(LoginTest, ASaveNeverOverwritesAnotherProgramsChangeAndKeepsTheDatabaseOpen)
{
    TMainView& view = openedView(QStringLiteral("Family.lwkd"));
    ASSERT_NE(view.WorkingFile, nullptr);
    // Another program writes the file after it was opened here.
    const QByteArray theirs = bytesOf(databasePath) + "their change";
    {
        QFile file(databasePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(theirs);
    }
    view.WorkingFile->Passwords.Add()->ID = QStringLiteral("Bank");
    view.FModified = true;
    // Cleared so that only the message from this save is counted.
    dialogs.messages.clear();
    // The save is refused because the file changed on disk after it was opened. The database stays
    // in memory with the new entry and is still marked as modified.
    EXPECT_FALSE(view.SaveFileObject());
    EXPECT_EQ(bytesOf(databasePath), theirs);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("was changed by another program")));
    ASSERT_NE(view.WorkingFile, nullptr);
    EXPECT_EQ(view.WorkingFile->Passwords.Count(), 2);
    EXPECT_TRUE(view.FModified);
}
