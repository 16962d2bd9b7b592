/*
 * Runs timer objects on QTimer and finds the object for a tick by a numeric id. SetInterval goes
 * through MTimer::TimerCreate, which starts a QTimer under a fresh id and enters the object in a
 * shared table; a timeout looks up that id and pulses the object, which emits ThatTime. Stopping
 * uses the same id to end the QTimer and clear the entry. The table has no lock, so starting,
 * ticking and stopping belong on one thread.
 */
#include "toolkit/CTimer.h"

#include "toolkit/ObjectError.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <array>
#include <limits>

namespace {
constexpr int TableSize = 100;

struct TimerTable {
    std::array<QPointer<CTimer>, TableSize + 1> Entries;  // 1 to 100
    int Count = 0;                                         // highest entry ever used
    QHash<long, QTimer*> Running;
    long NextId = 1;
};

TimerTable& table() {
    static TimerTable t;
    return t;
}

// Pulses the first entry holding the timer with this id.
void timerProc(long id) {
    TimerTable& t = table();
    for (int i = 1; i <= t.Count; ++i)
        if (t.Entries[i] && t.Entries[i]->TimerID() == id) {
            // A slot may stop or delete the timer, so its entry is not touched after the pulse.
            t.Entries[i]->PulseTimer();
            return;
        }
}

long startSystemTimer(long interval) {
    TimerTable& t = table();
    const long id = t.NextId++;
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [id] { timerProc(id); });
    // long can be wider than the int QTimer takes, so larger values are capped.
    timer->start(static_cast<int>(std::min<long>(interval, std::numeric_limits<int>::max())));
    t.Running.insert(id, timer);
    return id;
}

void killSystemTimer(long id) {
    if (QTimer* timer = table().Running.take(id)) {
        timer->stop();
        // A ThatTime slot may stop its own timer while the QTimer is still emitting, so deletion
        // waits for the event loop.
        timer->deleteLater();
    }
}

[[noreturn]] void raiseTimerError(int number) {
    switch (number) {
    case 13651: RaiseObjectError(number, QStringLiteral("No more than 10 timers allowed per class"));
    case 13652: RaiseObjectError(number, QStringLiteral("Can't create system timer"));
    default: RaiseObjectError(number, QString());
    }
}
} // namespace

CTimer::~CTimer() {
    if (interval_ > 0) {
        interval_ = 0;
        MTimer::TimerDestroy(this);
    }
}

void CTimer::SetInterval(long value) {
    if (value >= 1) {
        if (value == interval_) return;
        // Must precede TimerCreate, which overwrites the id that finds the old entry.
        if (interval_ != 0) MTimer::TimerDestroy(this);
        interval_ = value;
        if (!MTimer::TimerCreate(this)) raiseTimerError(13652);
    } else if (interval_ > 0) {
        interval_ = 0;
        MTimer::TimerDestroy(this);
    }
}

void CTimer::PulseTimer() { emit ThatTime(); }

bool TimerCreateFor(CTimer* timer) {
    TimerTable& t = table();
    const long id = timer->interval_ > 0 ? startSystemTimer(timer->interval_) : 0;
    timer->timerId_ = id;
    if (id == 0) {
        timer->interval_ = 0;
        return false;
    }
    for (int i = 1; i <= TableSize; ++i)
        if (!t.Entries[i]) {
            t.Entries[i] = timer;
            // Count never shrinks: with 1 to 3 used and 2 freed, the next timer takes 2 and Count
            // stays 3.
            t.Count = std::max(t.Count, i);
            return true;
        }
    // No entry: a timer whose ticks reach no object must not run on.
    killSystemTimer(id);
    // Reset before raising, so the caller's object reads as stopped.
    timer->timerId_ = 0;
    timer->interval_ = 0;
    raiseTimerError(13651);
}

namespace MTimer {

bool TimerCreate(CTimer* timer) { return timer && TimerCreateFor(timer); }

bool TimerDestroy(CTimer* timer) {
    if (!timer) return false;
    TimerTable& t = table();
    for (int i = 1; i <= t.Count; ++i)
        if (t.Entries[i] && t.Entries[i]->TimerID() == timer->TimerID()) {
            killSystemTimer(timer->TimerID());
            t.Entries[i].clear();
            timer->SetTimerID(0);
            return true;
        }
    return false;
}

int EntryOf(const CTimer* timer) {
    const TimerTable& t = table();
    for (int i = 1; i <= t.Count; ++i)
        if (t.Entries[i] == timer) return i;
    return 0;
}

int RunningCount() { return static_cast<int>(table().Running.size()); }

} // namespace MTimer
