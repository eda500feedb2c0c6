/*
 * Remembers the last text the program copied, only in protected form, and clears it again after a
 * countdown. Each tick() of a one-second timer reports what is left, and clearing overwrites the
 * clipboard only while it still holds that text.
 */
#include "ui/ClipboardKeeper.h"

#include "crypto/LWException.h"
#include "crypto/ValueProtection.h"

void TClipboardKeeper::CopyToClipboard(const QString& text, bool secret)
{
    // Equal texts protect to equal texts, so the protected form serves for the later comparison.
    FLastClipboardProtected = ProtectValue(text);
    FHasLastText = true;
    if (!text.isEmpty() && FClipboard)
        FClipboard->setText(text, secret);
}

bool TClipboardKeeper::clipboardHoldsLastText() const
{
    if (!FClipboard || !FHasLastText)
        return false;
    return ProtectValue(FClipboard->text()) == FLastClipboardProtected;
}

void TClipboardKeeper::ClearClipboard()
{
    if (!clipboardHoldsLastText())
        return;
    const QString space = QStringLiteral(" ");
    FLastClipboardProtected = ProtectValue(space);
    FClipboard->setText(space, false);
}

bool TClipboardKeeper::startCountdown(bool autoClear, int intervalSeconds)
{
    if (!autoClear)
        return false;
    ClipboardCountdown = intervalSeconds;
    return true;
}

// With an interval of 3, the first three ticks show 3, 2 and 1. The fourth clears and says so. The
// fifth clears again if needed, returns an empty status and stops the timer.
TClipboardKeeper::TTick TClipboardKeeper::tick()
{
    TTick result;
    if (ClipboardCountdown > 0) {
        result.status = LwTr("Clipboard will be cleared in %d seconds.")
                            .replace(QStringLiteral("%d"), QString::number(ClipboardCountdown));
    } else if (ClipboardCountdown == 0) {
        result.status = LwTr("Clipboard cleared.");
        ClearClipboard();
    } else {
        result.stopTimer = true;
        ClearClipboard();
    }
    --ClipboardCountdown;
    return result;
}
