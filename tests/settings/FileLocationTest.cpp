#include "settings/FileLocation.h"

#include "SettingsTestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using FL = TFileLocation;

const QString Docs = QStringLiteral("/home/u/Documents/Lockwell/");
const QString Home = QStringLiteral("/home/u");

// Expected texts may name "{docs}", "{cwd}" and "{home}"; "=" means the address itself.
struct AddressCase
{
    QString address;
    FL location;
    bool internet;
    bool remote;
    QString localCopy;
    QString expanded;
};

QString resolve(const QString& expected, const QString& address)
{
    if (expected == u"=")
        return address;
    QString text = expected;
    text.replace("{docs}", Docs).replace("{cwd}", QDir::currentPath()).replace("{home}", Home);
    return text;
}

QString withNul(const char* before, const char* after)
{
    return QString::fromLatin1(before) + QChar(0) + QString::fromLatin1(after);
}

const std::vector<AddressCase>& addressCases()
{
    static const std::vector<AddressCase> cases = {
        // Local paths (a USB drive is a local path too: its location is chosen in the file browser, never read).
        {"/home/u/db.lwkd", FL::flLocal, false, false, "=", "="},
        {"/media/u/USBSTICK/../USBSTICK/./db.lwkd", FL::flLocal, false, false, "=", "/media/u/USBSTICK/db.lwkd"},
        {"relative/db.lwkd", FL::flLocal, false, false, "=", "{cwd}/relative/db.lwkd"},
        {"./a/../b.lwkd", FL::flLocal, false, false, "=", "{cwd}/b.lwkd"},
        {"~/db.lwkd", FL::flLocal, false, false, "=", "{home}/db.lwkd"},
        {"~", FL::flLocal, false, false, "=", "{home}"},
        {"~other/db.lwkd", FL::flLocal, false, false, "=", "{cwd}/~other/db.lwkd"},
        {"/a//b///c.lwkd", FL::flLocal, false, false, "=", "/a/b/c.lwkd"},
        {"/../../etc/passwd", FL::flLocal, false, false, "=", "/etc/passwd"},
        {"/..", FL::flLocal, false, false, "=", "/"},
        {":resource/db.lwkd", FL::flLocal, false, false, "=", "{cwd}/:resource/db.lwkd"},
        {"C:\\Users\\u\\db.lwkd", FL::flLocal, false, false, "=", "{cwd}/C:\\Users\\u\\db.lwkd"},
        // Internet servers, any letter case.
        {"http://example.com/dir/db.lwkd", FL::flInternet, true, true, "{docs}Internet/db.lwkd", "="},
        {"HTTPS://Example.COM/db.lwkd", FL::flInternet, true, true, "{docs}Internet/db.lwkd", "="},
        {"ftp://user@host:2121/pub/db.lwkd", FL::flInternet, true, true, "{docs}Internet/db.lwkd", "="},
        {"SFTP://HOST/DIR/DB.LWKD", FL::flInternet, true, true, "{docs}Internet/DB.LWKD", "="},
        {"ftp://host", FL::flInternet, true, true, "{docs}Internet/host", "="},
        // The Lockwell Server and the cloud stores, with and without folders.
        {"lwsv://server:25012/db.lwkd", FL::flLWServer, false, true, "{docs}Network/db.lwkd", "="},
        {"LWSV://server", FL::flLWServer, false, true, "{docs}Network/server", "="},
        {"Dropbox://db.lwkd", FL::flDropbox, false, true, "{docs}Dropbox/db.lwkd", "="},
        {"dropbox://folder/db.lwkd", FL::flDropbox, false, true, "{docs}Dropbox/db.lwkd", "="},
        {"GDrive://Sub/Folder/db.lwkd", FL::flGoogleDrive, false, true, "{docs}GoogleDrive/db.lwkd", "="},
        {"OneDrive://db.lwkd", FL::flOneDrive, false, true, "{docs}OneDrive/db.lwkd", "="},
        {"onedrive://a/b/c.lwkd", FL::flOneDrive, false, true, "{docs}OneDrive/c.lwkd", "="},
        {"Box://db.lwkd", FL::flBoxNet, false, true, "{docs}Box/db.lwkd", "="},
        {"BOX://team/db.lwkd", FL::flBoxNet, false, true, "{docs}Box/db.lwkd", "="},
        {"HiDrive://users/x/db.lwkd", FL::flHiDrive, false, true, "{docs}HiDrive/db.lwkd", "="},
        {"hidrive://db.lwkd", FL::flHiDrive, false, true, "{docs}HiDrive/db.lwkd", "="},
        // A prefix counts wherever it stands; one address, one location, one cache folder.
        {"Dropbox://f/http://x/db.lwkd", FL::flDropbox, true, true, "{docs}Dropbox/db.lwkd", "="},
        {"notes http://x/db.lwkd", FL::flInternet, true, true, "{docs}Internet/db.lwkd", "="},
        // Malformed addresses give clear results.
        {"", FL::flLocal, false, false, "", ""},
        {"Dropbox://", FL::flDropbox, false, true, "", "="},
        {"Dropbox://folder/", FL::flDropbox, false, true, "", "="},
        {"ftp://host/..", FL::flInternet, true, true, "", "="},
        {"ftp://host/.", FL::flInternet, true, true, "", "="},
        {"Box://../../etc/passwd", FL::flBoxNet, false, true, "{docs}Box/passwd", "="},
        {"lwsv:///etc/passwd", FL::flLWServer, false, true, "{docs}Network/passwd", "="},
        {"GDrive://a/..\\..\\x.lwkd", FL::flGoogleDrive, false, true, "{docs}GoogleDrive/..\\..\\x.lwkd", "="},
        {withNul("GDrive://a/b", "c.lwkd"), FL::flGoogleDrive, false, true, "", "="},
        {withNul("/tmp/a", "b.lwkd"), FL::flLocal, false, false, "", ""},
        {"://", FL::flLocal, false, false, "=", "{cwd}/:"},
        {"http:/example.com/db.lwkd", FL::flLocal, false, false, "=", "{cwd}/http:/example.com/db.lwkd"},
        {"ftp://host/" + QString(2000, u'a'), FL::flInternet, true, true, "{docs}Internet/" + QString(1024, u'a'), "="},
    };
    return cases;
}

} // namespace

TEST(FileLocation, AddressTable)
{
    for (const AddressCase& c : addressCases()) {
        const std::string name = c.address.left(60).toStdString();
        EXPECT_EQ(LocationOfAddress(c.address), c.location) << name;
        EXPECT_EQ(IsInternetAddress(c.address), c.internet) << name;
        EXPECT_EQ(IsRemoteAddress(c.address), c.remote) << name;
        EXPECT_EQ(LocalCopyPath(c.address, Docs), resolve(c.localCopy, c.address)) << name;
        EXPECT_EQ(ExpandAddress(c.address, Home), resolve(c.expanded, c.address)) << name;
    }
}

// However a remote address is built, its local copy stays a plain file directly inside the cache folder.
TEST(FileLocation, RemoteCopyNeverLeavesTheCacheFolder)
{
    QStringList hostile = {"Dropbox://..",      "Dropbox://a/..",    "GDrive:///",      "OneDrive://a/./",
                           "Box://..//..//",    "HiDrive://%2e%2e",  "lwsv://h/../../", "ftp://h/.../x",
                           "https://h/a?b=/..", "Box:///etc/passwd", "Box://~/x",       "ftp://h/a b\tc"};
    for (const AddressCase& c : addressCases())
        hostile << c.address;
    for (const QString& address : hostile) {
        if (!IsRemoteAddress(address))
            continue;
        const QString copy = LocalCopyPath(address, Docs);
        if (copy.isEmpty())
            continue;
        const QString folder = Docs + LocationCacheFolder(LocationOfAddress(address)) + u'/';
        ASSERT_TRUE(copy.startsWith(folder)) << address.toStdString();
        const QString name = copy.mid(folder.size());
        EXPECT_FALSE(name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') || name.contains(QChar(0)))
            << address.toStdString();
        EXPECT_EQ(QDir::cleanPath(copy), copy) << address.toStdString();
    }
}

TEST(FileLocation, ExpandAddressWithoutHomeLeavesTildeAlone)
{
    EXPECT_EQ(ExpandAddress("~/db.lwkd"), QDir::currentPath() + "/~/db.lwkd");
}

TEST(FileLocation, NamesAndCacheFolders)
{
    struct Case
    {
        FL location;
        const char* name;
        bool translated;
        const char* cacheFolder;
    };
    const Case cases[] = {
        {FL::flLocal, "Local System", true, ""},
        {FL::flUSB, "USB Storage Device", true, ""},
        {FL::flInternet, "Internet Server", true, "Internet"},
        {FL::flLWServer, "Lockwell Server", true, "Network"},
        {FL::flDropbox, "Dropbox", false, "Dropbox"},
        {FL::flGoogleDrive, "Google Drive", false, "GoogleDrive"},
        {FL::flOneDrive, "Microsoft OneDrive", false, "OneDrive"},
        {FL::flBoxNet, "Box", false, "Box"},
        {FL::flHiDrive, "HiDrive", false, "HiDrive"},
    };
    ASSERT_EQ(std::size(cases), std::size_t(FileLocationCount));
    for (const Case& c : cases) {
        EXPECT_EQ(LocationName(c.location), c.name);
        EXPECT_EQ(LocationCacheFolder(c.location), c.cacheFolder);
    }
    settingstest::ScopedMarkingTranslation marking;
    for (const Case& c : cases) {
        const QString expected = c.translated ? QStringLiteral("[%1]").arg(c.name) : QString::fromLatin1(c.name);
        EXPECT_EQ(LocationName(c.location), expected) << c.name;
    }
    EXPECT_EQ(LocationName(FL(42)), "");
    EXPECT_EQ(LocationCacheFolder(FL(-1)), "");
    EXPECT_FALSE(IsValidFileLocation(9));
    EXPECT_TRUE(IsValidFileLocation(8));
}

TEST(FileLocation, AddressPrefixesNameTheirOwnLocation)
{
    for (int ordinal = 0; ordinal < FileLocationCount; ++ordinal) {
        const FL location = FL(ordinal);
        const QString prefix = AddressPrefix(location);
        const bool prefixed = location == FL::flLWServer || location >= FL::flDropbox;
        EXPECT_EQ(!prefix.isEmpty(), prefixed) << ordinal;
        if (prefixed) {
            EXPECT_EQ(LocationOfAddress(prefix + QStringLiteral("Family.lwkd")), location) << ordinal;
        }
    }
    EXPECT_EQ(AddressPrefix(FL::flBoxNet), QStringLiteral("Box://"));
    EXPECT_EQ(AddressPrefix(FL(42)), QString());
}
