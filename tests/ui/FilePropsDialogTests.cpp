// The database properties dialog driven by its control names: the counts on each page, each deletion confirmed and
// then cancelled or saved (the file reopens without what was deleted), the history row, and the read-only
// presentation.

#include "DialogDriver.h"
#include "formats/DatabaseFile.h"
#include "formats/DatabaseKey.h"
#include "model/Attachment.h"
#include "model/Clock.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "ui/frmFileProps.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace dialogtest;

namespace {

// The same password makes the key in SetUp and opens the file again in reopen(), so the two must
// stay the same for the reopen to succeed.
const QString Password = QStringLiteral("correct horse");

// The content is copied into a local array because QBuffer wraps a non-const QByteArray. The
// buffer is opened read-only before the new attachment loads its data from it.
void addAttachment(TInfo2Item& entry, const QByteArray& content)
{
    QByteArray bytes = content;
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    entry.Attachments().Add()->LoadFromStream(source);
}

// Two folders (one inside the other), three passwords of which one expired yesterday, two attachments in the tree
// and one in the trash, two custom icons, an entry with history, two ignored sites and two entries in the trash.
void fillFixture(TPassFile& database)
{
    database.FingerPrint = NewFingerPrint();
    TInfo2Item* folder = database.Passwords.Add();
    folder->ID = QStringLiteral("Banking");
    folder->IsGroup = true;
    TInfo2Item* inner = folder->SubItems().Add();
    inner->ID = QStringLiteral("Cards");
    inner->IsGroup = true;
    // Mail is added after Banking, so it sits at Passwords[1]. The attachment byte check at the
    // end of PagesShowTheCountsOfTheDatabase relies on that position.
    TInfo2Item* mail = database.Passwords.Add();
    mail->ID = QStringLiteral("Mail");
    addAttachment(*mail, "first attachment");
    mail->HistoryItems().Add()->ID = QStringLiteral("Mail before");
    // Bank is added after Cards, so Banking's sub-items are [Cards, Bank]. The byte check reaches
    // Card through SubItems()[0]->SubItems()[0].
    TInfo2Item* bank = folder->SubItems().Add();
    bank->ID = QStringLiteral("Bank");
    // One unit before Now is enough to count Bank as expired, which gives the "(1 expired)" in the
    // contents line.
    bank->EDate = TClock::Now() - 1;
    TInfo2Item* card = inner->SubItems().Add();
    card->ID = QStringLiteral("Card");
    addAttachment(*card, "second attachment");
    for (const char* name : {"Old one", "Old two"}) {
        TInfo2Item* trashed = database.TrashCan.Add();
        trashed->ID = QString::fromLatin1(name);
    }
    // Only the trash holds this third attachment. The dialog reports 2 attachments and
    // CountFileContents counts 2, so attachments in the trash are left out of both. The saved
    // attachments deletion checks that this one survives.
    addAttachment(*database.TrashCan[0], "kept in the trash");
    // The counts are refreshed only after all the items have been added, so the stored counts
    // match the trees just built.
    database.TrashCan.UpdateItemsCount();
    database.Passwords.UpdateItemsCount();
    // Icons without pictures: what is counted is the list.
    database.IconItems.Add()->CRC = 0x80000001u;
    database.IconItems.Add()->CRC = 0x80000002u;
    database.SitesToIgnore.Add(QStringLiteral("example.org"));
    database.SitesToIgnore.Add(QStringLiteral("example.net"));
    database.Comments = QStringLiteral("Family database");
    database.Hint = QStringLiteral("the usual one");
    // History is kept with a limit of 5, which the first page shows as a checked box and a spin
    // box value of 5.
    database.KeepHistory = true;
    database.MaxHistory = 5;
}

// Adds up each item's own history and, recursively, the history of its sub-items; history entries'
// own history is not counted. In the fixture only Mail has history, so the result is 1.
int historyCount(const TInfo2Items& items)
{
    int count = 0;
    for (const TInfo2Item* item : items)
        count += item->HistoryItems().Count() + historyCount(item->SubItems());
    return count;
}

class FilePropsTest : public DialogTest
{
protected:
    // The fixture is written to a real file in the temporary folder before any dialog runs, so the
    // size and last-modified boxes have something to show. The header values are copied into file
    // before the key is made from the password.
    void SetUp() override
    {
        fillFixture(database);
        file.LocalFileName = dir.filePath(QStringLiteral("family.lwkd"));
        file.DisplayFileName = file.LocalFileName;
        file.FileType = ftLWKD;
        TakeHeaderValues(database, file);
        file.Key = MakeKey(Password, nullptr, file);
        SaveDatabase(database, file);
    }

    // drive works the open form and returns its result; page picks the tab the dialog opens on.
    // The return value is true when the dialog was closed with Save.
    bool runProperties(std::function<int(TfrmFileProps&)> drive, int page = 0)
    {
        return runDialog<TfrmFileProps>(drive, [&] { return dialogs.showFileProperties(database, file, page); });
    }

    // The in-memory database is saved first. It is then read back through a fresh TCurFile that
    // knows only the path, so only what reached the file and the password decide what is opened.
    std::unique_ptr<TPassFile> reopen()
    {
        SaveDatabase(database, file);
        TCurFile again;
        again.LocalFileName = file.LocalFileName;
        return OpenDatabase(again, Password, nullptr);
    }

    // dir is declared first, so it is destroyed last and the folder that file points into outlives
    // the other members.
    QTemporaryDir dir;
    TPassFile database;
    TCurFile file;
};

TEST_F(FilePropsTest, PagesShowTheCountsOfTheDatabase)
{
    const bool saved = runProperties([](TfrmFileProps& form) {
        EXPECT_EQ(form.TabControl1->currentIndex(), 0);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Database Properties"));
        EXPECT_EQ(form.edtFileName->text(), QStringLiteral("family.lwkd"));
        EXPECT_FALSE(form.edtSize->text().isEmpty());
        EXPECT_FALSE(form.edtLastModified->text().isEmpty());
        // The trash is not counted; the entry that expired yesterday is.
        EXPECT_EQ(form.edtContains->text(), QStringLiteral("2 folders; 3 passwords (1 expired)"));
        EXPECT_EQ(form.memComments->toPlainText(), QStringLiteral("Family database"));
        EXPECT_EQ(form.memHint->toPlainText(), QStringLiteral("the usual one"));
        EXPECT_EQ(form.cbAuthenticationType->currentIndex(), 0);
        EXPECT_FALSE(form.cbAuthenticationType->isEnabled());
        EXPECT_TRUE(form.btnChangeAuth->isEnabled());
        EXPECT_EQ(form.edtCustomIcons->text(), QStringLiteral("2"));
        EXPECT_TRUE(form.edtAttachments->text().startsWith(QStringLiteral("2 (")));
        EXPECT_EQ(form.edtIgnoredWebsites->text(), QStringLiteral("2"));
        EXPECT_EQ(form.edtRecycleBin->text(), QStringLiteral("2 objects"));
        EXPECT_TRUE(form.chkKeepHistory->isChecked());
        EXPECT_EQ(form.seMaxHistory->value(), 5);
        EXPECT_TRUE(form.chkCompressed->isChecked());
        // The history count is offered only while history is kept.
        form.chkKeepHistory->setChecked(false);
        EXPECT_TRUE(form.seMaxHistory->isHidden());
        EXPECT_TRUE(form.lblMaxHistory->isHidden());
        form.chkKeepHistory->setChecked(true);
        EXPECT_FALSE(form.seMaxHistory->isHidden());
        EXPECT_FALSE(form.lblMaxHistory->isHidden());
        // The dialog is cancelled, so none of its settings reach the database. The checks after it
        // look at the untouched fixture.
        return cancel(form, *form.edtContains, true);
    });
    EXPECT_FALSE(saved);
    // After cancelling, the tree still holds Mail's and Card's attachments. The byte total is
    // exactly their two data sizes, with the trashed attachment excluded.
    const TFileContentCounts counts = CountFileContents(database);
    EXPECT_EQ(counts.Attachments, 2);
    EXPECT_EQ(counts.AttachmentBytes,
              database.Passwords[1]->Attachments()[0]->Data.size() +
                  database.Passwords[0]->SubItems()[0]->SubItems()[0]->Attachments()[0]->Data.size());
}

// Each row pairs a deletion button with the confirmation text it must ask and the box that then
// shows its count.
struct Deletion
{
    const char* button;
    const char* question;
    const char* countBox; // shows "0" once confirmed; null for the history
};

// gtest uses the button name to label each parameterised run.
void PrintTo(const Deletion& deletion, std::ostream* out)
{
    *out << deletion.button;
}

// What each deletion removes, counted in a database.
int remaining(const Deletion& deletion, const TPassFile& database)
{
    const QString button = QString::fromLatin1(deletion.button);
    if (button == QLatin1String("btnDeleteIcons"))
        return database.IconItems.Count();
    if (button == QLatin1String("btnEditAttachments"))
        return CountFileContents(database).Attachments;
    if (button == QLatin1String("btnEmptyREcycleBin"))
        return database.TrashCan.Count();
    return historyCount(database.Passwords);
}

class FilePropsDeletion : public FilePropsTest, public ::testing::WithParamInterface<Deletion>
{
protected:
    // Clicks the deletion's button and answers its question with Yes, then closes the dialog with Save or Cancel.
    void deleteAndClose(bool save)
    {
        // Yes is queued before the dialog runs because the confirmation is asked while it is open.
        // Exactly one message is expected, so a second prompt from any button fails the run.
        const Deletion deletion = GetParam();
        dialogs.answers.push_back(mrYes);
        const bool saved = runProperties(
            [&](TfrmFileProps& form) {
                control<QPushButton>(form, deletion.button).click();
                if (deletion.countBox) {
                    EXPECT_EQ(control<QLineEdit>(form, deletion.countBox).text(), QStringLiteral("0"));
                }
                return save ? clickSave(form) : cancel(form, *form.edtContains, false);
            },
            2);
        EXPECT_EQ(saved, save);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, QString::fromLatin1(deletion.question));
        EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
    }
};

// Asserting a non-zero count first makes an unchanged count meaningful. The reopened file is
// checked as well, so a cancelled deletion must leave both memory and disk untouched.
TEST_P(FilePropsDeletion, ConfirmedThenCancelledDeletesNothing)
{
    const int before = remaining(GetParam(), database);
    ASSERT_GT(before, 0);
    deleteAndClose(false);
    EXPECT_EQ(remaining(GetParam(), database), before);
    EXPECT_EQ(remaining(GetParam(), *reopen()), before);
}

// The count drops to 0 in memory and stays 0 after the file is saved and reopened.
TEST_P(FilePropsDeletion, ConfirmedThenSavedDeletesAndTheFileReopensWithout)
{
    deleteAndClose(true);
    EXPECT_EQ(remaining(GetParam(), database), 0);
    const std::unique_ptr<TPassFile> reopened = reopen();
    EXPECT_EQ(remaining(GetParam(), *reopened), 0);
    // Nothing else went: the tree and the settings stay.
    EXPECT_EQ(CountFileContents(*reopened).Passwords, 3);
    EXPECT_EQ(reopened->SitesToIgnore.Count(), 2);
    if (QString::fromLatin1(GetParam().button) == QLatin1String("btnEditAttachments")) {
        EXPECT_EQ(reopened->TrashCan[0]->Attachments().Count(), 1) << "the trash keeps its attachments";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachButton, FilePropsDeletion,
    ::testing::Values(
        Deletion{"btnDeleteIcons", "Are you sure you want to delete all the custom icon?", "edtCustomIcons"},
        Deletion{"btnEditAttachments", "Are you sure you want to delete all the attachments?", "edtAttachments"},
        Deletion{"btnEmptyREcycleBin", "Are you sure you want to delete permanently all the entries from Recycle Bin?",
                 "edtRecycleBin"},
        Deletion{"btnClearHistory", "Are you sure you want to delete all the history chanages?", nullptr}));

// With No queued, the icon count stays at 2 on the page. Saving afterwards still keeps both icons;
// the dialog's return value is not checked here.
TEST_F(FilePropsTest, DeletionAnsweredNoKeepsTheCount)
{
    dialogs.answers.push_back(mrNo);
    runProperties([](TfrmFileProps& form) {
        form.btnDeleteIcons->click();
        EXPECT_EQ(form.edtCustomIcons->text(), QStringLiteral("2"));
        return clickSave(form);
    });
    EXPECT_EQ(database.IconItems.Count(), 2);
}

// Each edited control is written into the matching database field when the dialog is saved.
TEST_F(FilePropsTest, SaveWritesTheSettingsIntoTheDatabase)
{
    EXPECT_TRUE(runProperties([](TfrmFileProps& form) {
        form.memComments->setPlainText(QStringLiteral("New comments"));
        form.memHint->setPlainText(QStringLiteral("New hint"));
        form.seMaxHistory->setValue(12);
        form.chkCompressed->setChecked(false);
        return clickSave(form);
    }));
    EXPECT_EQ(database.Comments, QStringLiteral("New comments"));
    EXPECT_EQ(database.Hint, QStringLiteral("New hint"));
    EXPECT_EQ(database.MaxHistory, 12);
    EXPECT_FALSE(database.Compressed);
}

// Each case reaches read-only by a different flag: the database refusing changes, or the file
// itself being read-only.
struct ReadOnlyCase
{
    const char* name;
    bool canModify;
    bool readOnlyFile;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out)
{
    *out << c.name;
}

class FilePropsReadOnly : public FilePropsTest, public ::testing::WithParamInterface<ReadOnlyCase>
{
};

// Either flag alone gives the "[Read-Only]" title and locked editors. Text set from code still
// lands in the read-only editor, yet saving leaves Comments as it was, even though the dialog
// reports a save.
TEST_P(FilePropsReadOnly, EverythingIsShownButNothingChanges)
{
    database.CanModify = GetParam().canModify;
    file.IsReadOnly = GetParam().readOnlyFile;
    EXPECT_TRUE(runProperties([](TfrmFileProps& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Database Properties [Read-Only]"));
        EXPECT_TRUE(form.memComments->isReadOnly());
        EXPECT_TRUE(form.memHint->isReadOnly());
        EXPECT_TRUE(form.seMaxHistory->isReadOnly());
        EXPECT_FALSE(form.chkKeepHistory->isEnabled());
        // Every push button on the form is checked, so any new button must be disabled in this
        // mode unless it is OK or Cancel.
        for (QPushButton* button : form.findChildren<QPushButton*>())
            EXPECT_EQ(button->isEnabled(), button == form.FButtonOK || button == form.FButtonCancel)
                << button->objectName().toStdString();
        EXPECT_EQ(form.edtContains->text(), QStringLiteral("2 folders; 3 passwords (1 expired)"));
        form.memComments->setPlainText(QStringLiteral("typed anyway"));
        return clickSave(form);
    }));
    EXPECT_EQ(database.Comments, QStringLiteral("Family database"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FilePropsReadOnly,
                         ::testing::Values(ReadOnlyCase{"database not modifiable", false, false},
                                           ReadOnlyCase{"read-only file", true, true}));

} // namespace
