#pragma once
// For the start-up programs of the benchmark: tells the parent, on standard
// output, when the first window has painted ("shown <processor ms>") and,
// sending a key as the user's keyboard does at that moment, when the window
// has taken it ("input <processor ms>"); then ends the process at once.
#include <QObject>
#include <functional>

class QWidget;

class StartupProbe : public QObject {
public:
    // Watches every paint of the program; the first paint of a widget of
    // the top-level window (asked anew at each paint: it may not exist yet)
    // reports and sends the key, whose arrival reports and ends the process.
    explicit StartupProbe(std::function<QWidget*()> topLevel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<QWidget*()> window_;
    QWidget* shown_ = nullptr;
};
