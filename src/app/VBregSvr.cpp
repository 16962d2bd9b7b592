#include "app/VBregSvr.h"

#include <QApplication>
#include <QCursor>
#include <QLibrary>
#include <future>
#include <memory>
#include <system_error>
#include <thread>

namespace VBregSvr {

namespace {
std::chrono::milliseconds& wait() {
    static std::chrono::milliseconds w{10000};
    return w;
}

// Shows the hourglass for as long as it lives.
struct WaitCursor {
    WaitCursor() {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::restoreOverrideCursor();
    }
};
} // namespace

void SetRegistrationWait(std::chrono::milliseconds w) { wait() = w; }
std::chrono::milliseconds RegistrationWait() { return wait(); }

bool RegisterComponent(const QString& path, bool registerIt) {
    const WaitCursor hourglass;
    // The library lives as long as anyone runs code of it: this call, or a
    // registration thread that outlasts the wait.
    auto library = std::make_shared<QLibrary>(path);
    if (!library->load()) return false;
    using RegisterFunction = int (*)();
    auto function = reinterpret_cast<RegisterFunction>(
        library->resolve(registerIt ? "DllRegisterServer" : "DllUnregisterServer"));
    if (!function) return false;

    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    try {
        // The result of the registration function is not examined.
        std::thread([library, function, done] {
            function();
            done->set_value();
        }).detach();
    } catch (const std::system_error&) {
        // The system starts no thread (a user at the process limit): the
        // registration runs here, with no limit to its wait.
        function();
        return true;
    }
    return finished.wait_for(wait()) == std::future_status::ready;
}

} // namespace VBregSvr
