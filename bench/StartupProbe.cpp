/*
 * Prints the process's processor time at two moments of start-up, from an event filter on the
 * application. While shown_ is null it looks for a paint in the top-level window. Once set, only
 * the key's arrival matters, and that ends the process.
 */
#include "StartupProbe.h"

#include "RealKey.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {
void report(const char* what) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // User 1.25 s and system 0.05 s give 1 * 1e3 + 300000 / 1e3 = 1300 ms.
    const double ms = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                      (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    std::printf("%s %.3f\n", what, ms);
    // _exit does not flush stdio, so a buffered line would be lost.
    std::fflush(stdout);
}
} // namespace

StartupProbe::StartupProbe(std::function<QWidget*()> topLevel) : window_(std::move(topLevel)) { qApp->installEventFilter(this); }

bool StartupProbe::eventFilter(QObject* watched, QEvent* event) {
    if (shown_) {
        if (RealKey::Arrived(watched, event, shown_)) {
            report("input");
            // The figure is start-up to the window taking input; ending is not part of it.
            _exit(0);
        }
        return false;
    }
    QWidget* window = event->type() == QEvent::Paint ? window_() : nullptr;
    if (window) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == window && window->isVisible()) {
            report("shown");
            shown_ = window;
            RealKey::Send(window);
        }
    }
    return false;
}
