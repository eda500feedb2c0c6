/*
 * Tests how the window turns requests from browser add-ons into prompts and answers. A posted
 * login form becomes an offer to add or update an entry, and a choice among matching entries is
 * sent back to connected add-ons. Each test builds the window through openWindow, which opens a
 * database with three top-level items. post then hands a request to the view's AddonRequest and
 * runs its timer step directly, so the prompt is already open when post returns, and openPrompt
 * finds it among the visible top-level widgets. Tests that speak to add-ons pass a port to
 * openWindow and connect a TClient to the form's WebSocket server. The fixture's dialogs and
 * platform members script the answers to questions and the foreground application.
 */
#include "MainFormFixture.h"
#include "UiTestHelpers.h"
#include "addon/AddonTestSupport.h"

#include "addon/AddonService.h"
#include "addon/OrderedJsonObject.h"
#include "model/InfoTypes.h"
#include "ui/AddonBridge.h"
#include "ui/AddonPrompts.h"
#include "ui/AddonRequest.h"
#include "ui/MainView.h"
#include "ui/frmAddPassword.h"
#include "ui/frmOptions.h"
#include "ui/frmSelectPassword.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using addontest::addEntry;
using addontest::ExtensionOrigin;
using addontest::TClient;
using addontest::waitUntil;

namespace {

// A page holding one text field named "login" and one password field; %1 and %2 take the login and
// the password. The field name is what the first test later expects as the stored LoginId.
const QString LoginForm = QStringLiteral("<page><form><fields><input name=\"login\" type=\"text\">%1</input>"
                                         "<input name=\"pw\" type=\"password\">%2</input></fields></form></page>");

// Builds a postWebForm request as an add-on would send it. The title becomes the offered
// description. x, y, w and h give the browser window that the prompt is placed against: 100, 50,
// 1000 and 700 here, which the position check in the first test uses.
QString posted(const QString& url, const QString& login, const QString& password)
{
    TOrderedJsonObject request;
    request.Append("cmd", QStringLiteral("postWebForm"));
    request.Append("url", url);
    request.Append("title", QStringLiteral("Shop - Sign in"));
    request.Append("xml", LoginForm.arg(login, password));
    request.Append("x", 100);
    request.Append("y", 50);
    request.Append("w", 1000);
    request.Append("h", 700);
    return request.ToJson();
}

// Returns the first visible top-level widget of type T, or nullptr. A prompt that is hidden but
// not yet deleted therefore counts as closed.
template <class T> T* openPrompt()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* prompt = qobject_cast<T*>(top); prompt && prompt->isVisible())
            return prompt;
    return nullptr;
}

// A window with a database open in its tab: an entry of shop.com for "ann", a folder of work entries, and a
// folder the user may not read.
class AddonPromptTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        settings->BackuponOpen = false;
    }

    // Passing 0 as the port is what the tests that connect a TClient do; they read the port
    // actually used back through service().Port(). The database has three top-level items: ann's
    // entry, Work and Closed. Tests that expect nothing stored check that Passwords.Count() is
    // still 3. Closed denies reading and use, and it holds a second shop.com entry that must never
    // be matched or offered.
    TMainView& openWindow(int addonPort = -1)
    {
        makeForm(nullptr, addonPort);
        auto database = std::make_unique<TPassFile>();
        ann = addEntry(database->Passwords, "Shop", "ann", "old-pw", "shop.com/login");
        work = database->Passwords.Add();
        work->IsGroup = true;
        work->ID = "Work";
        addEntry(work->SubItems(), "Wiki", "ann", "wiki-pw", "wiki.example/login");
        TInfo2Item* closed = database->Passwords.Add();
        closed->IsGroup = true;
        closed->ID = "Closed";
        closed->AccessDenyFlag = arRead | arUse;
        addEntry(closed->SubItems(), "Shop (old)", "bob", "x", "shop.com/login");
        TCurFile file = localFile(home.filePath("mine.lwkd"));
        // The new tab is made current before CurrentView is read, and TabControl1Change is called
        // by hand once the file is open.
        form->TabControl1->setCurrentWidget(form->InitializeTab(file));
        view = form->CurrentView;
        EXPECT_TRUE(view->OpenPasswordFile(file, std::move(database)));
        form->TabControl1Change();
        return *view;
    }

    // Leaves a request with the view and lets its timer take it up.
    void post(const QString& text)
    {
        // Calling the timer step directly stands in for waiting on the timer.
        // TheViewsTimerTakesUpTheNewestRequest shows that, left alone, the timer fires later and
        // takes only the newest queued request.
        view->AddonRequest->Start(TAddonRequest::PostForm, text);
        view->AddonRequest->TimerAddPasswordTimer();
    }

    TMainView* view = nullptr;
    TInfo2Item* ann = nullptr;
    TInfo2Item* work = nullptr;
};

TEST_F(AddonPromptTest, APostedLoginOfANewSiteIsOfferedAsANewEntry)
{
    openWindow();
    post(posted("https://www.shop.com/account/signin?next=1", "zoe", "new-pw"));
    auto* prompt = openPrompt<TfrmAddPassword>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->TabControl1->currentWidget(), prompt->tsAddPassword);
    EXPECT_EQ(prompt->FHeaderLabel->text(), "Would you like to add a new password entry?");
    EXPECT_EQ(prompt->windowTitle(), "Lockwell");
    EXPECT_EQ(prompt->edtDescritption->text(), "Shop - Sign in");
    EXPECT_EQ(prompt->edtUserName->text(), "zoe");
    EXPECT_EQ(prompt->edtPassword->text(), "new-pw");
    EXPECT_EQ(prompt->edtPassword->echoMode(), QLineEdit::Password);
    // The www prefix, the scheme and the query are dropped from the stored address.
    EXPECT_EQ(prompt->edtURL->text(), "shop.com/account/signin");
    // The whole database is offered as the target folder, shown by its file name.
    EXPECT_EQ(prompt->cbGroup->text(), "mine.lwkd");
    // Flush with the browser window's right edge, centred on its height.
    EXPECT_EQ(prompt->pos(), QPoint(100 + 1000 - prompt->width(), 50 + (700 - prompt->height()) / 2));

    prompt->edtDescritption->setText("My shop");
    // The prompt deletes itself after OK, so a QPointer is used to wait until it is gone instead
    // of keeping a dangling pointer.
    const QPointer<TfrmAddPassword> alive(prompt);
    prompt->FButtonOK->click();
    EXPECT_TRUE(waitUntil([&] { return alive.isNull(); }));
    const TInfo2Item* added = view->WorkingFile->Passwords.Find("My shop");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetLogin(), "zoe");
    EXPECT_EQ(added->GetPass(), "new-pw");
    EXPECT_EQ(added->GetURL(), "shop.com/account/signin");
    // The address mask keeps the scheme and the www host, and replaces the last path segment
    // "signin?next=1" with "*".
    EXPECT_EQ(added->URLs().Items(), QStringList{"https://www.shop.com/account/*"});
    EXPECT_EQ(added->LoginId.value(), "login");
    EXPECT_TRUE(view->FModified);
}

TEST_F(AddonPromptTest, TheViewsTimerTakesUpTheNewestRequest)
{
    openWindow();
    view->AddonRequest->Start(TAddonRequest::PostForm, posted("https://first.example/", "first", "pw"));
    view->AddonRequest->Start(TAddonRequest::PostForm, posted("https://second.example/", "second", "pw"));
    // Two requests in a row leave one pending request and the timer running; only the second
    // reaches the prompt.
    EXPECT_TRUE(view->AddonRequest->TimerAddPassword->isActive());
    ASSERT_TRUE(waitUntil([] { return openPrompt<TfrmAddPassword>() != nullptr; }));
    EXPECT_EQ(openPrompt<TfrmAddPassword>()->edtUserName->text(), "second");
    EXPECT_EQ(view->AddonRequest->PendingKind(), TAddonRequest::None);
    EXPECT_FALSE(view->AddonRequest->TimerAddPassword->isActive());

    // A locked database takes no request.
    openPrompt<TfrmAddPassword>()->close();
    // Once the view is locked, Start leaves nothing pending.
    view->acLockExecute();
    view->AddonRequest->Start(TAddonRequest::PostForm, posted("https://third.example/", "third", "pw"));
    EXPECT_EQ(view->AddonRequest->PendingKind(), TAddonRequest::None);
}

TEST_F(AddonPromptTest, TheFolderPickerOffersReadableFoldersAndStoresThere)
{
    openWindow();
    post(posted("https://new.example/login", "zoe", "pw"));
    auto* prompt = openPrompt<TfrmAddPassword>();
    ASSERT_NE(prompt, nullptr);
    prompt->DropDownEditButton1->click();
    ASSERT_TRUE(prompt->popTree->isVisible());
    // The picker is the prompt's own: the prompt stays while it is open.
    prompt->Timer2Timer();
    ASSERT_TRUE(prompt->isVisible());
    QTreeWidgetItem* root = prompt->trvLeftTreeView2->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "mine.lwkd");
    // Closed denies reading, so only Work appears under the root.
    ASSERT_EQ(root->childCount(), 1) << "the folder that may not be read is not offered";
    EXPECT_EQ(root->child(0)->text(0), "Work");
    // Choosing a folder closes the picker and names the folder in cbGroup.
    prompt->trvLeftTreeView2->setCurrentItem(root->child(0));
    EXPECT_FALSE(prompt->popTree->isVisible());
    EXPECT_EQ(prompt->cbGroup->text(), "Work");
    prompt->FButtonOK->click();
    // Work already held the Wiki entry, so the stored login is the second child.
    ASSERT_EQ(work->SubItems().Count(), 2);
    EXPECT_EQ(work->SubItems()[1]->GetLogin(), "zoe");
}

TEST_F(AddonPromptTest, ANewPasswordForAnExistingLoginIsOfferedAsAnUpdate)
{
    openWindow();
    // "ANN" matches ann's entry without regard to case, and the update tab shows the stored
    // spelling "ann".
    post(posted("https://shop.com/login", "ANN", "new-pw"));
    auto* prompt = openPrompt<TfrmAddPassword>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->TabControl1->currentWidget(), prompt->tsUpdatePassword);
    EXPECT_EQ(prompt->FHeaderLabel->text(), "Would you like to update the existing password entry?");
    EXPECT_EQ(prompt->edtDescriptionUpdate->text(), "Shop");
    EXPECT_EQ(prompt->edtUserNameUpdate->text(), "ann");
    EXPECT_FALSE(prompt->edtDescriptionUpdate->isEnabled());
    EXPECT_FALSE(prompt->edtUserNameUpdate->isEnabled());
    EXPECT_EQ(prompt->edtPasswordUpdate->text(), "new-pw");
    prompt->FButtonOK->click();
    EXPECT_EQ(ann->GetPass(), "new-pw");
    // An update changes ann's entry in place, so the count of top-level items stays 3.
    EXPECT_EQ(view->WorkingFile->Passwords.Count(), 3);
    EXPECT_TRUE(view->FModified);
}

// Each case must leave the window without a prompt and without a message.
TEST_F(AddonPromptTest, PostedLoginsThatShowNothing)
{
    // Each case prepares the freshly opened window through arrange, then posts text.
    const struct
    {
        const char* name;
        std::function<void()> arrange;
        QString text;
    } cases[] = {
        {"same password", [] {}, posted("https://shop.com/login", "Ann", "old-pw")},
        {"modal dialog open", [this] { depth.raise(); }, posted("https://x.example/", "a", "b")},
        {"ignored site (mask)", [this] { view->WorkingFile->SitesToIgnore.Add("https://*.example/*"); },
         posted("https://x.example/", "a", "b")},
        {"ignored site (www)", [this] { view->WorkingFile->SitesToIgnore.Add("https://www.x.example/"); },
         posted("http://x.example/", "a", "b")},
        {"fill right refused",
         [this] {
             view->WorkingFile->AccessPolicy = true;
             view->WorkingFile->AccessRights &= ~quint32(arAddonFill);
         },
         posted("https://x.example/", "a", "b")},
        {"entry may not be changed", [this] { ann->AccessDenyFlag = arModify; },
         posted("https://shop.com/login", "ann", "new")},
        {"blank address", [] {}, posted("  ", "a", "b")},
        {"not an object", [] {}, QStringLiteral("[1]")},
    };
    // Every case gets its own window, so that settings changed by one case do not reach the next.
    for (const auto& c : cases) {
        openWindow();
        c.arrange();
        post(c.text);
        EXPECT_EQ(openPrompt<TfrmAddPassword>(), nullptr) << c.name;
        EXPECT_TRUE(messageTexts().isEmpty()) << c.name;
        // Modal depth raised by a case is lowered back to zero, and the form is destroyed before
        // the next case builds its own.
        while (depth.value() > 0)
            depth.lower();
        form.reset();
    }
}

TEST_F(AddonPromptTest, APromptClosesSoonAfterItLosesTheFocus)
{
    openWindow();
    post(posted("https://new.example/", "a", "b"));
    QPointer<TfrmAddPassword> prompt = openPrompt<TfrmAddPassword>();
    ASSERT_TRUE(prompt);
    prompt->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return prompt->isActiveWindow(); }));
    // Activating another window takes the focus from the prompt, which then closes on its own.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return prompt.isNull(); }));
    EXPECT_EQ(view->WorkingFile->Passwords.Count(), 3) << "nothing was stored";
}

TEST_F(AddonPromptTest, TheBrowserGetsTheFocusBackAndTheWindowMayCloseOverAPrompt)
{
    openWindow(0);
    // The browser is in front when the request arrives. Lockwell is made the front application
    // before Cancel, so the check at 413 shows the browser being activated again.
    platform.applications.front = "browser";
    platform.applications.running = {"browser"};
    post(posted("https://new.example/", "a", "b"));
    QPointer<TfrmAddPassword> prompt = openPrompt<TfrmAddPassword>();
    ASSERT_TRUE(prompt);
    platform.applications.front = "lockwell";
    prompt->FButtonCancel->click();
    ASSERT_TRUE(waitUntil([&] { return prompt.isNull(); }));
    EXPECT_EQ(platform.applications.activated, QStringList{"browser"});
    EXPECT_EQ(view->WorkingFile->Passwords.Count(), 3);

    post(posted("https://new.example/", "a", "b"));
    ASSERT_NE(openPrompt<TfrmAddPassword>(), nullptr);
    // Destroying the form while a prompt is open takes the prompt with it.
    form.reset();
    EXPECT_EQ(openPrompt<TfrmAddPassword>(), nullptr);
}

TEST_F(AddonPromptTest, ChoosingAmongThreeEntriesSendsTheChosenOneToTheAddons)
{
    settings->AddonOrigins << ExtensionOrigin;
    openWindow(0);
    TPassFile& database = *view->WorkingFile;
    QStringList candidates;
    for (const char* login : {"one", "two", "three"})
        candidates << addEntry(database.Passwords, "Site", login, QStringLiteral("pw-%1").arg(login), "site.example")
                          ->FingerPrint();
    TClient client;
    ASSERT_TRUE(client.open(form->WebSocketServer->service().Port()));
    client.received.clear();

    const QString request = QStringLiteral(R"({"cmd":"loadWebForm","url":"https://site.example","xml":"%1"})")
                                .arg(QString(LoginForm.arg("", "")).replace(u'"', QStringLiteral("\\\"")));
    view->AddonRequest->Start(TAddonRequest::ChooseEntry, request, candidates);
    view->AddonRequest->TimerAddPasswordTimer();
    QPointer<TfrmSelectPassword> prompt = openPrompt<TfrmSelectPassword>();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->FHeaderLabel->text(), "Which password entry would you like to use?");
    // No OK button is shown: clicking a list item is the choice.
    EXPECT_FALSE(prompt->FButtonOK->isVisible());
    ASSERT_EQ(prompt->MainList->count(), 3);
    // Each item shows the description and the login on two lines.
    EXPECT_EQ(prompt->MainList->item(1)->text(), "Site\ntwo");
    EXPECT_LE(prompt->height(), 600 + 50);

    // Choosing the second item sends a loadWebForm answer carrying pw-two to the client and closes
    // the prompt.
    prompt->MainListItemClick(prompt->MainList->item(1));
    ASSERT_TRUE(waitUntil([&] { return !client.received.isEmpty() && prompt.isNull(); }));
    const QString answer = client.received.front();
    EXPECT_TRUE(answer.startsWith(R"({"cmd":"loadWebForm","url":"https://site.example","xml":")"))
        << answer.toStdString();
    EXPECT_TRUE(answer.contains(u"pw-two"));
    EXPECT_FALSE(answer.contains(u"matches"));
}

TEST_F(AddonPromptTest, TheStateFollowsTheTabAndTheLock)
{
    settings->AddonOrigins << ExtensionOrigin;
    openWindow(0);
    TClient client;
    ASSERT_TRUE(client.open(form->WebSocketServer->service().Port()));
    // showLW is answered with an empty string. The cleared list then holds only the checkState
    // messages sent after the lock and after the tab switch.
    EXPECT_EQ(client.ask(R"({"cmd":"showLW"})"), QString());
    client.received.clear();
    view->acLockExecute();
    ASSERT_TRUE(waitUntil([&] { return client.received.contains(R"({"cmd":"checkState","state":"locked"})"); }));
    form->TabControl1->setCurrentIndex(0);
    ASSERT_TRUE(waitUntil([&] { return client.received.contains(R"({"cmd":"checkState","state":"running"})"); }));
}

TEST_F(AddonPromptTest, AnUnknownAddonIsPairedThroughAQuestionAndRemembered)
{
    openWindow(0);
    // The question about pairing is answered Yes in advance.
    dialogs.answers.push_back(mrYes);
    TClient client(QStringLiteral("chrome-extension://newaddonnewaddon"));
    ASSERT_TRUE(client.open(form->WebSocketServer->service().Port()));
    ASSERT_TRUE(waitUntil([&] { return !messageTexts().isEmpty(); }));
    EXPECT_TRUE(messageTexts().front().contains(u"chrome-extension://newaddonnewaddon"));
    EXPECT_EQ(dialogs.messages.front().buttons, MsgButtons::YesNo);
    // The Yes answer stores the origin, after which the client's queries are answered with ann's
    // entry.
    EXPECT_EQ(settings->AddonOrigins, QStringList{"chrome-extension://newaddonnewaddon"});
    EXPECT_TRUE(client.ask(R"({"cmd":"queryURL","url":"https://shop.com/login"})").contains(u"\"ann\""));
}

TEST_F(AddonPromptTest, PreferencesRemoveAnAllowedAddon)
{
    settings->AddonOrigins = QStringList{ExtensionOrigin, "moz-extension://other"};
    makeForm();
    dialogs.dialogHandlers.push_back([](QDialog& dialog) {
        auto& options = static_cast<TfrmOptions&>(dialog);
        EXPECT_EQ(options.lbAddonOrigins->count(), 2);
        // Remove stays disabled until a row is selected.
        EXPECT_FALSE(options.btnRemoveAddon->isEnabled());
        options.lbAddonOrigins->setCurrentRow(0);
        options.btnRemoveAddon->click();
        return QDialog::Accepted;
    });
    ASSERT_TRUE(TfrmOptions::Execute(dialogs, *settings, TfrmOptions::pgSecurity));
    EXPECT_EQ(settings->AddonOrigins, QStringList{"moz-extension://other"});
}

// Worked cases: x is the browser's left plus its width minus the prompt's width, and y is its top
// plus half the height difference. For the second case, 100+1000-400 gives 700, and 50+(701-300)/2
// gives 250, with integer division dropping the half. The third case shows that a prompt larger
// than the browser gets negative offsets: -50+300-400 gives -150, and 10+(200-300)/2 gives -40.
TEST(AddonPromptPlacement, FlushRightAndCentred)
{
    const struct
    {
        QRect browser;
        QSize prompt;
        QPoint at;
    } cases[] = {
        {{0, 0, 1920, 1080}, {400, 300}, {1520, 390}},
        {{100, 50, 1000, 701}, {400, 300}, {700, 250}},
        {{-50, 10, 300, 200}, {400, 300}, {-150, -40}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PromptPosition(c.browser, c.prompt), c.at);
}

} // namespace
