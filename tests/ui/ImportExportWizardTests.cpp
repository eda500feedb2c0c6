// The import and export wizards driven page by page by the names of their controls, as a user would: the format
// follows the file's extension, the overwrite question, the authentication page, the folder picker, the counts and
// the refusals that keep the wizard on its page.

#include "DialogDriver.h"
#include "formats/CurFile.h"
#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "formats/KeyFile.h"
#include "formats/PortableReader.h"
#include "formats/PortableWriter.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "ui/PasswordExport.h"
#include "ui/WizardFolderPicker.h"
#include "ui/frmExportWizard.h"
#include "ui/frmImportWizard.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace dialogtest;

namespace {

// The same master password keys the open database, the documents the tests export and the source
// written by saveSource, so every import in this file can be answered with it.
const QString Password = QStringLiteral("master pässword");

// The fixture database holds one entry, Mail, and one folder, Banking, with the single entry
// Savings. Counts below follow from this: a whole export carries two entries, Mail and Savings,
// and the folder picker lists Banking alone.
class WizardTest : public DialogTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The fixture's fingerprint is fresh for each test, so it does not match the fingerprint
        // of a source made by saveSource.
        database.FingerPrint = NewFingerPrint();
        mail = database.Passwords.Add();
        mail->ID = QStringLiteral("Mail");
        mail->SetPass(QStringLiteral("secret"));
        banking = database.Passwords.Add();
        banking->IsGroup = true;
        banking->ID = QStringLiteral("Banking");
        banking->SubItems().Add()->ID = QStringLiteral("Savings");
        file.LocalFileName = dir.filePath("family.lwkd");
        // The key is built without a key file, so the open database is keyed by password alone
        // unless a test changes file.
        file.Key = MakeKey(Password, nullptr, file);
    }

    // The last value is the documents folder: the export wizard's first page proposes
    // dir/family.xml from it and the database file's name.
    TWizardContext context() { return {database, file, nullptr, dir.path()}; }

    // FButtonOK and FButtonCancel change caption from page to page (Continue, Save, Close; Cancel,
    // Go Back), hence the names by position.
    static QPushButton& right(QDialog& form) { return control<QPushButton>(form, "FButtonOK"); }
    static QPushButton& left(QDialog& form) { return control<QPushButton>(form, "FButtonCancel"); }
    // Page 0 picks the source. In the import, page 1 asks for authentication and page 2 shows the
    // results. The export has only pages 0 and 1.
    static int page(QDialog& form) { return control<QTabWidget>(form, "TabControl1").currentIndex(); }
    static QString text(QDialog& form, const char* label) { return control<QLabel>(form, label).text(); }

    // A native document of `database`'s content under `type` with PBKDF2, the key file at `keyFile`.
    QString saveSource(TAuthenticationType type, const QString& keyFile)
    {
        TPassFile source;
        source.FingerPrint = NewFingerPrint();
        source.AuthType = type;
        source.KDFType = kdfPBKDF2;
        source.KDFIterations = 1000;
        // Three top-level entries: the key-file import expects "3 entries" and finds Gamma at
        // index 4, after the fixture's Mail and Banking.
        for (const char* name : {"Alpha", "Beta", "Gamma"})
            source.Passwords.Add()->ID = QString::fromLatin1(name);
        TCurFile target;
        target.LocalFileName = dir.filePath("source.lwkd");
        target.FileType = ftLWKD;
        // The header values go from source to target before MakeKey is called with target.
        TakeHeaderValues(source, target);
        TKey256 keyFileKey;
        // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
        // returning void.
        EXPECT_TRUE(ReadKeyFile(keyFile, keyFileKey, dialogs));
        target.Key = MakeKey(Password, &keyFileKey, target);
        SaveDatabase(source, target);
        return target.LocalFileName;
    }

    QTemporaryDir dir;
    TPassFile database;
    TCurFile file;
    TInfo2Item* mail = nullptr;
    TInfo2Item* banking = nullptr;
};

// Page 1 proposes the database's name in the documents folder; the extension follows the format; an existing file
// is replaced only when the user says so; page 2 reports where the passwords went and binds no key.
TEST_F(WizardTest, ExportWizardPageByPage)
{
    const QString target = dir.filePath("backup.xml");
    runDialog<TfrmExportWizard>(
        [&](TfrmExportWizard& form) {
            EXPECT_EQ(text(form, "lblStep"), QStringLiteral("Step 1 of 2"));
            // family.lwkd gets the extension of the default format, index 0, which is xml.
            EXPECT_EQ(control<QLineEdit>(form, "edtSource").text(), dir.filePath("family.xml"));
            EXPECT_EQ(focusedName(form), QStringLiteral("edtSource"));
            // With no folder passed to showExportWizard, the group field names the database file,
            // so the whole database is exported.
            EXPECT_EQ(control<QLineEdit>(form, "cbGroup").text(), QStringLiteral("family.lwkd"));
            EXPECT_EQ(right(form).text(), QStringLiteral("Continue"));
            EXPECT_EQ(left(form).text(), QStringLiteral("Cancel"));

            auto& edtSource = control<QLineEdit>(form, "edtSource");
            // An empty path disables Continue; any non-empty path, even one ending in .txt,
            // enables it again.
            edtSource.clear();
            EXPECT_FALSE(right(form).isEnabled());
            edtSource.setText(dir.filePath("backup.txt"));
            EXPECT_TRUE(right(form).isEnabled());
            // Changing the format rewrites the extension: backup.txt becomes backup.lwkx at index
            // 1, then backup.xml at index 0, which is target.
            control<QComboBox>(form, "cbFormat").setCurrentIndex(1);
            EXPECT_EQ(edtSource.text(), dir.filePath("backup.lwkx"));
            control<QComboBox>(form, "cbFormat").setCurrentIndex(0);
            EXPECT_EQ(edtSource.text(), target);

            // The file exists and the answer is No: Return in the path field acts as Continue, the
            // wizard stays on page 0 and the bytes are untouched.
            uitest::writeFileBytes(target, "keep me");
            dialogs.answers.push_back(mrNo);
            pressKey(edtSource, Qt::Key_Return);
            EXPECT_EQ(page(form), 0);
            QFile kept(target);
            EXPECT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray("keep me"));

            // The second attempt is answered Yes, so the file is replaced and the results page
            // shows.
            dialogs.answers.push_back(mrYes);
            right(form).click();
            EXPECT_EQ(page(form), 1);
            EXPECT_EQ(text(form, "lblStep"), QStringLiteral("Step 2 of 2"));
            EXPECT_EQ(text(form, "lblExplanation"), QStringLiteral("Click Close to exit the Wizard."));
            EXPECT_EQ(text(form, "lblResults"), QStringLiteral("Passwords exported to ") + target);
            EXPECT_EQ(right(form).text(), QStringLiteral("Close"));
            // On the last page neither Escape nor Return closes the wizard; only a click on Close
            // does.
            pressKey(form, Qt::Key_Escape);
            pressKey(form, Qt::Key_Return);
            EXPECT_TRUE(form.isVisible());
            right(form).click();
            return form.result();
        },
        [&] {
            dialogs.showExportWizard(context(), nullptr, Password);
            return 0;
        });
    // Each of the two Continue attempts asked the overwrite question once, hence two identical
    // texts.
    QStringList questions = messageTexts();
    EXPECT_EQ(questions, QStringList({QStringLiteral("Do you want to overwrite the existing file %1?").arg(target),
                                      QStringLiteral("Do you want to overwrite the existing file %1?").arg(target)}));
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The xml export carries the description and the password in plain text.
    EXPECT_TRUE(bytes.contains("<DESCRIPTION>Mail</DESCRIPTION>"));
    EXPECT_TRUE(bytes.contains("<PASSWORD>secret</PASSWORD>"));
}

// The file chooser proposes the formats; the chosen file's extension picks the format, letter case ignored; the
// folder picker offers the database's folders and exports the one chosen.
TEST_F(WizardTest, ExportChooserAndFolderPicker)
{
    // The upper-case extension still selects the lwkx format, and the path is rewritten with .lwkx
    // in lower case.
    const QString chosen = dir.filePath("Keys.LWKX");
    dialogs.fileAnswers.push_back(chosen);
    runDialog<TfrmExportWizard>(
        [&](TfrmExportWizard& form) {
            form.btnSource->trigger();
            EXPECT_EQ(control<QComboBox>(form, "cbFormat").currentIndex(), 1);
            EXPECT_EQ(control<QLineEdit>(form, "edtSource").text(), dir.filePath("Keys.lwkx"));

            // The tree shows folders only: one root named after the database file, selected on
            // opening, and Banking as its only child, Mail not shown.
            form.FolderPicker->openTree();
            auto& tree = control<QTreeWidget>(form, "trvLeftTreeView2");
            EXPECT_TRUE(control<QFrame>(form, "popTree").isVisible());
            EXPECT_EQ(tree.topLevelItemCount(), 1);
            QTreeWidgetItem* root = tree.topLevelItem(0);
            EXPECT_EQ(root->text(0), QStringLiteral("family.lwkd"));
            EXPECT_EQ(tree.currentItem(), root);
            EXPECT_EQ(root->childCount(), 1);
            EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Banking"));
            // A click on a folder closes the popup, shows its name in the group field and makes it
            // the folder to export.
            emit tree.itemClicked(root->child(0), 0);
            EXPECT_FALSE(control<QFrame>(form, "popTree").isVisible());
            EXPECT_EQ(control<QLineEdit>(form, "cbGroup").text(), QStringLiteral("Banking"));
            EXPECT_EQ(form.chosenFolder(), banking);
            right(form).click();
            EXPECT_EQ(page(form), 1);
            left(form).click();
            return form.result();
        },
        [&] {
            dialogs.showExportWizard(context(), nullptr, Password);
            return 0;
        });
    // The file chooser is a save dialog. Its filters run in the order of cbFormat: xml at index 0,
    // lwkx at index 1.
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    EXPECT_EQ(dialogs.fileRequests[0].caption, QStringLiteral("Export file"));
    EXPECT_TRUE(dialogs.fileRequests[0].save);
    EXPECT_EQ(dialogs.fileRequests[0].filters,
              QStringList({"Lockwell XML Format (*.xml)", "Lockwell LWKX Format (*.lwkx)"}));

    TPassFile back;
    // Reading back the folder export finds the folder's content, Savings, not the folder itself.
    ASSERT_TRUE(ReadPortableFileWithPassword(&back, back.Passwords, dir.filePath("Keys.lwkx"), Password));
    ASSERT_EQ(back.Passwords.Count(), 1);
    EXPECT_EQ(back.Passwords[0]->ID, QStringLiteral("Savings"));
}

// A clear document skips the authentication page; Save inserts the entries into the folder chosen.
TEST_F(WizardTest, ImportOfAClearDocument)
{
    TPassFile from;
    for (const char* name : {"A", "B", "C"})
        from.Passwords.Add()->ID = QString::fromLatin1(name);
    const QString path = dir.filePath("from.xml");
    WritePortableFileWithPassword(from, from.Passwords, path, QString(), true);

    TInfo2Item* folder = nullptr;
    const bool inserted = runDialog<TfrmImportWizard>(
        [&](TfrmImportWizard& form) {
            EXPECT_EQ(text(form, "lblStep"), QStringLiteral("Step 1 of 3"));
            EXPECT_EQ(text(form, "lblExplanation"), QStringLiteral("Select a source file to import and its format."));
            // Index 0 is the native format. The filters checked at the end list LWKD, LWKX and XML
            // in that order, so index 2 is XML.
            EXPECT_EQ(control<QComboBox>(form, "cbFormat").currentIndex(), 0);
            EXPECT_TRUE(form.needsCredentials());
            EXPECT_FALSE(right(form).isEnabled());
            auto& edtSource = control<QLineEdit>(form, "edtSource");
            // Unlike the export, the import keeps Continue disabled for a path whose file does not
            // exist.
            edtSource.setText(dir.filePath("missing.xml"));
            EXPECT_FALSE(right(form).isEnabled());
            edtSource.setText(path);
            EXPECT_TRUE(right(form).isEnabled());
            // XML needs no credentials, so Continue goes from page 0 straight to page 2.
            control<QComboBox>(form, "cbFormat").setCurrentIndex(2);
            EXPECT_FALSE(form.needsCredentials());

            form.FolderPicker->openTree();
            auto& tree = control<QTreeWidget>(form, "trvLeftTreeView2");
            // The first child of the root is Banking: the entries will be inserted there.
            emit tree.itemClicked(tree.topLevelItem(0)->child(0), 0);

            pressKey(edtSource, Qt::Key_Return);
            EXPECT_EQ(page(form), 2);
            EXPECT_EQ(text(form, "lblStep"), QStringLiteral("Step 3 of 3"));
            // Three entries, A, B and C, all at the top level of the source.
            EXPECT_EQ(text(form, "lblResults"), QStringLiteral("3 entries have been imported."));
            EXPECT_EQ(right(form).text(), QStringLiteral("Save"));
            // Return on the results page does not insert; only the Save click does.
            pressKey(form, Qt::Key_Return);
            EXPECT_TRUE(form.isVisible());
            right(form).click();
            return form.result();
        },
        [&] { return dialogs.showImportWizard(context(), folder, {}); });
    // Showing the wizard returns true once inserted, and the folder argument comes back as the
    // folder picked in the tree.
    EXPECT_TRUE(inserted);
    EXPECT_EQ(folder, banking);
    QStringList names;
    for (const TInfo2Item* item : banking->SubItems())
        names << item->ID;
    // The imported entries follow the folder's own Savings, in the source's order.
    EXPECT_EQ(names, QStringList({"Savings", "A", "B", "C"}));
    EXPECT_TRUE(messageTexts().isEmpty());
}

// A native PBKDF2 document under a password and a key file: page 2 takes the file's own authentication, asks for
// both, goes back on Escape, and a wrong password keeps it there with the loader's message.
TEST_F(WizardTest, ImportOfAKeyFileDatabase)
{
    const QString keyFile = dir.filePath("source.kyf");
    ASSERT_TRUE(WriteKeyFile(keyFile, dialogs));
    const QString path = saveSource(atPasswordAndExtKey, keyFile);
    // The file answers are taken in order: the source by btnSource, then the key file by
    // btnKeyFile.
    dialogs.fileAnswers.push_back(path);
    dialogs.fileAnswers.push_back(keyFile);

    TInfo2Item* folder = nullptr;
    const bool inserted = runDialog<TfrmImportWizard>(
        [&](TfrmImportWizard& form) {
            control<QComboBox>(form, "cbFormat").setCurrentIndex(2);
            form.btnSource->trigger();
            // Choosing a .lwkd file resets the format to index 0, replacing the XML picked just
            // before.
            EXPECT_EQ(control<QComboBox>(form, "cbFormat").currentIndex(), 0);
            right(form).click();
            EXPECT_EQ(page(form), 1);
            EXPECT_EQ(text(form, "lblStep"), QStringLiteral("Step 2 of 3"));
            EXPECT_EQ(text(form, "lblExplanation"), QStringLiteral("The selected source requires authentification."));
            EXPECT_EQ(left(form).text(), QStringLiteral("Go Back"));
            auto& type = control<QComboBox>(form, "cbAuthenticationType");
            // The type combo is indexed by the enum and starts at the type stored in the chosen
            // file.
            EXPECT_EQ(type.currentIndex(), int(atPasswordAndExtKey));
            EXPECT_TRUE(type.isEnabled());
            EXPECT_TRUE(control<QWidget>(form, "layMasterPassword").isVisible());
            EXPECT_TRUE(control<QWidget>(form, "layKeyFile").isVisible());
            EXPECT_EQ(focusedName(form), QStringLiteral("edtPassword"));
            // Continue stays disabled until both the password and the key file are given.
            EXPECT_FALSE(right(form).isEnabled());

            auto& edtPassword = control<QLineEdit>(form, "edtPassword");
            // Escape in the password field goes back to page 0 instead of closing the wizard.
            pressKey(edtPassword, Qt::Key_Escape);
            EXPECT_EQ(page(form), 0);
            right(form).click();
            EXPECT_EQ(page(form), 1);

            // A wrong password with the key file keeps page 1 and reports the loader's single
            // message.
            edtPassword.setText(QStringLiteral("wrong"));
            EXPECT_FALSE(right(form).isEnabled());
            form.btnKeyFile->trigger();
            EXPECT_EQ(control<QLineEdit>(form, "cbExtKeyFile").text(), keyFile);
            EXPECT_TRUE(right(form).isEnabled());
            right(form).click();
            EXPECT_EQ(page(form), 1);
            EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("Invalid password.")}));

            // Key file only hides the password row and moves the focus to the key-file field.
            type.setCurrentIndex(int(atExtKeyOnly));
            EXPECT_FALSE(control<QWidget>(form, "layMasterPassword").isVisible());
            EXPECT_EQ(focusedName(form), QStringLiteral("cbExtKeyFile"));
            type.setCurrentIndex(int(atPasswordAndExtKey));
            edtPassword.setText(Password);
            pressKey(edtPassword, Qt::Key_Return);
            EXPECT_EQ(page(form), 2);
            EXPECT_EQ(text(form, "lblResults"), QStringLiteral("3 entries have been imported."));
            right(form).click();
            return form.result();
        },
        [&] { return dialogs.showImportWizard(context(), folder, {}); });
    EXPECT_TRUE(inserted);
    // No folder was picked, so the entries went to the top level: Mail, Banking, Alpha, Beta,
    // Gamma.
    EXPECT_EQ(folder, nullptr);
    ASSERT_EQ(database.Passwords.Count(), 5);
    EXPECT_EQ(database.Passwords[4]->ID, QStringLiteral("Gamma"));
    ASSERT_EQ(dialogs.fileRequests.size(), 2);
    EXPECT_EQ(dialogs.fileRequests[0].caption, QStringLiteral("Import file"));
    EXPECT_EQ(
        dialogs.fileRequests[0].filters,
        QStringList({"Lockwell LWKD Format (*.lwkd)", "Lockwell LWKX Format (*.lwkx)", "Lockwell XML Format (*.xml)"}));
}

// A portable document exported from a database with a key file: page 2 starts at the password, and the key file
// may join it; with both the entries arrive.
TEST_F(WizardTest, ImportOfAPortableDocumentWithItsKeyFile)
{
    const QString keyFile = dir.filePath("family.kyf");
    ASSERT_TRUE(WriteKeyFile(keyFile, dialogs));
    // The open database is marked as keyed by password and key file; the portable export is made
    // from that.
    file.AuthType = atPasswordAndExtKey;
    file.KeyFileName = keyFile;
    const QString path = dir.filePath("export.lwkx");
    TPasswordExport(database, file, dialogs).Export(efPortable, path, nullptr, Password);

    TPassFile target;
    TCurFile targetFile;
    targetFile.LocalFileName = dir.filePath("target.lwkd");
    TInfo2Item* folder = nullptr;
    const bool inserted = runDialog<TfrmImportWizard>(
        [&](TfrmImportWizard& form) {
            control<QLineEdit>(form, "edtSource").setText(path);
            control<QComboBox>(form, "cbFormat").setCurrentIndex(1);
            right(form).click();
            EXPECT_EQ(page(form), 1);
            auto& type = control<QComboBox>(form, "cbAuthenticationType");
            // The portable document's page starts at password only. The password alone fails at
            // 716, and that failure is the one message checked at 729.
            EXPECT_EQ(type.currentIndex(), int(atPasswordOnly));
            EXPECT_TRUE(type.isEnabled());
            EXPECT_FALSE(control<QWidget>(form, "layKeyFile").isVisible());
            control<QLineEdit>(form, "edtPassword").setText(Password);
            right(form).click();
            EXPECT_EQ(page(form), 1);
            // With the key file added as well, the same password opens the document.
            type.setCurrentIndex(int(atPasswordAndExtKey));
            control<QLineEdit>(form, "cbExtKeyFile").setText(keyFile);
            right(form).click();
            EXPECT_EQ(page(form), 2);
            // Two entries, Mail and Savings: the folder Banking is not counted.
            EXPECT_EQ(text(form, "lblResults"), QStringLiteral("2 entries have been imported."));
            right(form).click();
            return form.result();
        },
        [&] {
            // The target is an empty database with a file of its own, not the fixture's.
            return dialogs.showImportWizard({target, targetFile, nullptr, dir.path()}, folder, {});
        });
    EXPECT_TRUE(inserted);
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("Invalid password.")}));
    ASSERT_EQ(target.Passwords.Count(), 2);
    EXPECT_EQ(target.Passwords[0]->GetPass(), QStringLiteral("secret"));
    // Banking arrives second, with Savings still inside it.
    EXPECT_EQ(target.Passwords[1]->SubItems()[0]->ID, QStringLiteral("Savings"));
}

// A source without entries at its top level inserts nothing; one of empty folders counts no entries and still
// inserts its folders.
TEST_F(WizardTest, ImportOfSourcesWithoutEntries)
{
    for (bool withFolder : {false, true}) {
        SCOPED_TRACE(withFolder);
        TPassFile from;
        if (withFolder) {
            TInfo2Item* empty = from.Passwords.Add();
            empty->IsGroup = true;
            empty->ID = QStringLiteral("Empty");
        }
        const QString path = dir.filePath("from.xml");
        // The source is either empty or holds one folder with nothing in it.
        WritePortableFileWithPassword(from, from.Passwords, path, QString(), true);
        const int before = database.Passwords.Count();
        TInfo2Item* folder = nullptr;
        const bool inserted = runDialog<TfrmImportWizard>(
            [&](TfrmImportWizard& form) {
                control<QComboBox>(form, "cbFormat").setCurrentIndex(2);
                control<QLineEdit>(form, "edtSource").setText(path);
                right(form).click();
                // Both cases count 0, since folders are not counted as entries.
                EXPECT_EQ(text(form, "lblResults"), QStringLiteral("0 entries have been imported."));
                right(form).click();
                return form.result();
            },
            [&] { return dialogs.showImportWizard(context(), folder, {}); });
        // With nothing to insert the wizard returns false; the empty folder alone still counts as
        // an insertion and adds one top-level item.
        EXPECT_EQ(inserted, withFolder);
        EXPECT_EQ(database.Passwords.Count(), before + (withFolder ? 1 : 0));
    }
}

// A container or a file of no known kind is refused on page 1; Cancel then inserts nothing.
TEST_F(WizardTest, ImportRefusesWhatItCannotRead)
{
    const QString container = uitest::writeFileBytes(dir.filePath("box.lwke"), "PK\x03\x04");
    // A preset folder is shown in the group field on opening and comes back unchanged when the
    // wizard is cancelled.
    TInfo2Item* folder = banking;
    const bool inserted = runDialog<TfrmImportWizard>(
        [&](TfrmImportWizard& form) {
            EXPECT_EQ(control<QLineEdit>(form, "cbGroup").text(), QStringLiteral("Banking"));
            control<QLineEdit>(form, "edtSource").setText(container);
            // The unknown extension fails first with the data-format message; as XML the same
            // bytes fail with the file-format message; both times the wizard stays on page 0.
            right(form).click();
            EXPECT_EQ(page(form), 0);
            control<QComboBox>(form, "cbFormat").setCurrentIndex(2);
            right(form).click();
            EXPECT_EQ(page(form), 0);
            // Escape on page 0 cancels the wizard, so nothing is inserted and the fixture keeps
            // its two top-level items.
            pressKey(control<QLineEdit>(form, "edtSource"), Qt::Key_Escape);
            return form.result();
        },
        [&] { return dialogs.showImportWizard(context(), folder, {}); });
    EXPECT_FALSE(inserted);
    EXPECT_EQ(folder, banking);
    EXPECT_EQ(database.Passwords.Count(), 2);
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("Unknown or not supported data format."),
                                           QStringLiteral("Invalid file format.")}));
}

} // namespace
