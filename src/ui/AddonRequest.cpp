/*
 * Parks one add-on request on a view until TimerAddPassword fires. Start() overwrites kind, text
 * and candidates and restarts the 100 ms timer. TimerAddPasswordTimer() takes and clears them,
 * then hands them to ProcessPostedForm() or ShowEntrySelection().
 */
#include "ui/AddonRequest.h"

#include "model/PassFile.h"
#include "ui/AddonBridge.h"
#include "ui/AddonPrompts.h"
#include "ui/MainView.h"
#include "ui/frmMain.h"

#include <QTimer>

namespace {

constexpr int TimerAddPasswordInterval = 100;

} // namespace

TAddonRequest::TAddonRequest(TMainView& view, TfrmMain& form)
    : QObject(&view), TimerAddPassword(new QTimer(this)), FView(view), FForm(form)
{
    TimerAddPassword->setObjectName(QStringLiteral("TimerAddPassword"));
    TimerAddPassword->setInterval(TimerAddPasswordInterval);
    connect(TimerAddPassword, &QTimer::timeout, this, [this] { FForm.guarded([this] { TimerAddPasswordTimer(); }); });
}

void TAddonRequest::Start(Kind kind, const QString& text, const QStringList& candidates)
{
    if (!FView.WorkingFile || FView.IsLocked)
        return;
    FKind = kind;
    FText = text;
    FCandidates = candidates;
    TimerAddPassword->start();
}

void TAddonRequest::TimerAddPasswordTimer()
{
    // The timer is not single-shot, so it is stopped before anything else.
    TimerAddPassword->stop();
    // Taking and clearing the fields first means each request is handled once; a later stray
    // timeout finds None and returns.
    const Kind kind = std::exchange(FKind, None);
    const QString text = std::exchange(FText, QString());
    const QStringList candidates = std::exchange(FCandidates, QStringList());
    if (kind == None || text.isEmpty())
        return;
    if (FForm.WebSocketServer)
        FForm.WebSocketServer->RememberFrontApplication();
    // Checked again: the view may have been locked or closed during the wait.
    if (!FView.WorkingFile || FView.IsLocked)
        return;
    if (kind == PostForm)
        ProcessPostedForm(FView, FForm, text);
    else
        ShowEntrySelection(FView, FForm, text, candidates);
}
