/*
 * Runs three timers whose ticks act through a flag or a callback that the owner sets. Each start
 * stops its timer first, so a repeated call waits the full interval again.
 */
#include "grids/GridTimers.h"

#include <QTimer>

GridTimers::GridTimers(QObject* parent) : QObject(parent) {
    Timer1 = new QTimer(this);
    Timer1->setInterval(300);
    Timer2 = new QTimer(this);
    Timer2->setInterval(100);
    Timer3 = new QTimer(this);
    Timer3->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &GridTimers::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &GridTimers::Timer2_Timer);
    connect(Timer3, &QTimer::timeout, this, &GridTimers::Timer3_Timer);
}

void GridTimers::OpenSecondClickWindow() {
    ClickPending = true;
    Timer1->stop();
    Timer1->start();
}

// Clears the flag as it reads it, so one press answers for only one second click.
bool GridTimers::TakeSecondClick() {
    Timer1->stop();
    const bool pending = ClickPending;
    ClickPending = false;
    return pending;
}

void GridTimers::StartDelayed() {
    Timer2->stop();
    Timer2->start();
}

void GridTimers::StartFlashing() {
    Timer3->stop();
    FlashCount = 0;
    if (ShowFace) ShowFace(true);
    Timer3->start();
}

void GridTimers::Timer1_Timer() {
    ClickPending = false;
    Timer1->stop();
}

void GridTimers::Timer2_Timer() {
    // Stopped before it acts: the action may start it again.
    Timer2->stop();
    if (DelayedAction) DelayedAction();
}

void GridTimers::Timer3_Timer() {
    // The fifth tick finds the count at 4, about 1000 ms after the start, and ends on the normal
    // face.
    if (FlashCount == 4) {
        Timer3->stop();
        if (ShowFace) ShowFace(false);
    } else if (ShowFace) {
        ShowFace(FlashCount % 2 == 1);
    }
    ++FlashCount;
}
