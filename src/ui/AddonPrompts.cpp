#include "ui/AddonPrompts.h"

#include "addon/AddonEntries.h"
#include "addon/OrderedJsonObject.h"
#include "model/Info2Item.h"
#include "model/InfoTypes.h"
#include "model/PassFile.h"
#include "policy/dmStorage.h"
#include "ui/MainView.h"
#include "ui/frmAddPassword.h"
#include "ui/frmMain.h"
#include "ui/frmSelectPassword.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <exception>

// Off unless asked for (QT_LOGGING_RULES="lockwell.addon.info=true"): says which prompt a posted login led to, so
// that the way from the browser to the prompt can be followed from outside.
Q_LOGGING_CATEGORY(lcAddonPrompts, "lockwell.addon", QtWarningMsg)

namespace {

// Set while a posted form is being turned into a prompt, so that the timer cannot start a second one meanwhile.
bool PostedFormBusy = false;

QSize screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

// The existing entry gets a prompt only for a password it does not have yet, and only when it may be changed.
bool offersUpdate(const TInfo2Item& existing, const TInfo2Item& candidate)
{
    if (candidate.Pass.isEmpty() || !existing.CanRead() || !existing.CanModify())
        return false;
    // The plain values are compared: an entry under a second password that was not entered cannot be compared (nor
    // written), so it is left alone.
    if (existing.SecondEye && !existing.SecondKey())
        return false;
    return existing.GetPass() != candidate.GetPass();
}

} // namespace

QRect BrowserRect(const TOrderedJsonObject& request, const QSize& screen)
{
    return QRect(request.Integer(QStringLiteral("x"), 0), request.Integer(QStringLiteral("y"), 0),
                 request.Integer(QStringLiteral("w"), screen.width()),
                 request.Integer(QStringLiteral("h"), screen.height()));
}

QPoint PromptPosition(const QRect& browser, const QSize& size)
{
    return QPoint(browser.x() + browser.width() - size.width(), browser.y() + (browser.height() - size.height()) / 2);
}

void ProcessPostedForm(TMainView& view, TfrmMain& form, const QString& text)
{
    if (PostedFormBusy)
        return;
    PostedFormBusy = true;
    struct Clear
    {
        ~Clear() { PostedFormBusy = false; }
    } clear;

    TPassFile* database = view.WorkingFile.get();
    if (form.DialogDepth().value() != 0 || !database || view.IsLocked)
        return;
    // A refused fill right ends here without a message: the user did not ask for anything.
    try {
        TdmStorage::CheckPolicy(database, arAddonFill);
    } catch (const std::exception&) {
        return;
    }
    TOrderedJsonObject request;
    if (!request.Parse(text))
        return;
    const QString url = request.Text(QStringLiteral("url"));
    if (url.trimmed().isEmpty() || view.IsIgnoredURL(url))
        return;
    const auto candidate =
        BuildCandidate(url, request.Text(QStringLiteral("title")), request.Text(QStringLiteral("xml")));
    const QRect browser = BrowserRect(request, screenSize());
    if (const TInfo2Item* existing = FindExistingEntry(*database, *candidate, url)) {
        if (!offersUpdate(*existing, *candidate))
            return;
        auto* prompt = new TfrmAddPassword(form, view);
        prompt->UpdateEntry(*existing, *candidate, browser);
        prompt->show();
        qCInfo(lcAddonPrompts, "add-password prompt: new password for %s", qUtf8Printable(candidate->GetURL()));
        return;
    }
    auto* prompt = new TfrmAddPassword(form, view);
    prompt->AddNewEntry(*candidate, browser);
    prompt->show();
    qCInfo(lcAddonPrompts, "add-password prompt: new entry for %s", qUtf8Printable(candidate->GetURL()));
}

void ShowEntrySelection(TMainView& view, TfrmMain& form, const QString& text, const QStringList& candidates)
{
    const TPassFile* database = view.WorkingFile.get();
    if (!database)
        return;
    auto* prompt = new TfrmSelectPassword(form, view, text);
    for (const QString& fingerprint : candidates)
        // Looked up again: the tree may have changed since the add-on asked.
        if (const TInfo2Item* entry = database->FindItem(fingerprint); entry && IsFillableEntry(*entry))
            prompt->AddEntry(*entry, *database);
    TOrderedJsonObject request;
    prompt->ShowOver(request.Parse(text) ? BrowserRect(request, screenSize()) : prompt->geometry());
}
