#include "ui/AddonPrompt.h"

#include "ui/AddonBridge.h"
#include "ui/AddonPrompts.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

namespace {

constexpr int CloseDelayMs = 100;

} // namespace

TAddonPrompt::TAddonPrompt(TfrmMain& form, const QString& objectName)
    : TfrmDialogTemplate(form.dialogs(), &form), Timer2(new QTimer(this)), FForm(form), FBridge(form.WebSocketServer)
{
    // A window of its own (not a child drawn inside the main window), gone with the main window at the latest.
    setWindowFlag(Qt::Window);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Lockwell"));
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    Timer2->setInterval(CloseDelayMs);
    connect(Timer2, &QTimer::timeout, this, &TAddonPrompt::Timer2Timer);
}

TAddonPrompt::~TAddonPrompt()
{
    if (FBridge)
        FBridge->ReactivateFrontApplication();
}

void TAddonPrompt::PlaceOver(const QRect& browser)
{
    adjustSize();
    move(PromptPosition(browser, size()));
}

void TAddonPrompt::FormDeactivate()
{
    Timer2->start();
}

void TAddonPrompt::Timer2Timer()
{
    Timer2->stop();
    // A pop-up of the prompt's own (the folder picker) takes the focus without the user leaving the prompt.
    const QWidget* popup = QApplication::activePopupWidget();
    const QWidget* owner = popup ? popup->parentWidget() : nullptr;
    if (owner && (owner == this || isAncestorOf(owner)))
        return;
    close();
}

void TAddonPrompt::changeEvent(QEvent* event)
{
    TfrmDialogTemplate::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        FormDeactivate();
}

void TAddonPrompt::closeEvent(QCloseEvent* event)
{
    // Not a modal dialog: closing needs no rejection first.
    event->accept();
}

void TAddonPrompt::reject()
{
    close();
}
