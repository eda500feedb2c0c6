// The view's commands driven through its actions over the fixture database, as the user runs them: the list, the
// tree, favourites, the recycle bin and search results, two tabs, the access policy and the modified state.

#include "ViewCommandsFixture.h"
#include "formats/FileTypes.h"
#include "model/Clock.h"
#include "model/Info2Item.h"
#include "ui/DetailsPanel.h"
#include "ui/EntryDragDrop.h"
#include "ui/TanPopup.h"
#include "ui/frmAutoCompleteOverlay.h"

#include <QFileInfo>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

using MainViewCommandsTest = ViewCommandsTest;

// Outside the bin, Delete moves the row into the bin without a question, drops the selection and
// marks the database modified; inside the bin every Delete asks, and only Yes destroys the entry.
TEST_F(MainViewCommandsTest, DeletingAsksNothingOutsideTheBinAndDestroysAfterTheQuestionInIt)
{
    open();
    showFolder(item("Alpha"));
    TInfo2Item* mail = item("Mail");
    ASSERT_TRUE(selectRow(mail));
    // An unchanged database has nothing to save, so Save stays off until the first change.
    EXPECT_FALSE(enabled("acSaveList"));
    ASSERT_TRUE(trigger("acDeleteEntry"));
    EXPECT_TRUE(messageTexts().isEmpty());
    EXPECT_EQ(trashed("Mail"), mail);
    EXPECT_FALSE(listed(mail));
    EXPECT_EQ(browser().ActiveItem(), nullptr);
    EXPECT_TRUE(view->FModified);
    EXPECT_TRUE(enabled("acSaveList"));

    showTrash();
    ASSERT_TRUE(selectRow(mail));
    // The fixture answers the next question with No, so this Delete keeps the entry in the bin.
    dialogs.answers.push_back(mrNo);
    ASSERT_TRUE(trigger("acDeleteEntry"));
    EXPECT_EQ(trashed("Mail"), mail); // No keeps it
    dialogs.answers.push_back(mrYes);
    ASSERT_TRUE(trigger("acDeleteEntry"));
    // Both Deletes in the bin asked, so the same warning is recorded twice, once for No and once
    // for Yes.
    EXPECT_EQ(messageTexts(), QStringList(2, "Do you really want to delete permanently the selected items?"));
    EXPECT_EQ(dialogs.messages.last().kind, mtWarning);
    // The fixture's depth counter reads two while the question is open and is back at zero once
    // the command ends.
    EXPECT_EQ(dialogs.messages.last().depthWhileOpen, 2);
    EXPECT_EQ(trashed("Mail"), nullptr);
    EXPECT_EQ(depth.value(), 0);
}

TEST_F(MainViewCommandsTest, CheckedRowsAreDeletedAndRestoredTogether)
{
    open();
    showFolder(item("Alpha"));
    // Edit mode is turned on before the rows are checked through the list model.
    ASSERT_TRUE(trigger("acEditMode"));
    TEntryListModel& model = *browser().ListModel();
    for (const char* id : {"Mail", "Me"})
        model.setData(model.index(model.RowOf(item(id))), Qt::Checked, Qt::CheckStateRole);
    // A click on a check box also makes its row the current one; the checked rows are what is deleted.
    ASSERT_TRUE(selectRow(item("Mail")));
    ASSERT_TRUE(trigger("acDeleteEntry"));
    // Three: the entry the fixture already keeps in the bin, plus Mail and Me.
    EXPECT_EQ(db().TrashCan.Count(), 3);
    EXPECT_FALSE(item("Mail"));
    // A row that was not checked stays where it was.
    EXPECT_TRUE(item("Visa card"));

    showTrash();
    // Restore All sends each entry back to the folder it came from: Mail to Alpha, and the
    // fixture's binned entry to the top level.
    ASSERT_TRUE(trigger("acRestoreAll"));
    EXPECT_TRUE(db().TrashCan.IsEmpty());
    EXPECT_EQ(item("Mail")->Collection(), &item("Alpha")->SubItems());
    EXPECT_EQ(item("Old bank")->Collection(), &db().Passwords);
    // After Restore All the bin's list shows no rows.
    EXPECT_EQ(browser().ListModel()->ItemRowCount(), 0);
}

TEST_F(MainViewCommandsTest, RestoringAfterTheFolderIsGoneGoesToTheTopLevel)
{
    open();
    TInfo2Item* deep = item("deep one");
    showFolder(item("Sub"));
    ASSERT_TRUE(selectRow(deep));
    ASSERT_TRUE(trigger("acDeleteEntry"));
    // The folder follows into the bin through the tree's Delete, and is deleted there for good.
    showFolder(item("Sub"));
    // Sub goes into the bin through the tree's Delete and leaves the tree; its entry deep one was
    // already binned on its own.
    ASSERT_TRUE(trigger("acDeleteFolder"));
    EXPECT_FALSE(browser().TreeModel()->FindFolderNode(trashed("Sub")->FingerPrint()).isValid());
    showTrash();
    ASSERT_TRUE(selectRow(trashed("Sub")));
    // Yes to the question destroys the folder, so deep one's old parent no longer exists.
    dialogs.answers.push_back(mrYes);
    ASSERT_TRUE(trigger("acDeleteEntry"));
    ASSERT_TRUE(selectRow(deep));
    ASSERT_TRUE(trigger("acRestoreFromBin"));
    // With no folder left to return to, Restore puts the entry at the top level and marks the
    // database modified.
    EXPECT_EQ(deep->Collection(), &db().Passwords);
    EXPECT_TRUE(view->FModified);
}

TEST_F(MainViewCommandsTest, AFolderPastesIntoItsParentWithANewNameButNotIntoItsOwnSubfolder)
{
    open();
    showFolder(nullptr);
    ASSERT_TRUE(selectRow(item("Alpha")));
    // Nothing has been copied yet, so Paste is off.
    EXPECT_FALSE(enabled("acPasteEntry"));
    ASSERT_TRUE(trigger("acCopyEntry"));
    // Copy leaves no row selected.
    EXPECT_EQ(browser().ActiveItem(), nullptr);
    showFolder(item("Sub"));
    // Pasting Alpha into its own subfolder Sub adds nothing: Sub keeps its single entry and the
    // database stays unmodified.
    ASSERT_TRUE(trigger("acPasteEntry"));
    EXPECT_EQ(item("Sub")->SubItems().Count(), 1);
    EXPECT_FALSE(view->FModified);
    // The paste used the list up.
    EXPECT_FALSE(enabled("acPasteEntry"));

    showFolder(nullptr);
    ASSERT_TRUE(selectRow(item("Alpha")));
    ASSERT_TRUE(trigger("acCopyEntry"));
    // Pasting into the same top level names the copy "Alpha (2)", copies all four children and
    // adds the copy's node to the tree.
    ASSERT_TRUE(trigger("acPasteEntry"));
    TInfo2Item* copy = item("Alpha (2)");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->SubItems().Count(), 4);
    EXPECT_TRUE(browser().TreeModel()->FindNodeByData({&copy->SubItems(), 0}).isValid());
    EXPECT_TRUE(listed(copy));
    EXPECT_TRUE(view->FModified);
}

TEST_F(MainViewCommandsTest, CutEntriesMoveWithinATabButNotIntoAnother)
{
    open();
    // A second view on another fixture file stands for a second tab.
    std::unique_ptr<TMainView> other = openView(writeFixture(QStringLiteral("other.lwkd")));
    showFolder(item("Alpha"));
    ASSERT_TRUE(selectRow(item("Mail")));
    ASSERT_TRUE(trigger("acCutEntry"));

    showFolder(item("beta", other.get()), other.get());
    // Pasting a cut into the other tab is refused with a message; Mail stays in Alpha and the
    // other database stays empty and unmodified.
    ASSERT_TRUE(trigger("acPasteEntry", other.get()));
    EXPECT_EQ(messageTexts(), QStringList("Moving of entries from one file to another is not allowed.\n"
                                          "Please use the Copy function."));
    EXPECT_EQ(item("Mail")->Collection(), &item("Alpha")->SubItems());
    EXPECT_EQ(item("beta", other.get())->SubItems().Count(), 0);
    EXPECT_FALSE(other->FModified);

    showFolder(item("beta"));
    // The cut list is still there after the refusal, and pasting in the source tab moves Mail into
    // beta.
    ASSERT_TRUE(trigger("acPasteEntry"));
    EXPECT_EQ(item("Mail")->Collection(), &item("beta")->SubItems());
    EXPECT_TRUE(listed(item("Mail")));
}

TEST_F(MainViewCommandsTest, CopiesPasteAcrossTabs)
{
    open();
    std::unique_ptr<TMainView> other = openView(writeFixture(QStringLiteral("other.lwkd")));
    showFolder(item("Alpha"));
    ASSERT_TRUE(selectRow(item("Mail")));
    ASSERT_TRUE(trigger("acCopyEntry"));
    showFolder(item("beta", other.get()), other.get());
    ASSERT_TRUE(trigger("acPasteEntry", other.get()));
    // The copy keeps its name and password; only the target tab becomes modified.
    TInfo2Item* copy = item("beta", other.get())->SubItems().First();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->ID, QStringLiteral("Mail"));
    EXPECT_EQ(copy->GetPass(), QStringLiteral("s3cret"));
    EXPECT_TRUE(other->FModified);
    EXPECT_FALSE(view->FModified);
    // Closing the source's database empties the clipboard.
    ASSERT_TRUE(selectRow(item("Mail")));
    ASSERT_TRUE(trigger("acCopyEntry"));
    EXPECT_TRUE(other->action(QStringLiteral("acPasteEntry"))->isEnabled());
    view->ClosePasswordFile();
    // The other view's actions are refreshed explicitly before its Paste state is read.
    other->UpdateActions();
    EXPECT_FALSE(other->action(QStringLiteral("acPasteEntry"))->isEnabled());
}

TEST_F(MainViewCommandsTest, NewEntriesTakeTheirClassDefaultsAndCancelLeavesNothing)
{
    open();
    // The clock is fixed at day 46100.5, so the expiry dates of the new entries can be checked
    // exactly.
    TClock::SetTestTime(46100.5);
    showFolder(item("beta"));
    answerDialog();
    ASSERT_TRUE(trigger("acNewCreditCard"));
    answerDialog();
    ASSERT_TRUE(trigger("acNewPassword"));
    // The identity dialog is rejected, so beta ends with only the card and the password.
    answerDialog(QDialog::Rejected);
    ASSERT_TRUE(trigger("acNewIdentity"));
    TClock::ClearTestTime();
    const TInfo2Items& beta = item("beta")->SubItems();
    ASSERT_EQ(beta.Count(), 2);
    EXPECT_EQ(beta[0]->ID, QStringLiteral("New Credit Card"));
    // A credit card expires 365 days after it is created: 46100.5 + 365 = 46465.5; a password gets
    // no expiry.
    EXPECT_DOUBLE_EQ(beta[0]->EDate, 46100.5 + 365);
    EXPECT_EQ(beta[1]->ID, QStringLiteral("New Password"));
    EXPECT_DOUBLE_EQ(beta[1]->EDate, NoExpiryDate);
    // The last entry that was created becomes the active row.
    EXPECT_EQ(browser().ActiveItem(), beta[1]);
    EXPECT_TRUE(view->FModified);
    // All three commands opened the same dialog, the rejected one included.
    EXPECT_EQ(dialogs.dialogNames, QStringList(3, "frmNewModPassword"));
}

TEST_F(MainViewCommandsTest, NewFoldersAppearInTheTree)
{
    open();
    showFolder(item("Alpha"));
    // A rejected folder dialog creates nothing and leaves the database unmodified.
    answerDialog(QDialog::Rejected);
    ASSERT_TRUE(trigger("acNewFolder"));
    EXPECT_FALSE(item("New Folder"));
    EXPECT_FALSE(view->FModified);
    answerDialog();
    ASSERT_TRUE(trigger("acNewFolder"));
    TInfo2Item* folder = item("New Folder");
    ASSERT_TRUE(folder);
    // The new folder goes into the folder shown and gets its own tree node, while Alpha stays the
    // collection shown.
    EXPECT_EQ(folder->Collection(), &item("Alpha")->SubItems());
    EXPECT_TRUE(browser().TreeModel()->FindNodeByData({&folder->SubItems(), 0}).isValid());
    EXPECT_EQ(browser().ActiveCollection(), &item("Alpha")->SubItems());
    EXPECT_TRUE(view->FModified);
}

TEST_F(MainViewCommandsTest, EditingMarksModifiedOnlyOnSave)
{
    open();
    showFolder(item("Alpha"));
    TInfo2Item* mail = item("Mail");
    ASSERT_TRUE(selectRow(mail));
    // Opening the editor counts as a use even when it is cancelled; only an accepted edit marks
    // the database modified.
    const int uses = mail->UsageCount;
    answerDialog(QDialog::Rejected);
    ASSERT_TRUE(trigger("acEdit"));
    EXPECT_FALSE(view->FModified);
    EXPECT_EQ(mail->UsageCount, uses + 1);
    answerDialog();
    ASSERT_TRUE(trigger("acEdit"));
    EXPECT_TRUE(view->FModified);
    EXPECT_EQ(browser().ActiveItem(), mail);
}

TEST_F(MainViewCommandsTest, TheTanPopupListsOnlyUnusedTans)
{
    // Mail gets three TANs, and the first is marked used.
    open([](BrowserFixture& f) {
        for (const char* value : {"111", "222", "333"})
            f.mail->TANs().Add()->SetValue(QString::fromLatin1(value));
        f.mail->TANs()[0]->Used = 45000;
    });
    showFolder(item("Alpha"));
    ASSERT_TRUE(selectRow(item("Mail")));
    EXPECT_TRUE(browser().pnlDetails->btnTANs->isEnabled());
    view->btnTANClick();
    auto* popup = view->findChild<TTanPopup*>();
    ASSERT_TRUE(popup);
    // Only the two unused TANs are offered; each is numbered by its position counted from one, so
    // "222" is "#2".
    EXPECT_EQ(popup->cbTANs->count(), 2);
    EXPECT_EQ(popup->cbTANs->currentText(), QStringLiteral("#2 - 222"));
    popup->btnCopyTAN->click();
    // The clipboard gets the bare value, without the number prefix.
    EXPECT_EQ(platform.clipboard.current, QStringLiteral("222"));
    EXPECT_EQ(form->statusLabel()->text(), QStringLiteral("TAN copied into Clipboard."));
    view->btnTANClick();
    // Marking uses the selected TAN, "222", and this marks the database modified.
    popup->btnMarkTAN->click();
    EXPECT_TRUE(view->FModified);
    view->btnTANClick();
    ASSERT_EQ(popup->cbTANs->count(), 1);
    EXPECT_EQ(popup->cbTANs->itemText(0), QStringLiteral("#3 - 333"));
    // With the marked TAN used, the first unused one is the active TAN again.
    EXPECT_EQ(popup->cbTANs->currentIndex(), 0);
}

TEST_F(MainViewCommandsTest, CopyingAUserNameOfSpacesCopiesNothing)
{
    // Me's login is three spaces; Mail keeps its login "alice".
    open([](BrowserFixture& f) { f.me->SetLogin(QStringLiteral("   ")); });
    platform.clipboard.current = QStringLiteral("before");
    showFolder(item("Alpha"));
    ASSERT_TRUE(selectRow(item("Mail")));
    ASSERT_TRUE(trigger("acCopyUserName"));
    EXPECT_EQ(platform.clipboard.current, QStringLiteral("alice"));
    EXPECT_EQ(form->statusLabel()->text(), QStringLiteral("User name copied into Clipboard."));
    form->statusLabel()->clear();
    platform.clipboard.current = QStringLiteral("before");
    ASSERT_TRUE(selectRow(item("Me")));
    ASSERT_TRUE(trigger("acCopyUserName"));
    // A login of spaces leaves the clipboard as it was and writes no status text.
    EXPECT_EQ(platform.clipboard.current, QStringLiteral("before"));
    EXPECT_TRUE(form->statusLabel()->text().isEmpty());
}

TEST_F(MainViewCommandsTest, CustomFieldsAndUrlsAreHandedOut)
{
    open();
    showFolder(item("Alpha"));
    ASSERT_TRUE(selectRow(item("Mail")));
    const int uses = item("Mail")->UsageCount;
    view->btnCustomFieldsClick();
    // Mail's one custom field gives the menu one item, and triggering it copies the field's value.
    auto* menu = view->findChild<QMenu*>(QStringLiteral("pmCustomFields"));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    menu->actions()[0]->trigger();
    EXPECT_EQ(platform.clipboard.current, QStringLiteral("4711"));
    ASSERT_TRUE(trigger("acCopyPassword"));
    EXPECT_EQ(platform.clipboard.current, QStringLiteral("s3cret"));
    ASSERT_TRUE(trigger("acOpenURL"));
    // The address reaches the opener unchanged, query and fragment included.
    EXPECT_EQ(platform.urlOpener.opened, QStringList("https://mail.example/login?user=x#frag"));
    EXPECT_EQ(item("Mail")->UsageCount, uses + 2); // the two copies; opening an address is no use
}

TEST_F(MainViewCommandsTest, APolicyRefusesWithItsMessageAndChangesNothing)
{
    open([](BrowserFixture& f) {
        // The policy's rights leave out deleting; the copy of the user name is refused as well,
        // with the server's message.
        f.db.AccessPolicy = true;
        f.db.AccessRights = arRead | arModify | arAdd | arUse | arSave;
    });
    // Only whether the file exists is recorded, and the last check needs it to be there.
    const QByteArray before = QFile(path).exists() ? QByteArray("x") : QByteArray();
    showFolder(item("Alpha"));
    ASSERT_TRUE(selectRow(item("Mail")));
    ASSERT_TRUE(trigger("acDeleteEntry"));
    ASSERT_TRUE(trigger("acCopyUserName"));
    EXPECT_EQ(messageTexts(),
              QStringList({"Deleting of passwords is disabled.", "This feature is disabled by the Lockwell Server."}));
    EXPECT_EQ(item("Mail")->Collection(), &item("Alpha")->SubItems());
    EXPECT_TRUE(platform.clipboard.current.isEmpty());
    // The top level may not lose entries by Cut either: the command ends without a word.
    showFolder(nullptr);
    ASSERT_TRUE(selectRow(item("zeta")));
    ASSERT_TRUE(trigger("acCutEntry"));
    // The refused cut adds no third message.
    EXPECT_EQ(messageTexts().size(), 2);
    // The cut was refused, so there is nothing to paste.
    EXPECT_FALSE(enabled("acPasteEntry"));
    EXPECT_FALSE(view->FModified);
    EXPECT_FALSE(before.isEmpty());
}

TEST_F(MainViewCommandsTest, FavouritesAreAddedAndRemoved)
{
    open();
    showFolder(item("Alpha"));
    ASSERT_TRUE(selectRow(item("Me")));
    ASSERT_TRUE(trigger("acAddToFavorites"));
    // Add is off once the row is already a favourite.
    EXPECT_FALSE(enabled("acAddToFavorites"));
    // A new favourite's fingerprint is appended at the end of the list.
    EXPECT_EQ(db().Favorites.last(), item("Me")->FingerPrint());
    EXPECT_TRUE(view->FModified);

    // Mail is a favourite in the fixture; removing it takes it off the list and out of the
    // favourites view, and Me stays.
    showFavorites();
    ASSERT_TRUE(selectRow(item("Mail")));
    ASSERT_TRUE(trigger("acRemoveFromFavorites"));
    EXPECT_FALSE(db().Favorites.contains(item("Mail")->FingerPrint()));
    EXPECT_FALSE(listed(item("Mail")));
    EXPECT_TRUE(listed(item("Me")));
}

TEST_F(MainViewCommandsTest, EntriesFoundBySearchAreDeleted)
{
    open();
    browser().edtSearch->setText(QStringLiteral("deep"));
    // The search timer's handler is called directly, and the test waits until the search has
    // finished.
    browser().TimerSearchTimer();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !browser().SearchRunning(); }));
    TInfo2Item* deep = item("deep one");
    ASSERT_TRUE(selectRow(deep));
    // Nothing can be pasted into search results.
    EXPECT_FALSE(enabled("acPasteEntry"));
    ASSERT_TRUE(trigger("acDeleteEntry"));
    EXPECT_EQ(trashed("deep one"), deep);
    EXPECT_FALSE(listed(deep));
    // After the delete the browser still shows search results.
    EXPECT_TRUE(browser().SearchMode());
}

TEST_F(MainViewCommandsTest, RowsDroppedOnAFolderMoveThere)
{
    open();
    showFolder(item("Alpha"));
    TDatabaseBrowser& b = browser();
    // The centre of beta's tree node is a drop target for beta's items, while the recycle bin's
    // node is none.
    const QRect betaNode = b.trvLeftTreeView->visualRect(b.TreeModel()->FindNodeByData({&item("beta")->SubItems(), 0}));
    EXPECT_EQ(b.DragDrop->DropTarget(b.trvLeftTreeView->viewport(), betaNode.center()), &item("beta")->SubItems());
    const QRect trashNode = b.trvLeftTreeView->visualRect(b.TreeModel()->RecycleBinIndex());
    EXPECT_EQ(b.DragDrop->DropTarget(b.trvLeftTreeView->viewport(), trashNode.center()), nullptr);
    const QRect subRow = b.MainList->visualRect(b.ListModel()->index(b.ListModel()->RowOf(item("Sub"))));
    // A folder's row in the list is a drop target for that folder.
    EXPECT_EQ(b.DragDrop->DropTarget(b.MainList->viewport(), subRow.center()), &item("Sub")->SubItems());

    ASSERT_TRUE(selectRow(item("Mail")));
    // The drop is signalled directly as a real drop would, and Mail moves into Sub and leaves
    // Alpha's list.
    emit b.DragDrop->dropped(&item("Sub")->SubItems());
    emit b.DragDrop->dragEnded();
    EXPECT_EQ(item("Mail")->Collection(), &item("Sub")->SubItems());
    EXPECT_FALSE(listed(item("Mail")));
    EXPECT_FALSE(enabled("acPasteEntry"));
    EXPECT_TRUE(view->FModified);
}

TEST_F(MainViewCommandsTest, SaveFollowsTheModifiedStateAndAutoSaveSavesAfterTheEvent)
{
    open();
    showFolder(item("Alpha"));
    ASSERT_TRUE(selectRow(item("Me")));
    ASSERT_TRUE(trigger("acAddToFavorites"));
    EXPECT_TRUE(enabled("acSaveList"));
    ASSERT_TRUE(trigger("acSaveList"));
    EXPECT_FALSE(enabled("acSaveList"));
    EXPECT_FALSE(view->FModified);

    // With AutoSave on, a change queues a save that runs once the event loop turns.
    settings->AutoSave = true;
    ASSERT_TRUE(selectRow(item("Mail")));
    ASSERT_TRUE(trigger("acDeleteEntry"));
    EXPECT_TRUE(view->FModified); // queued, not yet written
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->FModified);
    TCurFile file = localFile(path);
    // The file is read back from disk to check that it holds both the deleted entry and the
    // earlier favourite.
    std::unique_ptr<TPassFile> saved = OpenDatabase(file, Password, nullptr);
    EXPECT_TRUE(find(saved->TrashCan, QStringLiteral("Mail")));
    EXPECT_EQ(saved->Favorites.last(), item("Me")->FingerPrint());
}

TEST_F(MainViewCommandsTest, EmptyingTheBinAsksWithTheCount)
{
    open();
    EXPECT_TRUE(enabled("acEmptyRecyleBin"));
    dialogs.answers.push_back(mrYes);
    ASSERT_TRUE(trigger("acEmptyRecyleBin"));
    // The fixture's bin holds one entry, so the question gives the count as 1.
    EXPECT_EQ(messageTexts(), QStringList("Do you really want to delete permanently the 1 items?"));
    EXPECT_TRUE(db().TrashCan.IsEmpty());
    EXPECT_FALSE(enabled("acEmptyRecyleBin"));
    EXPECT_TRUE(view->FModified);
}

TEST_F(MainViewCommandsTest, PopupsOfferTheCommandsOfTheListShown)
{
    open();
    TDatabaseBrowser& b = browser();
    // After the popup is prepared, only its visible actions that are not separators are listed, in
    // menu order.
    auto shown = [&](QMenu* menu) {
        b.PreparePopup(menu);
        QStringList names;
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator())
                names << a->objectName();
        return names;
    };
    showFolder(item("Alpha"));
    ASSERT_TRUE(selectRow(item("Me")));
    EXPECT_EQ(shown(b.pmList),
              QStringList({"acEdit", "acCopyEntry", "acCutEntry", "acDeleteEntry", "miListNew", "acAddToFavorites"}));
    showTrash();
    ASSERT_TRUE(selectRow(trashed("Old bank")));
    // In the bin the list's menu adds the restore commands and drops New and Add to Favourites.
    EXPECT_EQ(shown(b.pmList), QStringList({"acRestoreFromBin", "acRestoreAll", "acEdit", "acCopyEntry", "acCutEntry",
                                            "acDeleteEntry"}));
    showFolder(item("Alpha"));
    // The tree's menu for a folder.
    EXPECT_EQ(shown(b.pmTree),
              QStringList({"acFolderProperties", "acDeleteFolder", "acNewFolder", "acEmptyRecyleBin"}));
}

} // namespace

namespace {

TEST_F(MainViewCommandsTest, AutoCompleteTypesAtThePointChosenOnTheOverlay)
{
    open();
    showFolder(item("Alpha"));
    TInfo2Item* mail = item("Mail");
    ASSERT_TRUE(selectRow(mail));
    const int uses = mail->UsageCount;
    // The handler checks the Cancel caption, picks the point (40, 50) on the overlay and closes it
    // with that result.
    dialogs.dialogHandlers.push_back([](QDialog& dialog) {
        auto& overlay = dynamic_cast<TfrmAutoCompleteOverlay&>(dialog);
        EXPECT_EQ(overlay.findChild<QPushButton*>(QStringLiteral("btnCancel"))->text(), QStringLiteral("Cancel (Esc)"));
        overlay.choose(QPoint(40, 50));
        return overlay.result();
    });
    // The action is hidden in this version (and so cannot fire); its command runs as it would.
    view->Commands().acAutoCompleteExecute(false);
    // The overlay was shown once, and its handler was used up.
    EXPECT_TRUE(dialogs.dialogHandlers.empty());
    // The fake input records a press at the chosen point; on failure all recorded events are
    // printed.
    EXPECT_TRUE(platform.input.events.contains(QStringLiteral("press 40 50")))
        << platform.input.events.join(' ').toStdString();
    EXPECT_EQ(mail->UsageCount, uses + 1);
    // The main form is visible again after the typing.
    EXPECT_TRUE(form->isVisible());

    // Cancelled on the overlay, nothing is typed.
    platform.input.events.clear();
    // This time the overlay is rejected: nothing is typed and no use is counted.
    dialogs.dialogHandlers.push_back([](QDialog&) { return int(QDialog::Rejected); });
    view->Commands().acAutoCompleteExecute(false);
    EXPECT_TRUE(platform.input.events.isEmpty());
    EXPECT_EQ(mail->UsageCount, uses + 1);
}

TEST_F(MainViewCommandsTest, ANewDocumentFirstConvertsTheDatabaseToAContainer)
{
    open();
    showFolder(item("beta"));
    // Cancel on the conversion question leaves the file as it is.
    dialogs.answers.push_back(mrCancel);
    ASSERT_TRUE(trigger("acNewDocument"));
    EXPECT_EQ(view->CurFile.FileType, ftLWKD);

    // Yes converts the file; the file dialog then returns an empty name, so no document is added.
    dialogs.answers.push_back(mrYes);
    dialogs.fileAnswers.push_back(QString()); // the document's file is not chosen after all
    ASSERT_TRUE(trigger("acNewDocument"));
    // The container is written under the same name with the container extension, and the view
    // switches to it.
    const QString container = home.filePath(QStringLiteral("family.lwke"));
    EXPECT_EQ(view->CurFile.FileType, ftLWKE);
    EXPECT_EQ(view->CurFile.LocalFileName, container);
    EXPECT_EQ(messageTexts().last(),
              QStringLiteral("The database \"%1\" has been succesfully converted.").arg(container));
    // The original file is kept after the conversion.
    EXPECT_TRUE(QFileInfo::exists(path));
    TCurFile file = localFile(container);
    // Opening the container on its own finds the converted entries.
    std::unique_ptr<TPassFile> reopened = OpenDatabase(file, Password, nullptr);
    EXPECT_TRUE(find(reopened->Passwords, QStringLiteral("Mail")));
    EXPECT_EQ(file.FileType, ftLWKE);
    EXPECT_TRUE(item("beta")->SubItems().IsEmpty());
}

} // namespace
