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

// Records every event as one line of text, e.g. "down 65 0", "up 65 0", "char x", "click 10 20".
class FakeInputEvents : public IInputEvents
{
public:
    void keyDown(int virtualKey, Qt::KeyboardModifiers modifiers) override
    {
        events << QStringLiteral("down %1 %2").arg(virtualKey).arg(int(modifiers));
    }
    void keyUp(int virtualKey, Qt::KeyboardModifiers modifiers) override
    {
        events << QStringLiteral("up %1 %2").arg(virtualKey).arg(int(modifiers));
    }
    void typeCharacter(QChar character) override { events << QStringLiteral("char ") + character; }
    void mouseClick(int x, int y) override { events << QStringLiteral("click %1 %2").arg(x).arg(y); }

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
