/*
 * Sends a Shift press and release to a window and recognises the press when it comes in. Send
 * tries the X server first and, if that fails, posts to Qt's own queue. Arrived tests events the
 * same way whichever road the key took.
 */
#include "RealKey.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

namespace RealKey {

namespace {
bool sendThroughX(unsigned long window);
} // namespace

bool Send(QWidget* window) {
    if (QGuiApplication::platformName() == QLatin1String("xcb") && sendThroughX(window->winId())) return true;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(window, new QKeyEvent(type, Qt::Key_Shift, Qt::NoModifier), Qt::LowEventPriority);
    return false;
}

bool Arrived(QObject* watched, QEvent* event, QWidget* window) {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Shift) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A key delivered to a QWindow, which is no widget, gives null here and does not count.
    return widget && widget->window() == window;
}

} // namespace RealKey

// Xlib's names (KeyPress, None, Bool) would shadow Qt's above.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace RealKey {
namespace {

// A connection of its own, as a keyboard's events come from the server, not the program.
bool sendThroughX(unsigned long window) {
    // Opened once and kept; a failed opening is kept too, so later calls return false at once.
    static Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    XKeyEvent key{};
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.subwindow = None;
    key.time = CurrentTime;
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(display, XK_Shift_L);
    for (const int type : {KeyPress, KeyRelease}) {
        key.type = type;
        // X gives the modifiers held just before the event: none at the press, Shift at its
        // release.
        key.state = type == KeyRelease ? ShiftMask : 0;
        XEvent event{};
        event.xkey = key;
        if (!XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event)) return false;
    }
    // Xlib buffers requests; without this the key could stay unsent.
    XFlush(display);
    return true;
}

} // namespace
} // namespace RealKey
