// The view's Import and Export commands over an open database: the export right and the master-password
// confirmation come before the export wizard; an import shows the target folder afterwards and marks the database
// changed.

#include "DialogDriver.h"
#include "MainFormFixture.h"
#include "formats/ImportSource.h"
#include "formats/PortableWriter.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "support/RecordingReporter.h"
#include "ui/DatabaseBrowser.h"
#include "ui/MainView.h"
#include "ui/PasswordExport.h"
#include "ui/WizardFolderPicker.h"
#include "ui/frmAskPassword.h"
#include "ui/frmExportWizard.h"
#include "ui/frmImportWizard.h"

#include <QAction>
#include <QComboBox>
#include <QTreeWidget>

namespace {

// The master password used to write, open and confirm the test database.
const QString Password = QStringLiteral("correct horse");

class ImportExportCommandTest : public MainFormTest
{
protected:
    // Writes a database with the entry Mail and the empty folder Banking at the top level, then
    // opens it in a new view. Backup on open is turned off before opening.
    void openDatabase()
    {
        settings->BackuponOpen = false;
        const QString path = home.filePath(QStringLiteral("family.lwkd"));
        TPassFile database;
        database.FingerPrint = NewFingerPrint();
        database.Passwords.Add()->ID = QStringLiteral("Mail");
        TInfo2Item* folder = database.Passwords.Add();
        folder->IsGroup = true;
        folder->ID = QStringLiteral("Banking");
        writeDatabase(database, path, Password);
        view = std::make_unique<TMainView>(makeForm(), nullptr);
        TCurFile file = localFile(path);
        ASSERT_TRUE(view->OpenPasswordFile(file, OpenDatabase(file, Password, nullptr)));
    }

    // Confirms the master password in the password dialog.
    void scriptConfirmation(const QString& typed)
    {
        // typed is captured by value because the handler runs later, when the view shows the
        // password dialog.
        dialogs.dialogHandlers.push_back([typed](QDialog& dialog) {
            auto& form = dynamic_cast<TfrmAskPassword&>(dialog);
            form.edtPassword->setText(typed);
            return dialogtest::clickSave(form);
        });
    }

    std::unique_ptr<TMainView> view;
};

TEST_F(ImportExportCommandTest, ExportNeedsTheRightAndTheMasterPassword)
{
    openDatabase();
    QAction* exportAction = view->action(QStringLiteral("acExport"));
    ASSERT_TRUE(exportAction);
    ASSERT_TRUE(exportAction->isEnabled());

    view->WorkingFile->AccessPolicy = true;
    // The access policy grants read, modify and add but not export, so the command is refused with
    // a message before any dialog opens.
    view->WorkingFile->AccessRights = arRead | arModify | arAdd;
    exportAction->trigger();
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("Export of passwords is disabled by the Lockwell Server.")}));
    EXPECT_TRUE(dialogs.dialogNames.isEmpty());

    view->WorkingFile->AccessPolicy = false;
    const QString target = home.filePath(QStringLiteral("export.lwkx"));
    // The handlers are used in queue order: the password confirmation first, then the export
    // wizard.
    scriptConfirmation(Password);
    dialogs.dialogHandlers.push_back([&](QDialog& dialog) {
        auto& form = dynamic_cast<TfrmExportWizard&>(dialog);
        dialogtest::showActive(form);
        form.cbFormat->setCurrentIndex(efPortable);
        form.edtSource->setText(target);
        // The first OK moves the wizard to its second page, and the second finishes the export.
        form.FButtonOK->click();
        EXPECT_EQ(form.page(), 1);
        form.FButtonOK->click();
        return form.result();
    });
    exportAction->trigger();
    // Both handlers were used and no dialog is left open.
    EXPECT_TRUE(dialogs.dialogHandlers.empty());
    EXPECT_EQ(depth.value(), 0);
    EXPECT_EQ(dialogs.dialogNames, QStringList({"frmAskPassword", "frmExportWizard"}));

    // Keyed by the master password just confirmed.
    RecordingReporter reporter;
    const std::unique_ptr<TPassFile> back =
        ReadImportSource(ifPortable, target, {atPasswordOnly, Password, QString()}, reporter);
    ASSERT_EQ(back->Passwords.Count(), 2);
    EXPECT_EQ(back->Passwords[0]->ID, QStringLiteral("Mail"));
}

TEST_F(ImportExportCommandTest, ImportShowsTheTargetFolderAndMarksTheDatabaseChanged)
{
    openDatabase();
    TPassFile from;
    from.Passwords.Add()->ID = QStringLiteral("Imported");
    const QString source = home.filePath(QStringLiteral("from.xml"));
    // Writes a one-entry file for the import wizard to read.
    WritePortableFileWithPassword(from, from.Passwords, source, QString(), true);

    dialogs.dialogHandlers.push_back([&](QDialog& dialog) {
        auto& form = dynamic_cast<TfrmImportWizard&>(dialog);
        dialogtest::showActive(form);
        form.cbFormat->setCurrentIndex(ifClear);
        form.edtSource->setText(source);
        form.FolderPicker->openTree();
        auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("trvLeftTreeView2"));
        // Emits the click directly on the tree item that the checks below find to be Banking,
        // choosing it as the target folder.
        emit tree->itemClicked(tree->topLevelItem(0)->child(0), 0);
        form.FButtonOK->click();
        form.FButtonOK->click();
        return form.result();
    });
    EXPECT_FALSE(view->FModified);
    view->action(QStringLiteral("acImport"))->trigger();
    EXPECT_TRUE(dialogs.dialogHandlers.empty());
    EXPECT_TRUE(messageTexts().isEmpty()) << messageTexts().join('\n').toStdString();
    EXPECT_TRUE(view->FModified);
    // Banking is the second top-level item, after Mail.
    TInfo2Item* banking = view->WorkingFile->Passwords[1];
    ASSERT_EQ(banking->SubItems().Count(), 1);
    EXPECT_EQ(banking->SubItems()[0]->ID, QStringLiteral("Imported"));
    // After the import the browser shows Banking's items.
    EXPECT_EQ(view->Browser->ActiveCollection(), &banking->SubItems());

    // A database whose top level takes no new entries stops without a word.
    view->Browser->SelectItem(QString(), QString());
    // Goes to the top level and forbids inserts there. Import then ends silently, with no new
    // message and still only the one wizard from before.
    view->WorkingFile->CanInsert = false;
    view->action(QStringLiteral("acImport"))->trigger();
    EXPECT_TRUE(messageTexts().isEmpty());
    EXPECT_EQ(dialogs.dialogNames.size(), 1);
}

} // namespace
