#include "settings/GlobalRoutines.h"

#include "SettingsTestSupport.h"
#include "model/Info2Item.h"
#include "model/Info2Items.h"
#include "model/WildcardMask.h"
#include "settings/FolderChooser.h"
#include "support/FakePlatform.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(UniqueChildName, FirstFreeNumberIgnoringCase)
{
    struct Case
    {
        QStringList siblings;
        QString name;
        QString expected;
    };
    const Case cases[] = {
        {{}, "New Folder", "New Folder"},
        {{"Other"}, "New Folder", "New Folder"},
        {{"new folder"}, "New Folder", "New Folder (2)"},
        {{"New Folder", "NEW FOLDER (2)"}, "New Folder", "New Folder (3)"},
        {{"A", "A (2)", "A (3)", "A (5)"}, "a", "a (4)"},
        {{"A (2)"}, "A", "A"},
        {{""}, "", " (2)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UniqueChildName(c.siblings, c.name), c.expected) << c.expected.toStdString();
}

TEST(UniqueChildName, LooksOnlyAtTheDirectChildrenOfAFolder)
{
    TInfo2Items folder;
    folder.Add()->ID = "New Folder";
    TInfo2Item* sub = folder.Add();
    sub->ID = "new folder (2)";
    sub->SubItems().Add()->ID = "New Folder (3)";
    EXPECT_EQ(UniqueChildName(folder, "New Folder"), "New Folder (3)")
        << "a name deeper down does not count, one in other letter case does";
    EXPECT_EQ(UniqueChildName(folder, "Other"), "Other");
    EXPECT_EQ(UniqueChildName(TInfo2Items(), "New Folder"), "New Folder");
}

TEST(OpenURL, PutsHttpInFrontOfBareAddresses)
{
    struct Case
    {
        QString url;
        QString opened;
    };
    const Case cases[] = {
        {"example.com", "http://example.com"},
        {"www.example.com/login?x=1", "http://www.example.com/login?x=1"},
        {"https://example.com/a", "https://example.com/a"},
        {"ftp://host/file", "ftp://host/file"},
        {"mailto:someone@example.com", "http://mailto:someone@example.com"},
        {"", "http://"},
    };
    for (const Case& c : cases) {
        testsupport::FakeUrlOpener opener;
        opener.result = false;
        EXPECT_FALSE(OpenURL(opener, c.url)) << "the opener's answer is passed on";
        EXPECT_EQ(opener.opened, QStringList{c.opened});
    }
    testsupport::FakeUrlOpener opener;
    EXPECT_TRUE(OpenURL(opener, "example.com"));
}

TEST(OpenDocument, HandsOverOneFileUrl)
{
    testsupport::FakeUrlOpener opener;
    EXPECT_TRUE(OpenDocument(opener, "/tmp/my report; rm -rf ~ #1.pdf"));
    EXPECT_TRUE(OpenDocument(opener, "relative.pdf"));
    EXPECT_FALSE(OpenDocument(opener, ""));
    EXPECT_FALSE(OpenDocument(opener, QStringLiteral("/tmp/a") + QChar(0) + QStringLiteral("b")));
    ASSERT_EQ(opener.opened.size(), 2);
    EXPECT_EQ(opener.opened[0], "file:///tmp/my%20report;%20rm%20-rf%20~%20%231.pdf");
    EXPECT_EQ(QUrl(opener.opened[0]).toLocalFile(), "/tmp/my report; rm -rf ~ #1.pdf");
    EXPECT_EQ(QUrl(opener.opened[1]).toLocalFile(), QDir::currentPath() + "/relative.pdf");
}

TEST(MakeSiteMask, SchemeHostAndFolder)
{
    struct Case
    {
        QString url;
        QString mask;
    };
    const Case cases[] = {
        {"https://www.example.com/a/b?q=1", "https://www.example.com/a/*"},
        {"http://example.com", "http://example.com/*"},
        {"http://example.com/", "http://example.com/*"},
        {"http://login.example.com/path/page.html", "http://login.example.com/path/*"},
        {"example.com/login#frag/x", "example.com/*"},
        {"ftp://host/dir/file;type=a", "ftp://host/dir/*"},
        {"http://a.b/c&d/e", "http://a.b/*"},
        {"https://www.x.org/one/two/three/", "https://www.x.org/one/two/three/*"},
        {"http://a*b[c/x", "http://a[*]b[[]c/*"},
        {"", ""},
        {"://www.", "://www./*"},
        {"https:///path", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeSiteMask(c.url), c.mask) << c.url.toStdString();
}

// A site's mask covers the site's pages and nothing that only looks like the site.
TEST(MakeSiteMask, DoesNotMatchLookAlikes)
{
    const QString mask = MakeSiteMask("https://bank.com/login");
    struct Case
    {
        QString page;
        bool matches;
    };
    const Case cases[] = {
        {"https://bank.com/login", true},
        {"https://bank.com/account/overview", true},
        {"HTTPS://BANK.COM/x", true},
        {"https://bank.com.evil.net/login", false},
        {"https://evil.net/bank.com/login", false},
        {"https://evil.net/?next=https://bank.com/", false},
        {"https://evilbank.com/login", false},
        {"http://bank.com/login", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesMask(c.page, mask), c.matches) << c.page.toStdString();
}

namespace {

class FakeFolderChooser : public IFolderChooser
{
public:
    QString chooseFolder(const QString& title, const QString& startFolder) override
    {
        asked << title + u'|' + startFolder;
        return answer;
    }
    QString answer;
    QStringList asked;
};

} // namespace

TEST(ChooseFolder, StoresTheChoiceOnlyOnConfirmation)
{
    FakeFolderChooser chooser;
    QString folder = "/start";
    chooser.answer = "";
    EXPECT_FALSE(ChooseFolder(chooser, "Select directory", folder));
    EXPECT_EQ(folder, "/start");
    chooser.answer = "/chosen";
    EXPECT_TRUE(ChooseFolder(chooser, "Select directory", folder));
    EXPECT_EQ(folder, "/chosen");
    EXPECT_EQ(chooser.asked, QStringList({"Select directory|/start", "Select directory|/start"}));
}

TEST(FileSizeOf, FilesOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(settingstest::writeAll(dir.filePath("five"), "12345"));
    ASSERT_TRUE(settingstest::writeAll(dir.filePath("empty"), ""));
    EXPECT_EQ(FileSizeOf(dir.filePath("five")), 5);
    EXPECT_EQ(FileSizeOf(dir.filePath("empty")), 0);
    EXPECT_EQ(FileSizeOf(dir.path()), 0);
    EXPECT_EQ(FileSizeOf(dir.filePath("missing")), 0);
    EXPECT_EQ(FileSizeOf(""), 0);
    EXPECT_EQ(FileSizeOf(dir.filePath("five") + QChar(0) + "x"), 0);
}

TEST(FormatDateText, ShortDateAndLongTimeOrEmpty)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case
    {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {45123.5, "16.07.23 12:00:00"},
        {2.25, "01.01.00 06:00:00"},
        {1.0000001, "31.12.99 00:00:00"},
        {45123.99999999999, "17.07.23 00:00:00"},
        {2958465.5, "31.12.99 12:00:00"},
        {1.0, ""},
        {0.5, ""},
        {-45123.5, ""},
        {2958466.0, ""},
        {9.2e18, ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateText(c.value), QString::fromUtf8(c.text)) << c.value;
    QLocale::setDefault(previous);
}
