/*
 * Tests TSettings: where its folders lie under a home folder, the defaults of a first start,
 * window geometry fitted to a work area, the file form of every key, and how loading treats
 * missing, malformed, out-of-range and unknown entries. The fixture's TemporaryHome supplies the
 * home folder. loaded() optionally writes file text and then runs LoadSettings, while savedFile()
 * runs SaveSettings and reads the result back through TIniFile, so most tests go from text to
 * settings or from settings to text. keyTable lists every key with a changed value and its
 * accessors, and several tests walk it.
 */
#include "settings/Settings.h"

#include "SettingsTestSupport.h"
#include "crypto/ValueProtection.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>

using settingstest::readAll;
using settingstest::TemporaryHome;
using settingstest::writeAll;

namespace {

// Work area of 1920 by 1080 passed to LoadSettings unless a test gives another; the expected
// geometry defaults below derive from it.
const QRect WorkArea(0, 0, 1920, 1080);

class SettingsTest : public ::testing::Test
{
protected:
    // A settings object for the temporary home; building it creates nothing on disk.
    TSettings fresh() const { return TSettings(FHome.path()); }
    // Settings loaded from the given file text (written first when not null).
    TSettings loaded(const char* fileText, const QRect& area = WorkArea) const
    {
        TSettings settings = fresh();
        // The settings folder is made before the text is written into it. A null text writes
        // nothing, so a file saved earlier is what gets loaded, which the save-then-load tests
        // rely on.
        if (fileText) {
            QDir().mkpath(settings.SettingsFolder());
            EXPECT_TRUE(writeAll(settings.SettingsFileName(), fileText));
        }
        QString error;
        EXPECT_TRUE(settings.LoadSettings(area, &error)) << error.toStdString();
        return settings;
    }
    // Saves, then parses the written file on its own, so tests see exactly what SaveSettings
    // produced.
    TIniFile savedFile(const TSettings& settings) const
    {
        QString error;
        EXPECT_TRUE(settings.SaveSettings(&error)) << error.toStdString();
        TIniFile ini;
        EXPECT_TRUE(ini.loadFromFile(settings.SettingsFileName()));
        return ini;
    }

    TemporaryHome FHome;
};

// One row per key: where the file keeps it, the value a changed setting writes, how to change it and how to read it
// back. The rows are in the order the file is written.
struct KeyRow
{
    const char* section;
    const char* key;
    QString fileText;
    std::function<void(TSettings&)> change;
    std::function<QVariant(const TSettings&)> get;
};

std::vector<KeyRow> keyTable(const QString& otherDocuments)
{
    // text, integer and boolean each turn a member pointer and a changed value into a setter and a
    // QVariant getter, so one table can hold members of all three types.
    auto text = [](QString TSettings::*m, const QString& v) {
        return std::pair{std::function<void(TSettings&)>([m, v](TSettings& s) { s.*m = v; }),
                         std::function<QVariant(const TSettings&)>([m](const TSettings& s) { return s.*m; })};
    };
    auto integer = [](int TSettings::*m, int v) {
        return std::pair{std::function<void(TSettings&)>([m, v](TSettings& s) { s.*m = v; }),
                         std::function<QVariant(const TSettings&)>([m](const TSettings& s) { return s.*m; })};
    };
    auto boolean = [](bool TSettings::*m, bool v) {
        return std::pair{std::function<void(TSettings&)>([m, v](TSettings& s) { s.*m = v; }),
                         std::function<QVariant(const TSettings&)>([m](const TSettings& s) { return s.*m; })};
    };
    auto row = [](const char* section, const char* key, const QString& fileText, auto accessors) {
        return KeyRow{section, key, fileText, accessors.first, accessors.second};
    };
    // Items containing a space or comma are quoted and an inner quote is doubled; the other items
    // are written bare.
    const QString mruText =
        QStringLiteral("/plain/a.lwkd,\"/with space/b.lwkd\",\"quote\"\"d,comma\",Dropbox://c.lwkd");
    // Rows follow the order of writing. The General rows sit among the Options rows, yet the file
    // groups keys by section, with sections in the order each first appears. LastLocation is
    // written as its number and InternetPass as ProtectValue's output for the same text. The
    // LastZState key carries InstallationNumber.
    return {
        row("Options", "PasswordsDir", otherDocuments, text(&TSettings::DocumentsFolder, otherDocuments)),
        row("Options", "BackupDirectory", "/backups/here/", text(&TSettings::BackupDirectory, "/backups/here/")),
        row("Options", "LanguageUI", "de", text(&TSettings::LanguageUI, "de")),
        row("Options", "LastFileName", "GDrive://Sub/Folder/Bank = Konten.lwkd",
            text(&TSettings::LastFileName, "GDrive://Sub/Folder/Bank = Konten.lwkd")),
        row("Options", "LastDirectory", " /leading space", text(&TSettings::LastDirectory, " /leading space")),
        KeyRow{"Options", "LastLocation", "5", [](TSettings& s) { s.LastLocation = TFileLocation::flGoogleDrive; },
               [](const TSettings& s) { return int(s.LastLocation); }},
        row("Options", "SortMode", "3", integer(&TSettings::SortMode, 3)),
        row("Options", "AutoSave", "0", boolean(&TSettings::AutoSave, false)),
        row("Options", "InternetHost", "ftp.example.org", text(&TSettings::InternetHost, "ftp.example.org")),
        row("Options", "InternetPort", "2121", integer(&TSettings::InternetPort, 2121)),
        row("Options", "InternetUser", QString::fromUtf8("jörg"),
            text(&TSettings::InternetUser, QString::fromUtf8("jörg"))),
        row("Options", "InternetPath", "/pub/db", text(&TSettings::InternetPath, "/pub/db")),
        row("Options", "InternetPassive", "0", boolean(&TSettings::InternetPassive, false)),
        row("Options", "InternetRememberPass", "1", boolean(&TSettings::InternetRememberPass, true)),
        row("Options", "InternetProtocol", "2", integer(&TSettings::InternetProtocol, 2)),
        KeyRow{"Options", "InternetPass", ProtectValue("ftp secret"),
               [](TSettings& s) { s.SetInternetPassword("ftp secret"); },
               [](const TSettings& s) { return s.InternetPassword(); }},
        row("Options", "InternetCAFile", "/etc/lockwell/ftp-ca.pem",
            text(&TSettings::InternetCAFile, "/etc/lockwell/ftp-ca.pem")),
        row("Options", "ServerHost", "lw.example.net", text(&TSettings::ServerHost, "lw.example.net")),
        row("Options", "ServerPort", "25999", integer(&TSettings::ServerPort, 25999)),
        row("Options", "ServerUser", "alice", text(&TSettings::ServerUser, "alice")),
        row("Options", "FirstTime", "0", boolean(&TSettings::FirstTime, false)),
        row("General", "CurrentNode", "Banking", text(&TSettings::CurrentNode, "Banking")),
        row("General", "CurrentItem", "7F1C2D3E-0000-1111-2222-333344445555",
            text(&TSettings::CurrentItem, "7F1C2D3E-0000-1111-2222-333344445555")),
        row("Options", "StoreMRU", "1", boolean(&TSettings::StoreMRU, true)),
        KeyRow{"View", "MRU", mruText,
               [](TSettings& s) {
                   // Four items that between them need the bare, quoted and doubled-quote forms.
                   s.MRU = {"/plain/a.lwkd", "/with space/b.lwkd", "quote\"d,comma", "Dropbox://c.lwkd"};
               },
               [](const TSettings& s) { return s.MRU; }},
        row("Options", "AutoClearClipboard", "0", boolean(&TSettings::AutoClearClipboard, false)),
        row("Options", "AutoClearInterval", "15", integer(&TSettings::AutoClearInterval, 15)),
        row("Options", "LockInactiveProgram", "0", boolean(&TSettings::LockInactiveProgram, false)),
        row("Options", "LockInactiveInterval", "30", integer(&TSettings::LockInactiveInterval, 30)),
        row("Options", "ThemeUI", "Dark", text(&TSettings::ThemeUI, "Dark")),
        row("Options", "ViewStatusBar", "0", boolean(&TSettings::ViewStatusBar, false)),
        row("Options", "UseLastFileAtStart", "0", boolean(&TSettings::UseLastFileAtStart, false)),
        row("Options", "BackuponSave", "1", boolean(&TSettings::BackuponSave, true)),
        row("Options", "BackuponOpen", "0", boolean(&TSettings::BackuponOpen, false)),
        row("Options", "BackupNumber", "12", integer(&TSettings::BackupNumber, 12)),
        row("Options", "LastHeight", "700", integer(&TSettings::LastHeight, 700)),
        row("Options", "LastWidth", "1000", integer(&TSettings::LastWidth, 1000)),
        row("Options", "LastLeft", "17", integer(&TSettings::LastLeft, 17)),
        row("Options", "LastTop", "23", integer(&TSettings::LastTop, 23)),
        row("Options", "LastWindowState", "2", integer(&TSettings::LastWindowState, 2)),
        row("Options", "LastZState", "123456789", integer(&TSettings::InstallationNumber, 123456789)),
        row("Options", "SandBoxWarning", "1", boolean(&TSettings::SandBoxWarning, true)),
        row("Options", "UseSSL", "1", boolean(&TSettings::UseSSL, true)),
        KeyRow{"Options", "AddonOrigins", "chrome-extension://abcdef,moz-extension://1234-abcd",
               [](TSettings& s) {
                   // Origins are joined by commas without quoting.
                   s.AddonOrigins = {"chrome-extension://abcdef", "moz-extension://1234-abcd"};
               },
               [](const TSettings& s) { return s.AddonOrigins; }},
        row("Options", "ServerCAFile", "/etc/lockwell/server-ca.pem",
            text(&TSettings::ServerCAFile, "/etc/lockwell/server-ca.pem")),
        row("Options", "ServerAnswerTimeout", "90", integer(&TSettings::ServerAnswerTimeout, 90)),
        row("Options", "ServerTransportKey", QString(64, u'a'),
            text(&TSettings::ServerTransportKey, QString(64, u'a'))),
    };
}

} // namespace

TEST_F(SettingsTest, FoldersFollowHome)
{
    EXPECT_EQ(TSettings::DefaultHomeFolder(), FHome.path()) << "HOME decides the home folder";
    const TSettings settings = fresh();
    // The settings folder is the home folder plus a fixed name, and the documents and backup
    // folders end with a separator.
    EXPECT_EQ(settings.SettingsFolder(), FHome.path() + "/Lockwell");
    EXPECT_EQ(settings.SettingsFileName(), FHome.path() + "/Lockwell/settings.cfg");
    EXPECT_EQ(settings.DocumentsFolder, FHome.path() + "/Documents/Lockwell/");
    EXPECT_EQ(settings.BackupDirectory, FHome.path() + "/Documents/Lockwell/Backup/");
    EXPECT_FALSE(QFileInfo::exists(settings.SettingsFolder())) << "making the object creates nothing";
}

TEST_F(SettingsTest, EmptyHomeFallsBackToTheAccountRecord)
{
    qputenv("HOME", "");
    const QString home = TSettings::DefaultHomeFolder();
    EXPECT_FALSE(home.isEmpty());
    EXPECT_TRUE(QFileInfo(home).isAbsolute());
}

TEST_F(SettingsTest, LoadCreatesTheSettingsFolderWithItsParents)
{
    // The home folder here lies two levels deep and does not exist yet. LoadSettings must create
    // the settings folder with all its parents, but not the file.
    TSettings settings(FHome.path() + "/deeper/still");
    ASSERT_TRUE(settings.LoadSettings(WorkArea));
    EXPECT_TRUE(QFileInfo(FHome.path() + "/deeper/still/Lockwell").isDir());
    EXPECT_FALSE(QFileInfo::exists(settings.SettingsFileName())) << "the file waits for the first save";
}

TEST_F(SettingsTest, FirstStartGivesEveryDefault)
{
    // With no file every setting keeps its default, and InstallationNumber is some drawn value
    // from 0 to MaxInstallationNumber.
    const TSettings s = loaded(nullptr);
    EXPECT_EQ(s.ServerHost, "127.0.0.1");
    EXPECT_EQ(s.ServerPort, 25012);
    EXPECT_EQ(s.InternetPort, 21);
    EXPECT_EQ(s.ThemeUI, "Default");
    EXPECT_EQ(s.AutoClearInterval, 60);
    EXPECT_EQ(s.LockInactiveInterval, 5);
    EXPECT_EQ(s.BackupNumber, 7);
    EXPECT_TRUE(s.AutoSave && s.InternetPassive && s.InternetRememberPass && s.FirstTime && s.StoreMRU &&
                s.AutoClearClipboard && s.LockInactiveProgram && s.ViewStatusBar && s.UseLastFileAtStart &&
                s.BackuponOpen);
    EXPECT_FALSE(s.BackuponSave || s.SandBoxWarning || s.UseSSL);
    EXPECT_EQ(s.LastLocation, TFileLocation::flLocal);
    EXPECT_EQ(s.InternetProtocol, 0);
    EXPECT_EQ(s.LastWindowState, 0);
    EXPECT_TRUE(s.InternetPass.isEmpty() && s.MRU.isEmpty() && s.LastFileName.isEmpty() && s.LanguageUI.isEmpty());
    EXPECT_EQ(s.DocumentsFolder, FHome.path() + "/Documents/Lockwell/");
    EXPECT_EQ(s.BackupDirectory, FHome.path() + "/Documents/Lockwell/Backup/");
    EXPECT_GE(s.InstallationNumber, 0);
    EXPECT_LE(s.InstallationNumber, TSettings::MaxInstallationNumber);
}

TEST_F(SettingsTest, WindowGeometryDefaultsFollowTheWorkArea)
{
    struct Case
    {
        QRect area;
        int height, width, left, top;
    };
    // A default window is three quarters of the area, at least 640, and centred: for 1920 by 1080
    // that is 1440 by 810 at 240,135. For the offset area the expected left and top are 125 and
    // 112, half the spare width and height without the 100,50 origin, with 112.5 dropping to 112.
    // An empty area gives 640 by 640 at 0,0.
    const Case cases[] = {
        {QRect(0, 0, 1920, 1080), 810, 1440, 240, 135},
        // 1002 * 0.75 = 751.5 and 1006 * 0.75 = 754.5: halves round to even.
        {QRect(0, 0, 1006, 1002), 752, 754, 126, 125},
        // Three quarters below 640 give 640; a centred window that would start above the area starts at its top.
        {QRect(0, 0, 800, 600), 640, 640, 80, 0},
        {QRect(100, 50, 1000, 900), 675, 750, 125, 112},
        {QRect(), 640, 640, 0, 0},
    };
    for (const Case& c : cases) {
        const TSettings s = loaded(nullptr, c.area);
        EXPECT_EQ(s.LastHeight, c.height) << c.area.width() << "x" << c.area.height();
        EXPECT_EQ(s.LastWidth, c.width) << c.area.width() << "x" << c.area.height();
        EXPECT_EQ(s.LastLeft, c.left) << c.area.width() << "x" << c.area.height();
        EXPECT_EQ(s.LastTop, c.top) << c.area.width() << "x" << c.area.height();
    }
}

TEST_F(SettingsTest, StoredWindowGeometryIsClampedToTheWorkArea)
{
    struct Case
    {
        const char* file;
        int height, width, left, top;
    };
    // Stored sizes are held between 640 and the area size, and positions between 0 and the area
    // size minus the window. Left 1500 with width 1000 becomes 1920 - 1000 = 920, and top 900 with
    // height 700 becomes 380. Without a stored position the window is centred, so width 640 gives
    // (1920 - 640) / 2 = 640. In the last case height and top are missing and take 810 and 135,
    // while the too-small width becomes 640.
    const Case cases[] = {
        {"[Options]\nLastWidth=5000\nLastHeight=5000\n", 1080, 1920, 0, 0},
        {"[Options]\nLastWidth=300\nLastHeight=300\n", 640, 640, 640, 220},
        {"[Options]\nLastWidth=1000\nLastLeft=1500\nLastHeight=700\nLastTop=900\n", 700, 1000, 920, 380},
        {"[Options]\nLastWidth=1000\nLastLeft=-20\nLastHeight=700\nLastTop=-1\n", 700, 1000, 0, 0},
        {"[Options]\nLastWidth=1000\nLastLeft=2147483647\nLastHeight=700\nLastTop=2147483647\n", 700, 1000, 920, 380},
        {"[Options]\nLastWidth=-2147483648\nLastLeft=-2147483648\n", 810, 640, 0, 135},
    };
    for (const Case& c : cases) {
        const TSettings s = loaded(c.file);
        EXPECT_EQ(s.LastHeight, c.height) << c.file;
        EXPECT_EQ(s.LastWidth, c.width) << c.file;
        EXPECT_EQ(s.LastLeft, c.left) << c.file;
        EXPECT_EQ(s.LastTop, c.top) << c.file;
    }
}

// Every key survives a save and a load unchanged, is written as the row says, and the changed value differs from
// the default (so the row proves something).
TEST_F(SettingsTest, EveryKeySurvivesSaveAndLoad)
{
    // The documents folder row only loads when that folder exists, so it is created first.
    const QString otherDocuments = FHome.path() + "/Elsewhere/";
    ASSERT_TRUE(QDir().mkpath(otherDocuments));
    const std::vector<KeyRow> rows = keyTable(otherDocuments);
    // defaults comes from a first start, taken before changed writes the file that back then
    // reads.
    const TSettings defaults = loaded(nullptr);

    TSettings changed = fresh();
    ASSERT_TRUE(changed.LoadSettings(WorkArea));
    for (const KeyRow& row : rows)
        row.change(changed);
    const TIniFile file = savedFile(changed);
    const TSettings back = loaded(nullptr);

    for (const KeyRow& row : rows) {
        EXPECT_EQ(file.readString(row.section, row.key, "<missing>"), row.fileText) << row.key;
        EXPECT_EQ(row.get(back), row.get(changed)) << row.key;
        // Two switches stay on so that the values they guard are written; their off state has tests of its own.
        if (QByteArray(row.key) != "InternetRememberPass" && QByteArray(row.key) != "StoreMRU") {
            EXPECT_NE(row.get(changed), row.get(defaults)) << row.key;
        }
    }
    // A stored backup folder is kept as written and is not rebuilt from the new documents folder.
    EXPECT_EQ(back.BackupDirectory, "/backups/here/");

    // The file holds exactly these keys, section by section in the order of the table.
    QStringList expectedSections;
    for (const KeyRow& row : rows) {
        if (!expectedSections.contains(row.section))
            expectedSections << row.section;
    }
    EXPECT_EQ(file.sections(), expectedSections);
    for (const QString& section : expectedSections) {
        QStringList expectedKeys;
        for (const KeyRow& row : rows) {
            if (section == row.section)
                expectedKeys << row.key;
        }
        EXPECT_EQ(file.keys(section), expectedKeys) << section.toStdString();
    }
}

TEST_F(SettingsTest, SavingUnchangedSettingsRewritesTheSameFile)
{
    // Saving what was just loaded must give the same bytes, including the protected password, the
    // quoted list and the installation number.
    TSettings first = loaded(nullptr);
    first.MRU = {"a b", "c"};
    first.SetInternetPassword("pw");
    ASSERT_TRUE(first.SaveSettings());
    const QByteArray firstText = readAll(first.SettingsFileName());

    const TSettings second = loaded(nullptr);
    ASSERT_TRUE(second.SaveSettings());
    EXPECT_EQ(readAll(second.SettingsFileName()), firstText);
}

TEST_F(SettingsTest, MissingOrMalformedValuesGiveTheDefaults)
{
    const TSettings defaults = loaded(nullptr);
    const char* file = "[Options]\n"
                       "LastLocation=many\n"
                       "SortMode=\n"
                       "AutoSave=yes\n"
                       "InternetPort=21.5\n"
                       "InternetPassive=false\n"
                       "InternetProtocol=0x1\n"
                       "ServerPort=99999999999\n"
                       "FirstTime=\n"
                       "AutoClearInterval=1e3\n"
                       "LockInactiveInterval=five\n"
                       "BackupNumber= \n"
                       "LastWindowState=max\n"
                       "LastZState=none\n"
                       "UseSSL=on\n"
                       "BackupDirectory=\n"
                       "[General]\n"
                       "[View]\n";
    const TSettings s = loaded(file);
    // Every key read from this file of empty, worded, fractional, hex and overflowing values must
    // equal a first start's. LastZState is skipped because each object draws its own installation
    // number.
    for (const KeyRow& row : keyTable(QString())) {
        if (QByteArray(row.key) == "PasswordsDir" || QByteArray(row.key) == "LastZState")
            continue;
        EXPECT_EQ(row.get(s), row.get(defaults)) << row.key;
    }
}

TEST_F(SettingsTest, OutOfRangeValuesAreReplaced)
{
    struct Case
    {
        const char* file;
        std::function<bool(const TSettings&)> check;
    };
    // Values outside their range fall back. InternetProtocol 5 or -1 gives 0. LastWindowState
    // keeps 1 but turns 3 or -1 into 0. LastLocation keeps 8 but turns 9 or -1 into flLocal.
    // LastZState 0 is kept, and 2147483646 reads as MaxInstallationNumber.
    const Case cases[] = {
        {"[Options]\nInternetProtocol=5\n", [](const TSettings& s) { return s.InternetProtocol == 0; }},
        {"[Options]\nInternetProtocol=-1\n", [](const TSettings& s) { return s.InternetProtocol == 0; }},
        {"[Options]\nLastWindowState=-1\n", [](const TSettings& s) { return s.LastWindowState == 0; }},
        {"[Options]\nLastWindowState=3\n", [](const TSettings& s) { return s.LastWindowState == 0; }},
        {"[Options]\nLastWindowState=1\n", [](const TSettings& s) { return s.LastWindowState == 1; }},
        {"[Options]\nLastLocation=9\n", [](const TSettings& s) { return s.LastLocation == TFileLocation::flLocal; }},
        {"[Options]\nLastLocation=-1\n", [](const TSettings& s) { return s.LastLocation == TFileLocation::flLocal; }},
        {"[Options]\nLastLocation=8\n", [](const TSettings& s) { return s.LastLocation == TFileLocation::flHiDrive; }},
        {"[Options]\nLastZState=2147483646\n",
         [](const TSettings& s) { return s.InstallationNumber == TSettings::MaxInstallationNumber; }},
        {"[Options]\nLastZState=0\n", [](const TSettings& s) { return s.InstallationNumber == 0; }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.check(loaded(c.file))) << c.file;
}

TEST_F(SettingsTest, UnusableLastZStateKeepsTheDrawnNumber)
{
    // None of these replaces the number drawn when the object was built: a negative value,
    // 2147483647, a word or an empty value.
    for (const char* file : {"[Options]\nLastZState=-5\n", "[Options]\nLastZState=2147483647\n",
                             "[Options]\nLastZState=none\n", "[Options]\nLastZState=\n"}) {
        TSettings s = fresh();
        const int drawn = s.InstallationNumber;
        QDir().mkpath(s.SettingsFolder());
        ASSERT_TRUE(writeAll(s.SettingsFileName(), file));
        ASSERT_TRUE(s.LoadSettings(WorkArea));
        EXPECT_EQ(s.InstallationNumber, drawn) << file;
    }
}

TEST_F(SettingsTest, UnknownKeysAndSectionsAreTolerated)
{
    // Lines without structure, unknown sections and unknown keys are ignored, and ServerPort comes
    // from Options, not Unknown. The later '[options]' counts as the same section because section
    // names ignore letter case, so its ServerHost is taken.
    const TSettings s = loaded("garbage line without structure\n"
                               "[Unknown]\nServerPort=1\nWhatever=2\n"
                               "[Options]\nNewerKey=abc\nServerPort=4000\n[View]\nMRU=a,b\nColumns=3\n"
                               "[options]\nServerHost=second section of the same name\n");
    EXPECT_EQ(s.ServerPort, 4000);
    EXPECT_EQ(s.ServerHost, "second section of the same name");
    EXPECT_EQ(s.MRU, QStringList({"a", "b"}));
}

TEST_F(SettingsTest, InternetPasswordIsProtectedAndOnlyKeptWhenRemembered)
{
    // With remembering on, only the protected form is saved and it reads back to the original;
    // with remembering off, the key is written empty.
    TSettings s = loaded(nullptr);
    s.InternetRememberPass = true;
    s.SetInternetPassword(QString::fromUtf8("s3cret päss"));
    ASSERT_TRUE(s.SaveSettings());
    const QByteArray text = readAll(s.SettingsFileName());
    EXPECT_FALSE(text.contains("s3cret")) << "the password never stands in the file in the clear";
    EXPECT_EQ(loaded(nullptr).InternetPassword(), QString::fromUtf8("s3cret päss"));

    s.InternetRememberPass = false;
    const TIniFile file = savedFile(s);
    EXPECT_EQ(file.readString("Options", "InternetPass", "<missing>"), "");

    // A stored password is not read while remembering is off, and a damaged one is dropped.
    const QString protectedText = ProtectValue("other");
    EXPECT_TRUE(loaded(("[Options]\nInternetRememberPass=0\nInternetPass=" + protectedText.toUtf8() + "\n").constData())
                    .InternetPass.isEmpty());
    EXPECT_EQ(loaded(("[Options]\nInternetRememberPass=1\nInternetPass=" + protectedText.toUtf8() + "\n").constData())
                  .InternetPassword(),
              "other");
    // Text that is not valid protected data, in either form here, leaves the password empty rather
    // than failing the load.
    EXPECT_TRUE(loaded("[Options]\nInternetPass=not*base64\n").InternetPass.isEmpty());
    EXPECT_TRUE(loaded("[Options]\nInternetPass=AAAAAAAAAAAAAAAAAAAAAA==\n").InternetPass.isEmpty());
}

TEST_F(SettingsTest, RecentlyUsedListIsWrittenOnlyWhenKept)
{
    TSettings s = loaded(nullptr);
    // An item with a line break is dropped from the list, while an empty item is written as a pair
    // of quotes and survives the reload.
    s.MRU = {"/a.lwkd", "line\nbreak.lwkd", "", "/b c.lwkd"};
    EXPECT_EQ(savedFile(s).readString("View", "MRU", "<missing>"), "/a.lwkd,\"\",\"/b c.lwkd\"")
        << "an item with a line break is left out, the rest kept";
    EXPECT_EQ(loaded(nullptr).MRU, QStringList({"/a.lwkd", "", "/b c.lwkd"}));

    // With StoreMRU off the list is written empty, so a reload finds no items.
    s.StoreMRU = false;
    EXPECT_EQ(savedFile(s).readString("View", "MRU", "<missing>"), "");
    EXPECT_TRUE(loaded(nullptr).MRU.isEmpty());
}

TEST_F(SettingsTest, InstallationNumberIsDrawnOnceAndKept)
{
    // The number drawn on a first start is saved under LastZState and every later load reads it
    // back, which keeps ClientIdentifier stable.
    const TSettings first = loaded(nullptr);
    ASSERT_TRUE(first.SaveSettings());
    const TSettings second = loaded(nullptr);
    const TSettings third = loaded(nullptr);
    EXPECT_EQ(second.InstallationNumber, first.InstallationNumber);
    EXPECT_EQ(third.InstallationNumber, first.InstallationNumber);
    EXPECT_EQ(second.ClientIdentifier(), first.ClientIdentifier());

    // Fresh objects draw their own numbers; a handful of draws all alike would mean no drawing at all.
    QSet<int> drawn;
    for (int i = 0; i < 8; ++i)
        drawn.insert(fresh().InstallationNumber);
    EXPECT_GT(drawn.size(), 1);
}

TEST(ClientIdentifier, IsSha1OfNumberAndHostName)
{
    // The expected digests are fixed hex strings. The 300-character host name checks that only 255
    // characters count.
    EXPECT_EQ(ClientIdentifierOf(12345, "myhost"), "dd101c9b58ce9d0372b199c69194cdc03654172a");
    EXPECT_EQ(ClientIdentifierOf(0, ""), "b6589fc6ab0dc82cf12099d1c2d40ab994e8410c");
    EXPECT_EQ(ClientIdentifierOf(7, QString::fromUtf8("réseau")), "528ad419989dfe105da3984bb58a984a92268a5f");
    EXPECT_EQ(ClientIdentifierOf(2147483646, QString(300, u'h')), "7efb269ddc22317247d4ea03d7df6a780a3a08d2")
        << "the host name counts with at most 255 characters";

    // On an object, ClientIdentifier combines its InstallationNumber with this machine's host name
    // through ClientIdentifierOf.
    TSettings settings(QDir::tempPath());
    settings.InstallationNumber = 42;
    EXPECT_EQ(settings.ClientIdentifier(), ClientIdentifierOf(42, MachineHostName()));
    EXPECT_LE(MachineHostName().size(), 255);
}

TEST_F(SettingsTest, ChosenDocumentsFolderIsKeptWhileItExists)
{
    const QString chosen = FHome.path() + "/MyVault";
    ASSERT_TRUE(QDir().mkpath(chosen));
    // An existing absolute folder is taken with a trailing separator, and the backup folder
    // follows it. A missing or relative path falls back to the default under home.
    const TSettings s = loaded(("[Options]\nPasswordsDir=" + chosen.toUtf8() + "\n").constData());
    EXPECT_EQ(s.DocumentsFolder, chosen + "/");
    EXPECT_EQ(s.BackupDirectory, chosen + "/Backup/");

    const char* missing = "[Options]\nPasswordsDir=/no/such/folder/anywhere\n";
    EXPECT_EQ(loaded(missing).DocumentsFolder, FHome.path() + "/Documents/Lockwell/");
    EXPECT_EQ(loaded("[Options]\nPasswordsDir=relative/folder\n").DocumentsFolder,
              FHome.path() + "/Documents/Lockwell/");
}

TEST_F(SettingsTest, UnwritableSettingsFileIsReportedAndThePreviousOneKept)
{
    TSettings s = loaded(nullptr);
    s.ServerUser = "first";
    ASSERT_TRUE(s.SaveSettings());
    const QByteArray before = readAll(s.SettingsFileName());

    // A folder at the temporary name blocks the save. The earlier file must survive and still load
    // with its old value.
    ASSERT_TRUE(QDir().mkdir(s.SettingsFileName() + ".tmp"));
    s.ServerUser = "second";
    QString error;
    EXPECT_FALSE(s.SaveSettings(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(s.SettingsFileName()), before);
    EXPECT_EQ(loaded(nullptr).ServerUser, "first");
}

TEST_F(SettingsTest, SettingsFolderThatCannotBeCreatedIsReported)
{
    ASSERT_TRUE(writeAll(FHome.path() + "/blocked", "a file, not a folder"));
    // Home here is a regular file, so the settings folder below it cannot be created. Load and
    // save both fail with a message, and the file is left untouched.
    TSettings s(FHome.path() + "/blocked");
    QString error;
    EXPECT_FALSE(s.LoadSettings(WorkArea, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(s.ServerPort, 25012) << "the defaults stay in place";
    error.clear();
    EXPECT_FALSE(s.SaveSettings(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(FHome.path() + "/blocked"), QByteArray("a file, not a folder"));
}

TEST_F(SettingsTest, UnreadableSettingsFileKeepsTheDefaults)
{
    TSettings s = fresh();
    // A folder in place of the settings file makes reading fail. The defaults stay, including the
    // height of 810 taken from the work area.
    ASSERT_TRUE(QDir().mkpath(s.SettingsFileName()));
    QString error;
    EXPECT_FALSE(s.LoadSettings(WorkArea, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(s.ServerHost, "127.0.0.1");
    EXPECT_EQ(s.LastHeight, 810);
}

TEST_F(SettingsTest, WorkingFoldersAreCreated)
{
    const TSettings s = loaded(nullptr);
    ASSERT_TRUE(s.CreateWorkingFolders());
    EXPECT_TRUE(QFileInfo(s.DocumentsFolder).isDir());
    EXPECT_TRUE(QFileInfo(s.BackupDirectory).isDir());
    // CreateWorkingFolders also makes one cache subfolder inside the documents folder for each
    // listed location.
    for (const char* name : {"Dropbox", "GoogleDrive", "OneDrive", "Box", "HiDrive", "Internet", "Network"})
        EXPECT_TRUE(QFileInfo(s.DocumentsFolder + name).isDir()) << name;
    EXPECT_EQ(s.CacheFolderPath(TFileLocation::flGoogleDrive), s.DocumentsFolder + "GoogleDrive");
    // A location without a cache folder, such as flUSB, gets an empty path. A remote address keeps
    // only its file name, placed in the cache folder of its location.
    EXPECT_EQ(s.CacheFolderPath(TFileLocation::flUSB), "");
    EXPECT_EQ(s.LocalCopyPath("GDrive://a/b/c.lwkd"), s.DocumentsFolder + "GoogleDrive/c.lwkd");
    // A leading '~' expands to the home folder.
    EXPECT_EQ(s.ExpandAddress("~/x.lwkd"), FHome.path() + "/x.lwkd");
}
