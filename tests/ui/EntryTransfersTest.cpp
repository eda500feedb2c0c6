// The routines behind the view's commands, on the model alone: deleting, restoring, pasting and moving, the new
// entry defaults, the entry clipboard, the values handed to the clipboard and the pop-ups' contents.

#include "ui/EntryTransfers.h"
#include "BrowserFixture.h"
#include "crypto/LWException.h"
#include "model/Clock.h"
#include "policy/dmStorage.h"
#include "settings/GlobalRoutines.h"
#include "ui/DetailsContent.h"
#include "ui/EntryClipboard.h"
#include "ui/EntryPopups.h"
#include "ui/NewEntryDefaults.h"
#include "ui/ServerOperations.h"
#include "ui/ViewActionRules.h"

#include <QObject>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A server that records its calls and agrees until told otherwise.
class RecordingServer : public IServerOperations
{
public:
    // Decides the answer of every recorded call, and tests set it to false to act out a refusing
    // server.
    bool agree = true;
    // One string per call, made of the method name followed by its IDs and texts, so the exact
    // order and arguments can be compared with a QStringList.
    QStringList calls;
    bool CreateFolder(TInfo2Item*, TInfo2Item& folder) override { return record("CreateFolder " + folder.ID); }
    bool CreateItem(TInfo2Item*, TInfo2Item& item, const QString& remote) override
    {
        return record("CreateItem " + item.ID + " " + remote);
    }
    bool MoveItem(TInfo2Item& item, TInfo2Item* folder) override
    {
        // "-" stands for a null target folder, which is a move to the top level.
        return record("MoveItem " + item.ID + " " + (folder ? folder->ID : QStringLiteral("-")));
    }
    bool DeleteItem(TInfo2Item& item, const QString& reason, const QString& file) override
    {
        return record("DeleteItem " + item.ID + " " + reason + " " + file);
    }
    bool AccessItem(TInfo2Item& item) override { return record("AccessItem " + item.ID); }
    bool UpdateFolder(TInfo2Item& folder) override { return record("UpdateFolder " + folder.ID); }

private:
    // Every override goes through here, so all calls answer alike and none of them changes the
    // model.
    bool record(const QString& call)
    {
        calls << call;
        return agree;
    }
};

QStringList idsOf(const TInfo2Items& list)
{
    QStringList ids;
    // IDs are collected in list order, which lets tests compare both membership and position.
    for (const TInfo2Item* item : list)
        ids << item->ID;
    return ids;
}

void collectFingerPrints(const TInfo2Items& list, QStringList& prints)
{
    // Walks depth-first with each parent before its sub items, so nested copies are included in
    // the uniqueness check.
    for (const TInfo2Item* item : list) {
        prints << item->FingerPrint();
        collectFingerPrints(item->SubItems(), prints);
    }
}

class EntryTransfersTest : public ::testing::Test
{
protected:
    // A null server means a database handled locally. The two names are what the server sees:
    // "family.lwkd" is passed as the file of DeleteItem and "remote.lwkd" as the remote of
    // CreateItem.
    TTransferContext context(IServerOperations* server = nullptr)
    {
        return {f.db, policy, server, QStringLiteral("family.lwkd"), QStringLiteral("remote.lwkd")};
    }

    // gtest builds a new test object per test, so each test starts from an untouched fixture and a
    // default storage policy.
    BrowserFixture f;
    TdmStorage policy;
};

TEST_F(EntryTransfersTest, DeletingMovesIntoTheBinAndDeletingThereDestroys)
{
    TTransferContext c = context();
    const int trashBefore = f.db.TrashCan.Count();
    // "Sub" is a folder, which is why FolderAmong is set. Both entries go into the bin, and Mail
    // remembers Alpha's fingerprint as SourceID so that restoring can find its folder again.
    TTransferResult result = DeleteEntries(c, {f.mail, f.sub}, QString());
    EXPECT_EQ(result.Done.size(), 2);
    EXPECT_TRUE(result.FolderAmong);
    EXPECT_EQ(f.db.TrashCan.Count(), trashBefore + 2);
    EXPECT_TRUE(f.mail->IsInTrash());
    EXPECT_EQ(f.mail->SourceID, f.alpha->FingerPrint());
    EXPECT_EQ(f.alpha->SubItems().IndexOf(f.mail), -1);

    // Mail already stands in the bin, so deleting it again destroys it: the bin drops back to one
    // more than before, and only Sub is left of the two.
    result = DeleteEntries(c, {f.mail}, QString());
    EXPECT_EQ(result.Done.size(), 1);
    EXPECT_EQ(f.db.TrashCan.Count(), trashBefore + 1);
    EXPECT_EQ(f.db.TrashCan.FindByFinger(f.sub->FingerPrint(), false), f.sub);
}

TEST_F(EntryTransfersTest, ARefusedRightDeletesNothing)
{
    f.db.AccessPolicy = true;
    f.visa->AccessDenyFlag = arDelete;
    TTransferContext c = context();
    // Only Visa denies deletion, yet the whole call throws and Alpha still holds all four of its
    // sub items, so the rights are checked before anything is removed.
    EXPECT_THROW(DeleteEntries(c, {f.mail, f.visa, f.me}, QString()), EPolicyException);
    EXPECT_EQ(f.alpha->SubItems().Count(), 4);
    // A folder holding an entry that may not be deleted stays whole.
    EXPECT_THROW(DeleteFolder(c, *f.alpha, QString()), EPolicyException);
    EXPECT_EQ(f.alpha->Collection(), &f.db.Passwords);
}

TEST_F(EntryTransfersTest, AServerDatabaseDestroysOnlyWhatTheServerDeleted)
{
    RecordingServer server;
    TTransferContext c = context(&server);
    TTransferResult result = DeleteEntries(c, {f.mail, f.me}, QStringLiteral("old"));
    // The server sees Me before Mail although they were passed the other way round. Each call
    // carries the reason given and the context's file name.
    EXPECT_EQ(server.calls, QStringList({"DeleteItem Me old family.lwkd", "DeleteItem Mail old family.lwkd"}));
    EXPECT_EQ(result.Done.size(), 2);
    EXPECT_EQ(idsOf(f.alpha->SubItems()), QStringList({"Visa card", "Sub"}));
    EXPECT_EQ(f.db.TrashCan.Count(), 1); // destroyed, not moved into the bin

    // A refusal leaves the entry in its folder, reports ServerRefused and marks nothing as done.
    server.agree = false;
    result = DeleteEntries(c, {f.visa}, QStringLiteral("x"));
    EXPECT_TRUE(result.ServerRefused);
    EXPECT_TRUE(result.Done.isEmpty());
    EXPECT_EQ(f.visa->Collection(), &f.alpha->SubItems());
}

TEST_F(EntryTransfersTest, RestoringGoesBackToTheFolderOrToTheTopWhenItIsGone)
{
    TTransferContext c = context();
    // Deep one's SourceID then points at Sub, which is removed next.
    DeleteEntries(c, {f.mail, f.deep}, QString());
    // The folder "Sub" that held "deep one" is destroyed meanwhile.
    f.alpha->SubItems().Remove(f.sub);
    // Deep one's folder no longer exists, so it lands in the top-level Passwords list, while Mail
    // returns into Alpha.
    const TTransferResult result = RestoreEntries({f.mail, f.deep, f.alpha});
    EXPECT_EQ(result.Done.size(), 2); // the folder "Alpha" is not in the bin: left alone
    EXPECT_EQ(f.mail->Collection(), &f.alpha->SubItems());
    EXPECT_EQ(f.deep->Collection(), &f.db.Passwords);
    // SourceID only serves the way back and is cleared once the entry is restored.
    EXPECT_TRUE(f.mail->SourceID.isEmpty());
}

TEST_F(EntryTransfersTest, PastingAFolderIntoItsOwnSubfolderSkipsItAndIntoItsParentNamesItUniquely)
{
    TTransferContext c = context();
    // The target lies inside Alpha, so Alpha is skipped and only Mail is copied. FolderAmong stays
    // false because no folder was pasted.
    TTransferResult result = PasteCopies(c, f.sub->SubItems(), {f.alpha, f.mail});
    EXPECT_EQ(idsOf(f.sub->SubItems()), QStringList({"deep one", "Mail"}));
    EXPECT_FALSE(result.FolderAmong);

    // Pasting Alpha twice into its own parent names the copies "Alpha (2)" and "Alpha (3)", and
    // each copy carries Alpha's children by ID.
    result = PasteCopies(c, f.db.Passwords, {f.alpha, f.alpha});
    EXPECT_TRUE(result.FolderAmong);
    const TInfo2Item* copy = f.db.Passwords.Find(QStringLiteral("Alpha (2)"));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(f.db.Passwords.Find(QStringLiteral("Alpha (3)")));
    EXPECT_EQ(idsOf(copy->SubItems()), idsOf(f.alpha->SubItems()));
    // Every entry of the database keeps a fingerprint of its own.
    QStringList prints;
    collectFingerPrints(f.db.Passwords, prints);
    EXPECT_EQ(QSet<QString>(prints.begin(), prints.end()).size(), prints.size());
    // The copy keeps the source's password even though it gets a new fingerprint.
    EXPECT_EQ(f.mail->GetPass(), f.sub->SubItems().Find(QStringLiteral("Mail"))->GetPass());
}

TEST_F(EntryTransfersTest, PastedCopiesAreCreatedNow)
{
    // The fixed clock makes Created predictable, and it is cleared right after the paste so that
    // later code reads the real time.
    TClock::SetTestTime(46000.5);
    TTransferContext c = context();
    PasteCopies(c, f.beta->SubItems(), {f.mail});
    TClock::ClearTestTime();
    ASSERT_EQ(f.beta->SubItems().Count(), 1);
    EXPECT_DOUBLE_EQ(f.beta->SubItems()[0]->Created, 46000.5);
    EXPECT_NE(f.beta->SubItems()[0]->FingerPrint(), f.mail->FingerPrint());
}

TEST_F(EntryTransfersTest, AServerThatRefusesACopyEndsThePaste)
{
    RecordingServer server;
    server.agree = false;
    TTransferContext c = context(&server);
    const TTransferResult result = PasteCopies(c, f.beta->SubItems(), {f.mail, f.me});
    EXPECT_TRUE(result.ServerRefused);
    // Only Mail was sent: the first refusal stops the loop before Me, and nothing is added
    // locally.
    EXPECT_EQ(server.calls, QStringList({"CreateItem Mail remote.lwkd"}));
    EXPECT_EQ(f.beta->SubItems().Count(), 0);
}

TEST_F(EntryTransfersTest, MovingNeedsTheFirstEntryToBeMovable)
{
    TTransferContext c = context();
    // The first one already stands in the target: nothing moves.
    TTransferResult result = MoveEntries(c, f.alpha->SubItems(), {f.mail, f.samples[icPassword]});
    EXPECT_TRUE(result.Done.isEmpty());
    EXPECT_EQ(f.samples[icPassword]->Collection(), &f.db.Passwords);
    // A folder never moves into itself; the rest do.
    result = MoveEntries(c, f.sub->SubItems(), {f.mail, f.alpha, f.me});
    EXPECT_EQ(result.Done, QVector<TInfo2Item*>({f.mail, f.me}));
    EXPECT_EQ(f.alpha->Collection(), &f.db.Passwords);
    EXPECT_EQ(idsOf(f.sub->SubItems()), QStringList({"deep one", "Mail", "Me"}));
}

TEST_F(EntryTransfersTest, TopLevelCommandsNeedTheDatabaseFlags)
{
    TTransferContext c = context();
    f.db.CanInsert = false;
    // The database flags raise EAbort at the top level, while a denied folder right raises
    // EPolicyException. Copying needs no insert right.
    EXPECT_THROW(CheckFolderOperation(c, TGuardedOperation::NewFolder, f.db.Passwords), EAbort);
    EXPECT_THROW(CheckFolderOperation(c, TGuardedOperation::PasteEntry, f.db.Passwords), EAbort);
    EXPECT_NO_THROW(CheckFolderOperation(c, TGuardedOperation::CopyEntry, f.db.Passwords));
    // Inside a folder the folder's rights decide, not the flags.
    EXPECT_NO_THROW(CheckFolderOperation(c, TGuardedOperation::PasteEntry, f.alpha->SubItems()));
    f.db.AccessPolicy = true;
    f.alpha->AccessDenyFlag = arAdd;
    EXPECT_THROW(CheckFolderOperation(c, TGuardedOperation::PasteEntry, f.alpha->SubItems()), EPolicyException);
    f.db.CanInsert = true;
    // CanInsert is restored first, so the following throw can only come from CanDelete.
    f.db.CanDelete = false;
    EXPECT_THROW(CheckFolderOperation(c, TGuardedOperation::CutEntry, f.db.Passwords), EAbort);
}

TEST_F(EntryTransfersTest, EmptyingTheBinCountsWhatStoodInIt)
{
    TTransferContext c = context();
    DeleteEntries(c, {f.alpha}, QString());
    // The bin held one entry before, and Alpha adds one more. The result of 2 counts the bin's
    // top-level items, not Alpha's four sub items.
    EXPECT_EQ(EmptyRecycleBin(f.db), 2);
    EXPECT_TRUE(f.db.TrashCan.IsEmpty());
}

TEST(NewEntryDefaults, EachClassGetsItsDefaults)
{
    // New entries take their created date and their expiry from the clock: credit cards expire 365
    // days later and EC cards 720 days later.
    TClock::SetTestTime(46000.25);
    TPassFile db;
    TInfo2Item* folder = BrowserFixture::folder(db.Passwords, QStringLiteral("Cards"));
    folder->Category = QStringLiteral("Money");
    const struct
    {
        TInfoClass infoClass;
        const char* id;
        int image;
        double expires;
    } cases[] = {
        {icPassword, "New Password", 0, NoExpiryDate},
        {icCreditCard, "New Credit Card", 49, 46000.25 + 365},
        {icLicense, "New Software License", 51, NoExpiryDate},
        {icIdentity, "New Identity", 52, NoExpiryDate},
        {icInformation, "New Information", 53, NoExpiryDate},
        {icECCard, "New EC Card", 53, 46000.25 + 720},
        {icEncryptedFile, "New Encrypted File", 53, NoExpiryDate},
        {icRDP, "New Remote Desktop Connection", 0, NoExpiryDate},
    };
    for (const auto& c : cases) {
        // Each entry is added to the "Cards" folder and takes its category "Money".
        TInfo2Item* item = AddNewEntry(folder->SubItems(), c.infoClass);
        EXPECT_EQ(item->ID, QString::fromLatin1(c.id)) << c.id;
        EXPECT_EQ(item->InfoClass(), c.infoClass) << c.id;
        EXPECT_EQ(item->ImageIndex, c.image) << c.id;
        EXPECT_DOUBLE_EQ(item->EDate, c.expires) << c.id;
        EXPECT_EQ(item->Category, QStringLiteral("Money")) << c.id;
    }
    // Index 0 is the first entry added, "New Password", which gets the default auto-type template.
    EXPECT_EQ(folder->SubItems()[0]->Template.value(), QStringLiteral("<USER><TAB><PASS><ENTER>"));
    // The name "New Password" is taken by then, so the suffix " (2)" is added.
    EXPECT_EQ(AddNewEntry(folder->SubItems(), icPassword)->ID, QStringLiteral("New Password (2)"));
    // Documents cannot be made this way and are added through AddNewDocument.
    EXPECT_THROW(AddNewEntry(folder->SubItems(), icDocument), ELWException);
    TInfo2Item* newFolder = AddNewFolder(db.Passwords);
    EXPECT_TRUE(newFolder->IsGroup);
    EXPECT_DOUBLE_EQ(newFolder->LastAccessed, 46000.25);
    EXPECT_EQ(AddNewFolder(db.Passwords)->ID, QStringLiteral("New Folder (2)"));
    TClock::ClearTestTime();

    // The clock is real again here. A document takes the file's name as its ID, the folder as
    // field 1 and the full path as field 2.
    TInfo2Item* document = AddNewDocument(folder->SubItems(), QStringLiteral("/tmp/papers/contract.pdf"));
    EXPECT_EQ(document->ID, QStringLiteral("contract.pdf"));
    EXPECT_EQ(document->Importance, 1);
    EXPECT_EQ(document->Fields()[1]->GetValue(), QStringLiteral("/tmp/papers"));
    EXPECT_EQ(document->Fields()[2]->GetValue(), QStringLiteral("/tmp/papers/contract.pdf"));
}

TEST(EntryClipboard, OnlyEntriesStillInTheDatabaseComeBack)
{
    BrowserFixture f;
    QObject source;
    TEntryClipboard clipboard;
    clipboard.Start(&source);
    clipboard.SetCopyItems({f.mail, f.trashed, f.deep});
    EXPECT_TRUE(clipboard.HasCopyItems());
    // While everything is still present, the entries come back in the order they were set.
    EXPECT_EQ(clipboard.CopyItems(f.db), QVector<TInfo2Item*>({f.mail, f.trashed, f.deep}));
    f.db.TrashCan.Remove(f.trashed);
    f.alpha->SubItems().Remove(f.sub);
    // The trashed entry left the bin and deep one went with Sub, so only Mail is still found in
    // the database.
    EXPECT_EQ(clipboard.CopyItems(f.db), QVector<TInfo2Item*>({f.mail}));

    // A cut after a copy discards the copy.
    clipboard.Start(&source);
    clipboard.SetCutItems({f.me});
    EXPECT_FALSE(clipboard.HasCopyItems());
    EXPECT_EQ(clipboard.ClipboardSource(), &source);
    QObject other;
    // Forgetting a source that is not the clipboard's owner changes nothing, while the owner's own
    // call empties the clipboard and clears its source.
    clipboard.ForgetSource(&other);
    EXPECT_TRUE(clipboard.HasCutItems());
    clipboard.ForgetSource(&source);
    EXPECT_TRUE(clipboard.IsEmpty());
    EXPECT_EQ(clipboard.ClipboardSource(), nullptr);
}

TEST(EntryPopups, ClipboardKindsTanChoicesAndFields)
{
    BrowserFixture f;
    TInfo2Item* mail = f.mail;
    const struct
    {
        int kind;
        const char* text;
        const char* what;
    } cases[] = {
        {ckValue, "given", "Value"},
        {ckUserName, "alice", "User name"},
        {ckPassword, "s3cret", "Password"},
        {ckURL, "https://mail.example/login?user=x#frag", "URL"},
        {ckTAN, "", "TAN"},
        {9, "given", "Value"},
    };
    // Kind 9 is not handled specially: it falls back to the given text under "Value", and ckTAN
    // gives nothing while the entry has no TANs. The URL is handed over whole, with its query and
    // fragment.
    for (const auto& c : cases) {
        const TClipboardValue value = ClipboardValueOf(*mail, c.kind, QStringLiteral("given"));
        EXPECT_EQ(value.Text, QString::fromLatin1(c.text)) << c.kind;
        EXPECT_EQ(value.What, QString::fromLatin1(c.what)) << c.kind;
    }
    TClock::SetTestTime(46000.5);
    // The text is read as a day number, and text that is not a number falls back to the whole day
    // of the clock, 46000 from 46000.5.
    EXPECT_EQ(ClipboardValueOf(*mail, ckDate, QStringLiteral("46001")).Text, ShortDateText(46001.0));
    EXPECT_EQ(ClipboardValueOf(*mail, ckDate, QStringLiteral("soon")).Text, ShortDateText(46000.0));
    TClock::ClearTestTime();

    for (const char* value : {"111", "222", "333"})
        mail->TANs().Add()->SetValue(QString::fromLatin1(value));
    mail->TANs()[1]->CCode = QStringLiteral("x9");
    mail->TANs()[0]->Used = 46000;
    mail->TANs().SetActiveTAN(mail->TANs()[2]);
    // The active TAN is handed out, here the third one, "333".
    EXPECT_EQ(ClipboardValueOf(*mail, ckTAN, QString()).Text, QStringLiteral("333"));
    const QVector<TTanChoice> choices = TanChoices(*mail);
    // The first TAN has a Used date, so only two choices remain. Each is numbered by its position
    // from 1, and " - " plus CCode is added when a code is set.
    ASSERT_EQ(choices.size(), 2);
    EXPECT_EQ(choices[0].Text, QStringLiteral("#2 - 222 - x9"));
    EXPECT_EQ(choices[1].Text, QStringLiteral("#3 - 333"));

    mail->Fields().Add()->name = QStringLiteral("Hidden");
    mail->Fields()[1]->SetValue(QStringLiteral("h"));
    // Index 1 is the field added just above. It has a value but is hidden, while "Empty" has no
    // value, so neither pops up and only the standard "PIN code" field remains.
    mail->Fields()[1]->Visible = false;
    mail->Fields().Add()->name = QStringLiteral("Empty");
    const QVector<TLwkField*> fields = PopupFields(*mail);
    ASSERT_EQ(fields.size(), 1);
    EXPECT_EQ(fields[0]->name, QStringLiteral("PIN code"));
}

TEST(ViewActionRulesCommands, BinAndFavouriteCommandsApplyInTheirOwnLists)
{
    BrowserFixture f;
    TViewActionState s;
    s.Database = &f.db;
    s.Entry = f.mail;
    s.ListItemRows = 3;
    struct Case
    {
        TListMode mode;
        bool favorite;
        bool restore, addFavorite, removeFavorite;
    };
    // Restoring applies only in the bin list and removing a favourite only in the favourites list,
    // while adding needs an entry that is not yet a favourite, in the normal or search list.
    const Case cases[] = {
        {lmNormal, false, false, true, false}, {lmNormal, true, false, false, false},
        {lmTrash, false, true, false, false},  {lmFavorites, true, false, false, true},
        {lmSearch, false, false, true, false},
    };
    for (const Case& c : cases) {
        s.ListMode = c.mode;
        s.Favorite = c.favorite;
        const QHash<QString, bool> e = ViewActionStates(s);
        EXPECT_EQ(e.value(QStringLiteral("acRestoreFromBin")), c.restore) << c.mode;
        EXPECT_EQ(e.value(QStringLiteral("acRestoreAll")), c.restore) << c.mode;
        EXPECT_EQ(e.value(QStringLiteral("acAddToFavorites")), c.addFavorite) << c.mode;
        EXPECT_EQ(e.value(QStringLiteral("acRemoveFromFavorites")), c.removeFavorite) << c.mode;
    }
    s.TrashHasItems = false;
    EXPECT_FALSE(ViewActionStates(s).value(QStringLiteral("acEmptyRecyleBin")));
    s.TrashHasItems = true;
    EXPECT_TRUE(ViewActionStates(s).value(QStringLiteral("acEmptyRecyleBin")));
    s.Entry = f.alpha;
    s.ListMode = lmNormal;
    s.Favorite = false;
    // A folder is never offered for the favourites.
    EXPECT_FALSE(ViewActionStates(s).value(QStringLiteral("acAddToFavorites")));
}

TEST(UniqueChildNameRule, TheCallerSaysWhichNamesAreTaken)
{
    const QStringList taken = {"a", "A (2)"};
    EXPECT_EQ(
        UniqueChildName([&](const QString& n) { return taken.contains(n, Qt::CaseInsensitive); }, QStringLiteral("A")),
        QStringLiteral("A (3)"));
}

} // namespace
