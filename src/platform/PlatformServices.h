#pragma once

#include <QPoint>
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

// A top-level window of another application as the input backend identifies it: an id (0 for none) and its
// title. Two descriptions are the same window only when both agree.
struct TInputWindow
{
    quint64 id = 0;
    QString title;

    bool isValid() const { return id != 0; }
    bool operator==(const TInputWindow&) const = default;
};

// Why synthetic input cannot be used, or taInputAvailable.
enum TInputAvailability { taInputAvailable, taNoDisplay, taWaylandSession, taNoSyntheticInput };

// Keyboard and mouse events posted into other applications (auto-complete). Key codes are the program's virtual
// key codes (see autotype/AutoCompleteSequence.h); `command` adds the modifier of the paste and select-all
// shortcuts.
class IInputEvents
{
public:
    virtual ~IInputEvents() = default;
    virtual TInputAvailability availability() const = 0;
    // The window under a screen point, and the window holding the keyboard focus; invalid when none is known.
    virtual TInputWindow windowAt(QPoint point) const = 0;
    virtual TInputWindow focusedWindow() const = 0;
    virtual void mouseMove(QPoint point) = 0;
    virtual void mouseButton(QPoint point, bool down) = 0;
    virtual void key(int virtualKey, bool down, bool command) = 0;
    // Waits, serving the program's own events meanwhile (another application may be fetching the clipboard);
    // 0 only lets pending events through.
    virtual void sleep(int milliseconds) = 0;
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
