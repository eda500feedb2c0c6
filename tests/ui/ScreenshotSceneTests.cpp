/*
 * Tests ApplyScreenshotScene, which takes a main form, a scene and a password and returns an error
 * text that is empty on success. A scene names a database to open and log into, the list to show,
 * favourites, a home page and volumes. The fixture writes one small database. Each case builds a
 * fresh form, applies its scene and then inspects the browser, login frame or home frame. Most
 * cases discard the form before the next one.
 */
#include "MainFormFixture.h"
#include "model/Fingerprint.h"
#include "model/Info2Item.h"
#include "model/PassFile.h"
#include "ui/DatabaseBrowser.h"
#include "ui/EntryListModel.h"
#include "ui/FileList.h"
#include "ui/LocalFilesPage.h"
#include "ui/LoginFrame.h"
#include "ui/MainView.h"
#include "ui/ScreenshotScene.h"
#include "ui/frmFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

const QString Password = QStringLiteral("correct horse");

// Appends a named entry, or a folder when folder is true. The item is returned so that children
// can be added through its SubItems().
TInfo2Item* addEntry(TInfo2Items& list, const char* name, bool folder = false)
{
    TInfo2Item* item = list.Add();
    item->ID = QString::fromLatin1(name);
    item->IsGroup = folder;
    return item;
}

} // namespace

class ScreenshotSceneTest : public MainFormTest
{
protected:
    // Top level: "Router" and the folder "Banking" with "Visa" and "Savings"; "Old mail" in the recycle bin.
    QString makeDatabase()
    {
        TPassFile database;
        database.FingerPrint = NewFingerPrint();
        addEntry(database.Passwords, "Router");
        TInfo2Item* banking = addEntry(database.Passwords, "Banking", true);
        addEntry(banking->SubItems(), "Visa");
        addEntry(banking->SubItems(), "Savings");
        addEntry(database.TrashCan, "Old mail");
        return writeDatabase(database, home.filePath(QStringLiteral("family.lwkd")), Password);
    }

    // The names of the entries and folders the list shows, sorted.
    static QStringList listed(const TDatabaseBrowser& browser)
    {
        QStringList names;
        // Rows without an Item are skipped. Sorting makes the comparison independent of the order
        // in which the list displays rows.
        for (const TListRow& row : browser.ListModel()->Rows())
            if (row.Item)
                names << row.Item->ID;
        names.sort();
        return names;
    }

    TDatabaseFileOpener opener;
};

TEST_F(ScreenshotSceneTest, EachKindOfListIsShown)
{
    settings->BackuponOpen = false;
    const QString path = makeDatabase();
    const struct
    {
        QString show;
        QStringList favorites;
        TListMode mode;
        QStringList names;
    } cases[] = {
        {{}, {}, lmNormal, {"Banking", "Router"}},
        {QStringLiteral("folder:banking"), {}, lmNormal, {"Savings", "Visa"}},
        {QStringLiteral("favorites"),
         {QStringLiteral("Banking/Visa"), QStringLiteral("router")},
         lmFavorites,
         {"Router", "Visa"}},
        {QStringLiteral("trash"), {}, lmTrash, {"Old mail"}},
        {QStringLiteral("search:visa"), {}, lmSearch, {"Visa"}},
    };
    for (const auto& c : cases) {
        // Each case starts from a new form and discards it at the end, so one scene's list mode
        // cannot carry over to the next.
        makeForm(&opener);
        TScreenshotScene scene;
        scene.OpenFile = path;
        scene.Login = true;
        scene.Show = c.show;
        scene.Favorites = c.favorites;
        EXPECT_EQ(ApplyScreenshotScene(*form, scene, Password), QString()) << c.show.toStdString();
        ASSERT_NE(form->CurrentView, nullptr);
        ASSERT_NE(form->CurrentView->WorkingFile, nullptr);
        // After logging in, the password is no longer left in the login field.
        EXPECT_TRUE(form->CurrentView->LoginFrame->edtPassword->text().isEmpty());
        TDatabaseBrowser& browser = *form->CurrentView->Browser;
        // A search may go on between events; it is given all the time it needs.
        const QDeadlineTimer deadline(std::chrono::seconds(30));
        // The loop runs events in 10 ms slices until the list matches or 30 s pass; the checks
        // below then report any mismatch.
        while (listed(browser) != c.names && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(browser.ListMode(), c.mode) << c.show.toStdString();
        EXPECT_EQ(listed(browser), c.names) << c.show.toStdString();
        form.reset();
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ScreenshotSceneTest, WhatCannotBeShownIsSaid)
{
    const QString path = makeDatabase();
    // An empty search text counts as an unknown list. A folder path that names an entry, as
    // "Router" does, or names a missing child is refused, and the message quotes the whole path.
    const struct
    {
        QString show;
        QStringList favorites;
        QString password;
        bool login;
        QString error;
    } cases[] = {
        {QStringLiteral("folders"),
         {},
         Password,
         true,
         QStringLiteral("unknown list \"folders\": use folder:PATH, favorites, trash or search:TEXT")},
        {QStringLiteral("search:"),
         {},
         Password,
         true,
         QStringLiteral("unknown list \"search:\": use folder:PATH, favorites, trash or search:TEXT")},
        {QStringLiteral("folder:Router"), {}, Password, true, QStringLiteral("no folder \"Router\"")},
        {QStringLiteral("folder:Banking/Nope"), {}, Password, true, QStringLiteral("no folder \"Banking/Nope\"")},
        {QStringLiteral("favorites"),
         {QStringLiteral("Banking/Nope")},
         Password,
         true,
         QStringLiteral("no entry \"Banking/Nope\"")},
        {{}, {}, QStringLiteral("wrong"), true, QStringLiteral("Invalid password.")},
        {{}, {}, {}, false, {}}, // the login frame alone
    };
    for (const auto& c : cases) {
        makeForm(&opener);
        TScreenshotScene scene;
        scene.OpenFile = path;
        scene.Login = c.login;
        scene.Show = c.show;
        scene.Favorites = c.favorites;
        EXPECT_EQ(ApplyScreenshotScene(*form, scene, c.password), c.error) << c.show.toStdString();
        // Only the scene without a login has no error; it must leave the login frame showing
        // rather than the database.
        if (c.error.isEmpty()) {
            ASSERT_NE(form->CurrentView, nullptr);
            EXPECT_TRUE(form->CurrentView->isLoginShowing());
        }
        form.reset();
    }
    // A file that does not exist fails before any login, and the message carries the file's full
    // path.
    makeForm(&opener);
    TScreenshotScene missing;
    missing.OpenFile = home.filePath(QStringLiteral("none.lwkd"));
    EXPECT_EQ(ApplyScreenshotScene(*form, missing, QString()),
              QStringLiteral("could not open %1").arg(missing.OpenFile));
}

TEST_F(ScreenshotSceneTest, TheHomeTabShowsThePageNamedWithTheVolumesGiven)
{
    QTemporaryDir volume;
    // The volume holds one file, so the USB page has exactly one entry to list once it reads this
    // volume.
    uitest::writeFileBytes(QDir(volume.path()).filePath(QStringLiteral("Travel.lwke")), "x");
    const struct
    {
        const char* page;
        int shown;
        const char* error;
    } cases[] = {
        {"recent", fpRecent, ""},
        {"usb", fpUSB, ""},
        {"ftp", fpInternet, ""},
        {"local", fpLocal, ""},
        {"cloud", fpLocal, "unknown page \"cloud\": use local, usb, recent or ftp"},
    };
    for (const auto& c : cases) {
        makeForm(&opener);
        TScreenshotScene scene;
        scene.HomePage = QString::fromLatin1(c.page);
        scene.Volumes = {volume.path()};
        EXPECT_EQ(ApplyScreenshotScene(*form, scene, QString()), QString::fromLatin1(c.error)) << c.page;
        EXPECT_EQ(form->FilesFrame->Page(), c.shown) << c.page;
        // SceneHomePage maps a page name on its own. It gives -1 only for the unknown name, the
        // one case whose error text is non-empty.
        EXPECT_EQ(SceneHomePage(scene.HomePage), c.error[0] ? -1 : c.shown) << c.page;
    }
    // Giving the volumes does not fill the USB page yet: its root stays empty until the USB
    // navigation item is clicked.
    EXPECT_EQ(form->FilesFrame->UsbPage->Root(), QString());
    form->lbLocalClick(form->navigationItem(fpUSB));
    // Once clicked, the root is the cleaned volume path, and the volume's one file is listed.
    EXPECT_EQ(form->FilesFrame->UsbPage->Root(), QDir::cleanPath(volume.path()));
    EXPECT_EQ(form->FilesFrame->UsbPage->List->count(), 1);
}
