#pragma once
// Waits for what comes in its own time (a window's activation, a page's
// answer, a process's output), up to TestSupport::kWaitCeilingMs: the event
// loop runs until it has come.  A wait that reaches its ceiling says on the
// error output what never came and how long it was awaited, beside the test's
// own failure.
#include "TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace TestSupport {

// Says that `what` never came within the time the clock has run.
inline void ReportNeverCame(const QString& what, const QElapsedTimer& clock) {
    std::fprintf(stderr, "waited %.1f s for %s: it never came\n", double(clock.elapsed()) / 1000.0, qPrintable(what));
}

// Runs the event loop until done() holds; false, with the report, when the
// ceiling passes first.  The loop sleeps only while nothing is to be done (a
// browser engine of this program posts many tasks to it while a page loads)
// and asks done() again at least every 10 ms.  Objects deleted later are
// deleted as the test goes on, as where the test waits outside any loop.
template <class Done>
bool WaitUntil(Done done, const QString& what, int ceilingMs = kWaitCeilingMs) {
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.start(10);
    for (;;) {
        if (done()) return true;
        if (clock.elapsed() >= ceilingMs) break;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ReportNeverCame(what, clock);
    return false;
}

// Waits with the window test's `wait` (which takes the ceiling) for the
// window to be what `what` says.
template <class Wait>
bool WaitWindow(QWidget* w, Wait wait, const char* what) {
    QElapsedTimer clock;
    clock.start();
    if (wait(w, kWaitCeilingMs)) return true;
    ReportNeverCame(QStringLiteral("window \"%1\" (%2) to be %3").arg(w->windowTitle(), w->objectName(), QLatin1String(what)), clock);
    return false;
}
// The window shown on the screen, or shown and activated by the window manager.
inline bool WaitExposed(QWidget* w) {
    return WaitWindow(w, [](QWidget* x, int ms) { return QTest::qWaitForWindowExposed(x, ms); }, "shown");
}
inline bool WaitActive(QWidget* w) {
    return WaitWindow(w, [](QWidget* x, int ms) { return QTest::qWaitForWindowActive(x, ms); }, "activated");
}
// The keys to `focus`, as a user's keys reach it: its window activated by
// the window manager (the X server has given it the input focus, which is
// what a shortcut of the window needs to be matched) and `focus` the widget
// with the keyboard focus in it.  A key sent before would be sent to a window
// that has not been given the keys, and on a busy machine the window manager
// gives them long after it framed the window.
inline bool WaitKeysTo(QWidget* focus) {
    QWidget* window = focus->window();
    window->activateWindow();
    if (!WaitActive(window)) return false;
    focus->setFocus(Qt::OtherFocusReason);
    return WaitUntil([focus, window] { return QApplication::activeWindow() == window && QApplication::focusWidget() == focus; },
                     QStringLiteral("the keys to %1 in the active window \"%2\"").arg(focus->objectName(), window->windowTitle()));
}
// The shown window inside the window manager's frame (its title bar known).
inline bool WaitFramed(QWidget* w) {
    return WaitUntil([w] { return w->windowHandle() && w->windowHandle()->frameMargins().top() > 0; },
                     QStringLiteral("the window manager's frame around \"%1\" (%2)").arg(w->windowTitle(), w->objectName()));
}

} // namespace TestSupport
