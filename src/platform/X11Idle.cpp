// Kept apart from other sources: the X11 headers define macros (None, Bool, KeyPress...) that clash with Qt's.
#include "platform/SystemState.h"

#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

// Returns the idle time the X screen-saver extension reports for the default root window. It
// returns nothing when the application is not a Qt GUI application on X11, when there is no
// display, when the extension is missing, or when the query fails.
std::optional<quint64> x11IdleMilliseconds()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return std::nullopt;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return std::nullopt;
    Display* display = x11->display();
    if (!display)
        return std::nullopt;
    int eventBase = 0;
    int errorBase = 0;
    if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase))
        return std::nullopt;
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info)
        return std::nullopt;
    std::optional<quint64> result;
    if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info))
        result = static_cast<quint64>(info->idle);
    // The info block is freed whether or not the query succeeded.
    XFree(info);
    return result;
}
