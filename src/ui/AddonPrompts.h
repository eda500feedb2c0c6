#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class TMainView;
class TfrmMain;
class TOrderedJsonObject;

// Turning a request an add-on left with a view into a prompt over the browser window.

// Offers to store a posted login: as a new entry, or as the new password of the entry that already stands for the
// site. Nothing is shown while a modal dialog is open, while another posted login is being processed, when the
// database does not allow add-on filling, for a request that is not a JSON object, for a blank or ignored address,
// or when the existing entry already has the password or may not be changed.
void ProcessPostedForm(TMainView& view, TfrmMain& form, const QString& text);

// Lets the user choose which of the candidate entries (fingerprints) fills the requesting page.
void ShowEntrySelection(TMainView& view, TfrmMain& form, const QString& text, const QStringList& candidates);

// The browser window's rectangle in a request: "x", "y" (default 0), "w", "h" (default the screen's size).
QRect BrowserRect(const TOrderedJsonObject& request, const QSize& screen);
// Where a prompt of `size` stands over the browser window: flush with its right edge, centred vertically.
QPoint PromptPosition(const QRect& browser, const QSize& size);
