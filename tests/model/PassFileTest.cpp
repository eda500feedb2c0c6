/*
 * Tests TPassFile, the database object. They cover its starting values, fingerprint lookups over
 * the entry tree, bulk clearing of history, attachments and icons, access rights and their expiry,
 * the collection of entry Template strings, trimming of the trash, TMPHistoryItems hashing, and
 * saving to disk. TClockOverride pins the current time, so LastModified, history timestamps and
 * the access limit date can be compared with fixed numbers. Entries are built with Add on
 * Passwords, TrashCan or a group's SubItems. The lookups, clears and template collection tested
 * here all leave the TrashCan list out.
 */
#include "model/PassFile.h"
#include "SampleDatabase.h"
#include "crypto/LWException.h"
#include "model/Clock.h"
#include "model/Info2Item.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Makes a group entry whose ID is the given name, so tests can nest children under it through
// SubItems.
TInfo2Item* addFolder(TInfo2Items& list, const QString& name)
{
    TInfo2Item* folder = list.Add();
    folder->IsGroup = true;
    folder->ID = name;
    return folder;
}

TEST(PassFile, NewDatabaseHasTheInitialValues)
{
    // With the clock pinned, the constructor's LastModified must equal this exact value rather
    // than whatever the time happens to be.
    TClockOverride clock(45555.25);
    TPassFile F;
    EXPECT_EQ(F.AccessRights, 0xFFFFFFFFu);
    EXPECT_TRUE(F.CanRead && F.CanModify && F.CanDelete && F.CanInsert);
    EXPECT_EQ(F.MaxHistory, 7);
    EXPECT_EQ(F.RecycleKeepNumber, 1000);
    EXPECT_TRUE(F.Compressed);
    EXPECT_TRUE(F.KeepHistory && F.PolicyForce && F.DictionaryCheck && F.PolicyIncludeAtLeast);
    EXPECT_EQ(F.PolicyMinLength, 10);
    EXPECT_EQ(F.PolicyMinGroups, 3);
    EXPECT_EQ(F.PolicySelectedGroups, 15);
    EXPECT_EQ(F.InfoClasses, 0x7FFFFFFFu);
    EXPECT_EQ(F.KDFIterations, 0);
    EXPECT_EQ(F.EncType, EncTypeAesEcb);
    EXPECT_EQ(F.KDFType, KDFTypeLmd);
    EXPECT_EQ(F.AuthType, AuthTypePasswordOnly);
    EXPECT_DOUBLE_EQ(F.LastModified, 45555.25);
    EXPECT_FALSE(F.Modified || F.AccessPolicy || F.LastShowEditPass || F.LogAcess || F.ReasonDelete || F.Offline());
    EXPECT_TRUE(F.FingerPrint.isEmpty());
    EXPECT_TRUE(F.TrashCan.IsTrash());
    EXPECT_FALSE(F.Passwords.IsTrash());
    // Both lists point back to the database that owns them, while GlobalFields is built with no
    // owner.
    EXPECT_EQ(F.Passwords.PassFile(), &F);
    EXPECT_EQ(F.TrashCan.PassFile(), &F);
    EXPECT_EQ(F.GlobalFields.GetOwner(), nullptr);
}

TEST(PassFile, FindItemSearchesTheTreeButNotTheTrashAndFollowsChanges)
{
    TPassFile F;
    TInfo2Item* a = addFolder(F.Passwords, QStringLiteral("A"));
    TInfo2Item* b = addFolder(a->SubItems(), QStringLiteral("B"));
    TInfo2Item* deep = b->SubItems().Add();
    TInfo2Item* top = F.Passwords.Add();
    TInfo2Item* trashed = F.TrashCan.Add();
    for (TInfo2Item* item : {a, b, deep, top}) {
        EXPECT_EQ(F.FindItem(item->FingerPrint()), item);
        EXPECT_EQ(F.FindItem(item->FingerPrint().toLower()), item) << "fingerprints compare case-insensitively";
        // For every depth, FindItem must give the same entry as a FindByFinger lookup on Passwords
        // called with true.
        EXPECT_EQ(F.FindItem(item->FingerPrint()), F.Passwords.FindByFinger(item->FingerPrint(), true));
    }
    EXPECT_EQ(F.FindItem(trashed->FingerPrint()), nullptr);
    // Moving an entry into the trash, adding one and changing a fingerprint are seen by the next lookup.
    const QString deepPrint = deep->FingerPrint();
    // After MoveTo, FindItem no longer finds the old fingerprint. Any lookup state it keeps
    // therefore has to follow moves, as well as later Add and SetFingerPrint calls.
    deep->MoveTo(F.TrashCan);
    EXPECT_EQ(F.FindItem(deepPrint), nullptr);
    TInfo2Item* later = b->SubItems().Add();
    EXPECT_EQ(F.FindItem(later->FingerPrint()), later);
    later->SetFingerPrint(QStringLiteral("ABCDEF00-0000-0000-0000-000000000000"));
    // The fingerprint was set in upper-case hex and is found by its lower-case form.
    EXPECT_EQ(F.FindItem(QStringLiteral("abcdef00-0000-0000-0000-000000000000")), later);
}

TEST(PassFile, ClearHistoryAttachmentsAndIconsLeaveTheTrashAlone)
{
    TPassFile F;
    TInfo2Item* folder = addFolder(F.Passwords, QStringLiteral("F"));
    folder->ImageIndex = 2;
    folder->ImageCustom = true;
    TInfo2Item* inner = folder->SubItems().Add();
    inner->HistoryItems().Add();
    inner->Attachments().Add();
    inner->ImageIndex = 5;
    inner->ImageCustom = true;
    TInfo2Item* builtIn = F.Passwords.Add();
    builtIn->ImageIndex = 7;
    TInfo2Item* trashed = F.TrashCan.Add();
    trashed->HistoryItems().Add();
    trashed->Attachments().Add();
    trashed->ImageIndex = 1;
    trashed->ImageCustom = true;
    F.IconItems.Add();
    // The three clears run together. Custom icons go back to ImageIndex -1 with ImageCustom false
    // at every depth, and the icon list empties. An entry that never had ImageCustom keeps its
    // index, and a trashed entry keeps its history, attachments and custom icon.
    F.ClearHistory();
    F.ClearAttachments();
    F.ClearIcons();
    EXPECT_TRUE(inner->HistoryItems().IsEmpty());
    EXPECT_TRUE(inner->Attachments().IsEmpty());
    EXPECT_EQ(inner->ImageIndex, -1);
    EXPECT_FALSE(inner->ImageCustom);
    EXPECT_EQ(folder->ImageIndex, -1);
    EXPECT_FALSE(folder->ImageCustom);
    EXPECT_EQ(builtIn->ImageIndex, 7) << "built-in icons stay";
    EXPECT_EQ(F.IconItems.Count(), 0);
    EXPECT_EQ(trashed->HistoryItems().Count(), 1);
    EXPECT_EQ(trashed->Attachments().Count(), 1);
    EXPECT_TRUE(trashed->ImageCustom);
}

TEST(PassFile, ApplyAccessRights)
{
    struct Case
    {
        bool policy;
        quint32 rights;
        bool read, modify, insert, del;
    } cases[] = {{false, 0, true, true, true, true},     {true, 0, false, false, false, false},
                 {true, 0x1, true, false, false, false}, {true, 0x2 | 0x8, false, true, false, true},
                 {true, 0x4, false, false, true, false}, {true, 0xFFFFFFFFu, true, true, true, true}};
    for (const Case& c : cases) {
        TPassFile F;
        F.AccessPolicy = c.policy;
        F.AccessRights = c.rights;
        F.ApplyAccessRights();
        EXPECT_EQ(F.CanRead, c.read) << c.rights;
        EXPECT_EQ(F.CanModify, c.modify) << c.rights;
        EXPECT_EQ(F.CanInsert, c.insert) << c.rights;
        EXPECT_EQ(F.CanDelete, c.del) << c.rights;
        EXPECT_FALSE(F.Modified);
    }
}

TEST(PassFile, ApplyAccessRightsSetsEntryFlagsFromTheLists)
{
    TPassFile F;
    TInfo2Item* folder = addFolder(F.Passwords, QStringLiteral("F"));
    TInfo2Item* inner = folder->SubItems().Add();
    TInfo2Item* plain = F.Passwords.Add();
    plain->AccessAllowFlag = 99; // replaced: no line names it
    F.AccessPolicy = true;
    F.AccessRights = 0;
    // Allow entries take the form fingerprint=flags. The lower-cased fingerprint still matches,
    // and an entry without '=' does not stop the others from being applied. A fingerprint missing
    // from both lists ends with flag 0, whatever it held before.
    F.AccessAllow = QStringList{folder->FingerPrint().toLower() + QStringLiteral("=1"),
                                inner->FingerPrint() + QStringLiteral("=8193"), QStringLiteral("junk")};
    F.AccessDeny =
        QStringList{inner->FingerPrint() + QStringLiteral("=x"), folder->FingerPrint() + QStringLiteral("=2")};
    F.ApplyAccessRights();
    EXPECT_EQ(folder->AccessAllowFlag, 1u);
    EXPECT_EQ(folder->AccessDenyFlag, 2u);
    EXPECT_EQ(inner->AccessAllowFlag, 8193u);
    EXPECT_EQ(inner->AccessDenyFlag, 0u) << "a value that is not a number counts as 0";
    EXPECT_EQ(plain->AccessAllowFlag, 0u);
    EXPECT_FALSE(F.CanRead);
    EXPECT_TRUE(folder->CanRead()) << "the allow bit beats the database's rights";
    EXPECT_FALSE(plain->CanRead());
}

TEST(PassFile, ApplyAccessRightsAfterTheLimitDateEmptiesTheDatabase)
{
    TClockOverride clock(45000.5);
    for (double limit : {44999.0, 45000.0, 45001.0, 0.5}) {
        TPassFile F;
        F.Passwords.Add();
        F.TrashCan.Add();
        F.AccessPolicy = true;
        F.AccessLimitDate = limit;
        F.ApplyAccessRights();
        // Worked through with the clock at 45000.5: limit 44999 has expired, while 45000 has not,
        // because the comparison uses 45000.0 and the test is strict. 45001 has not expired
        // either, and 0.5 is treated as no limit because only limits above 1.0 count. An expired
        // database loses both lists, gets rights 0 and CanRead false, and is marked Modified.
        const bool expired = limit > 1.0 && 45000.0 > limit;
        EXPECT_EQ(F.Passwords.IsEmpty(), expired) << limit;
        EXPECT_EQ(F.TrashCan.IsEmpty(), expired) << limit;
        EXPECT_EQ(F.Modified, expired) << limit;
        EXPECT_EQ(F.CanRead, !expired) << limit;
        EXPECT_EQ(F.AccessRights, expired ? 0u : 0xFFFFFFFFu) << limit;
    }
}

TEST(PassFile, UpdateTemplatesCollectsDistinctTemplates)
{
    TPassFile F;
    TInfo2Item* folder = addFolder(F.Passwords, QStringLiteral("F"));
    folder->Template = QStringLiteral("<FOLDER>"); // folders do not count
    folder->SubItems().Add()->Template = QStringLiteral("<USER><ENTER>");
    F.Passwords.Add()->Template = QStringLiteral("<user><enter>");
    F.Passwords.Add()->Template = QStringLiteral("<PASS>");
    F.Passwords.Add();
    F.TrashCan.Add()->Template = QStringLiteral("<TRASH>");
    F.UpdateTemplates();
    // "<USER><TAB><PASS><ENTER>" comes first although no entry uses it. "<USER><ENTER>" and
    // "<user><enter>" collapse to one item, so matching ignores case. Group, trashed and empty
    // templates are left out.
    EXPECT_EQ(F.Templates, (QStringList{QStringLiteral("<USER><TAB><PASS><ENTER>"), QStringLiteral("<USER><ENTER>"),
                                        QStringLiteral("<PASS>")}));
    F.UpdateTemplates();
    EXPECT_EQ(F.Templates.size(), 3) << "running again adds nothing";
}

TEST(PassFile, ApplyRecycleBinSettingsKeepsTheNewest)
{
    TPassFile F;
    F.RecycleKeepNumber = 2;
    for (int i = 0; i < 5; ++i)
        F.TrashCan.Add()->ID = QString::number(i);
    // With five trashed entries and a keep number of 2, IDs 0 to 2 are removed and 3 and 4 stay.
    // The entries kept are the ones at the end of the list.
    F.ApplyRecycleBinSettings();
    ASSERT_EQ(F.TrashCan.Count(), 2);
    EXPECT_EQ(F.TrashCan[0]->ID, QStringLiteral("3"));
    EXPECT_EQ(F.TrashCan[1]->ID, QStringLiteral("4"));
    EXPECT_TRUE(F.Modified);
    F.Modified = false;
    F.ApplyRecycleBinSettings();
    EXPECT_FALSE(F.Modified) << "nothing to trim";

    // A large trash is trimmed in one go; nothing trimmed is left pointing at the list.
    for (int i = 0; i < 20000; ++i)
        F.TrashCan.Add()->ID = QStringLiteral("big %1").arg(i);
    F.RecycleKeepNumber = 0;
    // A keep number of 0 empties the trash completely, here with 20000 entries removed in a single
    // call.
    F.ApplyRecycleBinSettings();
    EXPECT_EQ(F.TrashCan.Count(), 0);
    EXPECT_TRUE(F.Modified);
}

TEST(MPHistoryItems, AddNewHashesAndKeepsTheNewest)
{
    TClockOverride clock(45000.5);
    TMPHistoryItems list;
    // An empty password is refused with nullptr and adds nothing.
    EXPECT_EQ(list.AddNew(QString(), 5), nullptr);
    EXPECT_EQ(list.Count(), 0);
    for (int i = 0; i < 4; ++i)
        list.AddNew(QStringLiteral("password %1").arg(i), 3);
    // Four adds with a limit of 3 drop "password 0", so the oldest goes from the front and the
    // newest sits at the end, stamped with the pinned clock.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0]->Hash, TMPHistoryItems::GetHash(QStringLiteral("password 1")));
    EXPECT_EQ(list[2]->Hash, TMPHistoryItems::GetHash(QStringLiteral("password 3")));
    EXPECT_DOUBLE_EQ(list[2]->Created, 45000.5);
}

TEST(MPHistoryItems, GetHashIsStableUpperCaseHex)
{
    const QString a = TMPHistoryItems::GetHash(QStringLiteral("secret"));
    // 32 hex characters encode a 128-bit value, always in upper case. The same input gives the
    // same text, and the hash is case-sensitive on its input.
    EXPECT_EQ(a.size(), 32);
    EXPECT_EQ(a, a.toUpper());
    for (QChar c : a)
        EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'));
    EXPECT_EQ(a, TMPHistoryItems::GetHash(QStringLiteral("secret")));
    EXPECT_NE(a, TMPHistoryItems::GetHash(QStringLiteral("Secret")));
}

TEST(PassFile, SaveToFileReplacesOnlyAFinishedDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("db.lwkd"));
    TKey256 key;
    TPassFile F;
    F.Passwords.Add()->ID = QStringLiteral("first");
    F.SaveToFile(path, true, key);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    // Only the start of the file is checked: the XML declaration followed directly by the
    // passwordfile element.
    EXPECT_TRUE(good.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?><passwordfile"));

    // A failure while the document is being made (the export filter throws) leaves the old file as it was and no
    // temporary file behind.
    F.Passwords.Add()->ID = QStringLiteral("second");
    F.OnExportItemEvent = [](const TInfo2Item&) -> bool { throw std::runtime_error("stop"); };
    // The filter's std::runtime_error comes out of SaveToFile unchanged rather than wrapped in
    // ELWException.
    EXPECT_THROW(F.SaveToFile(path, true, key), std::runtime_error);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), good);
    file.close();
    // Only the target file is listed, so the temporary written during the failed save was removed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("db.lwkd")});

    // A folder that cannot be written to raises an error with the system's message.
    EXPECT_THROW(F.SaveToFile(dir.filePath(QStringLiteral("missing/db.lwkd")), true, key), ELWException);
}

} // namespace
