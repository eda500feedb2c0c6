/*
 * Drives the document entry form through the scripted seam against a container file in a temporary
 * folder. The tests cover adding a document from a file on disk, replacing content with Load from
 * disk, exporting with Save to disk, reporting a stored document that cannot be read, and a
 * read-only form. The fixture gives each test a fresh database holding one document-class item.
 * File pickers and message boxes are answered from scripted lists. stored() reads back what the
 * container holds for the item once the dialog has closed.
 */
#include "DialogDriver.h"
#include "UiTestHelpers.h"
#include "formats/CurFile.h"
#include "formats/StoredDocuments.h"
#include "model/Clock.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "ui/frmDocumentEntry.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace dialogtest;

class DocumentEntryTest : public DialogTest
{
protected:
    DocumentEntryTest()
    {
        // The container path lies inside the temporary folder, so each test starts with no
        // container file and leaves none behind.
        file.LocalFileName = dir.filePath(QStringLiteral("vault.lwk"));
        item = db.Passwords.Add();
        item->SetInfoClass(icDocument);
    }

    QString writeFile(const QString& name, const QByteArray& content)
    {
        return uitest::writeFileBytes(dir.filePath(name), content);
    }

    QByteArray stored()
    {
        // LoadDocument reads the item's stored bytes from the container into this in-memory
        // buffer, so the tests can compare what Save wrote.
        QByteArray content;
        QBuffer buffer(&content);
        buffer.open(QIODevice::WriteOnly);
        LoadDocument(file, *item, buffer);
        return content;
    }

    bool edit(bool isNew, std::function<int(TfrmDocumentEntry&)> drive, bool readOnly = false)
    {
        // editDocument's result comes back as a bool. The tests expect true after Save, and false
        // after Cancel or Save on a read-only form.
        return runDialog(drive, [&] { return dialogs.editDocument(context, *item, isNew, readOnly); });
    }

    QTemporaryDir dir;
    TPassFile db;
    TCurFile file;
    // context is declared after db and file, so it is built from members that already exist.
    // Reordering these fields would break that.
    TEntryEditContext context{db, file};
    TInfo2Item* item;
};

TEST_F(DocumentEntryTest, ANewDocumentTakesItsFileAndIsStoredInTheContainerOnSave)
{
    // 2048 bytes is exactly 2048 / 1024 = 2.00 KB, which is the size label checked below.
    const QString path = writeFile(QStringLiteral("letter.txt"), QByteArray(2048, 'x'));
    item->ID = QStringLiteral("letter.txt");
    // Field 0 carries the size text and field 2 the source path that Save reads the content from.
    item->Fields()[0]->SetValue(QStringLiteral("2048"));
    item->Fields()[2]->SetValue(path);
    EXPECT_TRUE(edit(true, [&](TfrmDocumentEntry& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Add new Document"));
        EXPECT_EQ(control<QLabel>(form, "lblSize").text(), QStringLiteral("2.00 KB"));
        EXPECT_TRUE(form.contentChanged());
        control<QLineEdit>(form, "edtDocument").setText(QStringLiteral("Letter"));
        control<QPlainTextEdit>(form, "memComments").setPlainText(QStringLiteral("signed"));
        return clickSave(form);
    }));
    // Save takes the ID from edtDocument, so "Letter" replaces the file name set before.
    EXPECT_EQ(item->ID, QStringLiteral("Letter"));
    EXPECT_EQ(item->GetComment(), QStringLiteral("signed"));
    EXPECT_EQ(stored(), QByteArray(2048, 'x'));
}

TEST_F(DocumentEntryTest, LoadFromDiskReplacesTheContentAndSaveToDiskWritesIt)
{
    {
        QBuffer first;
        first.setData("first version");
        first.open(QIODevice::ReadOnly);
        SaveDocument(file, *item, first);
    }
    const QString newer = writeFile(QStringLiteral("newer.pdf"), "second version");
    const QString copy = dir.filePath(QStringLiteral("copy.pdf"));
    // Scripted file answers are used in order: the first by the load picker, the second by the
    // save picker.
    dialogs.fileAnswers = {newer, copy};
    EXPECT_TRUE(edit(false, [&](TfrmDocumentEntry& form) {
        EXPECT_EQ(form.content(), QByteArray("first version"));
        EXPECT_FALSE(form.contentChanged());
        control<QPushButton>(form, "btnLoadFromDisk").click();
        EXPECT_EQ(control<QLineEdit>(form, "edtDocument").text(), QStringLiteral("newer.pdf"));
        EXPECT_EQ(control<QLineEdit>(form, "edtPath").text(), QDir::toNativeSeparators(newer));
        // "second version" is 14 bytes, and 14 / 1024 is about 0.0137, shown with two decimals as
        // 0.01 KB.
        EXPECT_EQ(control<QLabel>(form, "lblSize").text(), QStringLiteral("0.01 KB"));
        control<QPushButton>(form, "btnSaveToDisk").click();
        EXPECT_EQ(control<QLineEdit>(form, "edtPath").text(), QDir::toNativeSeparators(copy));
        return clickSave(form);
    }));
    // Request 1 is the save picker, which suggests the loaded name. value() yields an empty
    // request rather than failing if there was none.
    EXPECT_EQ(dialogs.fileRequests.value(1).selected, QStringLiteral("newer.pdf"));
    EXPECT_EQ(stored(), QByteArray("second version"));
    QFile written(copy);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("second version"));
    // Field 0 now holds the new size of 14 bytes.
    EXPECT_EQ(item->Fields()[0]->GetValue(), QStringLiteral("14"));
}

TEST_F(DocumentEntryTest, AMissingDocumentIsReportedAndCancelStoresNothing)
{
    // The file exists on disk, but nothing is stored in the container for the item, because the
    // container file does not exist.
    writeFile(QStringLiteral("other.txt"), "other");
    item->ID = QStringLiteral("kept");
    EXPECT_FALSE(edit(false, [&](TfrmDocumentEntry& form) {
        EXPECT_TRUE(form.content().isEmpty());
        dialogs.fileAnswers = {dir.filePath(QStringLiteral("other.txt"))};
        control<QPushButton>(form, "btnLoadFromDisk").click();
        return cancel(form, control<QLineEdit>(form, "edtDocument"), false);
    }));
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Could not load the document from the database.\n"));
    EXPECT_EQ(item->ID, QStringLiteral("kept"));
    // Cancel wrote nothing, so the container file was never created.
    EXPECT_FALSE(QFile::exists(file.LocalFileName));
}

TEST_F(DocumentEntryTest, ReadOnlyDocumentsCannotBeChanged)
{
    item->ID = QStringLiteral("kept");
    // This scripted answer closes the message box raised because the item has no stored content.
    dialogs.answers.push_back(mrClose); // the document is not in the container
    EXPECT_FALSE(edit(
        false,
        [&](TfrmDocumentEntry& form) {
            EXPECT_TRUE(form.windowTitle().endsWith(" [Read-Only]"));
            for (const char* name : {"edtDocument", "edtDefaultFolder", "edtPath"})
                EXPECT_TRUE(control<QLineEdit>(form, name).isReadOnly()) << name;
            EXPECT_FALSE(control<QPushButton>(form, "btnLoadFromDisk").isEnabled());
            EXPECT_FALSE(control<QComboBox>(form, "cbCategory").isEnabled());
            EXPECT_FALSE(control<QPlainTextEdit>(form, "memComments").isEnabled());
            // setText changes even a read-only edit, so Save must ignore it: the ID stays "kept"
            // and edit returns false.
            control<QLineEdit>(form, "edtDocument").setText(QStringLiteral("typed"));
            return clickSave(form);
        },
        true));
    EXPECT_EQ(item->ID, QStringLiteral("kept"));
}
