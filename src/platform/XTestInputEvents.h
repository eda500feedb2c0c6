#pragma once

#include "platform/PlatformServices.h"

// Keyboard and mouse events through the X server's XTest extension, for auto-complete. It opens its own
// connection to the display of the session; synthetic input is refused when the program does not run on X11
// (a Wayland session: its windows cannot be identified or reached), when there is no display, or when the
// server lacks XTest.
class XTestInputEvents : public IInputEvents
{
public:
    XTestInputEvents();
    ~XTestInputEvents() override;
    XTestInputEvents(const XTestInputEvents&) = delete;
    XTestInputEvents& operator=(const XTestInputEvents&) = delete;

    TInputAvailability availability() const override { return FAvailability; }
    TInputWindow windowAt(QPoint point) const override;
    TInputWindow focusedWindow() const override;
    void mouseMove(QPoint point) override;
    void mouseButton(QPoint point, bool down) override;
    void key(int virtualKey, bool down, bool command) override;
    void sleep(int milliseconds) override;

private:
    struct TDisplay;
    TDisplay* FDisplay = nullptr;
    TInputAvailability FAvailability = taNoDisplay;
};
