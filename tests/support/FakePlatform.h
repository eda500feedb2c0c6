#pragma once

#include "platform/PlatformServices.h"

#include <QList>
#include <QPair>
#include <QStringList>

// Recording stand-ins for the desktop services, for tests of code that uses them.
namespace testsupport {

class FakeClipboard : public IClipboardService
{
public:
    void setText(const QString& value, bool secret) override
    {
        current = value;
        lastSecret = secret;
        ++setCount;
    }
    QString text() const override { return current; }
    void clear() override
    {
        current.clear();
        ++clearCount;
    }

    QString current;
    bool lastSecret = false;
    int setCount = 0;
    int clearCount = 0;
};

class FakeUrlOpener : public IUrlOpener
{
public:
    bool openUrl(const QString& address) override
    {
        opened << address;
        return result;
    }

    QStringList opened;
    bool result = true;
};

class FakeApplicationService : public IApplicationService
{
public:
    QString frontApplication() const override { return front; }
    bool activateApplication(const QString& identifier) override
    {
        activated << identifier;
        if (!running.contains(identifier))
            return false;
        front = identifier;
        return true;
    }

    QString front;
    QStringList running;
    QStringList activated;
};

// Records every event as one line of text: "move 10 20", "press 10 20", "release 10 20", "down 48", "up 9 cmd",
// "sleep 150". The windows it reports are set by the test; `focusAfter` switches the focused window once that
// many events were recorded (focus moving away while typing).
class FakeInputEvents : public IInputEvents
{
public:
    TInputAvailability availability() const override { return available; }
    TInputWindow windowAt(QPoint) const override { return underPoint; }
    TInputWindow focusedWindow() const override
    {
        return focusAfter >= 0 && events.size() >= focusAfter ? laterFocus : focused;
    }
    void mouseMove(QPoint p) override { events << QStringLiteral("move %1 %2").arg(p.x()).arg(p.y()); }
    void mouseButton(QPoint p, bool down) override
    {
        events << QStringLiteral("%1 %2 %3").arg(down ? "press" : "release").arg(p.x()).arg(p.y());
    }
    void key(int virtualKey, bool down, bool command) override
    {
        events << QStringLiteral("%1 %2%3").arg(down ? "down" : "up").arg(virtualKey).arg(command ? " cmd" : "");
    }
    void sleep(int milliseconds) override { events << QStringLiteral("sleep %1").arg(milliseconds); }

    TInputAvailability available = taInputAvailable;
    TInputWindow underPoint{7, QStringLiteral("Sign in")};
    TInputWindow focused{7, QStringLiteral("Sign in")};
    TInputWindow laterFocus;
    qsizetype focusAfter = -1;
    QStringList events;
};

class FakeSystemState : public ISystemState
{
public:
    QRect screenWorkArea() const override { return workArea; }

    QRect workArea{0, 0, 1920, 1080};
};

// All fakes together, with the service set that points at them.
struct FakePlatform
{
    FakeClipboard clipboard;
    FakeUrlOpener urlOpener;
    FakeApplicationService applications;
    FakeInputEvents input;
    FakeSystemState system;

    PlatformServices services() { return PlatformServices{&clipboard, &urlOpener, &applications, &input, &system}; }
};

} // namespace testsupport
