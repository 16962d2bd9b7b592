#pragma once
// A visitor's browser for tests run in both engines: the Qt browser engine
// (a Harness) or Firefox, each with its real input.
#include "BrowserHarness.h"
#include "DevTools.h"
#include "Firefox.h"

#include <QPoint>
#include <QString>
#include <algorithm>
#include <memory>

namespace BrowserTest {

// The longest a visitor's wait lasts: the whole ceiling, except while rows
// run again with an older library, whose failures are not waited out.
inline int& WaitCap() {
    static int cap = TestSupport::kWaitCeilingMs;
    return cap;
}

class Visitor {
public:
    virtual ~Visitor() = default;
    // A JavaScript value as JSON text.
    virtual QString Json(const QString& expression) = 0;
    virtual bool WaitFor(const QString& expression, int timeoutMs = TestSupport::kWaitCeilingMs) = 0;
    virtual void MoveTo(QPoint to) = 0;
    // Onto `from`, then straight on to `to` within about a tenth of a second.
    virtual void Hop(QPoint from, QPoint to) = 0;
    // Onto `from`, then on to `to` as a hand moves a mouse: 5 pixels every 16 ms.
    virtual void Sweep(QPoint from, QPoint to) = 0;
    virtual void ClickAt(QPoint at) = 0;
    virtual void Tab() = 0;
    virtual void TabTwice() = 0;
    virtual void Escape() = 0;
    // The wheel turned over the point, scrolling by `pixels` (positive: down)
    // in `steps` events 16 ms apart.
    virtual void Wheel(QPoint at, int pixels, int steps) = 0;
    // The colour scheme the browser reports to its pages ("dark" or
    // "light"), switched as when the user switches the desktop's theme.
    virtual void ColorScheme(const QString& scheme) = 0;
    // Lets the page's own clock run so many milliseconds (its timers, its
    // frames): see Harness::PageTime.
    void Wait(int ms);
    // The element's box in the window as [left, top, right, bottom].
    QList<double> View(const QString& element);
    QPoint Center(const QString& element);
};

class QtVisitor : public Visitor {
public:
    explicit QtVisitor(Harness& b) : b_(b) {}
    QString Json(const QString& e) override;
    bool WaitFor(const QString& e, int ms) override { return b_.WaitFor(e, std::min(ms, WaitCap())); }
    void MoveTo(QPoint to) override { b_.MouseMove(to); }
    void Hop(QPoint from, QPoint to) override;
    void Sweep(QPoint from, QPoint to) override;
    void ClickAt(QPoint at) override { b_.Click(at); }
    void Tab() override { b_.Key(Qt::Key_Tab); }
    void TabTwice() override;
    void Escape() override { b_.Key(Qt::Key_Escape); }
    void Wheel(QPoint at, int pixels, int steps) override;
    // Emulated by the engine for as long as this visitor lasts.
    void ColorScheme(const QString& scheme) override;

private:
    Harness& b_;
    std::unique_ptr<DevToolsSession> devtools_;
};

class FirefoxVisitor : public Visitor {
public:
    explicit FirefoxVisitor(Firefox& f) : f_(f) {}
    QString Json(const QString& e) override { return f_.Json(e); }
    bool WaitFor(const QString& e, int ms) override { return f_.WaitFor(e, std::min(ms, WaitCap())); }
    void MoveTo(QPoint to) override;
    void Hop(QPoint from, QPoint to) override;
    void Sweep(QPoint from, QPoint to) override;
    void ClickAt(QPoint at) override;
    void Tab() override;
    void TabTwice() override;
    void Escape() override;
    void Wheel(QPoint at, int pixels, int steps) override;
    void ColorScheme(const QString& scheme) override { f_.ColorScheme(scheme); }

private:
    Firefox& f_;
};

} // namespace BrowserTest

// Starts Firefox into `firefox`, or skips the test where it is not installed
// (fails under CI: the menu must be shown to work there).
#define ORV_START_FIREFOX(firefox)                                                                         \
    do {                                                                                                   \
        if (::BrowserTest::Firefox::Program().isEmpty()) {                                                 \
            if (qgetenv("CI") == "true") FAIL() << "Firefox (the Debian package firefox-esr) is not installed"; \
            GTEST_SKIP() << "Firefox (the Debian package firefox-esr) is not installed";                   \
        }                                                                                                  \
        QString why_;                                                                                      \
        ASSERT_TRUE((firefox).Start(&why_)) << why_.toStdString();                                         \
    } while (0)
