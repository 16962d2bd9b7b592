#pragma once
// A timer object that raises ThatTime at its interval.  The timers run in a
// table of 100 entries kept by MTimer; no window is needed.
#include <QObject>

class CTimer : public QObject {
    Q_OBJECT
public:
    explicit CTimer(QObject* parent = nullptr) : QObject(parent) {}
    // Stops the timer first, so the table never holds a destroyed object.
    ~CTimer() override;

    // Milliseconds; 0 = stopped.  Setting the value it has changes nothing;
    // 0 or less stops it.  Raises 13651 (Or &H80040000) when 100 timers run
    // already and 13652 when no timer can be made; the object is then stopped.
    long Interval() const { return interval_; }
    void SetInterval(long value);
    // Raises ThatTime.
    void PulseTimer();
    // The id of the running timer, 0 when stopped.
    long TimerID() const { return timerId_; }
    void SetTimerID(long id) { timerId_ = id; }

signals:
    void ThatTime();

private:
    friend bool TimerCreateFor(CTimer*);
    long interval_ = 0;
    long timerId_ = 0;
};

namespace MTimer {
// Starts a timer for the object at its interval and enters it in the table.
// False (interval and id set to 0) when no timer could be made.  A full
// table stops the timer just made and raises 13651.
bool TimerCreate(CTimer* timer);
// Stops it and clears its entry; false when it was not in the table.
bool TimerDestroy(CTimer* timer);
// The object's table entry (1 to 100), 0 when it has none.
int EntryOf(const CTimer* timer);
// Timers running, over all objects.
int RunningCount();
} // namespace MTimer
