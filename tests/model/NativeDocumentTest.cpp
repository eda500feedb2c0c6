/*
 * Round-trip tests for the native document format. fillRichDatabase builds a TPassFile with every
 * kind of content, and each of six modes saves it with SaveToStream. Loading it back through
 * LoadFromStream must give a database whose DumpDatabase text matches the original. A second save
 * of the loaded copy must give the first save's bytes, except under encrypted CBC, which is
 * compared through another load and dump. A fixed clock makes both saves stamp the same time. Text
 * values carry characters from beyond the basic Unicode plane and every XML-escaped character.
 */
#include "SampleDatabase.h"
#include "crypto/LWException.h"
#include "crypto/ValueProtection.h"
#include "model/Clock.h"
#include "model/Compression.h"
#include "model/Info2Item.h"
#include "model/NativeDocumentReader.h"
#include "model/NativeDocumentWriter.h"
#include "model/PassFile.h"
#include "model/XmlParser.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::DumpDatabase;

namespace {

// Every text below carries Unicode and the five characters XML escapes, and some carry spaces at the ends.
const QString Special = QStringLiteral("Ä€𝄞 & < > ' \" ü");

// Builds a repeatable key from a seed: byte i is seed + 7i, truncated to 8 bits. Seed 3 gives 3,
// 10, 17, and so on, wrapping past 255.
TKey256 keyOf(quint8 seed)
{
    TKey256 key;
    for (size_t i = 0; i < key.size(); ++i)
        key.data()[i] = quint8(seed + i * 7);
    return key;
}

// Saves into an in-memory buffer and returns the bytes. The encrypt flag and key go straight to
// SaveToStream.
QByteArray save(const TPassFile& file, bool encrypt, const TKey256& key)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    file.SaveToStream(buffer, encrypt, key);
    return buffer.data();
}

// The reverse of save; the key must be the one used when saving.
void load(TPassFile& file, const QByteArray& document, const TKey256& key)
{
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    file.LoadFromStream(buffer, key);
}

// An entry with every stored value set away from its default.
void fillAllValues(TInfo2Item& e, const QString& tag)
{
    // Every text gets the tag as a prefix, so entries filled by this function stay distinguishable
    // in the dump comparison.
    e.ID = tag + Special;
    e.SetPass(QStringLiteral("pass ") + Special);
    e.SetLogin(QStringLiteral("login ") + Special);
    e.SetURL(QStringLiteral("https://example.com/") + tag);
    e.SetComment(QStringLiteral("line one\nline two ") + Special);
    e.SetCDate(45123.5);
    e.EDate = 46000.25;
    e.Importance = 2;
    // The tag is trimmed here, so the template ends without the tag's trailing space.
    e.Template = QStringLiteral("<USER><ENTER>") + tag.trimmed();
    e.ACM = acKbd;
    e.ImageIndex = 3;
    e.ImageCustom = true;
    e.ParamStr = QStringLiteral("param ") + Special;
    e.Category = QStringLiteral("Category ") + Special;
    e.CustomBrowser = QStringLiteral("/usr/bin/browser ") + Special;
    e.Created = 44000.125;
    e.LastAccessed = 45500.75;
    e.UsageCount = 42;
    e.DoNotAddon = true;
    e.MarkAsSafe = true;
    e.RndType = 3;
    e.RndCustom = QStringLiteral("Strong ") + Special;
    e.SafeMode = true;
    e.SecondEye = false;
    e.LoginId = QStringLiteral("user-input ") + Special;
    e.PassId = QStringLiteral("pass-input ") + Special;
    e.Tags = QStringLiteral("tag1;tag2 ") + Special;
    e.Author = QStringLiteral("Author ") + Special;
    e.URLs().Add(QStringLiteral("https://b.example.com/*"));
    e.URLs().Add(QStringLiteral("https://a.example.com/") + Special);
    TLwkField* f1 = e.Fields().Add();
    f1->name = QStringLiteral("Name ") + Special;
    f1->SetValue(QStringLiteral("value ") + Special);
    f1->InputId = QStringLiteral("input ") + Special;
    f1->Visible = false;
    // A second field with only a name, so an empty protected value is written and read back.
    TLwkField* f2 = e.Fields().Add();
    f2->name = QStringLiteral("Empty");
    TTANItem* t1 = e.TANs().Add();
    t1->SetValue(QStringLiteral("123456"));
    t1->Used = 45000.5;
    t1->Amount.Scaled = 123400;
    t1->Comment = QStringLiteral("tan comment ") + Special;
    t1->CCode = QStringLiteral("cc ") + Special;
    // Only the second TAN sets sNumber, so the default and an explicit number are both covered.
    TTANItem* t2 = e.TANs().Add();
    t2->sNumber = QStringLiteral("77");
    t2->SetValue(QStringLiteral("654321"));
    TAttachment* a = e.Attachments().Add();
    a->FileName = QStringLiteral("file ") + Special + QStringLiteral(".txt");
    a->OriginalPath = QStringLiteral("/home/user/") + Special;
    a->LastModified = 45111.5;
    QBuffer content;
    // The explicit length keeps the bytes after the embedded zero, which a plain C-string
    // constructor would cut off. The 0xff byte checks that binary data survives.
    content.setData(QByteArray("attachment content \x00\x01\xff", 23));
    content.open(QIODevice::ReadOnly);
    // The attachment takes its data from the stream, not from a direct assignment.
    a->LoadFromStream(content);
    e.SecondEye = true; // only the flag: the values above stay under the fixed key
}

// A database with every kind of content: nested folders, every entry class, history, trash, favourites, policy,
// icons, templates, global fields, access lists and master-password history.
void fillRichDatabase(TPassFile& F)
{
    F.FingerPrint = QStringLiteral("11111111-2222-3333-4444-555555555555");
    F.LastExpiryCheck = 45001.5;
    F.BackupInterval = 3;
    F.LastBackup = 45002.5;
    F.LastModified = 45003.5;
    F.BackupLocation = 4;
    F.BackupPath = QStringLiteral("/backups/") + Special;
    F.BackupDisplayName = QStringLiteral("My backup ") + Special;
    F.LastShowEditPass = true;
    F.KeepHistory = false;
    F.MaxHistory = 9;
    F.PolicyForce = false;
    F.DictionaryCheck = false;
    F.PolicyMinLength = 14;
    F.PolicyIncludeAtLeast = false;
    F.PolicyMinGroups = 2;
    F.PolicySelectedGroups = 7;
    F.AccessRights = 0xFFFFFFFFu;
    F.AccessPolicy = true;
    F.AccessLimitDate = 47000;
    F.Favorites = QStringList{QStringLiteral("FAV-1"), QStringLiteral("fav ") + Special};
    F.SitesToIgnore.Add(QStringLiteral("ignored.example.com"));
    F.SitesToIgnore.Add(QStringLiteral("another ") + Special);
    F.Categories.Add(QStringLiteral("Work"));
    F.Categories.Add(QStringLiteral("Privat ") + Special);
    F.AccessAllow = QStringList{QStringLiteral("AAAA=1"), QStringLiteral("BBBB=8193")};
    F.AccessDeny = QStringList{QStringLiteral("CCCC=2")};
    F.LogAcess = true;
    F.Comments = QStringLiteral("Database comments ") + Special;
    F.Hint = QStringLiteral("Hint ") + Special;
    F.LastSyncTime = 45004.5;
    F.AuthType = 1;
    F.KDFType = 1;
    F.KDFIterations = 10000;
    F.LWServer = QStringLiteral("server.example.com ") + Special;
    F.ServerTime = 45005.5;
    F.ServerPort = 25012;
    F.ServerUser = QStringLiteral("server user ") + Special;
    F.ServerID = QStringLiteral("SERVER-ID");
    F.ReasonDelete = true;
    F.RecycleKeepNumber = 50;
    F.InfoClasses = 0x155;
    TMPHistoryItem* h = F.MPHistoryItems.Add();
    h->Hash = QStringLiteral("00112233445566778899AABBCCDDEEFF");
    h->Created = 44999.5;
    TLwkField* g = F.GlobalFields.Add();
    g->name = QStringLiteral("Global ") + Special;
    g->SetValue(QStringLiteral("global value ") + Special);
    g->Visible = false;
    F.GlobalFields.Add()->name = QStringLiteral("Second global");
    TIconItem* icon = F.IconItems.Add();
    // One icon gets both a small and a large picture. UpdateCRC is called only after both are
    // loaded.
    icon->LoadFromBytes(QByteArray("small picture"), true);
    icon->LoadFromBytes(QByteArray(2000, 'L'), false);
    icon->UpdateCRC();
    icon->Hidden = true;
    F.IconItems.Add()->CRC = 0x80000001u; // no pictures at all
    TGenTemplate* t = F.GenTemplates.Add();
    t->TemplateName = QStringLiteral("Changed ") + Special;
    t->UseOnlyChars = true;
    t->UseOnlyText = QStringLiteral("abc ") + Special;
    // All four character groups are switched off and every position set, so each template value
    // differs from its default.
    t->Lower = t->Upper = t->Numbers = t->Special = false;
    t->LowerPos = 10;
    t->UpperPos = 11;
    t->NumbersPos = 12;
    t->SpecialPos = 13;
    t->Additional = true;
    t->AdditionalPos = 14;
    t->AdditionalText = QStringLiteral("§$ ") + Special;
    t->ForcePwd = t->Exclude2 = t->NoConsecutive = true;
    t->MaxLength = 30;
    t->Rounds = 20;
    t->CheckDictionary = false;
    // The second template keeps its defaults apart from the name.
    F.GenTemplates.Add()->TemplateName = QStringLiteral("Defaults");

    // Folders nested four levels, with entries of every class at different depths.
    TInfo2Item* level = nullptr;
    // Each pass adds a folder to the current list and then descends into that folder's children.
    // After the loop, list points at the fourth folder's children.
    TInfo2Items* list = &F.Passwords;
    for (int depth = 0; depth < 4; ++depth) {
        level = list->Add();
        level->IsGroup = true;
        level->ID = QStringLiteral("Folder %1 ").arg(depth) + Special;
        level->ImageIndex = depth;
        // ImageCustom alternates with depth, so both states are covered.
        level->ImageCustom = depth % 2 == 1;
        level->Category = QStringLiteral("Folder category");
        level->SetComment(QStringLiteral("folder notes ") + Special);
        level->SetCDate(45200.5 + depth);
        list = &level->SubItems();
    }
    int n = 0;
    for (TInfoClass infoClass : AllInfoClasses) {
        // Even-numbered classes go to the top level and odd-numbered ones into the deepest folder,
        // so entries sit at different depths.
        TInfo2Items& target = (n % 2 == 0) ? F.Passwords : *list;
        TInfo2Item* e = target.Add();
        e->SetInfoClass(infoClass);
        fillAllValues(*e, QStringLiteral("entry %1 ").arg(n));
        e->SetInfoClass(infoClass); // the class's fields after fillAllValues added its own two
        e->ApplyClassFields();
        // Every third class (n = 0, 3, 6, and so on) gets two fully filled history versions.
        if (n % 3 == 0) {
            for (int v = 0; v < 2; ++v) {
                TInfo2Item* version = e->HistoryItems().Add();
                fillAllValues(*version, QStringLiteral("version %1.%2 ").arg(n).arg(v));
            }
        }
        ++n;
    }
    // The trash: an entry deleted by this server user, one by someone else, and a folder with a child.
    TInfo2Item* mine = F.TrashCan.Add();
    fillAllValues(*mine, QStringLiteral("trash mine "));
    mine->SourceID = QStringLiteral("SOURCE-FOLDER");
    mine->DeletedBy = QStringLiteral("server-id");
    TInfo2Item* other = F.TrashCan.Add();
    fillAllValues(*other, QStringLiteral("trash other "));
    other->DeletedBy = QStringLiteral("someone else");
    TInfo2Item* trashFolder = F.TrashCan.Add();
    trashFolder->IsGroup = true;
    trashFolder->ID = QStringLiteral("Deleted folder");
    trashFolder->SetCDate(45300);
    TInfo2Item* inside = trashFolder->SubItems().Add();
    // A child inside a trashed folder gets its own DeletedBy, so nested trash values are covered
    // too.
    fillAllValues(*inside, QStringLiteral("inside trash folder "));
    inside->DeletedBy = QStringLiteral("nobody");
}

// One save mode. The name becomes the test name's suffix, and encType and compressed are set on
// the database before saving.
struct TMode
{
    const char* name;
    bool encrypt;
    qint32 encType;
    bool compressed;
};

class NativeDocumentRoundTrip : public ::testing::TestWithParam<TMode>
{
};

TEST_P(NativeDocumentRoundTrip, EveryValueSurvivesAndSavesToTheSameBytes)
{
    const TMode& mode = GetParam();
    // Both saves in this test run under the same fixed time, so any timestamp the writer stamps is
    // equal in the two outputs.
    TClockOverride clock(46100.5);
    const TKey256 key = keyOf(3);
    TPassFile original;
    fillRichDatabase(original);
    // Set after fillRichDatabase, so only these two values differ from one mode to the next.
    original.EncType = mode.encType;
    original.Compressed = mode.compressed;
    const QByteArray first = save(original, mode.encrypt, key);

    TPassFile loaded;
    load(loaded, first, key);
    // An unencrypted document always says compressed 0, so the loaded database has Compressed false.
    EXPECT_EQ(loaded.Compressed, mode.encrypt && mode.compressed);
    // Restored to the mode's value, so the dump comparison and the second save see the same
    // setting as the original.
    loaded.Compressed = mode.compressed;
    EXPECT_EQ(loaded.DataFormat, 14);

    // Compared as std::string so that gtest prints both dumps when they differ.
    EXPECT_EQ(DumpDatabase(loaded).toStdString(), DumpDatabase(original).toStdString());

    const QByteArray second = save(loaded, mode.encrypt, key);
    if (mode.encrypt && mode.encType == EncTypeAesCbc) {
        // The chained mode starts from a fresh initialisation block; compare what it hides instead.
        TPassFile again;
        load(again, second, key);
        again.Compressed = mode.compressed;
        EXPECT_EQ(DumpDatabase(again), DumpDatabase(loaded));
    } else {
        // Every other mode must give identical bytes, including encrypted ECB and the unencrypted
        // run with CBC set.
        EXPECT_EQ(second, first);
    }
}

// Six modes: two unencrypted, one of them with CBC selected, and each cipher with compression on
// and off. The last argument builds each test's name from TMode::name.
INSTANTIATE_TEST_SUITE_P(Modes, NativeDocumentRoundTrip,
                         ::testing::Values(TMode{"Plain", false, EncTypeAesEcb, true},
                                           TMode{"PlainCbcSetting", false, EncTypeAesCbc, false},
                                           TMode{"EcbCompressed", true, EncTypeAesEcb, true},
                                           TMode{"EcbUncompressed", true, EncTypeAesEcb, false},
                                           TMode{"CbcCompressed", true, EncTypeAesCbc, true},
                                           TMode{"CbcUncompressed", true, EncTypeAesCbc, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
