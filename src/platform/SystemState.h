#pragma once

#include "platform/PlatformServices.h"

#include <QElapsedTimer>
#include <QObject>
#include <optional>

// Idle time and screen size of the desktop. On X11 the idle time is the server's own count (screen-saver
// extension), which covers input to every application. Without an X display (offscreen, other platforms) it falls
// back to the time since the last keyboard or mouse event this application received; for that the object watches
// the application's events from its creation on, so create it early.
class SystemState : public QObject, public ISystemState
{
public:
    explicit SystemState(QObject* parent = nullptr);
    ~SystemState() override;

    double secondsSinceLastInput() const override;
    QRect screenWorkArea() const override;

    // Seconds since the last input event seen by this application alone.
    double secondsSinceApplicationInput() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer FLastApplicationInput;
};

// Milliseconds since the last input anywhere on the X display Qt is connected to; empty when Qt runs on another
// platform or the server lacks the screen-saver extension.
std::optional<quint64> x11IdleMilliseconds();
