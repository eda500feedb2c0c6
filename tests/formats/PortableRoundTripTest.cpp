// Native -> portable -> native, clear and encrypted, whole database and one folder, compared value by value.
//
// What the portable document carries and what it does not:
//
// | value                                                   | carried                                         |
// |---------------------------------------------------------|-------------------------------------------------|
// | entry ID, InfoClass, password, user name, address,      | yes, exactly (surrounding blanks are trimmed)   |
// | comment, FingerPrint, Template, ParamStr, Category,     |                                                 |
// | CustomBrowser, ACM, Importance, DoNotAddon, MarkAsSafe, |                                                 |
// | SafeMode, SourceID, URLs, custom fields (name, value,   |                                                 |
// | Visible), TAN number, value, comment, confirmation code |                                                 |
// | CDate, Created, LastAccessed, TAN Used                  | to the second                                   |
// | EDate                                                   | the day only; never-expires stays never-expires |
// | ImageIndex                                              | only when ImageCustom is false                  |
// | TAN Amount                                              | two decimals                                    |
// | folders: ID, FingerPrint, children                      | yes                                             |
// | folders: image, category, comment, change time          | written, not read back                          |
// | database: Comments, Hint, FingerPrint; trash, Favorites,| whole database only                             |
// | SitesToIgnore, Categories                               |                                                 |
// | database: BackupInterval, LastBackup                    | written, not read back                          |
// | history, attachments, UsageCount, DeletedBy, LoginId,   | no                                              |
// | PassId, field InputId, second password, access lists    |                                                 |

#include "crypto/BuiltInKeys.h"
#include "crypto/LWException.h"
#include "formats/PortableFile.h"
#include "formats/PortableReader.h"
#include "formats/PortableSections.h"
#include "formats/PortableWriter.h"
#include "model/Clock.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "support/PortableCompare.h"
#include "support/SampleDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tuple>

using testsupport::expectSameList;
using testsupport::fillPortableSample;

namespace {

using RoundTripCase = std::tuple<bool /*encrypted*/, bool /*whole*/>;

class PortableRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
protected:
    QTemporaryDir dir;
};

TEST_P(PortableRoundTrip, KeepsEveryCarriedValue)
{
    const auto [encrypted, whole] = GetParam();
    TPassFile source;
    fillPortableSample(source);
    const TKey256 key = PortableKey(QStringLiteral("export pässword"));
    const QString path = dir.filePath(encrypted ? "out.lwkx" : "out.xml");
    TInfo2Items* folder = source.Passwords[0]->IsGroup ? &source.Passwords[0]->SubItems() : nullptr;
    ASSERT_NE(folder, nullptr);
    ExportPortable(source, whole ? nullptr : folder, path, encrypted, &key);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.contains("<ENCRYPTED>True</ENCRYPTED>"), encrypted);
    EXPECT_EQ(bytes.contains("<DESCRIPTION>"), !encrypted);
    EXPECT_EQ(bytes.contains("<RECYCLEBIN>"), whole);
    EXPECT_TRUE(bytes.endsWith("</PASSWORDFILE>\n"));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));

    std::unique_ptr<TPassFile> back = ImportPortable(path, encrypted ? &key : nullptr);
    if (whole) {
        expectSameList(source.Passwords, back->Passwords);
        expectSameList(source.TrashCan, back->TrashCan);
        EXPECT_EQ(back->Comments, source.Comments);
        EXPECT_EQ(back->Hint, source.Hint);
        EXPECT_EQ(back->FingerPrint, source.FingerPrint);
        EXPECT_EQ(back->Favorites, source.Favorites);
        EXPECT_EQ(back->SitesToIgnore, source.SitesToIgnore);
        EXPECT_EQ(back->Categories, source.Categories);
    } else {
        expectSameList(*folder, back->Passwords);
        EXPECT_EQ(back->TrashCan.Count(), 0);
        EXPECT_TRUE(back->Favorites.isEmpty());
        EXPECT_TRUE(back->Categories.IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(ClearAndEncrypted, PortableRoundTrip,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()));

TEST(PortableFile, AnotherKeyIsAnInvalidPassword)
{
    QTemporaryDir dir;
    TPassFile source;
    fillPortableSample(source);
    const QString path = dir.filePath("a.lwkx");
    WritePortableFileWithPassword(source, source.Passwords, path, QStringLiteral("right"), true);
    TPassFile target;
    EXPECT_THROW(ReadPortableFileWithPassword(&target, target.Passwords, path, QStringLiteral("wrong")),
                 EInvalidPassword);
    TPassFile again;
    EXPECT_TRUE(ReadPortableFileWithPassword(&again, again.Passwords, path, QStringLiteral("right")));
    EXPECT_EQ(again.Passwords.Count(), source.Passwords.Count());
}

TEST(PortableFile, EmptyPasswordWritesClearDocument)
{
    QTemporaryDir dir;
    TPassFile source;
    fillPortableSample(source);
    const QString path = dir.filePath("a.xml");
    WritePortableFileWithPassword(source, source.Passwords, path, QString(), true);
    QString hint, comments;
    ASSERT_TRUE(ReadPortableHeader(path, hint, comments));
    EXPECT_EQ(hint, source.Hint);
    EXPECT_EQ(comments, source.Comments);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("<ENCRYPTED>False</ENCRYPTED>"));
    EXPECT_TRUE(bytes.contains("<PASSWORD>p&lt;a&gt;ss&amp;&quot;wörd&apos;</PASSWORD>"));
    EXPECT_TRUE(bytes.contains("<USERNAME>padded</USERNAME>"));
    EXPECT_TRUE(bytes.contains("<EXPIRYDATE FMT=\"dd.mm.yyyy\">00.00.0000</EXPIRYDATE>"));
    EXPECT_TRUE(bytes.contains("<AMOUNT>  123,45</AMOUNT>"));
    EXPECT_TRUE(bytes.contains("<group name=\"a\" fingerprint=\"" + source.FingerPrint.toUtf8() + "\">"));
}

// The writer hands the document on in runs of entries; an encrypted section must still be exactly the protected
// form of the clear section's whole text, however the runs fell.
TEST(PortableWriterRuns, EncryptedSectionIsTheProtectedClearSection)
{
    TClock::SetTestTime(EncodeDateTime(2026, 3, 4, 5, 6, 7));
    TPassFile db;
    testsupport::TSampleOptions options;
    options.Entries = 300; // several runs
    testsupport::FillSampleDatabase(db, options);
    for (int i = 0; i < 40; ++i)
        db.TrashCan.Add()->ID = QStringLiteral("deleted %1 ü").arg(i);
    const TKey256 key = PortableKey(QStringLiteral("runs"));
    const QString clear = BuildPortableText(db, db.Passwords, QStringLiteral("t"), EmptyPasswordKey(), true);
    const QString encrypted = BuildPortableText(db, db.Passwords, QStringLiteral("t"), key, true);
    TClock::ClearTestTime();

    auto between = [](const QString& text, const QString& open, const QString& close) {
        const qsizetype from = text.indexOf(open);
        const qsizetype to = text.indexOf(close);
        EXPECT_GE(from, 0);
        EXPECT_GT(to, from);
        return text.mid(from + open.size(), to - from - open.size());
    };
    for (const char* name : {"PASSWORDS", "RECYCLEBIN", "FAVORITES", "CATEGORIES"}) {
        SCOPED_TRACE(name);
        const QString open = QStringLiteral("<%1>\n").arg(QLatin1String(name));
        const QString close = QStringLiteral("</%1>\n").arg(QLatin1String(name));
        const QString plain = between(clear, open, close);
        ASSERT_GT(plain.size(), 0);
        EXPECT_EQ(between(encrypted, open, close), ProtectPortableSection(plain, key) + u'\n');
    }
    EXPECT_GT(between(clear, QStringLiteral("<PASSWORDS>\n"), QStringLiteral("</PASSWORDS>\n")).size(), 100000);
    const QString clearHeader = clear.left(clear.indexOf(QStringLiteral("<PASSWORDS>")));
    QString encryptedHeader = encrypted.left(encrypted.indexOf(QStringLiteral("<PASSWORDS>")));
    encryptedHeader.replace(QStringLiteral("<ENCRYPTED>True<"), QStringLiteral("<ENCRYPTED>False<"));
    EXPECT_EQ(encryptedHeader, clearHeader);
}

} // namespace

// A folder without children (its child list never made) is written with its own name and fingerprint, not as a
// second top-level group carrying the database's.
TEST(PortableFile, EmptyFolderKeepsItsOwnValues)
{
    TPassFile source;
    source.FingerPrint = NewFingerPrint();
    TInfo2Item* empty = source.Passwords.Add();
    empty->IsGroup = true;
    empty->ID = QStringLiteral("Empty folder");
    empty->Category = QStringLiteral("Home");
    for (const bool encrypted : {false, true}) {
        const TKey256 key = PortableKey(encrypted ? QStringLiteral("pw") : QString());
        const QString text = BuildPortableText(source, source.Passwords, QStringLiteral("top"), key, true);
        if (!encrypted) {
            EXPECT_TRUE(
                text.contains(QStringLiteral("<group name=\"Empty folder\" fingerprint=\"") + empty->FingerPrint()));
            EXPECT_EQ(text.count(source.FingerPrint), 3) << "the header and the top groups of entries and trash only";
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(encrypted ? "e.lwkx" : "e.xml");
        WritePortableFile(source, source.Passwords, path, key, true);
        TPassFile back;
        ReadPortableFile(&back, back.Passwords, path, key);
        ASSERT_EQ(back.Passwords.Count(), 1);
        EXPECT_EQ(back.Passwords[0]->ID, empty->ID);
        EXPECT_EQ(back.Passwords[0]->FingerPrint(), empty->FingerPrint());
        EXPECT_TRUE(back.Passwords[0]->IsGroup);
    }
}
