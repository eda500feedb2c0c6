// The language of the window follows LanguageUI: chosen in Preferences, the menu changes at once.

#include "MainFormFixture.h"
#include "settings/Translations.h"
#include "ui/MainView.h"
#include "ui/frmOptions.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

// Each test gets its own TTranslations, installed as the fixture's translations before any window
// is made, so a language chosen in one test cannot carry into the next; TearDown destroys the
// window before the base tear-down runs and before FTranslations is destroyed with the fixture.
class LanguageSwitchTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        translations = &FTranslations;
    }
    void TearDown() override
    {
        form.reset();
        MainFormTest::TearDown();
    }

    // Chooses the language row with `code` in Preferences and confirms with OK, as the user does.
    void choose(const char* code)
    {
        // Queued before the action fires: the Preferences dialog hands itself to this handler,
        // which picks the row by its language code through LanguageRowOf and presses OK, returning
        // the dialog's own result as its answer.
        dialogs.dialogHandlers.push_back([code](QDialog& d) {
            auto& options = dynamic_cast<TfrmOptions&>(d);
            options.show();
            options.cbLanguage->setCurrentIndex(LanguageRowOf(QString::fromLatin1(code)));
            options.btnOK->click();
            return options.result();
        });
        form->action(QStringLiteral("acPreferences"))->trigger();
        // An empty queue shows that the Preferences dialog really opened and took the handler;
        // otherwise the language would silently stay as it was.
        ASSERT_TRUE(dialogs.dialogHandlers.empty());
    }

    QString menuTitle(const char* name) const
    {
        QMenu* menu = form->menuBar()->findChild<QMenu*>(QString::fromLatin1(name));
        // A missing menu gives a text that names it instead of a null dereference, so the equality
        // check fails with a readable value.
        return menu ? menu->title() : QStringLiteral("<no menu %1>").arg(QLatin1String(name));
    }
    QString itemText(const char* name) const
    {
        QAction* item = form->action(QString::fromLatin1(name));
        return item ? item->text() : QStringLiteral("<no item %1>").arg(QLatin1String(name));
    }

    // Captions in the menu, by object name, in both languages.
    struct Caption
    {
        bool menu;
        const char* name;
        const char* english;
        const char* german;
    };
    // Entries with menu set to true are looked up by object name as QMenu children of the menu
    // bar; the rest are looked up as actions of the window.
    static constexpr Caption Captions[] = {
        {true, "miFile", "File", "Datei"},
        {true, "miEdit", "Edit", "Bearbeiten"},
        {true, "miFolder", "Folder", "Ordner"},
        {true, "miHelp", "Help", "Hilfe"},
        {false, "acNewFile", "New File", "Neue Datei"},
        {false, "acLockAll", "Lock All", "Alle sperren"},
        {false, "acPreferences", "Preferences...", "Einstellungen..."},
        {false, "miSaveList", "Save", "Speichern"},
        {false, "miCopyPassword", "Copy password to Clipboard", "Passwort in die Zwischenablage kopieren"},
    };

    void expectLanguage(bool german, const char* when) const
    {
        for (const Caption& c : Captions) {
            const QString expected = QString::fromUtf8(german ? c.german : c.english);
            EXPECT_EQ(c.menu ? menuTitle(c.name) : itemText(c.name), expected) << c.name << " " << when;
        }
        // A hint that repeated the caption follows it.
        EXPECT_EQ(form->action(QStringLiteral("acNewFile"))->toolTip(), QString::fromUtf8(german ? "Neue Datei" : "New File"))
            << when;
    }

    TTranslations FTranslations;
};

TEST_F(LanguageSwitchTest, PreferencesChangeTheMenuAtOnceAndBack)
{
    settings->LanguageUI = QStringLiteral("en");
    makeForm();
    expectLanguage(false, "at start");

    // Choosing German changes both the stored setting and the active translations, and the
    // captions follow without the window being made again.
    choose("de");
    EXPECT_EQ(settings->LanguageUI, QStringLiteral("de"));
    EXPECT_EQ(FTranslations.Code(), QStringLiteral("de"));
    expectLanguage(true, "after choosing German");

    choose("en");
    EXPECT_EQ(FTranslations.Code(), QStringLiteral("en"));
    expectLanguage(false, "after choosing English again");
}

TEST_F(LanguageSwitchTest, ItemsBoundToADatabaseViewShowItsTranslatedCaptions)
{
    settings->LanguageUI = QStringLiteral("en");
    TfrmMain& f = makeForm();
    f.InitializeTab(localFile(home.filePath(QStringLiteral("a.lwkd"))));
    // Makes the new database tab current, so that its view's actions are bound to the window's
    // shared menu items.
    f.TabControl1->setCurrentIndex(2);
    ASSERT_TRUE(f.CurrentView);
    // The view's own caption of the folder item differs from the menu's design text.
    EXPECT_EQ(itemText("miFolderProperties"), QStringLiteral("Edit"));

    choose("de");
    EXPECT_EQ(itemText("miFolderProperties"), QStringLiteral("Bearbeiten"));
    EXPECT_EQ(itemText("miSaveList"), QStringLiteral("Speichern"));
    EXPECT_EQ(f.CurrentView->findChild<QAction*>(QStringLiteral("acSaveList"))->text(), QStringLiteral("Speichern"));

    // Unbound again on the Home tab, the items show their own design texts in the new language.
    f.TabControl1->setCurrentIndex(0);
    EXPECT_EQ(itemText("miFolderProperties"), QStringLiteral("Eigenschaften"));
}

TEST_F(LanguageSwitchTest, TheWindowStartsInTheLanguageOfTheSettings)
{
    // An upper-case code in the settings still selects German, and Code() reports it in lower
    // case.
    settings->LanguageUI = QStringLiteral("DE");
    makeForm();
    EXPECT_EQ(FTranslations.Code(), QStringLiteral("de"));
    expectLanguage(true, "at start");
}
