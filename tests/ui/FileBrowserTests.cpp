// The file browser's folder pages and the recent page, driven through the window.

#include "FilesFixture.h"
#include "ui/RecentFilesPage.h"

#include <QAction>
#include <QPushButton>

TEST_F(FilesTest, ThePathBoxNeverLeavesTheDocumentsFolder)
{
    makeDocument(QStringLiteral("Work/w.lwke"));
    makeDocument(QStringLiteral("top.lwke"));
    makeForm(&opener);
    TLocalFilesPage& page = *files().LocalPage;
    EXPECT_EQ(page.edtPath->currentText(), documents());
    // The page opens on the documents folder, listing folders first and then the default kind of
    // file.
    EXPECT_EQ(rowsOf(page.List), topRows({"Work"}, {"top.lwke"}));
    EXPECT_FALSE(files().acUp->isEnabled());

    typePath(page, documents() + QStringLiteral("/Work"));
    EXPECT_EQ(rowsOf(page.List), QStringList{"w.lwke"});
    EXPECT_TRUE(files().acUp->isEnabled());

    // Each of these lies outside: the root, the home folder, a path climbing out with "..", a
    // sibling whose name merely starts with the documents path, and a relative name. Every one
    // snaps back to the documents folder.
    const QString outside[] = {QStringLiteral("/"), home.path(), documents() + QStringLiteral("/Work/../.."),
                               documents() + QStringLiteral("2"), QStringLiteral("Work")};
    for (const QString& typed : outside) {
        typePath(page, typed);
        EXPECT_EQ(page.edtPath->currentText(), documents()) << typed.toStdString();
        EXPECT_EQ(page.Folder(), documents()) << typed.toStdString();
        EXPECT_EQ(rowsOf(page.List), topRows({"Work"}, {"top.lwke"})) << typed.toStdString();
    }
    // A folder inside that does not exist leaves the list as it was.
    typePath(page, documents() + QStringLiteral("/missing"));
    EXPECT_EQ(page.Folder(), documents());
    EXPECT_EQ(rowsOf(page.List), topRows({"Work"}, {"top.lwke"}));
    // A folder that does not exist is not recorded, so the history still ends with the documents
    // folder.
    EXPECT_EQ(page.History().History().last(), documents());

    // Level Up goes to the parent, but not above the documents folder.
    typePath(page, documents() + QStringLiteral("/Work"));
    // Up is disabled again once the page reaches the documents folder.
    files().acUp->trigger();
    EXPECT_EQ(page.Folder(), documents());
    EXPECT_FALSE(files().acUp->isEnabled());
}

TEST_F(FilesTest, BackAndForwardFollowTheVisitedFolders)
{
    for (const char* folder : {"A", "B", "C"})
        ASSERT_TRUE(QDir().mkpath(QDir(settings->DocumentsFolder).filePath(QString::fromLatin1(folder))));
    makeForm(&opener);
    TLocalFilesPage& page = *files().LocalPage;
    const auto folder = [this](const char* name) { return documents() + QLatin1Char('/') + QLatin1String(name); };
    EXPECT_FALSE(files().acBack->isEnabled());
    // Typing A, B and C in turn builds a history of three, which leaves Back on and Forward off.
    for (const char* name : {"A", "B", "C"})
        typePath(page, folder(name));
    EXPECT_TRUE(files().acBack->isEnabled());
    EXPECT_FALSE(files().acForward->isEnabled());

    files().acBack->trigger();
    EXPECT_EQ(page.Folder(), folder("B"));
    EXPECT_EQ(page.edtPath->currentText(), folder("B"));
    EXPECT_TRUE(files().acForward->isEnabled());
    files().acForward->trigger();
    EXPECT_EQ(page.Folder(), folder("C"));
    EXPECT_FALSE(files().acForward->isEnabled());

    files().acBack->trigger();
    // Going back twice from C reaches A, which makes C and B the way forward.
    files().acBack->trigger();
    EXPECT_EQ(page.Folder(), folder("A"));
    EXPECT_TRUE(files().acForward->isEnabled());
    // Typing a folder ends the way forward; so does opening a folder row.
    typePath(page, folder("B"));
    // After typing B the history reads A then B, so Back returns to A.
    EXPECT_FALSE(files().acForward->isEnabled());
    files().acBack->trigger();
    EXPECT_EQ(page.Folder(), folder("A"));
    // A typed folder is offered again in the path box's list.
    EXPECT_GE(page.edtPath->findText(folder("B")), 0);
}

TEST_F(FilesTest, TheFilterChoosesTheFilesListedAndFolderRowsOpen)
{
    for (const char* name : {"b.lwke", "A.LWKE", "c.lwkd", "d.lwkx", "A.1.bckd", "notes.txt", "Old/x.lwke"})
        makeDocument(QString::fromLatin1(name));
    makeForm(&opener);
    TfrmFiles& f = files();
    EXPECT_EQ(f.cbFilter->currentText(), QStringLiteral("Password Databases (*.lwke)"));
    // The default filter matches ".LWKE" in capitals too, the files sort case-insensitively, and
    // the folder "Old" is listed under every filter.
    EXPECT_EQ(rowsOf(f.LocalPage->List), topRows({"Old"}, {"A.LWKE", "b.lwke"}));
    f.cbFilter->setCurrentIndex(ffBackups);
    EXPECT_EQ(rowsOf(f.LocalPage->List), topRows({"Old"}, {"A.1.bckd"}));
    f.cbFilter->setCurrentIndex(ffAllFiles);
    EXPECT_EQ(rowsOf(f.LocalPage->List),
              topRows({"Old"}, {"A.1.bckd", "A.LWKE", "b.lwke", "c.lwkd", "d.lwkx", "notes.txt"}));
    // A file of another kind has no picture.
    ASSERT_TRUE(chooseRow(QStringLiteral("notes.txt")));
    // The row was chosen under the all-files filter, which is still set.
    EXPECT_TRUE(f.LocalPage->List->currentItem()->icon().isNull());

    // Choosing a row puts its name in the file box; opening a folder row shows the folder.
    f.edtFileName->clear();
    ASSERT_TRUE(chooseRow(QStringLiteral("Old")));
    EXPECT_EQ(f.edtFileName->text(), QStringLiteral("Old"));
    // Export and Delete are both off while a folder row is chosen.
    EXPECT_FALSE(f.acExportFile->isEnabled());
    EXPECT_FALSE(f.acDelete->isEnabled());
    // Activating the folder row shows that folder and opens no database tab.
    emit f.LocalPage->List->itemActivated(f.LocalPage->List->currentItem());
    EXPECT_EQ(f.LocalPage->Folder(), documents() + QStringLiteral("/Old"));
    EXPECT_EQ(rowsOf(f.LocalPage->List), QStringList{"x.lwke"});
    EXPECT_EQ(form->databaseTabCount(), 0);
}

TEST_F(FilesTest, NewWritesTheDatabaseIntoTheFolderShownWithoutOpeningIt)
{
    ASSERT_TRUE(QDir().mkpath(QDir(settings->DocumentsFolder).filePath(QStringLiteral("Work"))));
    makeForm(&opener);
    TfrmFiles& f = files();
    typePath(*f.LocalPage, documents() + QStringLiteral("/Work"));
    // The callback checks the dialog before it is answered with "Budget".
    answerNewFile(QStringLiteral("Budget"), [](TfrmNewFile& dialog) {
        EXPECT_EQ(dialog.lblLocation->text(), QStringLiteral("Local System"));
        EXPECT_TRUE(dialog.lblFolder->isVisibleTo(&dialog));
    });
    f.acNew->trigger();
    const QString path = documents() + QStringLiteral("/Work/Budget.lwke");
    // The file is written into the folder shown and becomes the chosen row, while no tab is opened
    // and no message is shown.
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(rowsOf(f.LocalPage->List), QStringList{"Budget.lwke"});
    EXPECT_EQ(f.edtFileName->text(), QStringLiteral("Budget.lwke"));
    EXPECT_EQ(form->databaseTabCount(), 0);
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join(QLatin1Char('\n')).toStdString();

    // The new file opens with the password given.
    ASSERT_TRUE(chooseRow(QStringLiteral("Budget.lwke")));
    f.btnOpen->click();
    ASSERT_NE(form->CurrentView, nullptr);
    // Password is the one given to the new-file dialog, so it must open the file written just
    // before.
    login(*form->CurrentView, Password);
    EXPECT_NE(form->CurrentView->WorkingFile, nullptr);
}

TEST_F(FilesTest, DeleteAsksFirstAndNeverDeletesAnOpenDatabase)
{
    makeDocument(QStringLiteral("a.lwke"));
    const QString open = QDir(documents()).filePath(QStringLiteral("open.lwke"));
    ASSERT_TRUE(QFile::copy(makeDatabase(QStringLiteral("open.lwkd")), open));
    makeForm(&opener);
    openTab(open);
    // openTab opened the database in a tab of its own, and tab 0 becomes current again while that
    // tab stays open.
    form->TabControl1->setCurrentIndex(0);
    TfrmFiles& f = files();
    f.acRefresh->trigger();
    const QString question = QStringLiteral("Do you really want to delete the selected file?");

    ASSERT_TRUE(chooseRow(QStringLiteral("a.lwke")));
    // Each delete takes the next queued answer to its question.
    dialogs.answers.push_back(mrNo);
    f.acDelete->trigger();
    EXPECT_EQ(messageTexts(), QStringList{question});
    EXPECT_EQ(dialogs.messages.last().buttons, MsgButtons::YesNo);
    EXPECT_TRUE(QFileInfo::exists(QDir(documents()).filePath(QStringLiteral("a.lwke"))));
    EXPECT_EQ(rowsOf(f.LocalPage->List), topRows({}, {"a.lwke", "open.lwke"}));

    ASSERT_TRUE(chooseRow(QStringLiteral("a.lwke")));
    dialogs.answers.push_back(mrYes);
    f.acDelete->trigger();
    EXPECT_FALSE(QFileInfo::exists(QDir(documents()).filePath(QStringLiteral("a.lwke"))));
    EXPECT_EQ(rowsOf(f.LocalPage->List), topRows({}, {"open.lwke"}));
    // After a deletion no row is left chosen.
    EXPECT_EQ(f.LocalPage->List->selectedItems().size(), 0);

    // The database open in a tab stays, whichever tab is current.
    ASSERT_TRUE(chooseRow(QStringLiteral("open.lwke")));
    dialogs.answers.push_back(mrYes);
    f.acDelete->trigger();
    EXPECT_TRUE(QFileInfo::exists(open));
    EXPECT_EQ(rowsOf(f.LocalPage->List), topRows({}, {"open.lwke"}));
    // Three messages in all, one for each of the three deletes.
    EXPECT_EQ(dialogs.messages.size(), 3);
}

TEST_F(FilesTest, ImportCopiesInAndExportCopiesOutKeepingTheKind)
{
    const QString outside = makeFile(QStringLiteral("Shared.lwke"), "new bytes");
    makeDocument(QStringLiteral("Shared.lwke"), "old bytes");
    makeForm(&opener);
    TfrmFiles& f = files();
    const QString inside = QDir(documents()).filePath(QStringLiteral("Shared.lwke"));

    // Replacing a file asks first; No leaves it.
    dialogs.fileAnswers.push_back(outside);
    dialogs.answers.push_back(mrNo);
    f.acImportFile->trigger();
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Do you want to replace the existing file \"%1\"?").arg(inside)});
    EXPECT_EQ(bytesOf(inside), QByteArray("old bytes"));
    dialogs.fileAnswers.push_back(outside);
    dialogs.answers.push_back(mrYes);
    f.acImportFile->trigger();
    EXPECT_EQ(bytesOf(inside), QByteArray("new bytes"));
    // The import chooser offered three filters.
    EXPECT_EQ(dialogs.fileRequests.last().filters.size(), 3);

    // A new file is copied in without a question and listed.
    const QString other = makeFile(QStringLiteral("Other.lwke"), "other");
    dialogs.fileAnswers.push_back(other);
    f.acImportFile->trigger();
    EXPECT_EQ(rowsOf(f.LocalPage->List), topRows({}, {"Other.lwke", "Shared.lwke"}));
    // Still two messages, since copying in a new name asked nothing.
    EXPECT_EQ(dialogs.messages.size(), 2);

    // Export proposes the row's name and keeps its extension whatever the name chosen.
    ASSERT_TRUE(chooseRow(QStringLiteral("Shared.lwke")));
    EXPECT_TRUE(f.acExportFile->isEnabled());
    dialogs.fileAnswers.push_back(home.filePath(QStringLiteral("copy.txt")));
    f.acExportFile->trigger();
    EXPECT_TRUE(dialogs.fileRequests.last().save);
    // The save chooser proposes the chosen row's name.
    EXPECT_EQ(dialogs.fileRequests.last().selected, QStringLiteral("Shared.lwke"));
    EXPECT_EQ(bytesOf(home.filePath(QStringLiteral("copy.lwke"))), QByteArray("new bytes"));
    // The name chosen, "copy.txt", takes the row's extension, so "copy.lwke" is written and no
    // ".txt" file appears.
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("copy.txt"))));
    // A taken name that the chooser did not show is asked about.
    makeFile(QStringLiteral("taken.lwke"), "keep");
    // "taken.bin" becomes "taken.lwke", which already exists, so the question is asked and
    // answering No keeps the old bytes.
    dialogs.fileAnswers.push_back(home.filePath(QStringLiteral("taken.bin")));
    dialogs.answers.push_back(mrNo);
    f.acExportFile->trigger();
    EXPECT_EQ(bytesOf(home.filePath(QStringLiteral("taken.lwke"))), QByteArray("keep"));
}

TEST_F(FilesTest, TheRecentPageGroupsEntriesByLocation)
{
    ASSERT_TRUE(QDir().mkpath(documents()));
    const QString kept = QDir(documents()).filePath(QStringLiteral("Family.lwke"));
    ASSERT_TRUE(QFile::copy(makeDatabase(QStringLiteral("family.lwkd")), kept));
    const QString usb = makeFile(QStringLiteral("Travel.lwke"), "x");
    // These entries mix local paths, Dropbox names in two letter cases, an FTP address and a local
    // file that does not exist.
    settings->MRU = {kept,
                     QStringLiteral("Dropbox://Shared.lwkd"),
                     home.filePath(QStringLiteral("gone.lwke")),
                     QStringLiteral("ftp://files.example/db/Work.lwke"),
                     usb,
                     QStringLiteral("DROPBOX://Old.lwke")};
    makeForm(&opener);
    TfrmFiles& f = files();
    showPage(fpRecent);
    EXPECT_EQ(f.lblLocation->text(), QStringLiteral("Recent Files"));
    EXPECT_EQ(f.CurrentLocation(), TFileLocation::flLocal); // the page before it stays the location
    // Entries are grouped under a header row per location in list order. The Dropbox prefix
    // matches in either case, and the missing "gone.lwke" is left out.
    EXPECT_EQ(rowsOf(f.RecentPage->lvRecent),
              (QStringList{"[Local System]", "Family.lwke", "Travel.lwke", "[Dropbox]", "Shared.lwkd", "Old.lwke",
                           "[Internet Server]", "Work.lwke"}));
    // Header rows cannot be chosen.
    EXPECT_EQ(f.RecentPage->lvRecent->item(0)->flags() & Qt::ItemIsSelectable, 0);
    EXPECT_FALSE(f.acNew->isEnabled());
    EXPECT_TRUE(f.acClearREcent->isEnabled());

    // A recent row opens its entry.
    ASSERT_TRUE(chooseRow(QStringLiteral("Family.lwke")));
    f.btnOpen->click();
    ASSERT_NE(form->CurrentView, nullptr);
    EXPECT_EQ(form->CurrentView->CurFile.DisplayFileName, kept);
    // A recent row is opened as a local file under its full path.
    EXPECT_EQ(form->ScratchFile.Location, TFileLocation::flLocal);

    form->TabControl1->setCurrentIndex(0);
    dialogs.answers.push_back(mrNo);
    f.acClearREcent->trigger();
    // Answering No keeps all eight rows, headers included.
    EXPECT_EQ(f.RecentPage->lvRecent->count(), 8);
    dialogs.answers.push_back(mrYes);
    f.acClearREcent->trigger();
    EXPECT_EQ(messageTexts().last(), QStringLiteral("Do you really want to clear the recent files list?"));
    EXPECT_TRUE(settings->MRU.isEmpty());
    EXPECT_EQ(f.RecentPage->lvRecent->count(), 0);
    EXPECT_FALSE(f.acClearREcent->isEnabled());
}

TEST_F(FilesTest, TheUsbPageBrowsesTheChosenVolume)
{
    QTemporaryDir stick;
    QTemporaryDir card;
    uitest::writeFileBytes(QDir(stick.path()).filePath(QStringLiteral("Travel.lwke")), "x");
    uitest::writeFileBytes(QDir(card.path()).filePath(QStringLiteral("Card.lwke")), "x");
    QStringList volumes{stick.path(), card.path()};
    makeForm(&opener);
    TfrmFiles& f = files();
    // The injected lister stands in for the system's volumes, and the lambda reads the vector by
    // reference so that clearing it later takes effect.
    f.SetVolumeLister([&volumes] { return volumes; });
    showPage(fpUSB);
    EXPECT_EQ(f.lblLocation->text(), QStringLiteral("USB Storage Device"));
    EXPECT_EQ(f.CurrentLocation(), TFileLocation::flUSB);
    EXPECT_EQ(f.cbVolume->count(), 2);
    EXPECT_EQ(rowsOf(f.UsbPage->List), QStringList{"Travel.lwke"});

    // The page stays on its volume.
    typePath(*f.UsbPage, card.path());
    // A path on another volume is ignored, and the page stays on the first volume, compared after
    // QDir::cleanPath.
    EXPECT_EQ(f.UsbPage->Folder(), QDir::cleanPath(stick.path()));
    f.cbVolume->setCurrentIndex(1);
    // QComboBox::setCurrentIndex does not emit activated, so the test emits it itself to switch
    // volumes the way a user choice would.
    emit f.cbVolume->activated(1);
    EXPECT_EQ(rowsOf(f.UsbPage->List), QStringList{"Card.lwke"});

    // New names the location; the file is a USB file.
    answerNewFile(QStringLiteral("Spare"), [](TfrmNewFile& dialog) {
        EXPECT_EQ(dialog.lblLocation->text(), QStringLiteral("USB Storage Device"));
    });
    f.acNew->trigger();
    EXPECT_EQ(rowsOf(f.UsbPage->List), (QStringList{"Card.lwke", "Spare.lwke"}));
    ASSERT_TRUE(chooseRow(QStringLiteral("Spare.lwke")));
    f.btnOpen->click();
    ASSERT_NE(form->CurrentView, nullptr);
    EXPECT_EQ(form->CurrentView->CurFile.Location, TFileLocation::flUSB);
    // The new file is written onto the volume chosen and opens as a USB file.
    EXPECT_EQ(form->CurrentView->CurFile.DisplayFileName, QDir(card.path()).filePath(QStringLiteral("Spare.lwke")));

    // A volume that went away leaves the page without a folder and its actions off.
    form->TabControl1->setCurrentIndex(0);
    volumes.clear();
    // After refreshing with no volumes, the page lists nothing and New and Import are turned off.
    f.acRefresh->trigger();
    EXPECT_EQ(f.UsbPage->List->count(), 0);
    EXPECT_FALSE(f.acNew->isEnabled());
    EXPECT_FALSE(f.acImportFile->isEnabled());
}

TEST_F(FilesTest, UniqueNamesLookAtTheRowsOfTheLocationsPage)
{
    makeDocument(QStringLiteral("Family.lwke"));
    makeDocument(QStringLiteral("Family(2).lwke"));
    makeForm(&opener);
    // Only the page's rows count, not the folder "/x". "Family.lwke" is taken, so "(2)" is tried;
    // "Family(2).lwke" is taken as well, so "(3)" is appended to that, which gives "Family(2)(3)".
    EXPECT_EQ(files().GetUniqueExists(TFileLocation::flLocal, QStringLiteral("/x/Family.lwke")),
              QStringLiteral("/x/Family(2)(3).lwke"));
    EXPECT_EQ(files().GetUniqueExists(TFileLocation::flLocal, QStringLiteral("/x/Other.lwke")),
              QStringLiteral("/x/Other.lwke"));
    // A location without a page has no rows to avoid.
    EXPECT_EQ(files().GetUniqueExists(TFileLocation::flDropbox, QStringLiteral("Family.lwke")),
              QStringLiteral("Family.lwke"));
}
