#pragma once
// The three timers every property grid keeps on the user-interface thread:
// Timer1 (300 ms) holds the window in which a second click on a value cell
// opens the row's editor, Timer2 (100 ms, one shot) drops a list once the
// mouse button is up, Timer3 (200 ms) flashes the assigned-style button:
// normal, flashing, normal, flashing, normal, then it stops on the normal face.
#include <QObject>
#include <functional>

class QTimer;

class GridTimers : public QObject {
    Q_OBJECT
public:
    explicit GridTimers(QObject* parent = nullptr);

    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* Timer3;

    // A left press on a value cell happened less than 300 ms ago.
    bool ClickPending = false;
    // Ticks of the flashing so far.
    int FlashCount = 0;

    // Opens (or restarts) the second-click window.
    void OpenSecondClickWindow();
    // Closes the window; true when it was still open.
    bool TakeSecondClick();
    // Runs DelayedAction once, 100 ms from now.
    void StartDelayed();
    // Shows the flashing face at once and starts the five ticks.
    void StartFlashing();

    // What Timer2's tick runs.
    std::function<void()> DelayedAction;
    // Puts a face on the style button: true the flashing one, false the normal one.
    std::function<void(bool flashing)> ShowFace;

    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
};
