/*
 * GoogleTest helpers that compare an entry tree as written with the tree read back from a portable
 * document, plus a builder of a database that sets every carried value. The first argument is the
 * written side and the second the read side. The written side is trimmed, its dates are cut to the
 * second or the day, its amounts to two decimals, and its custom images are mapped to -1 before
 * the comparison. Fields the document does not carry are checked only on the read side, which must
 * hold their defaults.
 */
#pragma once

#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "support/SampleDatabase.h"

#include <cmath>
#include <gtest/gtest.h>

// Compares entries written to a portable document with what was read back: every value the document carries,
// as exactly as it carries it (see PortableRoundTripTest.cpp for the table), and nothing of what it does not; and
// a database that holds each of those values.
namespace testsupport {

// A moment to the second.
inline qint64 seconds(TDateTime value)
{
    // Splits the value into whole days and a fraction, rounds the fraction to milliseconds and
    // keeps only whole seconds. Example: 45700.25 gives 45700 days and 21600000 ms, so 45700 *
    // 86400 + 21600 seconds.
    const double days = std::trunc(value);
    const qint64 ms = std::llround(std::fabs(value - days) * 86400000.0);
    return qint64(days) * 86400 + (days < 0 ? -1 : 1) * (ms / 1000);
}

inline void expectSameEntry(const TInfo2Item& a, const TInfo2Item& b)
{
    // Labels every failure below with the written entry's ID, including failures inside nested
    // folders.
    SCOPED_TRACE(a.ID.toStdString());
    // Only the written side is trimmed: the document drops surrounding spaces, so a read-back
    // value that still has them fails.
    EXPECT_EQ(a.ID.trimmed(), b.ID);
    EXPECT_EQ(a.IsGroup, b.IsGroup);
    EXPECT_EQ(a.FingerPrint(), b.FingerPrint());
    // Besides their children, folders carry only their name, kind and fingerprint. The children
    // are compared pairwise in order, and a count mismatch stops the comparison of this entry.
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
    // An entry without expiry must come back without one. Any other expiry keeps only its day, so
    // 46000.75 must read back as 46000.
    if (a.EDate == NoExpiryDate)
        EXPECT_EQ(b.EDate, NoExpiryDate);
    else
        EXPECT_EQ(std::trunc(a.EDate), b.EDate);
    // Custom images are not carried: the reader gives index -1 and no custom flag.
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
        // A Used value of 1.0 or less counts as unused and compares as 0 on both sides.
        EXPECT_EQ(x.Used > 1.0 ? seconds(x.Used) : 0, y.Used > 1.0 ? seconds(y.Used) : 0);
        // Amounts travel to the hundredth: Scaled 1234500 (123.45) rounds to 12345 on the written
        // side, and the read side's Scaled must divide to the same number.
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

inline void expectSameList(const TInfo2Items& a, const TInfo2Items& b)
{
    // A count mismatch aborts the list comparison; otherwise entries are compared by position, so
    // their order must survive the round trip.
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 0; i < a.Count(); ++i)
        expectSameEntry(*a[i], *b[i]);
}

// The sample database plus the values the sample leaves at their defaults.
inline void fillPortableSample(TPassFile& db)
{
    // 16 lists in all (the root, 3 top folders, 6 subfolders and 6 deeper ones), so the 60 entries
    // fall round-robin, three or four to a list.
    testsupport::TSampleOptions options;
    options.Entries = 60;
    options.TopFolders = 3;
    options.SubFolders = 2;
    options.SubSubFolders = 1;
    testsupport::FillSampleDatabase(db, options);
    // The file's texts get an ampersand, angle brackets, quotes and a non-ASCII favorite, so the
    // document's escaping is exercised.
    db.FingerPrint = NewFingerPrint();
    db.Comments = QStringLiteral("Family & <friends>");
    db.Hint = QStringLiteral("the \"usual\" one");
    db.Favorites = {QStringLiteral("AAAA-1"), QStringLiteral("Bäckerei")};
    db.SitesToIgnore.Add(QStringLiteral("https://ignored.example"));
    db.Categories.Add(QStringLiteral("Bank"));
    db.Categories.Add(QStringLiteral("Mail & News"));

    // This entry sets every carried field away from its default: markup characters, a padded login
    // that must come back trimmed, a two-line comment, a CDate six hours into the day and a
    // whole-day expiry.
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
    // Two TANs: one used, with an amount, comment and code, and one with only a value, which
    // covers the unused branch in expectSameEntry().
    TTANItem* tan = rich->TANs().Add();
    tan->SetValue(QStringLiteral("123456"));
    tan->Used = 45600.5;
    tan->Amount.Scaled = 1234500; // 123.45
    tan->Comment = QStringLiteral("rent");
    tan->CCode = QStringLiteral("77");
    TTANItem* unused = rich->TANs().Add();
    unused->SetValue(QStringLiteral("654321"));
    // A custom image must read back as index -1 rather than 4.
    TInfo2Item* custom = db.Passwords.Add();
    custom->ID = QStringLiteral("Custom image");
    custom->ImageCustom = true;
    custom->ImageIndex = 4;
    custom->SetCDate(45701.5);

    // Added to the passwords first and then moved to the trash can, which covers deleted entries.
    TInfo2Item* trashed = db.Passwords.Add();
    trashed->ID = QStringLiteral("Old");
    trashed->SetPass(QStringLiteral("gone"));
    trashed->SetCDate(45702.125);
    trashed->MoveTo(db.TrashCan);
}

} // namespace testsupport
