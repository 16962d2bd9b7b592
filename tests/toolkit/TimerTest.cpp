// Timer objects on the table of 100 running timers.
#include "TestSupport.h"
#include "toolkit/CTimer.h"
#include "toolkit/ObjectError.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

TEST(Timer, FiresAndTheSameIntervalDoesNotRestart) {
    CTimer t;
    QSignalSpy spy(&t, &CTimer::ThatTime);
    t.SetInterval(5);
    const long id = t.TimerID();
    EXPECT_NE(id, 0);
    EXPECT_TRUE(spy.wait(TestSupport::kWaitCeilingMs));
    // The unchanged id shows that the running timer was kept. A different interval gives a new id,
    // and the count of 1 shows that the old timer was stopped.
    t.SetInterval(5);
    EXPECT_EQ(t.TimerID(), id);
    t.SetInterval(7);
    EXPECT_NE(t.TimerID(), id);
    EXPECT_EQ(MTimer::RunningCount(), 1);
    // A negative interval is taken as 0, which stops the timer and frees its entry; EntryOf gives
    // 0 for a timer that has none.
    t.SetInterval(-5);
    EXPECT_EQ(t.Interval(), 0);
    EXPECT_EQ(MTimer::RunningCount(), 0);
    EXPECT_EQ(MTimer::EntryOf(&t), 0);
}

TEST(Timer, AFullTableRaisesAndLeavesNoTimerOfItsOwnRunning) {
    std::vector<std::unique_ptr<CTimer>> timers;
    for (int i = 0; i < 100; ++i) {
        timers.push_back(std::make_unique<CTimer>());
        // A minute is long enough that none of them is expected to fire during the test.
        timers.back()->SetInterval(60000);
    }
    EXPECT_EQ(MTimer::RunningCount(), 100);
    CTimer extra;
    try {
        extra.SetInterval(60000);
        FAIL() << "a 101st timer ran";
    } catch (const ObjectError& e) {
        EXPECT_EQ(e.Number, int(0x80043553u));
        EXPECT_EQ(e.Description, "No more than 10 timers allowed per class");
    }
    // The refused timer must leave no trace: the table still holds 100, and its own interval and
    // id read 0.
    EXPECT_EQ(MTimer::RunningCount(), 100);
    EXPECT_EQ(extra.Interval(), 0);
    EXPECT_EQ(extra.TimerID(), 0);

    // A freed entry is taken before any later one.
    const int entry = MTimer::EntryOf(timers[4].get());
    timers[4]->SetInterval(0);
    extra.SetInterval(60000);
    EXPECT_EQ(MTimer::EntryOf(&extra), entry);
    // A destroyed timer stops first.
    timers[7].reset();
    // The extra timer took the place of number 4, making 100 again; destroying number 7 leaves 99.
    EXPECT_EQ(MTimer::RunningCount(), 99);
    timers.clear();
    extra.SetInterval(0);
    EXPECT_EQ(MTimer::RunningCount(), 0);
}
