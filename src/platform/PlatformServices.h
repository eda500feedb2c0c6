#pragma once

#include <QRect>
#include <QString>
#include <QtGlobal>

// The services of the desktop that the program uses, each behind a small interface so that logic can be tested with
// a recording fake and the Linux implementations stay in one place. Header-only and free of widgets, so that the core
// may call through them; the implementations live beside this file (display-bound) and in tests (fakes).

class IClipboardService
{
public:
    virtual ~IClipboardService() = default;
    // Puts text on the clipboard; `secret` marks it so clipboard managers and history tools skip it.
    virtual void setText(const QString& text, bool secret) = 0;
    virtual QString text() const = 0;
    virtual void clear() = 0;
};

class IUrlOpener
{
public:
    virtual ~IUrlOpener() = default;
    // Opens an address or document with the desktop's default handler; false when nothing could open it.
    virtual bool openUrl(const QString& address) = 0;
};

class IApplicationService
{
public:
    virtual ~IApplicationService() = default;
    // An identifier of the frontmost application (empty when unknown).
    virtual QString frontApplication() const = 0;
    // Brings the application with that identifier to the front; false when it is not running.
    virtual bool activateApplication(const QString& identifier) = 0;
};

class IInputEvents
{
public:
    virtual ~IInputEvents() = default;
    virtual void keyDown(int virtualKey, Qt::KeyboardModifiers modifiers) = 0;
    virtual void keyUp(int virtualKey, Qt::KeyboardModifiers modifiers) = 0;
    virtual void typeCharacter(QChar character) = 0;
    virtual void mouseClick(int x, int y) = 0;
};

class ISystemState
{
public:
    virtual ~ISystemState() = default;
    // The usable area of the main screen (without panels and docks).
    virtual QRect screenWorkArea() const = 0;
};

// The set of services one program instance uses; each pointer is owned elsewhere and outlives its users.
struct PlatformServices
{
    IClipboardService* clipboard = nullptr;
    IUrlOpener* urlOpener = nullptr;
    IApplicationService* applications = nullptr;
    IInputEvents* input = nullptr;
    ISystemState* system = nullptr;
};
