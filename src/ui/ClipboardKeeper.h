#pragma once

#include "autotype/AutoTypeEngine.h"
#include "platform/PlatformServices.h"

#include <QString>

// What the program puts on the clipboard and the countdown that clears it again. The window and the entry editor
// share one keeper. The last text is kept only in protected form: the keeper needs it for comparison, never in
// the clear.
class TClipboardKeeper : public IAutoTypeClipboard
{
public:
    // `clipboard` may be null (no clipboard on this platform): copies are then only remembered.
    explicit TClipboardKeeper(IClipboardService* clipboard) : FClipboard(clipboard) {}

    // Remembers `text` as the last text and, when it is not empty, puts it on the clipboard. `secret` adds the hint
    // that keeps clipboard managers from recording it.
    void CopyToClipboard(const QString& text, bool secret = true) override;
    // Replaces the clipboard content with a single space, but only while it still holds what the program put
    // there: a clipboard the user has changed since is left alone.
    void ClearClipboard() override;
    // Whether the clipboard currently holds the last text the program put there.
    bool clipboardHoldsLastText() const;

    // Starts the countdown after a copy: true when the timer is to run (clearing is on), with the count set to the
    // interval in seconds.
    bool startCountdown(bool autoClear, int intervalSeconds);

    // One second of the countdown. The status text to show (empty to blank the label), and whether the timer stops.
    struct TTick
    {
        QString status;
        bool stopTimer = false;
    };
    TTick tick();

    int ClipboardCountdown = 0;

private:
    IClipboardService* FClipboard;
    QByteArray FLastClipboardProtected; // ProtectValue of the last text; empty before the first copy
    bool FHasLastText = false;
};
