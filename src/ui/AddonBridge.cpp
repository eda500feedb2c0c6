/*
 * Joins the add-on service to the main window. The service is created and started on the given
 * port here, its questions are answered from the form's current view, and posted or fill requests
 * go to that view's TAddonRequest. Allowed origins are kept in the settings' AddonOrigins list,
 * which askToPair() extends. Front-application tracking works only when the platform offers an
 * application service.
 */
#include "ui/AddonBridge.h"

#include "addon/AddonService.h"
#include "crypto/LWException.h"
#include "model/PassFile.h"
#include "settings/FrontApplication.h"
#include "settings/Settings.h"
#include "ui/AddonRequest.h"
#include "ui/DialogSeam.h"
#include "ui/MainView.h"
#include "ui/frmMain.h"

// The default button is No, so only an explicit Yes allows the add-on.
bool IDialogSeam::askAddonPairing(const QString& origin)
{
    return messageDlg(LwTr("A browser add-on asks to use Lockwell:\n\n%s\n\nAllow it to look up, fill in and store "
                           "passwords? Allow only an add-on you have installed yourself.")
                          .replace(QStringLiteral("%s"), origin),
                      mtConfirmation, MsgButtons::YesNo, mbNo) == mrYes;
}

TAddonBridge::TAddonBridge(TfrmMain& form, quint16 port)
    : QObject(&form), FForm(form), FService(new TAddonService(*this, this))
{
    // Without an application service FFront stays null, and remembering or reactivating the front
    // application does nothing.
    if (IApplicationService* applications = form.platform().applications)
        FFront = std::make_unique<TFrontApplication>(*applications);
    FService->Listen(port);
}

TAddonBridge::~TAddonBridge() = default;

void TAddonBridge::NotifyAddonState()
{
    FService->NotifyAddonState();
}

void TAddonBridge::SendToPaired(const QString& text)
{
    FService->SendToPaired(text);
}

void TAddonBridge::RememberFrontApplication()
{
    if (FFront)
        FFront->RememberFrontApplication();
}

void TAddonBridge::ReactivateFrontApplication()
{
    if (FFront)
        FFront->ReactivateFrontApplication();
}

// No tab, or a tab without an open file, reports Running; a locked tab reports Locked even while
// its file is open.
TAddonState TAddonBridge::addonState() const
{
    const TMainView* view = FForm.CurrentView;
    if (!view)
        return TAddonState::Running;
    if (view->IsLocked)
        return TAddonState::Locked;
    return view->WorkingFile ? TAddonState::Ready : TAddonState::Running;
}

TPassFile* TAddonBridge::openDatabase() const
{
    const TMainView* view = FForm.CurrentView;
    return view && !view->IsLocked ? view->WorkingFile.get() : nullptr;
}

void TAddonBridge::activateSelf()
{
    if (FForm.isMinimized())
        FForm.showNormal();
    FForm.show();
    FForm.raise();
    FForm.activateWindow();
}

void TAddonBridge::startPostWebForm(const QString& text)
{
    // Requests arriving while no tab holds an unlocked database are dropped without a message.
    if (openDatabase())
        FForm.CurrentView->AddonRequest->Start(TAddonRequest::PostForm, text);
}

void TAddonBridge::startLoadWebForm(const QString& text, const QStringList& candidates)
{
    if (openDatabase())
        FForm.CurrentView->AddonRequest->Start(TAddonRequest::ChooseEntry, text, candidates);
}

bool TAddonBridge::isOriginPaired(const QString& origin) const
{
    return FForm.settings().AddonOrigins.contains(origin);
}

bool TAddonBridge::askToPair(const QString& origin)
{
    if (!FForm.dialogs().askAddonPairing(origin))
        return false;
    // The origin counts as paired in memory from here on, whatever the save inside guarded() does.
    FForm.settings().AddonOrigins.append(origin);
    FForm.guarded([this] { FForm.saveSettings(); });
    return true;
}
