// The auto-complete command of the dialog seam: the engine's refusals become messages, and where no synthetic
// input exists the user can still take the values over by hand.

#include "autotype/AutoTypeEngine.h"
#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "model/Info2Item.h"
#include "ui/DialogSeam.h"

namespace {

// Copies the user name, and after the user has taken it, the password; each only when it is not empty.
bool copyInstead(IDialogSeam& dialogs, const TInfo2Item& entry, IAutoTypeClipboard& clipboard)
{
    QString login = entry.GetLogin();
    QString password = entry.GetPass();
    if (!login.isEmpty()) {
        clipboard.CopyToClipboard(login, true);
        if (!password.isEmpty())
            dialogs.messageDlg(LwTr("The user name is on the clipboard. Click OK to copy the password."),
                               mtInformation, MsgButtons::OK);
    }
    if (!password.isEmpty())
        clipboard.CopyToClipboard(password, true);
    WipeString(login);
    WipeString(password);
    return true;
}

} // namespace

bool IDialogSeam::autoComplete(const TInfo2Item& entry, QPoint point, IInputEvents& input,
                               IAutoTypeClipboard& clipboard)
{
    TAutoTypeEngine engine(input, clipboard);
    const TAutoTypeResult result = engine.AutoType(entry, point, engine.ChooseTarget(point));
    if (result == atTyped)
        return true;
    const QString reason = TAutoTypeEngine::ResultMessage(result, input.availability());
    if (result != atUnavailable) {
        showError(reason);
        return false;
    }
    if (!confirm(reason + QStringLiteral("\n\n") +
                 LwTr("Copy the user name and the password to the clipboard instead?")))
        return false;
    return copyInstead(*this, entry, clipboard);
}
