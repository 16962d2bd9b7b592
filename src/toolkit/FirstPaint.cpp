#include "toolkit/FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace {
// Lives with the window, so that work for a window closed meanwhile never runs.
class Watch : public QObject {
public:
    Watch(QWidget* window, std::function<void()> work) : QObject(window), work_(std::move(work)) {}

    void Run() {
        if (!work_) return;
        const std::function<void()> work = std::exchange(work_, {});
        deleteLater();
        work();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The widgets paint while the expose is handled: the work comes after it.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QTimer::singleShot(0, this, [this] { Run(); });
        return false;
    }

private:
    std::function<void()> work_;
};
} // namespace

void FirstPaint::After(QWidget* window, std::function<void()> work, int fallbackMs) {
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle || !window->isVisible() || window->isMinimized() || handle->isExposed()) {
        if (work) work();
        return;
    }
    auto* watch = new Watch(window, std::move(work));
    handle->installEventFilter(watch);
    QTimer::singleShot(fallbackMs, watch, [watch] { watch->Run(); });
}
