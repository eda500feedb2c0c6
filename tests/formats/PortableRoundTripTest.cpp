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
#include "support/SampleDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <tuple>

namespace {

qint64 seconds(TDateTime value)
{
    const double days = std::trunc(value);
    const qint64 ms = std::llround(std::fabs(value - days) * 86400000.0);
    return qint64(days) * 86400 + (days < 0 ? -1 : 1) * (ms / 1000);
}

void expectSameEntry(const TInfo2Item& a, const TInfo2Item& b)
{
    SCOPED_TRACE(a.ID.toStdString());
    EXPECT_EQ(a.ID.trimmed(), b.ID);
    EXPECT_EQ(a.IsGroup, b.IsGroup);
    EXPECT_EQ(a.FingerPrint(), b.FingerPrint());
    if (a.IsGroup) {
        ASSERT_EQ(a.SubItems().Count(), b.SubItems().Count());
        for (int i = 0; i < a.SubItems().Count(); ++i)
            expectSameEntry(*a.SubItems()[i], *b.SubItems()[i]);
        return;
    }
    EXPECT_EQ(a.InfoClass(), b.InfoClass());
    EXPECT_EQ(a.GetPass().trimmed(), b.GetPass());
    EXPECT_EQ(a.GetLogin().trimmed(), b.GetLogin());
    EXPECT_EQ(a.GetURL().trimmed(), b.GetURL());
    EXPECT_EQ(a.GetComment().trimmed(), b.GetComment());
    EXPECT_EQ(a.Template.value().trimmed(), b.Template.value());
    EXPECT_EQ(a.ParamStr.value().trimmed(), b.ParamStr.value());
    EXPECT_EQ(a.Category.trimmed(), b.Category);
    EXPECT_EQ(a.CustomBrowser.value().trimmed(), b.CustomBrowser.value());
    EXPECT_EQ(a.ACM, b.ACM);
    EXPECT_EQ(a.Importance, b.Importance);
    EXPECT_EQ(a.DoNotAddon, b.DoNotAddon);
    EXPECT_EQ(a.MarkAsSafe, b.MarkAsSafe);
    EXPECT_EQ(a.SafeMode, b.SafeMode);
    EXPECT_EQ(a.SourceID, b.SourceID);
    EXPECT_EQ(seconds(a.CDate()), seconds(b.CDate()));
    EXPECT_EQ(seconds(a.Created), seconds(b.Created));
    EXPECT_EQ(seconds(a.LastAccessed), seconds(b.LastAccessed));
    if (a.EDate == NoExpiryDate)
        EXPECT_EQ(b.EDate, NoExpiryDate);
    else
        EXPECT_EQ(std::trunc(a.EDate), b.EDate);
    EXPECT_EQ(a.ImageCustom ? -1 : a.ImageIndex, b.ImageIndex);
    EXPECT_FALSE(b.ImageCustom);
    EXPECT_EQ(a.URLs().Items(), b.URLs().Items());
    ASSERT_EQ(a.Fields().Count(), b.Fields().Count());
    for (int i = 0; i < a.Fields().Count(); ++i) {
        EXPECT_EQ(a.Fields()[i]->name.trimmed(), b.Fields()[i]->name);
        EXPECT_EQ(a.Fields()[i]->GetValue().trimmed(), b.Fields()[i]->GetValue());
        EXPECT_EQ(a.Fields()[i]->Visible, b.Fields()[i]->Visible);
    }
    ASSERT_EQ(a.TANs().Count(), b.TANs().Count());
    for (int i = 0; i < a.TANs().Count(); ++i) {
        const TTANItem& x = *a.TANs()[i];
        const TTANItem& y = *b.TANs()[i];
        EXPECT_EQ(x.sNumber, y.sNumber);
        EXPECT_EQ(x.GetValue(), y.GetValue());
        EXPECT_EQ(x.Used > 1.0 ? seconds(x.Used) : 0, y.Used > 1.0 ? seconds(y.Used) : 0);
        EXPECT_EQ(std::llround(x.Amount.Scaled / 100.0), y.Amount.Scaled / 100);
        EXPECT_EQ(x.Comment, y.Comment);
        EXPECT_EQ(x.CCode, y.CCode);
    }
    // Not carried.
    EXPECT_EQ(b.HistoryItems().Count(), 0);
    EXPECT_EQ(b.Attachments().Count(), 0);
    EXPECT_EQ(b.UsageCount, 0);
    EXPECT_TRUE(b.LoginId.isEmpty());
}

void expectSameList(const TInfo2Items& a, const TInfo2Items& b)
{
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 0; i < a.Count(); ++i)
        expectSameEntry(*a[i], *b[i]);
}

// The sample database plus the values the sample leaves at their defaults.
void fillDatabase(TPassFile& db)
{
    testsupport::TSampleOptions options;
    options.Entries = 60;
    options.TopFolders = 3;
    options.SubFolders = 2;
    options.SubSubFolders = 1;
    testsupport::FillSampleDatabase(db, options);
    db.FingerPrint = NewFingerPrint();
    db.Comments = QStringLiteral("Family & <friends>");
    db.Hint = QStringLiteral("the \"usual\" one");
    db.Favorites = {QStringLiteral("AAAA-1"), QStringLiteral("Bäckerei")};
    db.SitesToIgnore.Add(QStringLiteral("https://ignored.example"));
    db.Categories.Add(QStringLiteral("Bank"));
    db.Categories.Add(QStringLiteral("Mail & News"));

    TInfo2Item* rich = db.Passwords.Add();
    rich->ID = QStringLiteral("Rich <entry> & 'quotes'");
    rich->SetInfoClass(icInformation);
    rich->SetPass(QStringLiteral("p<a>ss&\"wörd'"));
    rich->SetLogin(QStringLiteral("  padded  "));
    rich->SetURL(QStringLiteral("https://example.org/?a=1&b=2"));
    rich->SetComment(QStringLiteral("line one\nline two"));
    rich->EDate = 46000.0;
    rich->SetCDate(45700.25);
    rich->Importance = 3;
    rich->ImageIndex = 17;
    rich->ACM = acKbd;
    rich->Template = QStringLiteral("<USER><TAB><PASS><ENTER>");
    rich->ParamStr = QStringLiteral("-x");
    rich->Category = QStringLiteral("Bank");
    rich->CustomBrowser = QStringLiteral("/usr/bin/browser");
    rich->DoNotAddon = true;
    rich->MarkAsSafe = true;
    rich->SafeMode = true;
    rich->LastAccessed = 45500.75;
    rich->URLs().Add(QStringLiteral("https://*.example.org/*"));
    rich->URLs().Add(QStringLiteral("http://intranet/[ab]?"));
    TTANItem* tan = rich->TANs().Add();
    tan->SetValue(QStringLiteral("123456"));
    tan->Used = 45600.5;
    tan->Amount.Scaled = 1234500; // 123.45
    tan->Comment = QStringLiteral("rent");
    tan->CCode = QStringLiteral("77");
    TTANItem* unused = rich->TANs().Add();
    unused->SetValue(QStringLiteral("654321"));
    TInfo2Item* custom = db.Passwords.Add();
    custom->ID = QStringLiteral("Custom image");
    custom->ImageCustom = true;
    custom->ImageIndex = 4;
    custom->SetCDate(45701.5);

    TInfo2Item* trashed = db.Passwords.Add();
    trashed->ID = QStringLiteral("Old");
    trashed->SetPass(QStringLiteral("gone"));
    trashed->SetCDate(45702.125);
    trashed->MoveTo(db.TrashCan);
}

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
    fillDatabase(source);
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
    fillDatabase(source);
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
    fillDatabase(source);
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
