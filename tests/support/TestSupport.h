#pragma once
// Shared test helpers: the error number a call raises, fixture paths, a
// scratch folder per test, and an answerer for message boxes that records
// what was asked.
#include "base/APIsConstants.h"
#include "base/OrvError.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <thread>

// Set in a build with the address sanitizer, which reserves far more address
// space than a test that limits it (RLIMIT_AS) can allow.
#if defined(__SANITIZE_ADDRESS__)
#define ORV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_ADDRESS_SANITIZER 1
#endif
#endif

// Runs f and returns the error number it raised, 0 when it raised none.
template <class F>
int ErrorOf(F&& f) {
    try {
        f();
    } catch (const OrvError& e) {
        return e.Number;
    }
    return 0;
}

namespace TestSupport {

// The address sanitizer's allowance for a program that loads pages in the
// browser engine (the browser test programs, the program the journey starts):
// the engine frees some of its own objects through a sized delete whose size
// is not the one allocated (inside libQt6WebEngineCore, on every page load),
// and that check cannot be suppressed by library, only turned off.
#define ORV_BROWSER_ENGINE_ALLOWANCE "new_delete_type_mismatch=0"

// The longest a test waits for something that comes in its own time: a
// browser's, a server's or a program's start, a page's load, a window's
// activation, a script's answer, a group's opening.  Every such wait ends as
// soon as what it waits for has come, so a passing test never waits this
// long; the ceiling only has to outlast a machine with twice as many busy
// processes as it has cores, where a browser's first answer took half a
// minute.
inline constexpr int kWaitCeilingMs = 120000;

QString FixturePath(const QString& relative);
QString ProgramDir();
// A test program's start: the build folder as program folder, a settings file
// and user data folder in the scratch folder, and message boxes answered.
void UseTestProgramState(const QString& scratch);
// The project files (*.orv) of a folder and the folders below it, sorted.
QStringList ProjectsBelow(const QString& folder);
// The address space the process has mapped, in bytes (0 when unknown): what
// a test that limits it gives as room is added to this.
quint64 MappedBytes();

// Guards a test against a reader that waits on a FIFO for ever: whenever a
// reader holds the FIFO open (a writer can open its other end without
// waiting), the writing end is opened and closed, which frees that reader, and
// the watch counts a hang.  A reader that has still not returned when Finish
// is not called within the wait ceiling (one of a device without end) ends
// the program.
class FifoWatchdog {
public:
    explicit FifoWatchdog(const QString& fifo);
    ~FifoWatchdog();
    // Stops the watch; true when nothing had to be freed.
    bool Finish();

private:
    std::atomic<bool> done_{false}, hung_{false};
    std::thread thread_;
};

// Answers every message box with its default button: the test programs' standing answerer.
APIsConstants::MessageBoxHandler DefaultTestAnswerer();

// Records every message box and answers each from a queue (default: the box's default button).
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    void QueueAnswer(int answer) { answers_.append(answer); }
    const QList<APIsConstants::MessageBoxRequest>& Requests() const { return requests_; }

private:
    QList<APIsConstants::MessageBoxRequest> requests_;
    QList<int> answers_;
};

// A fresh settings file and user data folder for one test; restored on destruction.
class IsolatedUserState {
public:
    IsolatedUserState();
    ~IsolatedUserState();
    QString Folder() const { return dir_.path(); }
    QString SettingsFile() const;

private:
    QTemporaryDir dir_;
    QString previousSettings_;
    QString previousAppData_;
};

} // namespace TestSupport
