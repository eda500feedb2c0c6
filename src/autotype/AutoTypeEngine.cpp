/*
 * Turns an entry's auto-complete sequence into synthetic mouse and keyboard input. AutoType
 * gathers the login, password and custom field values, expands them into lines through
 * TAutoCompleteSequence::Lines, hands the lines to AutoTypeSequence, and then wipes every copy of
 * the secrets it made. AutoTypeSequence checks that input is available and that the chosen window
 * is still under the point, double-clicks the point, and then performs each line in turn, checking
 * before every line that the chosen window still has focus. Text lines go through the clipboard,
 * which is cleared at the end however typing stopped.
 */
#include "autotype/AutoTypeEngine.h"

#include "crypto/LWException.h"
#include "crypto/Wiping.h"
#include "model/Info2Item.h"

TInputWindow TAutoTypeEngine::ChooseTarget(QPoint point) const
{
    // Without synthetic input the result is an empty TInputWindow, and the backend is not asked
    // about windows at all.
    if (FInput.availability() != taInputAvailable)
        return {};
    return FInput.windowAt(point);
}

TAutoTypeResult TAutoTypeEngine::AutoType(const TInfo2Item& entry, QPoint point, const TInputWindow& chosen)
{
    // These copies, the field values and the expanded lines all hold secrets in plain text, so
    // each is wiped once typing is done.
    QString login = entry.GetLogin();
    QString password = entry.GetPass();
    QList<TSequenceValue> fields;
    const TLwkFields& entryFields = entry.Fields();
    for (int i = 0; i < entryFields.Count(); ++i)
        fields.append({entryFields[i]->name, entryFields[i]->GetValue()});

    QList<TSequenceLine> lines = TAutoCompleteSequence::Lines(entry.Template, login, password, fields);
    const TAutoTypeResult result = AutoTypeSequence(lines, point, chosen);

    // Wiping comes after typing, whatever the result was; key, clear and delay lines have empty
    // text.
    WipeString(login);
    WipeString(password);
    for (TSequenceValue& field : fields)
        WipeString(field.value);
    for (TSequenceLine& line : lines)
        WipeString(line.text);
    return result;
}

TAutoTypeResult TAutoTypeEngine::AutoTypeSequence(const QList<TSequenceLine>& lines, QPoint point,
                                                  const TInputWindow& chosen)
{
    if (FInput.availability() != taInputAvailable)
        return atUnavailable;
    if (!chosen.isValid())
        return atNoWindow;
    // Time passes between choosing and typing, so the window under the point is compared again
    // before anything is clicked.
    if (FInput.windowAt(point) != chosen)
        return atWindowChanged;

    click(point);
    TAutoTypeResult result = atTyped;
    for (const TSequenceLine& line : lines) {
        // Checked before every line, so switching windows mid-sequence skips all remaining lines,
        // and the result reports atWindowChanged.
        if (FInput.focusedWindow() != chosen) {
            result = atWindowChanged;
            break;
        }
        if (PerformSpecialLine(line))
            FInput.sleep(0);
        else
            paste(line.text);
        // Every line is followed by AutoTypeLineDelay (150 ms), so a four-line sequence takes at
        // least 600 ms, plus paste delays and any DELAY lines.
        FInput.sleep(AutoTypeLineDelay);
    }
    // What was pasted does not stay on the clipboard, also when typing stopped half way.
    FClipboard.ClearClipboard();
    return result;
}

bool TAutoTypeEngine::PerformSpecialLine(const TSequenceLine& line)
{
    switch (line.kind) {
    case TSequenceLine::slDelay:
        FInput.sleep(line.delayMs);
        return true;
    case TSequenceLine::slClear:
        // Select-all is pressed with the command modifier, then KeyCodeClear empties whatever was
        // selected.
        press(KeyCodeSelectAll, true);
        FInput.sleep(0);
        press(KeyCodeClear, false);
        return true;
    case TSequenceLine::slKey:
        press(line.keyCode, false);
        return true;
    case TSequenceLine::slText:
        break;
    }
    return false;
}

void TAutoTypeEngine::click(QPoint point)
{
    FInput.mouseMove(point);
    FInput.sleep(0);
    // Two press-and-release pairs at the same point make a double-click.
    for (int i = 0; i < 2; ++i) {
        FInput.mouseButton(point, true);
        FInput.mouseButton(point, false);
        FInput.sleep(0);
    }
}

void TAutoTypeEngine::press(int keyCode, bool command)
{
    // The command modifier is sent only with the key-down event.
    FInput.key(keyCode, true, command);
    FInput.key(keyCode, false, false);
}

void TAutoTypeEngine::paste(const QString& text)
{
    // CopyToClipboard remembers this text, which is what lets ClearClipboard later blank only its
    // own text; the short pause gives the clipboard time before the paste key.
    FClipboard.CopyToClipboard(text, true);
    FInput.sleep(AutoTypePasteDelay);
    press(KeyCodePaste, true);
}

QString TAutoTypeEngine::ResultMessage(TAutoTypeResult result, TInputAvailability availability)
{
    switch (result) {
    case atTyped:
        break;
    case atUnavailable:
        // For atUnavailable the wording depends on why input is missing; taInputAvailable is not
        // expected here and falls back to the no-display text.
        switch (availability) {
        case taWaylandSession:
            return LwTr("Auto-complete cannot type into other applications in a Wayland session.");
        case taNoSyntheticInput:
            return LwTr("The display does not accept synthetic keyboard and mouse input, so auto-complete cannot "
                        "type.");
        case taNoDisplay:
        case taInputAvailable:
            return LwTr("Auto-complete needs an X11 display, and none is available.");
        }
        break;
    case atNoWindow:
        return LwTr("No window of another application was found at the chosen point. Nothing was typed.");
    case atWindowChanged:
        return LwTr("The chosen window is no longer the one in front. Auto-complete stopped before typing "
                    "anything more.");
    }
    // atTyped needs no message and gives an empty string.
    return {};
}
