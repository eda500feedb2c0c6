#pragma once

#include "autotype/AutoCompleteSequence.h"
#include "platform/PlatformServices.h"

class TInfo2Item;

// The clipboard routines auto-complete pastes through: CopyToClipboard remembers what it placed, ClearClipboard
// blanks the clipboard only while it still holds that text. The window's clipboard keeper provides them.
class IAutoTypeClipboard
{
public:
    virtual ~IAutoTypeClipboard() = default;
    virtual void CopyToClipboard(const QString& text, bool secret) = 0;
    virtual void ClearClipboard() = 0;
};

enum TAutoTypeResult {
    atTyped,         // the sequence was performed
    atUnavailable,   // no synthetic input here; nothing was done
    atNoWindow,      // no window of another application could be identified at the point; nothing was done
    atWindowChanged, // the window under the point or the focus was not the chosen one; typing stopped there
};

// Types an entry's auto-complete sequence into the window the user chose: clicks the chosen point, then pastes
// each text line through the clipboard and presses each key line. It never types into a window it cannot
// identify: before the click the window under the point must still be the chosen one (id and title), and before
// every line the focused window must be that window.
class TAutoTypeEngine
{
public:
    TAutoTypeEngine(IInputEvents& input, IAutoTypeClipboard& clipboard) : FInput(input), FClipboard(clipboard) {}

    // The window under the point the user clicked, to be handed to AutoType; taken once the chooser is gone.
    TInputWindow ChooseTarget(QPoint point) const;

    // The entry's sequence typed at `point` into `chosen` (an empty sequence gives only the click).
    TAutoTypeResult AutoType(const TInfo2Item& entry, QPoint point, const TInputWindow& chosen);
    // The same for a sequence and values given directly.
    TAutoTypeResult AutoTypeSequence(const QList<TSequenceLine>& lines, QPoint point, const TInputWindow& chosen);

    // Performs a pause, "<CLEAR>" or a special key; false (and nothing done) for a text line.
    bool PerformSpecialLine(const TSequenceLine& line);

    // The message for a result other than atTyped, in plain words.
    static QString ResultMessage(TAutoTypeResult result, TInputAvailability availability);

private:
    void click(QPoint point);
    void press(int keyCode, bool command);
    void paste(const QString& text);

    IInputEvents& FInput;
    IAutoTypeClipboard& FClipboard;
};
