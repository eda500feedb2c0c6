// The view's Synchronize command through the window with two open tabs: choosing the partner, the rows and their
// buttons, the run that saves both files, the merge report, and a run whose save fails.

#include "DialogDriver.h"
#include "MainFormFixture.h"
#include "formats/DocumentBytes.h"
#include "formats/FileRecord.h"
#include "model/Info2Item.h"
#include "support/SampleDatabase.h"
#include "ui/MainView.h"
#include "ui/frmSelectSync.h"
#include "ui/frmSyncFiles.h"
#include "ui/frmSyncReport.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// Both files share one password, so openTab and reopen can decrypt either of them with it.
const QString Password = QStringLiteral("both the same");

// Returns empty bytes when the file cannot be opened, so a missing file compares as empty.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The button `name` ("toolbuttonleft", "toolbuttonmiddle", "toolbuttonright") of row `row`.
QPushButton* rowButton(TfrmSyncFiles& form, int row, const char* name)
{
    // The row's buttons sit in the item widget set on lbPasswords; a row without such a widget
    // gives null.
    QWidget* widget = form.lbPasswords->itemWidget(form.lbPasswords->item(row));
    return widget ? widget->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
}

class SynchronizeCommandTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        settings->BackuponOpen = false;
        makeForm();
        // The right tab opens first, so the left tab ends up current and is the base file that
        // scriptChooseRight expects.
        writeFiles();
        rightView = &openTab(rightPath);
        leftView = &openTab(leftPath);
    }

    // The two database files of the run, at leftPath and rightPath.
    virtual void writeFiles()
    {
        TPassFile left;
        TInfo2Item* web = left.Passwords.Add();
        web->IsGroup = true;
        web->ID = QStringLiteral("Web");
        TInfo2Item* onlyLeft = web->SubItems().Add();
        onlyLeft->ID = QStringLiteral("OnlyLeft");
        onlyLeft->SetPass(QStringLiteral("left secret"));
        TPassFile right;
        right.Passwords.Add()->ID = QStringLiteral("OnlyRight");
        leftPath = writeDatabase(left, home.filePath(QStringLiteral("left.lwkd")), Password);
        rightPath = writeDatabase(right, home.filePath(QStringLiteral("right.lwkd")), Password);
    }

    TMainView& openTab(const QString& path)
    {
        // The database is decrypted first. Then a tab for the file is made current, so CurrentView
        // is that tab's view when the database is handed over.
        TCurFile file = localFile(path);
        std::unique_ptr<TPassFile> database = OpenDatabase(file, Password, nullptr);
        form->TabControl1->setCurrentWidget(form->InitializeTab(file));
        TMainView& view = *form->CurrentView;
        EXPECT_TRUE(view.OpenPasswordFile(file, std::move(database)));
        form->TabControl1Change();
        return view;
    }

    // Decrypts the file from disk again, apart from any open view, to show what was saved.
    std::unique_ptr<TPassFile> reopen(const QString& path)
    {
        TCurFile file = localFile(path);
        return OpenDatabase(file, Password, nullptr);
    }

    // Answers the partner dialog by choosing the right database.
    void scriptChooseRight()
    {
        dialogs.dialogHandlers.push_back([this](QDialog& dialog) {
            auto& select = dynamic_cast<TfrmSelectSync&>(dialog);
            dialogtest::showActive(select);
            // The base file's text starts with its path followed by a newline.
            EXPECT_TRUE(select.lbiBaseFile->text().startsWith(leftPath + u'\n'));
            EXPECT_FALSE(select.FButtonOK->isEnabled());
            // The first file, then the header, then the one candidate.
            EXPECT_EQ(select.lbFiles->count(), 4);
            // With one other tab open, the candidate sits at row 3; selecting the base file keeps
            // OK disabled, and only the candidate enables it.
            QListWidgetItem* candidate = select.lbFiles->item(3);
            EXPECT_TRUE(candidate->text().contains(QStringLiteral("right.lwkd")));
            EXPECT_TRUE(candidate->text().contains(QStringLiteral("Size:")));
            select.lbFiles->setCurrentItem(select.lbiBaseFile);
            EXPECT_FALSE(select.FButtonOK->isEnabled());
            select.lbFiles->setCurrentItem(candidate);
            EXPECT_TRUE(select.FButtonOK->isEnabled());
            return dialogtest::clickSave(select);
        });
    }

    // Triggering on the left view makes the left file the base and the right file its partner.
    void synchronize() { leftView->action(QStringLiteral("acSynchronize"))->trigger(); }

    QString leftPath;
    QString rightPath;
    TMainView* leftView = nullptr;
    TMainView* rightView = nullptr;
};

TEST_F(SynchronizeCommandTest, ARunSavesBothFilesAndReportsEveryChange)
{
    ASSERT_TRUE(leftView->action(QStringLiteral("acSynchronize"))->isEnabled());
    scriptChooseRight();
    const QString reportPath = home.filePath(QStringLiteral("report.txt"));
    QString shownReport;
    dialogs.dialogHandlers.push_back([&](QDialog& dialog) {
        auto& sync = dynamic_cast<TfrmSyncFiles&>(dialog);
        dialogtest::showActive(sync);
        EXPECT_EQ(sync.lblFileLeft->text(), leftPath);
        EXPECT_EQ(sync.lblFileRight->text(), rightPath);
        EXPECT_EQ(sync.lbPasswords->count(), 2);
        EXPECT_TRUE(sync.lblEquals->isHidden());
        EXPECT_TRUE(sync.btnOK->isEnabled());
        // The left-only row proposes "Add +>"; pressing its "Delete" button changes the action.
        QPushButton* add = rowButton(sync, 0, "toolbuttonright");
        QPushButton* remove = rowButton(sync, 0, "toolbuttonleft");
        EXPECT_TRUE(add && add->isChecked());
        EXPECT_EQ(add->text(), QStringLiteral("Add +>"));
        remove->click();
        EXPECT_TRUE(remove->isChecked());
        EXPECT_FALSE(add->isChecked());
        EXPECT_EQ(rowButton(sync, 1, "toolbuttonleft")->text(), QStringLiteral("<+ Add"));
        EXPECT_TRUE(rowButton(sync, 1, "toolbuttonleft")->isChecked());
        // OK applies every row. Once both sides match, the rows are gone, lblEquals shows and OK
        // turns off.
        sync.btnOK->click();
        // Both sides agree now.
        EXPECT_EQ(sync.lbPasswords->count(), 0);
        EXPECT_FALSE(sync.lblEquals->isHidden());
        EXPECT_FALSE(sync.btnOK->isEnabled());
        sync.btnCancel->click();
        return sync.result();
    });
    dialogs.dialogHandlers.push_back([&](QDialog& dialog) {
        auto& report = dynamic_cast<TfrmSyncReport&>(dialog);
        dialogtest::showActive(report);
        shownReport = report.memReport->toPlainText();
        // The file answer is queued before the click, so the save prompt returns reportPath.
        dialogs.fileAnswers.push_back(reportPath);
        report.btnSaveReport->click();
        return dialogtest::clickSave(report);
    });
    synchronize();
    EXPECT_TRUE(dialogs.dialogHandlers.empty());
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();
    EXPECT_EQ(depth.value(), 0);

    // The left file gets 2 changes: OnlyRight is added, and OnlyLeft is deleted because Delete was
    // chosen. The right file gets none because the left-only entry was deleted, not copied.
    EXPECT_EQ(shownReport, QStringLiteral("%1: 2 changes to the file have been applied.\n"
                                          "%2: 0 changes to the file have been applied.\n"
                                          "\n%1\n"
                                          "  Added:\n"
                                          "    \\OnlyRight\n"
                                          "  Deleted:\n"
                                          "    \\Web\\OnlyLeft\n"
                                          "\n%2\n"
                                          "  No changes.\n")
                               .arg(leftPath, rightPath));
    EXPECT_EQ(QString::fromUtf8(bytesOf(reportPath)), shownReport);
    // Written to disk, and the views know it.
    const auto leftSaved = reopen(leftPath);
    // The left file now has exactly one entry, OnlyRight, found by its fingerprint, and its Web
    // group is empty.
    EXPECT_EQ(testsupport::CountEntries(*leftSaved), 1);
    EXPECT_NE(leftSaved->Passwords.FindByFinger(rightView->WorkingFile->Passwords[0]->FingerPrint(), true), nullptr);
    EXPECT_EQ(leftSaved->Passwords.Find(QStringLiteral("Web"))->SubItems().Count(), 0);
    // Both views count as saved, and saving the left one again still succeeds.
    EXPECT_FALSE(leftView->FModified);
    EXPECT_FALSE(rightView->FModified);
    EXPECT_TRUE(leftView->SaveFileObject());
}

TEST_F(SynchronizeCommandTest, ARunWhoseSaveFailsChangesNeitherFile)
{
    // Another program changes the right file after it was opened.
    {
        QFile file(rightPath);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // After this change on disk, the run's save is expected to fail.
        file.write("\n");
    }
    // Raw bytes and dumps of both open databases are captured so the test can show that nothing
    // changed on disk or in memory.
    const QByteArray leftBytes = bytesOf(leftPath);
    const QByteArray rightBytes = bytesOf(rightPath);
    const QString leftBefore = testsupport::DumpDatabase(*leftView->WorkingFile);
    const QString rightBefore = testsupport::DumpDatabase(*rightView->WorkingFile);
    scriptChooseRight();
    dialogs.dialogHandlers.push_back([&](QDialog& dialog) {
        auto& sync = dynamic_cast<TfrmSyncFiles&>(dialog);
        dialogtest::showActive(sync);
        sync.btnOK->click();
        // The rows stay, so the user may try again.
        EXPECT_EQ(sync.lbPasswords->count(), 2);
        EXPECT_TRUE(sync.btnOK->isEnabled());
        sync.btnCancel->click();
        return sync.result();
    });
    synchronize();
    EXPECT_TRUE(dialogs.dialogHandlers.empty());
    ASSERT_EQ(messageTexts().size(), 1);
    // The single message ends by stating that neither file was changed.
    EXPECT_TRUE(messageTexts()[0].endsWith(QStringLiteral("Neither file has been changed.")));
    EXPECT_EQ(bytesOf(leftPath), leftBytes);
    EXPECT_EQ(bytesOf(rightPath), rightBytes);
    EXPECT_EQ(testsupport::DumpDatabase(*leftView->WorkingFile), leftBefore);
    EXPECT_EQ(testsupport::DumpDatabase(*rightView->WorkingFile), rightBefore);
    EXPECT_EQ(depth.value(), 0);
}

// A document entry on the left, stored in its container; on the right an empty database of the parameter's type.
class SynchronizeDocumentTest : public SynchronizeCommandTest, public ::testing::WithParamInterface<TFileType>
{
protected:
    void writeFiles() override
    {
        TPassFile left;
        TInfo2Item* document = left.Passwords.Add();
        document->ID = QStringLiteral("Contract");
        document->SetInfoClass(icDocument);
        // The left file is a container. The document's bytes are stored afterwards through a
        // freshly opened copy of its entry.
        leftPath = writeDatabase(left, home.filePath(QStringLiteral("left.lwke")), Password, ftLWKE);
        TCurFile file = localFile(leftPath);
        SaveDocumentBytes(file, *OpenDatabase(file, Password, nullptr)->Passwords[0], "the contract");
        // The right file is an empty database, either a container or a native file, depending on
        // the parameter.
        const QString rightName = GetParam() == ftLWKE ? QStringLiteral("right.lwke") : QStringLiteral("right.lwkd");
        rightPath = writeDatabase(TPassFile(), home.filePath(rightName), Password, GetParam());
    }
};

// The document travels with its entry between two containers; into a native document it cannot, and the report
// says so even though nothing changed.
TEST_P(SynchronizeDocumentTest, ADocumentTravelsOnlyBetweenContainers)
{
    const bool container = GetParam() == ftLWKE;
    const QByteArray rightBytes = bytesOf(rightPath);
    dialogs.dialogHandlers.push_back([](QDialog& dialog) {
        auto& select = dynamic_cast<TfrmSelectSync&>(dialog);
        // Row 3 is the one candidate, as in scriptChooseRight.
        select.lbFiles->setCurrentItem(select.lbFiles->item(3));
        return dialogtest::clickSave(select);
    });
    dialogs.dialogHandlers.push_back([](QDialog& dialog) {
        auto& sync = dynamic_cast<TfrmSyncFiles&>(dialog);
        dialogtest::showActive(sync);
        // The only row is the document entry. OK applies it and Cancel closes.
        EXPECT_EQ(sync.lbPasswords->count(), 1);
        sync.btnOK->click();
        sync.btnCancel->click();
        return sync.result();
    });
    QString shownReport;
    dialogs.dialogHandlers.push_back([&](QDialog& dialog) {
        auto& report = dynamic_cast<TfrmSyncReport&>(dialog);
        shownReport = report.memReport->toPlainText();
        return dialogtest::clickSave(report);
    });
    synchronize();
    EXPECT_TRUE(dialogs.dialogHandlers.empty());
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();
    // In a container, the entry is added and its document bytes can be read back from the right
    // file.
    if (container) {
        EXPECT_TRUE(shownReport.contains(QStringLiteral("  Added:\n    \\Contract\n"))) << shownReport.toStdString();
        TCurFile file = localFile(rightPath);
        const auto saved = OpenDatabase(file, Password, nullptr);
        ASSERT_EQ(saved->Passwords.Count(), 1);
        EXPECT_EQ(LoadDocumentBytes(file, *saved->Passwords[0]), "the contract");
    } else {
        // For a native right file, the report lists the entry under "Not synchronized" with its
        // reason, and the file's bytes stay the same.
        EXPECT_TRUE(shownReport.contains(
            QStringLiteral(
                "  Not synchronized:\n    \\Contract: \"%1\" is no database container, which documents need.\n")
                .arg(rightPath)))
            << shownReport.toStdString();
        EXPECT_EQ(bytesOf(rightPath), rightBytes);
    }
}

// The suite runs once with a container and once with a native file on the right.
INSTANTIATE_TEST_SUITE_P(RightSide, SynchronizeDocumentTest, ::testing::Values(ftLWKE, ftLWKD));

TEST_F(SynchronizeCommandTest, TheLinkToOpenAnotherFileShowsTheHomeTab)
{
    dialogs.dialogHandlers.push_back([](QDialog& dialog) {
        auto& select = dynamic_cast<TfrmSelectSync&>(dialog);
        dialogtest::showActive(select);
        // Button1 closes the dialog and switches to tab 0, where no view is current.
        select.Button1->click();
        return select.result();
    });
    synchronize();
    EXPECT_TRUE(dialogs.dialogHandlers.empty());
    EXPECT_EQ(form->TabControl1->currentIndex(), 0);
    EXPECT_EQ(form->CurrentView, nullptr);
}

TEST_F(SynchronizeCommandTest, ALockedPartnerIsOfferedButRefused)
{
    // The right view is locked, and then the left becomes current again, so the locked database is
    // offered as the candidate.
    rightView->acLockExecute();
    form->TabControl1->setCurrentWidget(leftView->ParentTab);
    form->TabControl1Change();
    dialogs.dialogHandlers.push_back([](QDialog& dialog) {
        auto& select = dynamic_cast<TfrmSelectSync&>(dialog);
        dialogtest::showActive(select);
        QListWidgetItem* candidate = select.lbFiles->item(3);
        EXPECT_TRUE(candidate->text().startsWith(QStringLiteral("[Locked] ")));
        select.lbFiles->setCurrentItem(candidate);
        return dialogtest::clickSave(select);
    });
    synchronize();
    EXPECT_TRUE(dialogs.dialogHandlers.empty());
    // Choosing the locked partner gives this single message, and no further dialog handler is
    // used.
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("The database \"%1\" is locked. Please unlock it first.").arg(rightPath)});
}

} // namespace
