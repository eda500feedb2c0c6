// Copies of document entries pasted through the view's commands keep their documents: each copy gets a stored
// document of its own in the receiving container, which the saved file still has when it is opened again.

#include "ViewCommandsFixture.h"
#include "crypto/LWException.h"
#include "formats/DatabaseFile.h"
#include "formats/FileTypes.h"
#include "formats/StoredDocuments.h"
#include "model/Info2Item.h"

#include <QBuffer>
#include <QSet>

namespace {

// sizeof minus one drops only the literal's closing zero, so Content keeps the embedded zero byte
// and the bytes after it, which a plain C-string constructor would cut off at the first zero.
constexpr char ContentBytes[] = "%PDF-1.4 the letter's bytes\n\x00\x01\x02 end";
const QByteArray Content(ContentBytes, sizeof ContentBytes - 1);

// Each test opens "family.lwke" through openContainer(), works on it through the view's commands,
// and then judges the result only by what lettersOnDisk() reads back from the saved file.
class PasteDocumentsTest : public ViewCommandsTest
{
protected:
    // A container with the folder "Papers" holding the document entry "Letter", whose document is stored.
    QString writeContainer(const QString& name)
    {
        // The fixture writes the database with the folder and an empty document entry; the
        // document's bytes are stored afterwards through a view opened on that file.
        const QString file = writeFixture(
            name,
            [](BrowserFixture& f) {
                TInfo2Item* papers = BrowserFixture::folder(f.db.Passwords, QStringLiteral("Papers"));
                BrowserFixture::add(papers->SubItems(), QStringLiteral("Letter"), icDocument);
            },
            ftLWKE);
        std::unique_ptr<TMainView> writer = openView(file, ftLWKE);
        QByteArray bytes = Content;
        QBuffer source(&bytes);
        source.open(QIODevice::ReadOnly);
        // The entry is looked up in the writer view's working database, so the stored document
        // belongs to the entry as it is in that file; the writer view is destroyed when the
        // function returns.
        SaveDocument(writer->CurFile, *find(writer->WorkingFile->Passwords, QStringLiteral("Letter")), source);
        return file;
    }

    // Both `path` and `view` are kept: the view runs the commands, and `path` is what
    // lettersOnDisk() reopens to check the result.
    void openContainer() { view = openView(path = writeContainer(QStringLiteral("family.lwke")), ftLWKE); }

    // A null `folder` shows the top level. A failed ASSERT here returns only from this helper, so
    // the calling test goes on after recording the failure.
    void copyOrCut(const char* command, TInfo2Item* folder, TInfo2Item* entry)
    {
        showFolder(folder);
        ASSERT_TRUE(selectRow(entry));
        ASSERT_TRUE(trigger(command));
    }

    // The stored documents of every document entry named "Letter" in the file at `file` as it is on disk.
    static QList<QByteArray> lettersOnDisk(const QString& file)
    {
        // A fresh open from disk sees only what was saved, not the view's unsaved changes.
        TCurFile reopened = localFile(file);
        std::unique_ptr<TPassFile> database = OpenDatabase(reopened, Password, nullptr);
        QList<QByteArray> documents;
        QSet<QString> names;
        collect(database->Passwords, [&](const TInfo2Item& entry) {
            QByteArray bytes;
            QBuffer target(&bytes);
            target.open(QIODevice::WriteOnly);
            try {
                // An entry whose document cannot be loaded is recorded as "<missing>", so the list
                // comparison fails and shows which entry lost its document instead of the test
                // stopping on the exception.
                LoadDocument(reopened, entry, target);
            } catch (const ELWException&) {
                bytes = QByteArrayLiteral("<missing>");
            }
            documents << bytes;
            names << entry.GetDocumentNameInDB();
        });
        // Each copy must have its own stored name; if two entries share one, the set is smaller
        // than the list, e.g. 3 documents but 2 names.
        EXPECT_EQ(names.size(), documents.size()) << "two entries share one stored document";
        return documents;
    }

    // The walk goes depth first, visiting a parent before its children, and it passes on only
    // document entries named "Letter", so folders such as "Papers" are searched but not reported.
    template <typename Visit> static void collect(const TInfo2Items& list, Visit visit)
    {
        for (const TInfo2Item* item : list) {
            if (item->InfoClass() == icDocument && item->ID == QStringLiteral("Letter"))
                visit(*item);
            collect(item->SubItems(), visit);
        }
    }
};

// Three letters are expected after the save: the original in "Papers", the copy pasted into
// "beta", and the one inside the pasted copy of "Papers" (1 + 1 + 1 = 3).
TEST_F(PasteDocumentsTest, CopiesOfADocumentAndOfItsFolderHaveTheDocumentAfterReopening)
{
    openContainer();
    TInfo2Item* papers = item("Papers");
    copyOrCut("acCopyEntry", papers, item("Letter"));
    showFolder(item("beta"));
    ASSERT_TRUE(trigger("acPasteEntry"));
    // The folder, copied as a whole, into the top level next to itself.
    showFolder(nullptr);
    ASSERT_TRUE(selectRow(papers));
    ASSERT_TRUE(trigger("acCopyEntry"));
    ASSERT_TRUE(trigger("acPasteEntry"));
    // Pasting the folder at the top level leaves "beta" with only the single letter pasted into it
    // earlier.
    ASSERT_EQ(item("beta")->SubItems().Count(), 1);
    EXPECT_TRUE(view->FModified);

    // Until the database is saved its file still holds the one entry.
    EXPECT_EQ(lettersOnDisk(path), QList<QByteArray>{Content});
    ASSERT_TRUE(view->SaveFileObject());
    EXPECT_EQ(lettersOnDisk(path), QList<QByteArray>(3, Content));
}

// A cut and paste moves the entry: item("Letter") then finds it under "beta", and the file still
// holds exactly one stored document.
TEST_F(PasteDocumentsTest, ACutDocumentEntryKeepsItsDocument)
{
    openContainer();
    copyOrCut("acCutEntry", item("Papers"), item("Letter"));
    showFolder(item("beta"));
    ASSERT_TRUE(trigger("acPasteEntry"));
    ASSERT_EQ(item("Letter")->Collection(), &item("beta")->SubItems());
    ASSERT_TRUE(view->SaveFileObject());
    EXPECT_EQ(lettersOnDisk(path), QList<QByteArray>{Content});
}

TEST_F(PasteDocumentsTest, ACopyPastedIntoAnotherContainerTakesTheDocumentAlong)
{
    openContainer();
    const QString otherPath = writeFixture(QStringLiteral("other.lwke"), {}, ftLWKE);
    std::unique_ptr<TMainView> other = openView(otherPath, ftLWKE);
    copyOrCut("acCopyEntry", item("Papers"), item("Letter"));
    showFolder(item("beta", other.get()), other.get());
    ASSERT_TRUE(trigger("acPasteEntry", other.get()));
    ASSERT_EQ(item("beta", other.get())->SubItems().Count(), 1);
    ASSERT_TRUE(other->SaveFileObject());
    EXPECT_EQ(lettersOnDisk(otherPath), QList<QByteArray>{Content});
    // The source container was not saved again, so it still holds its single letter.
    EXPECT_EQ(lettersOnDisk(path), QList<QByteArray>{Content});
}

// The receiving file is written without the container type; the whole "Papers" folder is copied
// from the top level, and the paste must be refused with nothing added and nothing marked
// modified.
TEST_F(PasteDocumentsTest, ADocumentCannotBePastedIntoADatabaseThatIsNoContainer)
{
    openContainer();
    const QString otherPath = writeFixture(QStringLiteral("other.lwkd"));
    std::unique_ptr<TMainView> other = openView(otherPath);
    copyOrCut("acCopyEntry", nullptr, item("Papers"));
    showFolder(item("beta", other.get()), other.get());
    ASSERT_TRUE(trigger("acPasteEntry", other.get()));
    ASSERT_FALSE(messageTexts().isEmpty());
    EXPECT_EQ(
        messageTexts().last(),
        QStringLiteral("\"%1\" is no database container, which documents need.").arg(other->CurFile.DisplayFileName));
    EXPECT_TRUE(item("beta", other.get())->SubItems().IsEmpty());
    EXPECT_FALSE(item("Papers", other.get()));
    EXPECT_FALSE(other->FModified);
}

// The letter comes from a second container, "source.lwke"; the receiving file on disk is replaced
// after its view was opened, so its save has to fail and the pasted copy has to be removed again.
TEST_F(PasteDocumentsTest, WhenTheDocumentCannotBeWrittenThePasteIsTakenBack)
{
    openContainer();
    std::unique_ptr<TMainView> source = openView(writeContainer(QStringLiteral("source.lwke")), ftLWKE);
    // Another program replaced the receiving file since it was opened: it is not written over.
    writeFixture(QStringLiteral("family.lwke"), {}, ftLWKE);
    showFolder(item("Papers", source.get()), source.get());
    ASSERT_TRUE(selectRow(item("Letter", source.get()), source.get()));
    ASSERT_TRUE(trigger("acCopyEntry", source.get()));
    showFolder(item("beta"));
    ASSERT_TRUE(trigger("acPasteEntry"));
    EXPECT_FALSE(messageTexts().isEmpty());
    EXPECT_TRUE(item("beta")->SubItems().IsEmpty());
    EXPECT_FALSE(view->FModified);
    // The replacing file has no letter, and none was written into it by the failed paste.
    EXPECT_TRUE(lettersOnDisk(path).isEmpty());
}

} // namespace
