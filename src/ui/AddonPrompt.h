#pragma once

#include "ui/frmDialogTemplate.h"

#include <QPointer>

class QTimer;
class TAddonBridge;
class TfrmMain;

// What the add-on prompts share: they stand over the browser window rather than the program's, run without
// blocking anything, close themselves 100 ms after they lose the focus, free themselves when closed and hand the
// focus back to the browser when they go.
class TAddonPrompt : public TfrmDialogTemplate
{
    Q_OBJECT
public:
    TAddonPrompt(TfrmMain& form, const QString& objectName);
    ~TAddonPrompt() override;

    // Moves the prompt over the browser window (flush right, centred vertically) at its present size.
    void PlaceOver(const QRect& browser);
    // Starts Timer2, which closes the prompt.
    void FormDeactivate();
    void Timer2Timer();

    QTimer* Timer2;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    TfrmMain& FForm;
    // The window's add-on service; it may be gone first when the window closes with a prompt open.
    QPointer<TAddonBridge> FBridge;
};
