// The rules of the file browser that need no window: filters, images, unique names, confinement to a root folder,
// the folder history and the action states.

#include "ui/EntryListLogic.h"
#include "ui/FileRows.h"
#include "ui/FilesActionRules.h"
#include "ui/FolderHistory.h"
#include "ui/FtpRemoteFiles.h"

#include <gtest/gtest.h>

// Extensions are matched ignoring case, and only the last one counts: "Family.1.bckd" is a backup
// and "archive.lwke.zip" is nothing. ".lwkd" and ".lwkx" get the database image but fail the
// databases filter. A bare "lwke" without a dot matches nothing, and the all-files filter accepts
// every name.
TEST(FileRows, FilterAndImageByExtensionIgnoringCase)
{
    const struct
    {
        const char* name;
        bool databases, backups;
        int image;
    } cases[] = {
        {"Family.lwke", true, false, ImageDatabaseFile},
        {"Family.LWKE", true, false, ImageDatabaseFile},
        {"Family.lwkd", false, false, ImageDatabaseFile},
        {"Family.lwkx", false, false, ImageDatabaseFile},
        {"Family.1.bckd", false, true, ImageBackupFile},
        {"Family.BCKD", false, true, ImageBackupFile},
        {"Family.bckx", false, false, ImageNoFile},
        {"notes.txt", false, false, ImageNoFile},
        {"lwke", false, false, ImageNoFile},
        {"archive.lwke.zip", false, false, ImageNoFile},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(PassesFileFilter(name, ffDatabases), c.databases) << c.name;
        EXPECT_EQ(PassesFileFilter(name, ffBackups), c.backups) << c.name;
        EXPECT_TRUE(PassesFileFilter(name, ffAllFiles)) << c.name;
        EXPECT_EQ(FileImageIndex(name), c.image) << c.name;
    }
    // The captions come back in a fixed order: databases, backups, all files.
    EXPECT_EQ(FileFilterCaptions(),
              (QStringList{"Password Databases (*.lwke)", "Backup Files (*.bckd)", "All Files (*.*)"}));
}

// Clashes are found ignoring case, and the suffix goes before the extension with the folder kept.
// When the suffixed name also clashes, the next number is appended after the previous suffix:
// Family(2) is taken, so the result is Family(2)(3). A name without an extension gets the suffix
// at its end.
TEST(FileRows, UniqueNamesAccumulateTheirSuffixesAndKeepTheFolder)
{
    const struct
    {
        QStringList shown;
        const char* name;
        const char* unique;
    } cases[] = {
        {{}, "/docs/Family.lwke", "/docs/Family.lwke"},
        {{"Other.lwke"}, "/docs/Family.lwke", "/docs/Family.lwke"},
        {{"family.LWKE"}, "/docs/Family.lwke", "/docs/Family(2).lwke"},
        {{"Family.lwke", "Family(2).lwke"}, "Family.lwke", "Family(2)(3).lwke"},
        {{"Family.lwke", "Family(2).lwke", "Family(2)(3).lwke"}, "Family.lwke", "Family(2)(3)(4).lwke"},
        {{"Notes"}, "Notes", "Notes(2)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UniqueShownName(c.shown, QString::fromLatin1(c.name)), QString::fromLatin1(c.unique)) << c.name;
}

// The typed path is cleaned of ".", ".." and a trailing separator first. If the result is not the
// root or inside it, the root is returned without its trailing separator. "Lockwell2" shares the
// root's leading characters but is rejected. Relative and empty paths fall back to the root.
TEST(FileRows, AFolderOutsideTheRootIsReplacedByTheRoot)
{
    const QString root = QStringLiteral("/home/u/Documents/Lockwell/");
    const struct
    {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"/home/u/Documents/Lockwell", "/home/u/Documents/Lockwell"},
        {"/home/u/Documents/Lockwell/", "/home/u/Documents/Lockwell"},
        {"/home/u/Documents/Lockwell/Work/", "/home/u/Documents/Lockwell/Work"},
        {"/home/u/Documents/Lockwell/Work/./Old", "/home/u/Documents/Lockwell/Work/Old"},
        {"/home/u/Documents/Lockwell/Work/..", "/home/u/Documents/Lockwell"},
        // Leading characters that match are not enough.
        {"/home/u/Documents/Lockwell/..", "/home/u/Documents/Lockwell"},
        {"/home/u/Documents/Lockwell/../../../etc", "/home/u/Documents/Lockwell"},
        {"/home/u/Documents/Lockwell2", "/home/u/Documents/Lockwell"},
        {"/home/u/Documents", "/home/u/Documents/Lockwell"},
        {"/", "/home/u/Documents/Lockwell"},
        {"Work", "/home/u/Documents/Lockwell"},
        {"", "/home/u/Documents/Lockwell"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfinedFolder(QString::fromLatin1(c.typed), root), QString::fromLatin1(c.shown)) << c.typed;
    // Only strict descendants count: a folder is not inside itself, even when the root is written
    // with a trailing separator, while "/" contains "/etc".
    EXPECT_TRUE(IsInsideFolder(QStringLiteral("/media/usb/a"), QStringLiteral("/media/usb")));
    EXPECT_FALSE(IsInsideFolder(QStringLiteral("/media/usb"), QStringLiteral("/media/usb/")));
    EXPECT_FALSE(IsInsideFolder(QStringLiteral("/media/usb2"), QStringLiteral("/media/usb")));
    EXPECT_TRUE(IsInsideFolder(QStringLiteral("/etc"), QStringLiteral("/")));
}

// A repeated Visit adds the folder once. Back moves the current folder to the forward list and
// returns the previous one, or an empty string at the start. Visiting the folder Back or Forward
// just returned adds nothing. HistoryForward lists in the order folders were stepped back from,
// and Forward returns the last of them.
TEST(FolderHistory, BackAndForwardWalkTheVisitedFolders)
{
    TFolderHistory history;
    EXPECT_TRUE(history.Back().isEmpty());
    EXPECT_TRUE(history.Forward().isEmpty());
    for (const char* folder : {"A", "B", "B", "C"})
        history.Visit(QString::fromLatin1(folder));
    EXPECT_EQ(history.History(), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(history.CanBack());
    EXPECT_FALSE(history.CanForward());
    EXPECT_EQ(history.Back(), QStringLiteral("B"));
    history.Visit(QStringLiteral("B")); // showing it does not add it again
    EXPECT_EQ(history.History(), (QStringList{"A", "B"}));
    EXPECT_EQ(history.Back(), QStringLiteral("A"));
    EXPECT_FALSE(history.CanBack());
    EXPECT_TRUE(history.Back().isEmpty());
    EXPECT_EQ(history.HistoryForward(), (QStringList{"C", "B"}));
    const QString forward = history.Forward();
    EXPECT_EQ(forward, QStringLiteral("B"));
    history.Visit(forward);
    EXPECT_EQ(history.History(), (QStringList{"A", "B"}));
    EXPECT_EQ(history.HistoryForward(), QStringList{"C"});
    history.ClearForward();
    EXPECT_FALSE(history.CanForward());
}

// The expected flags follow the field order listed in the comment above the table. Back and
// Forward stay off unless CanBack or CanForward is set. Local Delete and Export need a file row,
// FTP Delete needs any row, and a non-writable server turns off New and Delete. SignIn shows only
// while FTP is disconnected, Import only on the local page, and the recent page enables nothing
// here.
TEST(FilesActionRules, StatesFollowThePageTheConnectionAndTheRow)
{
    struct Case
    {
        const char* what;
        TFilesActionState state;
        TFilesActionStates expected;
    };
    // fileRow defaults to false and writable to true, so most cases name only the page, the
    // connection and whether a row is chosen.
    auto state = [](int page, bool connected, bool row, bool fileRow = false, bool writable = true) {
        TFilesActionState s;
        s.Page = page;
        s.Connected = connected;
        s.RowSelected = row;
        s.FileRowSelected = fileRow;
        s.Writable = writable;
        return s;
    };
    // Back, Forward, Refresh, New, Delete, SignIn, SignOut, Import, Export, ClearRecent
    const Case cases[] = {
        {"local, nothing chosen",
         state(fpLocal, true, false),
         {false, false, true, true, false, false, false, true, false, false}},
        {"local, file chosen",
         state(fpLocal, true, true, true),
         {false, false, true, true, true, false, false, true, true, false}},
        {"local, folder chosen",
         state(fpLocal, true, true, false),
         {false, false, true, true, false, false, false, true, false, false}},
        {"USB without a volume",
         state(fpUSB, false, false),
         {false, false, false, false, false, false, false, false, false, false}},
        {"FTP signed in, row chosen",
         state(fpInternet, true, true),
         {false, false, true, true, true, false, true, false, false, false}},
        {"FTP signed off",
         state(fpInternet, false, false),
         {false, false, false, false, false, true, false, false, false, false}},
        {"server signed in",
         state(fpLWServer, true, true, false, false),
         {false, false, true, false, false, false, true, false, false, false}},
        {"recent page",
         state(fpRecent, true, true),
         {false, false, false, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        const TFilesActionStates s = FilesActionStates(c.state);
        const TFilesActionStates& e = c.expected;
        EXPECT_EQ(s.Back, e.Back) << c.what;
        EXPECT_EQ(s.Forward, e.Forward) << c.what;
        EXPECT_EQ(s.Refresh, e.Refresh) << c.what;
        EXPECT_EQ(s.New, e.New) << c.what;
        EXPECT_EQ(s.Delete, e.Delete) << c.what;
        EXPECT_EQ(s.SignIn, e.SignIn) << c.what;
        EXPECT_EQ(s.SignOut, e.SignOut) << c.what;
        EXPECT_EQ(s.Import, e.Import) << c.what;
        EXPECT_EQ(s.Export, e.Export) << c.what;
        EXPECT_EQ(s.ClearRecent, e.ClearRecent) << c.what;
    }
    // With both history flags set, the local page enables Back and Forward, but the FTP page still
    // disables Back.
    TFilesActionState history = state(fpLocal, true, false);
    history.CanBack = true;
    history.CanForward = true;
    EXPECT_TRUE(FilesActionStates(history).Back);
    EXPECT_TRUE(FilesActionStates(history).Forward);
    history.Page = fpInternet;
    EXPECT_FALSE(FilesActionStates(history).Back);
    // On the recent page ClearRecent depends only on RecentRows, with no connection or row needed.
    TFilesActionState recent = state(fpRecent, false, false);
    recent.RecentRows = true;
    EXPECT_TRUE(FilesActionStates(recent).ClearRecent);
}

TEST(FilesActionRules, PagesAndLocationsMatch)
{
    // Every page that has a location maps to it and back to the same page; the recent page has
    // none and is skipped.
    for (int page = 0; page < FilesPageCount; ++page) {
        if (!PageHasLocation(page))
            continue;
        EXPECT_EQ(LocationPage(PageLocation(page)), page) << page;
    }
    EXPECT_FALSE(PageHasLocation(fpRecent));
    EXPECT_EQ(PageCaption(fpInternet), QStringLiteral("FTP Server"));
    EXPECT_EQ(PageListName(fpLocal), QStringLiteral("lvDevice"));
    EXPECT_EQ(PageTabName(fpUSB), QStringLiteral("tsUSB"));
}

TEST(FtpRemoteFiles, AddressesJoinHostFolderAndName)
{
    // Slashes around the folder are trimmed, and an empty folder puts the name right after the
    // host.
    EXPECT_EQ(InternetAddress("ftp.example", "db", "Family.lwke"), "ftp://ftp.example/db/Family.lwke");
    EXPECT_EQ(InternetAddress("ftp.example", "/db/sub/", "Family.lwke"), "ftp://ftp.example/db/sub/Family.lwke");
    EXPECT_EQ(InternetAddress("ftp.example", "", "Family.lwke"), "ftp://ftp.example/Family.lwke");
}
