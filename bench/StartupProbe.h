#pragma once
// For the start-up programs of the benchmark: tells the parent, on standard
// output, when the first window has painted, with the processor time the
// process had used by then, and ends the process at once.
#include <QObject>
#include <functional>

class StartupProbe : public QObject {
public:
    // Watches every paint of the program; the first paint of a widget of
    // the top-level window (asked anew at each paint: it may not exist yet)
    // reports and ends the process.
    explicit StartupProbe(std::function<QWidget*()> topLevel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QWidget*()> window_;
};
