#include "platform/XTestInputEvents.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

struct XTestInputEvents::TDisplay
{
    Display* display = nullptr;
};

namespace {

// The program's virtual key codes as X key symbols. The clear key (71) is BackSpace: it deletes the selection
// "<CLEAR>" made and the character before the cursor for "<BACKSPACE>", where a keypad Clear would do nothing.
KeySym keySymOf(int virtualKey)
{
    switch (virtualKey) {
    case 0: return XK_a;
    case 9: return XK_v;
    case 36: return XK_Return;
    case 48: return XK_Tab;
    case 49: return XK_space;
    case 71: return XK_BackSpace;
    case 115: return XK_Home;
    case 117: return XK_Delete;
    case 119: return XK_End;
    case 123: return XK_Left;
    case 124: return XK_Right;
    case 125: return XK_Down;
    case 126: return XK_Up;
    default: return NoSymbol;
    }
}

bool hasWmState(Display* display, Window window)
{
    const Atom wmState = XInternAtom(display, "WM_STATE", True);
    if (wmState == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, window, wmState, 0, 0, False, AnyPropertyType, &type, &format,
                                          &count, &after, &data) == Success &&
                       type != None;
    if (data)
        XFree(data);
    return found;
}

// The application window inside a top-level window: the one a window manager marked with WM_STATE (under a
// frame), or the top-level window itself.
Window clientIn(Display* display, Window top)
{
    if (hasWmState(display, top))
        return top;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, top, &root, &parent, &children, &count)) {
        for (unsigned int i = count; i-- > 0 && !found;) {
            if (hasWmState(display, children[i]))
                found = children[i];
        }
        if (children)
            XFree(children);
    }
    return found ? found : top;
}

// The child of the root window that holds `window`, or 0 for the root itself.
Window topLevelOf(Display* display, Window window)
{
    const Window rootWindow = DefaultRootWindow(display);
    while (window && window != rootWindow) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == rootWindow)
            return window;
        window = parent;
    }
    return 0;
}

QString titleOf(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QString title;
    if (XGetWindowProperty(display, window, netName, 0, 4096, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == utf8 && format == 8) {
        title = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(count));
    }
    if (data)
        XFree(data);
    if (title.isEmpty()) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name) {
            title = QString::fromLocal8Bit(name);
            XFree(name);
        }
    }
    return title;
}

TInputWindow describe(Display* display, Window top)
{
    if (!top)
        return {};
    const Window client = clientIn(display, top);
    return {quint64(client), titleOf(display, client)};
}

} // namespace

XTestInputEvents::XTestInputEvents()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("xcb"))) {
        // A program shown by a Wayland compositor neither sees its windows nor shares its clipboard with X11.
        FAvailability = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? taNoDisplay : taWaylandSession;
        return;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display);
        FAvailability = taNoSyntheticInput;
        return;
    }
    FDisplay = new TDisplay{display};
    FAvailability = taInputAvailable;
}

XTestInputEvents::~XTestInputEvents()
{
    if (FDisplay) {
        XCloseDisplay(FDisplay->display);
        delete FDisplay;
    }
}

TInputWindow XTestInputEvents::windowAt(QPoint point) const
{
    if (!FDisplay)
        return {};
    Display* display = FDisplay->display;
    const Window root = DefaultRootWindow(display);
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, root, root, point.x(), point.y(), &x, &y, &child))
        return {};
    return describe(display, child);
}

TInputWindow XTestInputEvents::focusedWindow() const
{
    if (!FDisplay)
        return {};
    Display* display = FDisplay->display;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == PointerRoot) {
        // Focus follows the pointer: the window under it has the keyboard.
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
        return describe(display, child);
    }
    if (focus == None)
        return {};
    return describe(display, topLevelOf(display, focus));
}

void XTestInputEvents::mouseMove(QPoint point)
{
    if (!FDisplay)
        return;
    XTestFakeMotionEvent(FDisplay->display, -1, point.x(), point.y(), CurrentTime);
    XFlush(FDisplay->display);
}

void XTestInputEvents::mouseButton(QPoint point, bool down)
{
    if (!FDisplay)
        return;
    XTestFakeMotionEvent(FDisplay->display, -1, point.x(), point.y(), CurrentTime);
    XTestFakeButtonEvent(FDisplay->display, 1, down ? True : False, CurrentTime);
    XFlush(FDisplay->display);
}

void XTestInputEvents::key(int virtualKey, bool down, bool command)
{
    const KeySym symbol = keySymOf(virtualKey);
    if (!FDisplay || symbol == NoSymbol)
        return;
    Display* display = FDisplay->display;
    const KeyCode code = XKeysymToKeycode(display, symbol);
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    if (!code)
        return;
    // The command modifier is Control here; it is held only around the key-down, as the paste and select-all
    // shortcuts need, and released before the key-up like a person lifting both.
    if (command && down)
        XTestFakeKeyEvent(display, control, True, CurrentTime);
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    if (command && down)
        XTestFakeKeyEvent(display, control, False, CurrentTime);
    XFlush(display);
}

void XTestInputEvents::sleep(int milliseconds)
{
    if (FDisplay)
        XSync(FDisplay->display, False);
    // The event loop keeps running: the target application fetches pasted text from this program's clipboard.
    QDeadlineTimer deadline(milliseconds);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(qMax<qint64>(deadline.remainingTime(), 0)));
        if (!deadline.hasExpired())
            QThread::msleep(1);
    } while (!deadline.hasExpired());
}
