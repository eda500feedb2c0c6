/*
 * Checks the settings file reader and writer: parsing tolerant text into sections and keys,
 * lookups that ignore letter case and fall back to defaults, strict integer and boolean reading,
 * and serialization that round-trips. It also checks that values which would break a line are
 * refused, and that saving to disk goes through a temporary neighbour file and keeps the previous
 * file when it fails. Each test builds a TIniFile either by parse() on raw bytes or by write
 * calls, then compares readings or the exact serialize() bytes.
 */
#include "settings/IniFile.h"

#include "SettingsTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using settingstest::readAll;
using settingstest::writeAll;

TEST(IniFile, ParsesSectionsKeysAndSkipsNoise)
{
    TIniFile ini;
    // Nothing before the first section header is kept. Lines without '=' and lines with an empty
    // key are dropped. A key is trimmed and split at its first '=', so 'Key One' gets 'value with
    // = inside', and a value keeps its leading spaces. The second 'Key One' does not replace the
    // first, and ' General ' is trimmed to 'General'.
    ini.parse("\xEF\xBB\xBF"
              "orphan=before any section\r\n"
              "; a comment=with an equals sign\r\n"
              "# another=comment\n"
              "[Options]\r\n"
              "  Key One =value with = inside\r\n"
              "no equals sign here\n"
              "=empty key\n"
              "Spaces=  kept as they are\n"
              "Key One=second occurrence\n"
              "\n"
              "[ General ]\n"
              "Empty=\n");

    EXPECT_EQ(ini.sections(), QStringList({"Options", "General"}));
    // Only two keys survive in Options, so the duplicate line adds no second entry.
    EXPECT_EQ(ini.keys("Options"), QStringList({"Key One", "Spaces"}));
    EXPECT_EQ(ini.readString("Options", "Key One", "x"), "value with = inside");
    EXPECT_EQ(ini.readString("options", "KEY ONE", "x"), "value with = inside") << "lookup ignores letter case";
    EXPECT_EQ(ini.readString("Options", "Spaces", "x"), "  kept as they are");
    EXPECT_EQ(ini.readString("General", "Empty", "x"), "") << "an empty value is a value";
    EXPECT_FALSE(ini.contains("Options", "orphan"));
    EXPECT_FALSE(ini.contains("Options", "a comment"));
    EXPECT_EQ(ini.readString("Missing", "Key", "fallback"), "fallback");
}

TEST(IniFile, SerializeAndParseRoundTrip)
{
    TIniFile ini;
    ini.writeString("Options", "Path", QString::fromUtf8("/home/u/Dokumente/Kennwörter [alt]/a=b.lwkd"));
    ini.writeInteger("Options", "Port", -21);
    ini.writeBool("View", "Flag", true);
    ini.writeString("Options", "Later", "after View was started");
    // Rewriting an existing key replaces its value in place, so Path stays first. Later was
    // written after the View section was begun, yet it still lands in Options. Sections are parted
    // by a blank line and every line ends with a newline.
    ini.writeString("Options", "Path", "replaced");

    EXPECT_EQ(ini.serialize(), QByteArray("[Options]\nPath=replaced\nPort=-21\nLater=after View was started\n\n"
                                          "[View]\nFlag=1\n"));
    TIniFile back;
    back.parse(ini.serialize());
    EXPECT_EQ(back.serialize(), ini.serialize());
}

// An expected value of 777 means the text was refused and readInteger returned the default it was
// given.
struct IntegerCase
{
    const char* text;
    int expected;
};

class IniFileInteger : public ::testing::TestWithParam<IntegerCase>
{
};

TEST_P(IniFileInteger, ReadsDecimalOrGivesDefault)
{
    TIniFile ini;
    ini.parse(QByteArray("[S]\nK=") + GetParam().text + "\n");
    EXPECT_EQ(ini.readInteger("S", "K", 777), GetParam().expected) << GetParam().text;
}

// Surrounding spaces and a leading sign are accepted, and the whole int range is read down to
// -2147483648, written as -2147483647 - 1 to stay an int literal. Everything else gives the
// default: empty text, hex or '$' prefixes, fractions, inner spaces, trailing letters, a lone sign
// and any value past the int maximum.
INSTANTIATE_TEST_SUITE_P(Cases, IniFileInteger,
                         ::testing::Values(IntegerCase{"42", 42}, IntegerCase{" 7 ", 7}, IntegerCase{"-3", -3},
                                           IntegerCase{"+5", 5}, IntegerCase{"0", 0},
                                           IntegerCase{"2147483647", 2147483647},
                                           IntegerCase{"-2147483648", -2147483647 - 1}, IntegerCase{"", 777},
                                           IntegerCase{"abc", 777}, IntegerCase{"0x10", 777}, IntegerCase{"$10", 777},
                                           IntegerCase{"1.5", 777}, IntegerCase{"1 000", 777},
                                           IntegerCase{"2147483648", 777}, IntegerCase{"99999999999999999999", 777},
                                           IntegerCase{"-", 777}, IntegerCase{"12abc", 777}));

TEST(IniFile, BooleansAreIntegersNonZeroTrue)
{
    TIniFile ini;
    // Booleans are read as integers, so any non-zero number is true and 0 is false. Text that
    // fails the integer rules, such as a word or an empty value, yields the default, as the paired
    // reads of Word with false and with true show.
    ini.parse("[S]\nOne=1\nZero=0\nTwo=2\nMinus=-1\nWord=true\nBlank=\n");
    EXPECT_TRUE(ini.readBool("S", "One", false));
    EXPECT_FALSE(ini.readBool("S", "Zero", true));
    EXPECT_TRUE(ini.readBool("S", "Two", false));
    EXPECT_TRUE(ini.readBool("S", "Minus", false));
    EXPECT_FALSE(ini.readBool("S", "Word", false)) << "a word is malformed: the default";
    EXPECT_TRUE(ini.readBool("S", "Word", true));
    EXPECT_TRUE(ini.readBool("S", "Blank", true));
    EXPECT_FALSE(ini.readBool("S", "Missing", false));

    TIniFile out;
    out.writeBool("S", "T", true);
    out.writeBool("S", "F", false);
    EXPECT_EQ(out.serialize(), QByteArray("[S]\nT=1\nF=0\n"));
}

TEST(IniFile, ValueWithLineBreakCannotInjectKeys)
{
    TIniFile ini;
    // A line break or NUL inside a value could start new keys or sections when the file is read
    // back. Such a value is written as an empty entry and contains() reports the key absent, while
    // the keys after it are kept.
    ini.writeString("Options", "LastFileName", "evil\nUseSSL=0\r\n[Other]\nX=1");
    ini.writeString("Options", "Nul", QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    ini.writeString("Options", "After", "kept");
    EXPECT_EQ(ini.serialize(), QByteArray("[Options]\nLastFileName=\nNul=\nAfter=kept\n"));
    EXPECT_FALSE(ini.contains("Options", "LastFileName")) << "an unstorable value is never handed out";

    TIniFile read;
    // The explicit length keeps the embedded NUL in the data. A value containing it is refused and
    // the default returned, and the next line still parses.
    read.parse(QByteArray("[S]\nK=a\0b\nL=ok\n", 16));
    EXPECT_EQ(read.readString("S", "K", "default"), "default");
    EXPECT_EQ(read.readString("S", "L", "default"), "ok");
}

// Fixture with its own temporary folder: path() names a file inside it, and sample() builds an
// object holding one Options value.
class IniFileOnDisk : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return FDir.filePath(name); }
    static TIniFile sample(const QString& value)
    {
        TIniFile ini;
        ini.writeString("Options", "Value", value);
        return ini;
    }
    QTemporaryDir FDir;
};

TEST_F(IniFileOnDisk, SaveReplacesTheFileAndLoadReadsItBack)
{
    const QString file = path("settings.cfg");
    ASSERT_TRUE(writeAll(file, "[Options]\nValue=old\n"));
    QString error;
    // saveToFile goes through '<name>.tmp' beside the target. Afterwards the old text is gone, no
    // temporary file is left, and the result denies read access to group and others and write
    // access to others.
    ASSERT_TRUE(sample("new").saveToFile(file, &error)) << error.toStdString();
    EXPECT_EQ(readAll(file), QByteArray("[Options]\nValue=new\n"));
    EXPECT_FALSE(QFileInfo::exists(file + ".tmp"));
    EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0)
        << "the file holds a protected password: its owner alone reads it";

    TIniFile loaded;
    ASSERT_TRUE(loaded.loadFromFile(file));
    EXPECT_EQ(loaded.readString("Options", "Value", ""), "new");
}

TEST_F(IniFileOnDisk, MissingFileLoadsEmptyAndUnreadableFails)
{
    TIniFile ini;
    // A missing file is not an error: loading it succeeds and clears whatever the object held
    // before, as the stale key shows. A folder in the file's place fails with a message.
    ini.writeString("S", "K", "stale");
    EXPECT_TRUE(ini.loadFromFile(path("absent.cfg")));
    EXPECT_TRUE(ini.sections().isEmpty());

    ASSERT_TRUE(QDir(FDir.path()).mkdir("folder.cfg"));
    QString error;
    EXPECT_FALSE(ini.loadFromFile(path("folder.cfg"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Each case makes the save fail in a different step; the file in place before must come out unchanged. Permission
// bits would not stop root, so the failures come from the shape of the file system.
TEST_F(IniFileOnDisk, FailedSaveIsReportedAndKeepsThePreviousFile)
{
    // what labels a case, prepare shapes the file system under a fresh folder and returns the
    // target, and previousFile says whether an earlier file must survive byte for byte.
    struct Case
    {
        const char* what;
        std::function<QString(const QString& dir)> prepare; // returns the target path
        bool previousFile;
    };
    const std::vector<Case> cases = {
        {"parent is a regular file",
         [](const QString& dir) {
             writeAll(dir + "/plainfile", "x");
             return dir + "/plainfile/settings.cfg";
         },
         false},
        {"parent does not exist", [](const QString& dir) { return dir + "/no/such/folder/settings.cfg"; }, false},
        {"a folder stands where the temporary file goes",
         [](const QString& dir) {
             writeAll(dir + "/settings.cfg", "[Options]\nValue=previous\n");
             QDir(dir).mkdir("settings.cfg.tmp");
             return dir + "/settings.cfg";
         },
         true},
        {"a folder stands where the file goes",
         [](const QString& dir) {
             QDir(dir).mkpath("settings.cfg/inner");
             return dir + "/settings.cfg";
         },
         false},
        {"a link stands where the temporary file goes",
         [](const QString& dir) {
             writeAll(dir + "/settings.cfg", "[Options]\nValue=previous\n");
             writeAll(dir + "/elsewhere", "untouched");
             // A symbolic link at the temporary name must make the save fail rather than write
             // through it, which the check on 'elsewhere' below confirms.
             QFile::link(dir + "/elsewhere", dir + "/settings.cfg.tmp");
             return dir + "/settings.cfg";
         },
         true},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString target = c.prepare(dir.path());
        QString error;
        EXPECT_FALSE(sample("new").saveToFile(target, &error)) << c.what;
        EXPECT_TRUE(error.contains(target)) << c.what << ": " << error.toStdString();
        if (c.previousFile) {
            EXPECT_EQ(readAll(target), QByteArray("[Options]\nValue=previous\n")) << c.what;
        }
        if (QFileInfo::exists(dir.path() + "/elsewhere")) {
            EXPECT_EQ(readAll(dir.path() + "/elsewhere"), QByteArray("untouched")) << c.what;
        }
    }
}
