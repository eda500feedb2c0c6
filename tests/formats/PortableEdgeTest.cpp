// The hand-written fixture, the writer's choices (filter, rights, subfolders) and bad documents.

#include "crypto/BuiltInKeys.h"
#include "crypto/LWException.h"
#include "formats/PortableReader.h"
#include "formats/PortableWriter.h"
#include "model/Info2Item.h"
#include "model/InfoTypes.h"
#include "model/PassFile.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(PortableFixture, ReadsHandWrittenDocument)
{
    TPassFile db;
    // ReadPortableFile returns true on success; ASSERT_TRUE stops the test there, so the indexing
    // into db.Passwords below never runs on an empty list.
    ASSERT_TRUE(
        ReadPortableFile(&db, db.Passwords, testsupport::dataPath("portable/handwritten.xml"), EmptyPasswordKey()));
    // Header values must come back with their XML escapes decoded, so an ampersand or angle
    // brackets in the fixture read as plain characters.
    EXPECT_EQ(db.Comments, QStringLiteral("Shared & kept"));
    EXPECT_EQ(db.Hint, QStringLiteral("first pet <cat>"));
    EXPECT_EQ(db.FingerPrint, QStringLiteral("1A2B3C4D-0000-1111-2222-333344445555"));
    // Favorites are compared in order, and the umlaut must survive the reading unchanged.
    EXPECT_EQ(db.Favorites, QStringList({QStringLiteral("AAAA-1"), QStringLiteral("Bäckerei")}));
    EXPECT_TRUE(db.Categories.Contains(QStringLiteral("Mail & News")));
    EXPECT_EQ(db.Categories.Count(), 2);

    // Only two top-level items are expected: the folder and the card after it.
    ASSERT_EQ(db.Passwords.Count(), 2);
    const TInfo2Item& folder = *db.Passwords[0];
    EXPECT_TRUE(folder.IsGroup);
    EXPECT_EQ(folder.ID, QStringLiteral("Work & Play"));
    EXPECT_EQ(folder.FingerPrint(), QStringLiteral("AAAAAAAA-0000-1111-2222-333344445555"));
    EXPECT_TRUE(folder.Category.isEmpty()); // folder attributes besides name and fingerprint are not read
    ASSERT_EQ(folder.SubItems().Count(), 1);

    const TInfo2Item& mail = *folder.SubItems()[0];
    EXPECT_EQ(mail.ID, QStringLiteral("Mail \"main\""));
    EXPECT_EQ(mail.GetPass(), QStringLiteral("a<b>c&d'e"));
    EXPECT_EQ(mail.GetLogin(), QStringLiteral("me@example.org"));
    EXPECT_EQ(mail.GetURL(), QStringLiteral("https://mail.example.org/?x=1&y=2"));
    EXPECT_EQ(mail.CDate(), EncodeDateTime(2024, 2, 1, 13, 14, 15));
    EXPECT_EQ(mail.EDate, NoExpiryDate);
    EXPECT_EQ(mail.Importance, 1); // 7 is out of range
    EXPECT_EQ(mail.UsageCount, 12);
    EXPECT_EQ(mail.ImageIndex, -1);
    // URLs are compared as the stored item list, with pattern characters such as [ab]? and * kept
    // verbatim.
    EXPECT_EQ(mail.URLs().Items(),
              QStringList({QStringLiteral("http://intranet/[ab]?"), QStringLiteral("https://*.example.org/*")}));
    // Find returns nullptr for a missing name, so ASSERT_NE guards the dereference on the next
    // line.
    const TLwkField* pin = mail.Fields().Find(QStringLiteral("PIN"));
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->GetValue(), QStringLiteral("1234"));
    EXPECT_FALSE(pin->Visible);
    const TLwkField* note = mail.Fields().Find(QStringLiteral("note"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetValue(), QStringLiteral("x > y"));
    EXPECT_TRUE(note->Visible);
    EXPECT_GE(folder.CDate(), mail.CDate()); // the change time rises to the folder

    const TInfo2Item& card = *db.Passwords[1];
    EXPECT_EQ(card.InfoClass(), icCreditCard);
    EXPECT_EQ(card.EDate, EncodeDateTime(2030, 12, 31)); // dates are read by position, whatever the separators
    EXPECT_EQ(card.Importance, 3);
    EXPECT_EQ(card.ImageIndex, 5);
    EXPECT_FALSE(card.FingerPrint().isEmpty());
    // The second TAN checks the empty case: with no amount or use time it reads as Amount.Scaled 0
    // and Used 0.0.
    ASSERT_EQ(card.TANs().Count(), 2);
    EXPECT_EQ(card.TANs()[0]->GetValue(), QStringLiteral("998877"));
    EXPECT_EQ(card.TANs()[0]->Used, EncodeDateTime(2024, 6, 5, 7, 8, 9));
    // The amount is compared in its scaled integer form, not as a decimal string.
    EXPECT_EQ(card.TANs()[0]->Amount.Scaled, 125000);
    EXPECT_EQ(card.TANs()[0]->CCode, QStringLiteral("A1"));
    EXPECT_EQ(card.TANs()[1]->sNumber, QStringLiteral("2"));
    EXPECT_EQ(card.TANs()[1]->Amount.Scaled, 0);
    EXPECT_EQ(card.TANs()[1]->Used, 0.0);
}

// Builds the smallest document the reader accepts around the given header and body: an XML prolog,
// the PASSWORDFILE root and a HEADER element. The body is inserted unchanged, so callers can leave
// out PASSWORDS to build bad documents.
QString document(const QString& header, const QString& body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PASSWORDFILE>\n<HEADER>") + header +
           QStringLiteral("</HEADER>\n") + body + QStringLiteral("</PASSWORDFILE>\n");
}

// Wraps one ITEM in a group opened as lowercase <group> but closed as </GROUP>; every case below
// relies on the reader accepting this.
QString oneItem(const QString& inner)
{
    return document({}, QStringLiteral("<PASSWORDS><group name=\"x\" fingerprint=\"\"><ITEM>") + inner +
                            QStringLiteral("</ITEM></GROUP></PASSWORDS>"));
}

// Pairs the inner XML of one ITEM with a check that runs on the single entry read from it.
struct ItemCase
{
    const char* inner;
    std::function<void(const TInfo2Item&)> check;
};

TEST(PortableReaderValues, ItemValuesFollowTheReadingRules)
{
    // Worked examples of the fallbacks. IMPORTANCE 7, -1 or "high" all give 1, while 3 is kept.
    // TYPE 99 or x gives icPassword. An all-zero or missing expiry gives NoExpiryDate. A
    // LASTMODIFIED of xx.yy.2020 keeps the year and gives 1 Jan 2020. An empty one gives a date
    // above 40000 rather than zero. For flags, both -1 and True read as true. Field names "a" and
    // "A" count as one field, and the later value wins.
    const ItemCase cases[] = {
        {"<IMPORTANCE>7</IMPORTANCE>", [](const TInfo2Item& e) { EXPECT_EQ(e.Importance, 1); }},
        {"<IMPORTANCE>3</IMPORTANCE>", [](const TInfo2Item& e) { EXPECT_EQ(e.Importance, 3); }},
        {"<IMPORTANCE>-1</IMPORTANCE>", [](const TInfo2Item& e) { EXPECT_EQ(e.Importance, 1); }},
        {"<IMPORTANCE>high</IMPORTANCE>", [](const TInfo2Item& e) { EXPECT_EQ(e.Importance, 1); }},
        {"<TYPE>99</TYPE>", [](const TInfo2Item& e) { EXPECT_EQ(e.InfoClass(), icPassword); }},
        {"<TYPE>x</TYPE>", [](const TInfo2Item& e) { EXPECT_EQ(e.InfoClass(), icPassword); }},
        {"<TYPE>4</TYPE>", [](const TInfo2Item& e) { EXPECT_EQ(e.InfoClass(), icInformation); }},
        {"<AUTOCOMPLETEMETHOD>3</AUTOCOMPLETEMETHOD>", [](const TInfo2Item& e) { EXPECT_EQ(e.ACM, acKbd); }},
        {"<AUTOCOMPLETEMETHOD>42</AUTOCOMPLETEMETHOD>", [](const TInfo2Item& e) { EXPECT_EQ(e.ACM, acDefault); }},
        {"<EXPIRYDATE>00.00.0000</EXPIRYDATE>", [](const TInfo2Item& e) { EXPECT_EQ(e.EDate, NoExpiryDate); }},
        {"", [](const TInfo2Item& e) { EXPECT_EQ(e.EDate, NoExpiryDate); }},
        {"<EXPIRYDATE>15.03.2031</EXPIRYDATE>",
         [](const TInfo2Item& e) { EXPECT_EQ(e.EDate, EncodeDateTime(2031, 3, 15)); }},
        {"<LASTMODIFIED>xx.yy.2020</LASTMODIFIED>",
         [](const TInfo2Item& e) { EXPECT_EQ(e.CDate(), EncodeDateTime(2020, 1, 1)); }},
        {"<LASTMODIFIED></LASTMODIFIED>", [](const TInfo2Item& e) { EXPECT_GT(e.CDate(), 40000.0); }},
        {"<IMAGEINDEX>abc</IMAGEINDEX>", [](const TInfo2Item& e) { EXPECT_EQ(e.ImageIndex, -1); }},
        {"<DONOTADDON>-1</DONOTADDON><SAFEMODE>True</SAFEMODE>",
         [](const TInfo2Item& e) {
             EXPECT_TRUE(e.DoNotAddon);
             EXPECT_TRUE(e.SafeMode);
             EXPECT_FALSE(e.MarkAsSafe);
         }},
        {"<deletedby>ann</deletedby><SOURCEID>S</SOURCEID>",
         [](const TInfo2Item& e) {
             EXPECT_EQ(e.DeletedBy, QStringLiteral("ann"));
             EXPECT_EQ(e.SourceID, QStringLiteral("S"));
         }},
        {"<CUSTOMFIELDS><FIELD><NAME>a</NAME><VALUE>1</VALUE></FIELD><FIELD><NAME>A</NAME><VALUE>2</VALUE>"
         "</FIELD></CUSTOMFIELDS>",
         [](const TInfo2Item& e) {
             ASSERT_EQ(e.Fields().Count(), 1); // the same name reuses the field
             EXPECT_EQ(e.Fields()[0]->GetValue(), QStringLiteral("2"));
         }},
    };
    // Each case reads into a fresh list; SCOPED_TRACE tags any failure with that case's inner XML.
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.inner);
        TInfo2Items list;
        // Passing nullptr for the database reads only the entries, into list.
        ASSERT_TRUE(ReadPortableText(nullptr, list, oneItem(QString::fromUtf8(c.inner)), EmptyPasswordKey()));
        // The group element is the section's root, so its ITEM becomes the one top-level entry
        // rather than a child of a folder.
        ASSERT_EQ(list.Count(), 1);
        c.check(*list[0]);
    }
}

// Pairs a document with the exception family it must raise.
struct BadCase
{
    const char* name;
    QString text;
    // Each value names the catch clause in the test below that must fire.
    int kind; // 0 invalid format, 1 invalid password, 2 any other program error
};

TEST(PortableReaderFailures, BadDocumentsFailWithTheirError)
{
    const QString group = QStringLiteral("<group name=\"x\" fingerprint=\"\"></GROUP>");
    // Missing content, header, PASSWORDS section or group is a format error. An encrypted section
    // that is not base64 raises another program error. Clear XML under an encrypted header is an
    // invalid password. February 31 or hour 25 fails date conversion.
    const BadCase cases[] = {
        {"empty", QString(), 0},
        {"no children", QStringLiteral("<PASSWORDFILE></PASSWORDFILE>"), 0},
        {"no header",
         QStringLiteral("<PASSWORDFILE><PASSWORDS>") + group + QStringLiteral("</PASSWORDS></PASSWORDFILE>"), 0},
        {"no passwords", document({}, {}), 0},
        {"no group", document({}, QStringLiteral("<PASSWORDS></PASSWORDS>")), 0},
        {"encrypted garbage",
         document(QStringLiteral("<ENCRYPTED>True</ENCRYPTED>"), QStringLiteral("<PASSWORDS>not base64 !</PASSWORDS>")),
         2},
        {"encrypted clear group",
         document(QStringLiteral("<ENCRYPTED>True</ENCRYPTED>"),
                  QStringLiteral("<PASSWORDS>") + group + QStringLiteral("</PASSWORDS>")),
         1},
        {"impossible date", oneItem(QStringLiteral("<CREATED>31.02.2020 10:00:00</CREATED>")), 2},
        {"impossible time", oneItem(QStringLiteral("<CREATED>01.02.2020 25:00:00</CREATED>")), 2},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPassFile db;
        // The specific exceptions are caught before ELWException; if the general clause came first
        // it would take any exception derived from it.
        try {
            ReadPortableText(&db, db.Passwords, c.text, PortableKey(QStringLiteral("k")));
            // Reached only when the reader returns without throwing.
            ADD_FAILURE() << "no error";
        } catch (const EInvalidFileFormat&) {
            EXPECT_EQ(c.kind, 0);
        } catch (const EInvalidPassword&) {
            EXPECT_EQ(c.kind, 1);
        } catch (const ELWException&) {
            EXPECT_EQ(c.kind, 2);
        }
    }
}

// ReadPortableHeader reads only the hint and comments from a file. A file from the writer
// succeeds; a root without HEADER throws EInvalidFileFormat.
TEST(PortableReaderFailures, HeaderIsRequired)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("h.xml");
    TPassFile empty;
    empty.Hint = QStringLiteral("h");
    WritePortableFile(empty, empty.Passwords, path, EmptyPasswordKey(), true);
    QString hint, comments;
    EXPECT_TRUE(ReadPortableHeader(path, hint, comments));
    EXPECT_EQ(hint, QStringLiteral("h"));

    QFile file(dir.filePath("bad.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The root holds an empty PASSWORDS but no HEADER.
    file.write("<PASSWORDFILE><PASSWORDS/></PASSWORDFILE>");
    file.close();
    EXPECT_THROW(ReadPortableHeader(file.fileName(), hint, comments), EInvalidFileFormat);
}

// The fixture holds four top-level items: a folder with one child, a plain entry, an entry denied
// with arRead, and an entry the filter test drops.
class PortableWriterChoices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TInfo2Item* folder = db.Passwords.Add();
        folder->IsGroup = true;
        folder->ID = QStringLiteral("Folder");
        folder->Category = QStringLiteral("Cat");
        folder->Comment = "note";
        folder->ImageIndex = 9;
        folder->SubItems().Add()->ID = QStringLiteral("Inner");
        db.Passwords.Add()->ID = QStringLiteral("Visible");
        TInfo2Item* hidden = db.Passwords.Add();
        hidden->ID = QStringLiteral("Hidden");
        // arRead is set only on this entry, and no expected list below contains it, so the writer
        // leaves it out whatever the other choices.
        hidden->AccessDenyFlag = arRead;
        TInfo2Item* skipped = db.Passwords.Add();
        skipped->ID = QStringLiteral("Skipped");
    }

    // Writes db with the given choices, reads the text back and walks the tree depth first,
    // collecting IDs as slash paths such as "Folder/Inner".
    QStringList idsAfterRoundTrip(bool withSubfolders, const TPortableFilter& filter)
    {
        const QString text =
            BuildPortableText(db, db.Passwords, QStringLiteral("t"), EmptyPasswordKey(), withSubfolders, filter);
        TInfo2Items list;
        // The result is not checked; a failed read shows up as a wrong ID list.
        ReadPortableText(nullptr, list, text, EmptyPasswordKey());
        QStringList ids;
        // The walk is held in a std::function so the lambda can call itself for each folder's
        // children.
        std::function<void(const TInfo2Items&, const QString&)> walk = [&](const TInfo2Items& l, const QString& p) {
            for (const TInfo2Item* e : l) {
                ids << p + e->ID;
                walk(e->SubItems(), p + e->ID + u'/');
            }
        };
        walk(list, {});
        return ids;
    }

    TPassFile db;
};

TEST_F(PortableWriterChoices, RightsSubfoldersAndFilterDecideWhatIsWritten)
{
    // Without subfolders the folder is dropped together with its contents, not flattened into the
    // top level.
    EXPECT_EQ(idsAfterRoundTrip(true, {}), QStringList({"Folder", "Folder/Inner", "Visible", "Skipped"}));
    EXPECT_EQ(idsAfterRoundTrip(false, {}), QStringList({"Visible", "Skipped"}));
    // The filter is asked about folders and their children alike: Inner goes, but Folder stays
    // with no children.
    const TPortableFilter filter = [](const TInfo2Item& e) { return e.ID != u"Skipped" && e.ID != u"Inner"; };
    EXPECT_EQ(idsAfterRoundTrip(true, filter), QStringList({"Folder", "Visible"}));
}

TEST_F(PortableWriterChoices, FolderLineCarriesItsAttributes)
{
    // The name passed in becomes the top group's name and is written escaped as &amp;.
    const QString text = BuildPortableText(db, db.Passwords, QStringLiteral("t & u"), EmptyPasswordKey(), true, {});
    EXPECT_TRUE(text.contains(QStringLiteral("<group name=\"t &amp; u\" fingerprint=\"\">\n")));
    const TInfo2Item& folder = *db.Passwords[0];
    // Folder attributes are written in a fixed order. The lastmod value is not fixed, so this
    // check stops at its opening quote and the next check picks up after the closing one.
    EXPECT_TRUE(text.contains(QStringLiteral("<group name=\"Folder\" fingerprint=\"%1\" imageindex=\"9\" "
                                             "imagecustom=\"0\" lastmod=\"")
                                  .arg(folder.FingerPrint())));
    EXPECT_TRUE(text.contains(QStringLiteral("\" category=\"Cat\" comments=\"note\">\n")));
    EXPECT_EQ(text.count(QStringLiteral("</GROUP>\n")), 3); // the folder, the passwords and the trash
    // An empty Favorites list is still written as its element, enclosing an empty line.
    EXPECT_TRUE(text.contains(QStringLiteral("<FAVORITES>\n\n</FAVORITES>")));
}

} // namespace
