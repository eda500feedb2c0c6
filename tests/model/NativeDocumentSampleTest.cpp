// A document written by hand from the element tables of the native format (tests/data/native/sample.lwkd): the
// reader must take every value from it, and the writer must give back the same bytes with the clock fixed at the
// document's moment of saving, so that a reordered or renamed element shows at once.
#include "crypto/ValueProtection.h"
#include "model/Clock.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Path relative to the test data directory, resolved through testsupport::dataPath.
const QString Sample = QStringLiteral("native/sample.lwkd");
constexpr double SavedAt = 45200.75; // the document's "datetime"

// Uses EXPECT_TRUE rather than ASSERT_TRUE, because a gtest fatal assertion cannot return a value.
// If the open fails, readAll yields empty bytes and the later checks fail instead.
QByteArray sampleBytes()
{
    QFile file(testsupport::dataPath(Sample));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Wraps the sample bytes in a read-only QBuffer and hands it to LoadFromStream with a
// default-constructed TKey256. Every test below loads a fresh TPassFile this way.
void loadSample(TPassFile& file)
{
    QBuffer buffer;
    buffer.setData(sampleBytes());
    buffer.open(QIODevice::ReadOnly);
    file.LoadFromStream(buffer, TKey256());
}

// Every header field must come through with its exact value, including text holding an ampersand
// or angle brackets that must arrive unescaped.
TEST(NativeDocumentSample, HeaderValues)
{
    TPassFile F;
    loadSample(F);
    EXPECT_FALSE(F.Compressed);
    EXPECT_EQ(F.LWServer, QStringLiteral("lw.example.org"));
    EXPECT_EQ(F.ServerTime, 45123.5);
    EXPECT_EQ(F.ServerPort, 25012);
    EXPECT_EQ(F.ServerUser, QStringLiteral("alice"));
    EXPECT_EQ(F.ServerID, QStringLiteral("ALICE-01"));
    EXPECT_TRUE(F.Offline());
    EXPECT_EQ(F.AuthType, 1);
    EXPECT_EQ(F.EncType, 1);
    EXPECT_EQ(F.KDFType, 1);
    EXPECT_EQ(F.KDFIterations, 20000);
    EXPECT_EQ(F.Comments, QStringLiteral("Family & friends"));
    EXPECT_EQ(F.DataFormat, 14);
    EXPECT_EQ(F.LastSyncTime, 45000.25);
    EXPECT_EQ(F.LastExpiryCheck, 45100.0);
    EXPECT_EQ(F.LastModified, 45120.75);
    EXPECT_EQ(F.LastBackup, 45110.5);
    EXPECT_EQ(F.Hint, QStringLiteral("the <usual> one"));
    EXPECT_EQ(F.FingerPrint, QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E"));
    EXPECT_EQ(F.BackupInterval, 3);
    EXPECT_EQ(F.BackupPath, QStringLiteral("/backups/lockwell"));
    EXPECT_EQ(F.BackupDisplayName, QStringLiteral("My FTP"));
    EXPECT_EQ(F.BackupLocation, 2);
    EXPECT_TRUE(F.LastShowEditPass);
    EXPECT_FALSE(F.KeepHistory);
    EXPECT_EQ(F.MaxHistory, 9);
    EXPECT_EQ(F.RecycleKeepNumber, 500);
}

// Walks the tree in document order. Top-level items and sub-items are indexed by position, so the
// reader must keep the order of elements as written.
TEST(NativeDocumentSample, TreeAndEntryValues)
{
    TPassFile F;
    loadSample(F);
    ASSERT_EQ(F.Passwords.Count(), 2);
    const TInfo2Item& work = *F.Passwords[0];
    EXPECT_TRUE(work.IsGroup);
    EXPECT_EQ(work.ID, QStringLiteral("Work"));
    EXPECT_EQ(work.FingerPrint(), QStringLiteral("5A1B2C3D-0000-4000-8000-00000000F001"));
    EXPECT_EQ(work.ImageIndex, 3);
    EXPECT_FALSE(work.ImageCustom);
    EXPECT_EQ(work.CDate(), 45150.0);
    EXPECT_EQ(work.Category, QStringLiteral("Office"));
    EXPECT_EQ(UnprotectValue(work.Comment), QStringLiteral("folder note"));
    ASSERT_EQ(work.SubItems().Count(), 2);
    // The entry is sub-item 0 and the empty folder is sub-item 1, following their order in the
    // document.
    const TInfo2Item& empty = *work.SubItems()[1];
    EXPECT_TRUE(empty.IsGroup);
    EXPECT_EQ(empty.ID, QStringLiteral("Empty folder"));
    // An image index of -1 can still carry ImageCustom true; the two values are read
    // independently.
    EXPECT_EQ(empty.ImageIndex, -1);
    EXPECT_TRUE(empty.ImageCustom);
    EXPECT_EQ(empty.CDate(), 45140.5);

    const TInfo2Item& mail = *work.SubItems()[0];
    EXPECT_FALSE(mail.IsGroup);
    // The ID holds every character XML escapes, checked after the reader unescapes it.
    EXPECT_EQ(mail.ID, QStringLiteral("Mail & <Web> 'box' \"one\""));
    EXPECT_EQ(mail.InfoClass(), icPassword);
    // Protected values are compared through UnprotectValue, since the stored form is the protected
    // one.
    EXPECT_EQ(UnprotectValue(mail.Pass), QStringLiteral("s3cret!"));
    EXPECT_EQ(UnprotectValue(mail.Login), QStringLiteral("alice@example.org"));
    EXPECT_EQ(UnprotectValue(mail.URL), QStringLiteral("https://mail.example.org"));
    EXPECT_EQ(UnprotectValue(mail.Comment), QStringLiteral("Note line"));
    EXPECT_EQ(mail.CDate(), 45120.75);
    EXPECT_EQ(mail.EDate, 46000.5);
    EXPECT_EQ(mail.Importance, 2);
    EXPECT_EQ(mail.FingerPrint(), QStringLiteral("5A1B2C3D-0000-4000-8000-00000000A001"));
    EXPECT_TRUE(mail.SecondEye);
    EXPECT_EQ(mail.Template, QStringLiteral("Standard"));
    EXPECT_EQ(mail.ImageIndex, 5);
    EXPECT_TRUE(mail.ImageCustom);
    EXPECT_EQ(mail.ParamStr, QStringLiteral("--profile work"));
    EXPECT_EQ(mail.Category, QStringLiteral("Office"));
    EXPECT_EQ(mail.CustomBrowser, QStringLiteral("/usr/bin/firefox"));
    EXPECT_EQ(mail.ACM, acCP2);
    EXPECT_EQ(mail.LoginId, QStringLiteral("user"));
    EXPECT_EQ(mail.PassId, QStringLiteral("pass"));
    EXPECT_EQ(mail.Created, 45001.0);
    EXPECT_EQ(mail.LastAccessed, 45121.125);
    EXPECT_TRUE(mail.DoNotAddon);
    EXPECT_TRUE(mail.MarkAsSafe);
    EXPECT_TRUE(mail.SafeMode);
    EXPECT_EQ(mail.RndType, 3);
    EXPECT_EQ(mail.RndCustom, QStringLiteral("abc123"));
    EXPECT_EQ(mail.UsageCount, 7);
    EXPECT_EQ(mail.Tags, QStringLiteral("mail work"));
    EXPECT_EQ(mail.Author, QStringLiteral("alice"));
    // Only the second URL is checked by text; the count shows both were read.
    ASSERT_EQ(mail.URLs().Count(), 2);
    EXPECT_EQ(mail.URLs()[1], QStringLiteral("https://webmail.example.org/login"));

    ASSERT_EQ(mail.Fields().Count(), 3);
    const TLwkField& pin = *mail.Fields().At(0);
    EXPECT_EQ(pin.name, QStringLiteral("PIN"));
    EXPECT_EQ(UnprotectValue(pin.Value), QStringLiteral("042"));
    EXPECT_EQ(pin.InputId, QStringLiteral("pin"));
    EXPECT_TRUE(pin.Visible);
    EXPECT_FALSE(mail.Fields().At(1)->Visible);
    // A field whose value is empty still counts as one of the three fields.
    EXPECT_TRUE(mail.Fields().At(2)->Value.isEmpty());

    ASSERT_EQ(mail.TANs().Count(), 2);
    // TAN order follows the document. The first TAN carries every optional value, and the second
    // is checked only for its value, which contains spaces.
    const TTANItem& tan = *mail.TANs().At(0);
    EXPECT_EQ(tan.sNumber, QStringLiteral("1"));
    EXPECT_EQ(UnprotectValue(tan.Value), QStringLiteral("042"));
    EXPECT_EQ(tan.Used, 45010.5);
    EXPECT_EQ(tan.Amount.Scaled, 125000);
    EXPECT_EQ(tan.Comment, QStringLiteral("first"));
    EXPECT_EQ(tan.CCode, QStringLiteral("X1"));
    EXPECT_EQ(UnprotectValue(mail.TANs().At(1)->Value), QStringLiteral("1234 5678 9012 3456"));

    ASSERT_EQ(mail.Attachments().Count(), 1);
    const TAttachment& attachment = *mail.Attachments().At(0);
    EXPECT_EQ(attachment.FileName, QStringLiteral("notes.txt"));
    EXPECT_EQ(attachment.OriginalPath, QStringLiteral("/home/alice/notes.txt"));
    EXPECT_EQ(attachment.LastModified, 45011.25);
    // Attachment bytes are compared with the decoding of a base64 literal, so the reader must hand
    // back the same raw bytes.
    EXPECT_EQ(attachment.Data, QByteArray::fromBase64("eAHLSM3JyQcABiwCFQ=="));

    // A history version is a full TInfo2Item with its own ID and creation date, separate from the
    // live entry.
    ASSERT_EQ(mail.HistoryItems().Count(), 1);
    const TInfo2Item& version = *mail.HistoryItems()[0];
    EXPECT_EQ(version.ID, QStringLiteral("Mail"));
    EXPECT_EQ(version.CDate(), 45050.5);

    const TInfo2Item& bare = *F.Passwords[1];
    EXPECT_EQ(bare.ID, QStringLiteral("Bare"));
    EXPECT_EQ(bare.ImageIndex, -1);
    EXPECT_EQ(bare.Importance, 1);
    EXPECT_EQ(bare.EDate, NoExpiryDate);

    ASSERT_EQ(F.TrashCan.Count(), 1);
    // The trash item's SourceID equals the fingerprint of the "Work" folder, and DeletedBy equals
    // the header's ServerID. Both link back to values checked above.
    EXPECT_EQ(F.TrashCan[0]->SourceID, QStringLiteral("5A1B2C3D-0000-4000-8000-00000000F001"));
    EXPECT_EQ(F.TrashCan[0]->DeletedBy, QStringLiteral("ALICE-01"));
}

TEST(NativeDocumentSample, DataValues)
{
    TPassFile F;
    loadSample(F);
    EXPECT_EQ(F.Favorites, QStringList({QStringLiteral("5A1B2C3D-0000-4000-8000-00000000A001"),
                                        QStringLiteral("5A1B2C3D-0000-4000-8000-00000000A002")}));
    EXPECT_EQ(F.SitesToIgnore.Count(), 2);
    EXPECT_EQ(F.Categories.Count(), 2);
    EXPECT_EQ(F.AccessAllow.size(), 2);
    // Access lists are kept as plain "fingerprint=number" strings, with no parsing of the number.
    EXPECT_EQ(F.AccessDeny, QStringList({QStringLiteral("5A1B2C3D-0000-4000-8000-00000000A002=8")}));
    ASSERT_EQ(F.MPHistoryItems.Count(), 1);
    EXPECT_EQ(F.MPHistoryItems[0]->Hash, QStringLiteral("9F86D081884C7D659A2FEAA0C55AD015"));
    EXPECT_EQ(F.MPHistoryItems[0]->Created, 44900.5);
    ASSERT_EQ(F.GlobalFields.Count(), 2);
    EXPECT_EQ(F.GlobalFields.At(0)->name, QStringLiteral("Company PIN"));
    EXPECT_FALSE(F.GlobalFields.At(0)->Visible);
    EXPECT_TRUE(F.AccessPolicy);
    // All 32 bits set must survive reading.
    EXPECT_EQ(F.AccessRights, 0xFFFFFFFFu);
    EXPECT_EQ(F.AccessLimitDate, 46001.0);
    EXPECT_TRUE(F.LogAcess);
    EXPECT_TRUE(F.ReasonDelete);
    EXPECT_TRUE(F.PolicyForce);
    EXPECT_FALSE(F.DictionaryCheck);
    EXPECT_EQ(F.PolicyMinLength, 12);
    EXPECT_TRUE(F.PolicyIncludeAtLeast);
    EXPECT_EQ(F.PolicyMinGroups, 3);
    EXPECT_EQ(F.PolicySelectedGroups, 15);
    ASSERT_EQ(F.GenTemplates.Count(), 1);
    const TGenTemplate& t = *F.GenTemplates[0];
    EXPECT_EQ(t.TemplateName, QStringLiteral("PIN only"));
    EXPECT_FALSE(t.Lower);
    EXPECT_EQ(t.LowerPos, 10);
    EXPECT_FALSE(t.Upper);
    EXPECT_TRUE(t.Numbers);
    EXPECT_FALSE(t.Special);
    EXPECT_EQ(t.MaxLength, 6);
    EXPECT_EQ(t.Rounds, 20);
    EXPECT_EQ(F.InfoClasses, 2047u);
}

// Loads the sample, saves it again, and demands byte-for-byte equality. Any change in element
// order, names or number formatting fails this test.
TEST(NativeDocumentSample, WriterReproducesTheDocument)
{
    // Fixes the clock at SavedAt while this object lives, so the saving moment the writer stamps
    // into the output equals the sample's.
    const TClockOverride clock(SavedAt);
    TPassFile F;
    loadSample(F);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // Saved with encryption off, so the output is plain and directly comparable with the sample's
    // bytes.
    F.SaveToStream(out, false, TKey256());
    const QByteArray expected = sampleBytes();
    const QByteArray written = out.data();
    // Scans to the first differing byte and prints 120 bytes from there for both sides. When one
    // output is a prefix of the other, the scan stops at the shorter length.
    if (written != expected) {
        qsizetype at = 0;
        while (at < written.size() && at < expected.size() && written[at] == expected[at])
            ++at;
        ADD_FAILURE() << "first difference at byte " << at << "\n  expected: " << expected.mid(at, 120).toStdString()
                      << "\n  written:  " << written.mid(at, 120).toStdString();
    }
}

} // namespace
